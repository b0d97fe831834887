#pragma once

// Renders batch items one after another on one processor, bringing it back between items to
// the sound of a new instance, so that every output depends on its own line only.

#include "BatchManifest.h"
#include "RenderSession.h"

#include <optional>

class VornaSynthAudioProcessor;

namespace vorna::render
{
class BatchWorker
{
public:
    /** Remembers the processor's state now as the state every item starts from. */
    explicit BatchWorker (VornaSynthAudioProcessor& processorToReuse);

    /** Writes the item's WAV and its parameter file beside it, or nothing; throws on failure. */
    void render (const BatchItem& item);

private:
    void restoreFreshState();
    // Prepares only when the rate, block size or channel count differs from the last item's.
    void prepareFor (const RenderOptions& options);

    VornaSynthAudioProcessor& processor;
    juce::MemoryBlock freshState;
    std::optional<PlaybackSettings> prepared;
};
} // namespace vorna::render
