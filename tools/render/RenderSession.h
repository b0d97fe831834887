#pragma once

// Plays a MIDI file through a processor block by block, as a host would, and writes what comes out.

#include "MidiFileReader.h"
#include "RenderOptions.h"
#include "TempoMap.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

namespace vorna::render
{
/** Supplies the tempo, position and time signature of the file's tempo map at the block being rendered. */
class TempoMapPlayHead : public juce::AudioPlayHead
{
public:
    TempoMapPlayHead (const TempoMap& map, double sampleRate);

    void setPosition (std::int64_t samplePosition) noexcept { position = samplePosition; }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    const TempoMap& tempoMap;
    double sampleRate;
    std::int64_t position = 0;
};

struct RenderStats
{
    std::int64_t numSamples = 0;
    float peak = 0.0f;
    std::int64_t fullScaleSamples = 0;
};

/** Throws RenderError, naming the file, when its music lasts longer than the options allow.
    A session must only be made for a file that passes. */
void checkMusicLength (const MidiFileData& file, const juce::String& fileName, const RenderOptions& options);

/** The settings a processor is prepared with for a render; it needs preparing again only when they change. */
struct PlaybackSettings
{
    double sampleRate = 0.0;
    int blockSize = 0;
    int channels = 0;

    bool operator== (const PlaybackSettings& other) const noexcept
    {
        return sampleRate == other.sampleRate && blockSize == other.blockSize && channels == other.channels;
    }
};

PlaybackSettings playbackSettingsOf (const RenderOptions& options) noexcept;

/** Lays out the output bus and prepares the processor, offline, for the options' rate, block size and channels. */
void prepareForRendering (juce::AudioProcessor& processor, const RenderOptions& options);

class RenderSession
{
public:
    // The render ends once the output has stayed below this level for silenceSeconds after the last event,
    // while no effect's memory holds sound (VornaSynthAudioProcessor::networkHoldsSound).
    static constexpr float silenceLevel = 1.0e-5f; // -100 dBFS
    static constexpr double silenceSeconds = 0.5;
    // The synthesiser sorts a block's events one by one, in time that grows with the square of their
    // number: more than this many in one block (only a crafted file has them) wait for the next block.
    static constexpr int maxEventsPerBlock = 1024;

    RenderSession (juce::AudioProcessor& processor, const MidiFileData& file, const RenderOptions& options);

    /** Length of the music (to the file's last event or end-of-track mark), in samples. */
    std::int64_t musicLength() const noexcept { return musicEnd; }
    /** The longest render: the music plus the whole tail. */
    std::int64_t maximumLength() const noexcept { return musicEnd + tailLength; }

    /** Renders into the writer with a processor prepared for the options (see prepareForRendering).
        progress gets 0..1. */
    RenderStats render (juce::AudioFormatWriter& writer, const std::function<void (double)>& progress);

private:
    struct ScheduledEvent
    {
        std::int64_t sample;
        juce::MidiMessage message;
    };

    void collectBlockEvents (std::int64_t blockStart, int numSamples);
    // Where in the block the tail has been silent long enough to stop, if it has.
    std::optional<int> silenceEndIn (const juce::AudioBuffer<float>& block, std::int64_t blockStart);
    bool effectsHoldSound() const;

    juce::AudioProcessor& processor;
    const RenderOptions& options;
    TempoMap tempoMap;
    TempoMapPlayHead playHead;

    std::vector<ScheduledEvent> events;
    size_t nextEvent = 0;
    juce::MidiBuffer blockMidi;

    std::int64_t musicEnd = 0;
    std::int64_t lastEventSample = 0;
    std::int64_t tailLength = 0;
    std::int64_t silentRun = 0;
    std::int64_t silenceLength = 0;
};
} // namespace vorna::render
