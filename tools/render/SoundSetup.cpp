/*
 * Turns the options into processor state by applying one layer after another to the same
 * processor, so a later layer overrides an earlier one where both set a parameter. Each layer runs
 * only when its option is given. Nothing is rolled back: when a step throws, the layers before it
 * stay applied.
 */
#include "SoundSetup.h"

#include "ParameterFile.h"
#include "ProcessorSetup.h"

#include <variant>

namespace vorna::render
{
namespace
{
void randomizePatch (VornaSynthAudioProcessor& processor, juce::int64 seed, const juce::StringArray& protectedIds)
{
    // Checks every id before the filter list is touched, so an unknown one throws with the list
    // and the parameters unchanged.
    for (const auto& id : protectedIds)
        if (findParameter (processor, id.trim()) == nullptr)
            throw RenderError ("unknown parameter id '" + id.trim().toStdString() + "' in --protect (see --list-params)");

    // The protected ids join the filters already there for this one randomisation, then the saved
    // list is put back.
    const auto previous = processor.randomizeFilterList;
    for (const auto& id : protectedIds)
        processor.addRandomizeFilter (id.trim(), true);

    juce::Random random (seed);
    processor.randomizeParam (random);
    processor.randomizeFilterList = previous;
}
} // namespace

SoundSetup configureSound (VornaSynthAudioProcessor& processor, const RenderOptions& options, const juce::File& folder)
{
    SoundSetup setup;
    if (options.preset.isNotEmpty())
        processor.setCurrentProgram (findProgram (processor, options.preset));

    if (options.stateFile.isNotEmpty())
        applyStateFile (processor, folder.getChildFile (options.stateFile));

    if (options.paramsFile.isNotEmpty())
    {
        const auto parameters = readParameterFile (processor, folder.getChildFile (options.paramsFile));
        applyParameterFile (processor, parameters);
        setup.seed = parameters.seed;
    }

    // A repeated id takes its last value. The visit passes on text or a number, as the setting
    // holds it.
    for (const auto& setting : options.settings)
        std::visit ([&] (const auto& value) { applySetting (processor, setting.id, value); }, setting.value);

    if (options.randomPatch.has_value())
        randomizePatch (processor, *options.randomPatch, options.protectedIds);

    if (options.seed.has_value())
        setup.seed = options.seed;
    if (setup.seed.has_value())
        processor.seedRandomSources (*setup.seed);
    return setup;
}
} // namespace vorna::render
