/*
 * Renders blocks of a constant level, so that the expected output can be worked out by hand from
 * the gains on the way: connection volume, dry/wet mix and master volume. A gain change is spread
 * over one block, starting from the value the block before ended on, so most tests render a
 * settling block before they measure. The later tests look past the output at what a render leaves
 * in the processor: the clip peak, the spectrum and scope feeds, and the host tempo. Expected
 * values rely on the processor's default settings wherever a test does not set its own.
 */
#include "TestProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vorna::test;

namespace
{
constexpr int n = 256;

// GoogleTest builds a new fixture for each test, so gain history and the clip peak do not carry
// over from one to the next.
struct RenderCycle : ::testing::Test
{
    std::unique_ptr<VornaSynthAudioProcessor> processor = makePreparedProcessor (48000.0, n);

    void SetUp() override { playConstant (*processor, 0.4f); }

    // Renders blocks until the first-block ramps (connection gain from 0) have settled.
    void settle() { renderBlock (*processor, n); }
};

// Output equals the dry synthesiser signal from the very first sample.
std::unique_ptr<VornaSynthAudioProcessor> makeUnityDryProcessor (int blockSize)
{
    auto processor = makePreparedProcessor (48000.0, blockSize);
    setParam (*processor, "EFFECTDRYWET", 0.0f);
    setParam (*processor, "volumegen", 1.0f);
    // A new setting normally fades in from the previous one. Writing the targets into the history
    // as well leaves nothing to ramp, so sample 0 is already at its final level.
    processor->previousMix = 0.0f;
    processor->previousMasterVolume = 1.0f;
    return processor;
}

// Hands back whatever was last assigned to position; until then the Optional is empty, which means
// no position at all.
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> position;
    juce::Optional<PositionInfo> getPosition() const override { return position; }
};
} // namespace

// With the defaults the level is 0.4 * 0.95 (connection) * 0.5 (master) = 0.19 on both channels.
TEST_F (RenderCycle, DefaultRoutingGivesDrySignalTimesConnectionVolumeAndMasterVolume)
{
    settle();
    const auto out = renderBlock (*processor, n);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; i += 37)
            EXPECT_NEAR (out.getSample (c, i), 0.4f * 0.95f * 0.5f, 1e-6f);
}

TEST_F (RenderCycle, DryWetChangeFadesLinearlyOverOneBlockThenHolds)
{
    settle();
    renderBlock (*processor, n);
    setParam (*processor, "EFFECTDRYWET", 0.0f);

    const auto fade = renderBlock (*processor, n);
    const float wet = 0.4f * 0.95f, dry = 0.4f;
    for (int i = 0; i < n; i += 17)
    {
        // k runs from 0 to 255/256, so the block starts fully wet and the pure dry level is first
        // reached in the next block. Halfway, at i = 128, the output is 0.5 * (0.38 * 0.5 + 0.4 *
        // 0.5) = 0.195.
        const float k = (float) i / (float) n;
        EXPECT_NEAR (fade.getSample (0, i), 0.5f * (wet * (1.0f - k) + dry * k), 1e-5f) << i;
    }

    const auto after = renderBlock (*processor, n);
    EXPECT_NEAR (after.getSample (1, 0), 0.5f * dry, 1e-6f);
    EXPECT_NEAR (after.getSample (1, n - 1), 0.5f * dry, 1e-6f);
}

TEST_F (RenderCycle, MasterVolumeChangeRampsAcrossTheBlock)
{
    // Set before settling, so that the mix fade is over and only the volume ramp shows in the
    // measured block.
    setParam (*processor, "EFFECTDRYWET", 0.0f);
    settle();
    setParam (*processor, "volumegen", 1.5f);

    const auto ramp = renderBlock (*processor, n);
    // The master gain climbs from 0.5 to 1.5 in steps of 1/256: at i = 128 it is 1.0 and the
    // output 0.4. The following block holds 0.4 * 1.5 = 0.6.
    for (int i = 0; i < n; i += 31)
        EXPECT_NEAR (ramp.getSample (0, i), 0.4f * (0.5f + (float) i * (1.0f / (float) n)), 1e-5f);

    EXPECT_NEAR (renderBlock (*processor, n).getSample (0, 5), 0.6f, 1e-6f);
}

TEST_F (RenderCycle, HardClipAtUnityAndClipPeakKeepsTheLargestExcess)
{
    setParam (*processor, "EFFECTDRYWET", 0.0f);
    setParam (*processor, "volumegen", 1.0f);
    settle();
    // Cleared after settling, so the peak measures only the levels played below.
    processor->clipPeak = 0.0f;

    playConstant (*processor, 3.0f);
    auto out = renderBlock (*processor, n);
    EXPECT_EQ (out.getSample (0, 10), 1.0f);
    EXPECT_EQ (out.getSample (1, n - 1), 1.0f);
    // The peak stores the excess over full scale, not the level: 3.0 gives 2.0. The later -1.5
    // exceeds by only 0.5 and must not lower it.
    EXPECT_FLOAT_EQ (processor->clipPeak.load(), 2.0f);

    playConstant (*processor, -1.5f);
    out = renderBlock (*processor, n);
    EXPECT_EQ (out.getSample (0, 10), -1.0f);
    EXPECT_FLOAT_EQ (processor->clipPeak.load(), 2.0f);
}

TEST_F (RenderCycle, NonFiniteSamplesNeverReachTheHost)
{
    setParam (*processor, "EFFECTDRYWET", 0.0f);
    settle();
    processor->clipPeak = 0.0f;

    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        playConstant (*processor, bad);
        const auto out = renderBlock (*processor, n);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (out.getSample (c, i), 0.0f);
        // A non-finite sample goes out as silence but still registers as clipping.
        EXPECT_GE (processor->clipPeak.load(), 1.0f);
    }
}

TEST (RenderCycleFeeds, SpectrumHandOverAndDroppedBlockWhileDisplayIsBusy)
{
    auto processor = makeUnityDryProcessor (2048);
    playConstant (*processor, 0.25f);

    // The first 1024 samples complete a spectrum block and the 1025th starts the next one, which
    // is why the index reads 1.
    renderBlock (*processor, 1025);
    ASSERT_TRUE (processor->spectrumBlockReady.load());
    EXPECT_EQ (processor->spectrumFifoIndex, 1);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (processor->spectrumData[i], 0.25f) << i;
    // Only the first half of the array carries samples; the second half has to be zero.
    for (int i = 1024; i < 2048; ++i)
        ASSERT_EQ (processor->spectrumData[i], 0.0f) << i;

    playConstant (*processor, 0.5f);
    // Nobody has cleared spectrumBlockReady. The block fills up after 1023 of these samples and is
    // dropped, and the last sample starts another, so the index is 1 again.
    renderBlock (*processor, 1024);
    EXPECT_EQ (processor->spectrumData[100], 0.25f) << "a block completed while the display is busy is dropped";
    EXPECT_EQ (processor->spectrumFifoIndex, 1);
}

TEST (RenderCycleFeeds, ScopeRingHoldsThreeTimesTheLastOutput)
{
    auto processor = makeUnityDryProcessor (512);
    playConstant (*processor, 0.1f);

    // Two blocks of 512 write 1024 samples, which brings the write index back round to 0. The
    // stored value is 3 * 0.1 = 0.3.
    renderBlock (*processor, 512);
    renderBlock (*processor, 512);
    EXPECT_EQ (processor->scopeWriteIndex, 0);
    for (int i = 0; i < 1024; ++i)
        ASSERT_FLOAT_EQ (processor->scopeBuffer.getSample (0, i), 0.3f) << i;
}

TEST (RenderCycleTempo, PlayHeadTempoReachesEffectsAndVoices)
{
    auto processor = makePreparedProcessor();
    renderBlock (*processor, 64);
    EXPECT_EQ (processor->hostTempo, 120.0) << "no play head keeps the start tempo";
    // A whole note is four beats: 120 / 60 / 4 = 0.5 per second, and 90 BPM below gives 0.375.
    EXPECT_EQ (processor->parameters.wholeNotesPerSecond, 0.5f);

    FixedPlayHead head;
    processor->setPlayHead (&head);
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (90.0);
    head.position = info;
    renderBlock (*processor, 64);
    EXPECT_EQ (processor->hostTempo, 90.0);
    EXPECT_FLOAT_EQ (processor->parameters.wholeNotesPerSecond, 0.375f);

    info.setBpm (0.0);
    // The play head holds a copy of info, so a changed tempo has to be assigned again.
    head.position = info;
    renderBlock (*processor, 64);
    EXPECT_EQ (processor->hostTempo, 90.0) << "tempo 0 is ignored";

    // This is a position that exists but carries no tempo, unlike the missing play head at the
    // start of the test.
    head.position = juce::AudioPlayHead::PositionInfo {};
    renderBlock (*processor, 64);
    EXPECT_EQ (processor->hostTempo, 120.0) << "a position without tempo means 120";
    // head is destroyed before the processor, so the pointer to it is taken back first.
    processor->setPlayHead (nullptr);
}

TEST (RenderCycleBuses, MonoAndStereoOutputOnlyAndMonoRendersChannelZero)
{
    VornaSynthAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));
    // Swaps the layout's single output bus in place, so one layout object serves all three checks.
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::create5point1();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");

    auto mono = makePreparedProcessor (44100.0, 128);
    playConstant (*mono, 0.4f);
    // This block absorbs the opening gain ramp; the next one is measured at 0.4 * 0.95 * 0.5 =
    // 0.19.
    renderBlock (*mono, 128, 1);
    const auto out = renderBlock (*mono, 128, 1);
    EXPECT_EQ (mono->processChannels, 1);
    EXPECT_NEAR (out.getSample (0, 64), 0.19f, 1e-6f);
}
