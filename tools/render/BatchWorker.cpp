#include "BatchWorker.h"

#include "InputFile.h"
#include "ItemCommit.h"
#include "OutputTarget.h"
#include "ParameterFile.h"
#include "SoundSetup.h"

#include "processor/PluginProcessor.h"

namespace vorna::render
{
namespace
{
MidiFileData itemMidi (const BatchItem& item)
{
    if (item.notes.has_value())
        return *item.notes;
    const juce::File file (item.options.inputFile);
    const auto bytes = readInputFile (file, midiInput);
    try
    {
        return parseMidiFile (bytes.getData(), bytes.getSize());
    }
    catch (const RenderError& e)
    {
        throw RenderError (file.getFileName().toStdString() + ": " + e.what());
    }
}
} // namespace

BatchWorker::BatchWorker (VornaSynthAudioProcessor& processorToReuse) : processor (processorToReuse)
{
    processor.getStateInformation (freshState);
}

void BatchWorker::render (const BatchItem& item)
{
    const auto midi = itemMidi (item);
    checkMusicLength (midi, item.output.fromLastOccurrenceOf ("/", false, false), item.options);
    prepareFor (item.options);
    restoreFreshState();
    const auto sound = configureSound (processor, item.options, {});

    // Entered now, relative to the output folder and through no link, and held until the item is in place.
    const auto wavTarget = outputTargetBelow (item.outDir, item.output);

    processor.resetPlaybackState();

    TextFileOutput parameters (besideWithExtension (wavTarget, "json"), parameterFileText (processor, sound.seed));
    RenderSession session (processor, midi, item.options);
    WavFileOutput wav (wavTarget, item.options.sampleRate, item.options.channels, item.options.format);
    try
    {
        session.render (wav.writer(), [] (double) {});
    }
    catch (const OutputWriteError&)
    {
        throw wav.writeFailure();
    }
    commitItem (wav, parameters);
}

void BatchWorker::restoreFreshState()
{
    // The tempo and the held controllers of the last item go too: the randomiser measures its
    // sound at the tempo the processor knows.
    processor.resetPlaybackState();
    processor.setStateInformation (freshState.getData(), (int) freshState.getSize());
    processor.currentProgram = 0;
    processor.randomizeFilterList.clear();
    processor.forgetRandomSeed();
}

void BatchWorker::prepareFor (const RenderOptions& options)
{
    const auto settings = playbackSettingsOf (options);
    if (prepared == settings)
        return;

    prepared.reset(); // a failed prepare leaves the processor in no known state
    prepareForRendering (processor, options);
    prepared = settings;
}
} // namespace vorna::render
