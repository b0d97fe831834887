#include "BatchWorker.h"

#include "InputFile.h"
#include "LiteralPath.h"
#include "OutputTarget.h"
#include "ParameterFile.h"
#include "SoundSetup.h"
#include "WavFileOutput.h"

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
    restoreFreshState();
    const auto midi = itemMidi (item);
    checkMusicLength (midi, item.output.getFileName(), item.options);
    const auto sound = configureSound (processor, item.options, {});

    if (! item.output.getParentDirectory().createDirectory())
        throw RenderError ("cannot create the folder of '" + item.output.getFullPathName().toStdString() + "'");

    prepareFor (item.options);
    processor.resetPlaybackState();

    const auto sidecar = literalWithExtension (item.output, "json");
    writeTextFile (sidecar, parameterFileText (processor, sound.seed));
    try
    {
        RenderSession session (processor, midi, item.options);
        WavFileOutput wav (outputTargetFor (item.output), item.options.sampleRate, item.options.channels, item.options.format);
        try
        {
            session.render (wav.writer(), [] (double) {});
        }
        catch (const OutputWriteError&)
        {
            throw wav.writeFailure();
        }
        wav.commit();
    }
    catch (...)
    {
        sidecar.deleteFile(); // no parameters without their audio
        throw;
    }
}

void BatchWorker::restoreFreshState()
{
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
