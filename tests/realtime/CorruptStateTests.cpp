/*
 * Feeds many damaged versions of one valid state to a processor while another thread renders from
 * it, then checks the audio, the parameters and a final clean restore. damagedBlocks builds the
 * whole list with a fixed random seed, so each run tries the same damage. The audio thread reports
 * through an atomic counter alone, and it must be joined before that counter is judged.
 */
#include "AbuseScenario.h"

#include <gtest/gtest.h>

using namespace vorna::test;

namespace
{
// The length field is little-endian, at bytes 4 to 7.
void setLengthField (juce::MemoryBlock& block, juce::uint32 length)
{
    auto* bytes = static_cast<juce::uint8*> (block.getData());
    // Lowest byte first: 0x7fffffff is stored as ff ff ff 7f. The block must hold at least eight
    // bytes.
    for (int k = 0; k < 4; ++k)
        bytes[4 + k] = (juce::uint8) (length >> (8 * k));
}

juce::MemoryBlock withEveryValue (const juce::MemoryBlock& valid, const juce::String& value)
{
    // Going through XML damages the value text alone, while the header and length written by
    // copyXmlToBinary stay right. The block passed in must parse, because the result is used
    // directly.
    auto xml = juce::AudioProcessor::getXmlFromBinary (valid.getData(), (int) valid.getSize());
    for (auto* child : xml->getChildIterator())
        child->setAttribute ("value", value);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

std::vector<juce::MemoryBlock> damagedBlocks (const juce::MemoryBlock& valid)
{
    std::vector<juce::MemoryBlock> blocks;
    juce::Random random (2024);
    const auto size = valid.getSize();

    // The header takes eight bytes: 7 ends inside the length field, 8 leaves no text, 9 leaves one
    // byte of it, and size - 1 drops just the closing zero.
    for (size_t cut : { (size_t) 0, (size_t) 1, (size_t) 7, (size_t) 8, (size_t) 9, (size_t) 12, (size_t) 100, size / 2, size - 1 })
        blocks.emplace_back (valid.getData(), cut);

    for (int k = 0; k < 150; ++k)
    {
        auto flipped = valid;
        for (int f = 1 + random.nextInt (8); f > 0; --f)
            flipped[random.nextInt ((int) size)] ^= (char) (1 << random.nextInt (8));
        blocks.push_back (flipped);
    }

    for (int k = 0; k < 40; ++k)
    {
        juce::MemoryBlock noise ((size_t) random.nextInt (3000));
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        if (k % 2 == 0 && noise.getSize() > 8)
            noise.copyFrom (valid.getData(), 0, 4); // right magic number, garbage after it
        blocks.push_back (noise);
    }

    // Read as signed numbers, 0xffffffff is -1 and 0x80000000 the lowest int; the last entry
    // claims twice the bytes present.
    for (juce::uint32 length : { 0x7fffffffu, 0xffffffffu, 0x80000000u, 0u, (juce::uint32) size * 2 })
    {
        auto lying = valid;
        setLengthField (lying, length);
        blocks.push_back (lying);
    }

    // 1e38 still fits a float, 1e308 fits only a double, and 1e-320 becomes zero as a float.
    for (const char* value : { "abc", "", "nan", "inf", "-inf", "1e38", "-1e38", "1e308", "-1e308", "1e-320", "0x7f", "12abc" })
        blocks.push_back (withEveryValue (valid, value));

    return blocks;
}
} // namespace

// The host restores damaged or hostile state blocks while audio runs: nothing crashes, the audio
// stays finite and within range, and every parameter keeps a legal value.
TEST (CorruptState, DamagedBlocksRestoredIntoARunningInstance)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    auto fan = fanOfAllEffects();
    processor->seyEffectmatrixProcessor (fan);
    const auto valid = saveState (*processor);

    std::atomic<bool> stop { false };
    std::atomic<int> badBlocks { 0 };
    std::thread audio ([&] {
        BlockStorage storage (2, 256);
        juce::MidiBuffer midi;
        for (int b = 0; ! stop.load(); ++b)
        {
            midi.clear();
            if (b % 50 == 0)
                RandomMidi::addChord (midi, { 40, 47, 52, 56, 59, 64 });
            auto block = storage.view (256);
            processor->processBlock (block, midi);
            if (! allSamplesFinite (block, 256) || peakLevel (block, 256) > 1.0f || firstNonFiniteNode (*processor) >= 0)
                ++badBlocks;
        }
    });

    for (const auto& block : damagedBlocks (valid))
        processor->setStateInformation (block.getData(), (int) block.getSize());
    // Two calls no MemoryBlock can express: a null pointer, and a negative size with real data.
    processor->setStateInformation (nullptr, 0);
    processor->setStateInformation (valid.getData(), -5);

    stop = true;
    audio.join();
    EXPECT_EQ (badBlocks.load(), 0);

    for (auto* parameter : processor->getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        // The raw value is in the parameter's own units, so it is held against the range's ends,
        // not 0 and 1.
        const float value = rawValue (*processor, ranged->paramID);
        const auto& range = ranged->getNormalisableRange();
        EXPECT_TRUE (std::isfinite (value) && value >= range.start && value <= range.end) << ranged->paramID << " = " << value;
    }

    // After the abuse a valid block still restores exactly.
    processor->setStateInformation (valid.getData(), (int) valid.getSize());
    EXPECT_EQ (saveState (*processor), valid);
}
