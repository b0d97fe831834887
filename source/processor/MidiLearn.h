#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** Controllers (MIDI CC 0..127) mapped onto parameters, each moving its parameter over its whole range.

    The audio thread reads the mapping from a table of atomics, sets the parameter's value and the raw
    value the audio code reads, both lock-free, so a mapped controller acts within the block, also in
    the offline renderer. The host, the state tree and the knobs hear the change on the message thread
    (flushToHost, from a timer), since telling them takes locks. Learning: the window arms a parameter,
    and the next controller message on the audio thread claims it. */
class MidiLearn : private juce::Timer
{
public:
    static constexpr int numControllers = 128;
    static constexpr int none = -1;

    explicit MidiLearn (juce::AudioProcessorValueTreeState&);
    ~MidiLearn() override;

    // Message thread.
    /** The next controller message maps onto the parameter with this index (replacing any it had). */
    void learn (int parameterIndex);
    void cancelLearning() { learning.store (none); }
    int learningParameter() const { return learning.load(); }
    /** Removes every controller mapped onto the parameter. */
    void forget (int parameterIndex);
    /** The controller mapped onto the parameter, or none. */
    int controllerOf (int parameterIndex) const;
    void map (int controller, int parameterIndex);
    void clear();
    /** Tells the host, the state tree and the controls the values the controllers set. */
    void flushToHost();

    // State, message thread.
    void writeTo (juce::XmlElement& root) const;
    /** Takes the mappings of a state; a state saved before mappings were kept clears them. */
    void restoreFrom (const juce::XmlElement& root);

    /** Audio thread: applies the controller messages of a block. No locks, no allocation. */
    void handle (const juce::MidiBuffer&) noexcept;

private:
    void timerCallback() override { flushToHost(); }
    void setFromController (int parameterIndex, int controllerValue) noexcept;

    juce::AudioProcessorValueTreeState& treeState;
    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<juce::RangedAudioParameter*> ranged;           // per parameter, or null
    std::vector<std::atomic<float>*> rawValues;                 // the value the audio code reads, per parameter
    std::array<std::atomic<int>, numControllers> parameterOf;   // controller -> parameter index or none
    std::unique_ptr<std::atomic<float>[]> unheard;              // per parameter: a value the host has not heard, or -1
    std::atomic<int> learning { none };
};
