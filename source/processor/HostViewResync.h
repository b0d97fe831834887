#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// Hands the current value of every parameter to the plug-in format wrappers again, from the audio thread.
//
// JUCE's VST3 wrapper cannot pass a parameter change made off its message thread straight to the host: it keeps
// the value with a "changed" mark and hands it over after the next processed block. A program change
// made on the host's thread leaves such marks for every parameter. A state restore that follows is not
// reported at all (the wrapper mutes notifications while the host restores), and neither is the host's
// own automation. The marks then deliver the program's values after the restore or the automation, and
// the host's copies go stale (a host that pushes them back into the plug-in even changes its sound).
//
// After a restore or a program change the processor therefore re-announces every current value at the
// start of the next two blocks: the marks then carry the current values, and they are handed over right
// after the block, behind any automation the host applied before it. The second block covers a block
// that ran while the wrapper was still muting the end of a restore.
class HostViewResync
{
public:
    // Wrappers register as processor listeners on a non-audio thread; the processor mirrors them here.
    void addListener (juce::AudioProcessorListener* listener);
    // Returns once no block is announcing to the listener any more.
    void removeListener (juce::AudioProcessorListener* listener);

    // Any thread: announce the current values at the start of the next two blocks.
    void request() noexcept;

    // Audio thread: announces every parameter's value if a request is pending. No locks, no allocation.
    void announceIfRequested (juce::AudioProcessor& processor) noexcept;

private:
    // More than the format wrappers and host-side helpers that listen to one processor.
    static constexpr int maxListeners = 8;

    std::array<std::atomic<juce::AudioProcessorListener*>, maxListeners> listeners {};
    std::atomic<bool> announcing { false };

    std::atomic<juce::uint32> requestCount { 0 };
    juce::uint32 servedRequest = 0; // audio thread only
    int blocksLeft = 0;             // audio thread only
};
