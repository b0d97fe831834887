#include "RenderSession.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vorna::render
{
TempoMapPlayHead::TempoMapPlayHead (const TempoMap& map, double rate)
    : tempoMap (map), sampleRate (rate) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> TempoMapPlayHead::getPosition() const
{
    const double seconds = (double) position / sampleRate;
    const auto signature = tempoMap.timeSignatureAt (seconds);

    PositionInfo info;
    info.setIsPlaying (true);
    info.setTimeInSamples (position);
    info.setTimeInSeconds (seconds);
    info.setBpm (tempoMap.bpmAt (seconds));
    info.setPpqPosition (tempoMap.quarterNotesAt (seconds));
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { signature.numerator, signature.denominator });
    return info;
}

void checkMusicLength (const MidiFileData& file, const juce::String& fileName, const RenderOptions& options)
{
    // In seconds: a far end mark in samples would not fit in 64 bits.
    const double seconds = TempoMap (file).secondsAtTick (file.endTick);
    if (seconds > options.maxLengthSeconds)
    {
        char limit[32];
        std::snprintf (limit, sizeof (limit), "%g", options.maxLengthSeconds);
        throw RenderError ((fileName + ": the music lasts " + juce::String (seconds, 1) + " s, more than the "
                            + juce::String (limit) + " s limit (see --max-length)").toStdString());
    }
}

RenderSession::RenderSession (juce::AudioProcessor& processorToUse, const MidiFileData& file, const RenderOptions& renderOptions)
    : processor (processorToUse),
      options (renderOptions),
      tempoMap (file),
      playHead (tempoMap, renderOptions.sampleRate)
{
    const auto toSamples = [this] (double seconds) { return (std::int64_t) std::llround (seconds * options.sampleRate); };

    events.reserve (file.events.size());
    for (const auto& event : file.events)
        events.push_back ({ toSamples (tempoMap.secondsAtTick (event.tick)), event.message });

    musicEnd = toSamples (tempoMap.secondsAtTick (file.endTick));
    lastEventSample = events.empty() ? 0 : events.back().sample;
    tailLength = toSamples (options.tailSeconds);
    silenceLength = toSamples (silenceSeconds);
}

PlaybackSettings playbackSettingsOf (const RenderOptions& options) noexcept
{
    return { options.sampleRate, options.blockSize, options.channels };
}

void prepareForRendering (juce::AudioProcessor& processor, const RenderOptions& options)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (options.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    if (! processor.setBusesLayout (layout))
        throw RenderError ("the synthesiser does not support " + std::to_string (options.channels) + " output channels");

    processor.setNonRealtime (true);
    processor.setRateAndBufferSizeDetails (options.sampleRate, options.blockSize);
    processor.prepareToPlay (options.sampleRate, options.blockSize);
}

namespace
{
// MidiBuffer::addEvent searches the whole buffer for an event's place, so a block of many events would
// cost the square of their number. Events come in time order: each one goes at the end.
void appendInTimeOrder (juce::MidiBuffer& buffer, const juce::MidiMessage& message, int sample)
{
    const int size = message.getRawDataSize();
    if (size <= 0 || size > std::numeric_limits<juce::uint16>::max())
        return; // as addEvent, which takes no longer message

    const int headerSize = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
    const int start = buffer.data.size();
    buffer.data.insertMultiple (start, 0, headerSize + size);
    auto* d = buffer.data.begin() + start;
    juce::writeUnaligned<juce::int32> (d, sample);
    juce::writeUnaligned<juce::uint16> (d + sizeof (juce::int32), (juce::uint16) size);
    std::memcpy (d + headerSize, message.getRawData(), (size_t) size);
}
} // namespace

void RenderSession::collectBlockEvents (std::int64_t blockStart, int numSamples)
{
    blockMidi.clear();
    const auto blockEnd = blockStart + numSamples;

    // Events past the end of the render (at the very end of the file, with no tail) are never sent.
    // Events beyond maxEventsPerBlock wait for the next block, at its start.
    for (int count = 0; nextEvent < events.size() && events[nextEvent].sample < blockEnd && count < maxEventsPerBlock;
         ++nextEvent, ++count)
        appendInTimeOrder (blockMidi, events[nextEvent].message, (int) std::max<std::int64_t> (0, events[nextEvent].sample - blockStart));
}

bool RenderSession::effectsHoldSound() const
{
    // An echo or a reverb tail may lie in an effect's memory, silent at the output for now.
    const auto* synth = dynamic_cast<const VornaSynthAudioProcessor*> (&processor);
    return synth != nullptr && synth->networkHoldsSound();
}

std::optional<int> RenderSession::silenceEndIn (const juce::AudioBuffer<float>& block, std::int64_t blockStart)
{
    const bool effectsRing = effectsHoldSound();

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        bool loud = effectsRing;
        for (int c = 0; c < block.getNumChannels(); ++c)
            loud = loud || std::abs (block.getSample (c, i)) > silenceLevel;

        // Once nothing is left to play, silence ends the render, even before a distant end mark.
        silentRun = (loud || blockStart + i < lastEventSample || nextEvent < events.size()) ? 0 : silentRun + 1;

        if (silentRun >= silenceLength)
            return i + 1;
    }
    return std::nullopt;
}

RenderStats RenderSession::render (juce::AudioFormatWriter& writer, const std::function<void (double)>& progress)
{
    processor.setPlayHead (&playHead);
    // A reused processor must not keep pointing at this session's play head, even after a failed write.
    const juce::ScopeGuard forgetPlayHead { [this] { processor.setPlayHead (nullptr); } };

    juce::AudioBuffer<float> buffer (options.channels, options.blockSize);
    blockMidi.ensureSize (4096);
    RenderStats stats;
    const auto total = maximumLength();

    for (std::int64_t position = 0; position < total;)
    {
        const int numSamples = (int) std::min<std::int64_t> (options.blockSize, total - position);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), options.channels, numSamples);

        collectBlockEvents (position, numSamples);
        playHead.setPosition (position);
        processor.processBlock (block, blockMidi);

        const auto silenceEnd = silenceEndIn (block, position);
        const int keep = silenceEnd.value_or (numSamples);
        for (int c = 0; c < options.channels; ++c)
        {
            const auto range = block.findMinMax (c, 0, keep);
            stats.peak = std::max ({ stats.peak, -range.getStart(), range.getEnd() });
            for (int i = 0; i < keep; ++i)
                stats.fullScaleSamples += std::abs (block.getSample (c, i)) >= 1.0f ? 1 : 0;
        }

        if (! writer.writeFromAudioSampleBuffer (block, 0, keep))
            throw OutputWriteError();

        position += keep;
        stats.numSamples = position;
        progress ((double) position / (double) total);

        if (silenceEnd.has_value())
            break;
    }

    return stats;
}
} // namespace vorna::render
