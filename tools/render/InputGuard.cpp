/*
 * Pairs each file to be written with each file to be read and throws at the first pair that is the
 * same file, then compares the two outputs with each other. The labels stored beside the names
 * build the message, such as "the parameter file would overwrite the --params file".
 */
#include "InputGuard.h"

#include <utility>
#include <vector>

namespace vorna::render
{
void refuseOverwritingInputs (const OutputTarget& output, const std::optional<OutputTarget>& parameters,
                              const RenderOptions& options, const juce::File& folder)
{
    std::vector<std::pair<juce::String, const char*>> inputs { { options.inputFile, "the input file" } };
    if (options.stateFile.isNotEmpty())
        inputs.emplace_back (options.stateFile, "the state file");
    if (options.paramsFile.isNotEmpty())
        inputs.emplace_back (options.paramsFile, "the --params file");

    // Holds pointers to the caller's targets, which outlive this call, so no target is copied.
    std::vector<std::pair<const OutputTarget*, const char*>> outputs { { &output, "the output file" } };
    if (parameters.has_value())
        outputs.emplace_back (&*parameters, "the parameter file");

    for (const auto& [target, written] : outputs)
        for (const auto& [name, read] : inputs)
            if (targetIsFile (*target, folder.getChildFile (name)))
                throw UsageError (juce::String (written).toStdString() + " would overwrite " + read);

    // Without a parameter file there is only one output, and nothing to compare it with.
    if (parameters.has_value() && sameTarget (output, *parameters))
        throw UsageError ("the parameter file would overwrite the output file");
}
} // namespace vorna::render
