/*
 * Moves parameters from controller messages on the audio thread and tells the host later, on the
 * timer. Two tables of atomics carry this between the threads: parameterOf gives the parameter
 * index for a controller, and unheard holds the last normalised value not yet reported. Learning,
 * mapping and restoring all clear a parameter's earlier controllers before storing the new one.
 * Saved mappings name parameters by ID, so they do not depend on parameter order.
 */
#include "MidiLearn.h"

namespace
{
const juce::String learnTag { "MIDILEARN" };
const juce::String controllerTag { "CC" };
// Normalised values run from 0 to 1, so -1 cannot be mistaken for a value to report.
constexpr float nothingUnheard = -1.0f;
} // namespace

MidiLearn::MidiLearn (juce::AudioProcessorValueTreeState& state)
    : treeState (state), parameters (state.processor.getParameters()),
      unheard (std::make_unique<std::atomic<float>[]> ((size_t) parameters.size()))
{
    for (auto* parameter : parameters)
    {
        // Parameters of other types leave a null here and in rawValues, so that all the tables
        // share one index.
        ranged.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
        rawValues.push_back (ranged.back() != nullptr ? treeState.getRawParameterValue (ranged.back()->paramID) : nullptr);
    }
    for (int i = 0; i < parameters.size(); ++i)
        unheard[(size_t) i].store (nothingUnheard);
    for (auto& entry : parameterOf)
        entry.store (none);

    // Built on another thread, the object has no timer, and values wait in unheard until
    // flushToHost is called directly.
    if (juce::MessageManager::existsAndIsCurrentThread())
        startTimerHz (30);
}

MidiLearn::~MidiLearn() = default;

void MidiLearn::learn (int parameterIndex)
{
    if (juce::isPositiveAndBelow (parameterIndex, parameters.size()))
        learning.store (parameterIndex);
}

void MidiLearn::forget (int parameterIndex)
{
    for (auto& entry : parameterOf)
    {
        // Set anew for each entry, because a failed exchange overwrites it with what it found. The
        // exchange leaves alone an entry the audio thread has just given to another parameter.
        auto expected = parameterIndex;
        entry.compare_exchange_strong (expected, none);
    }
}

int MidiLearn::controllerOf (int parameterIndex) const
{
    for (int cc = 0; cc < numControllers; ++cc)
        if (parameterOf[(size_t) cc].load() == parameterIndex)
            return cc;
    return none;
}

void MidiLearn::map (int controller, int parameterIndex)
{
    if (! juce::isPositiveAndBelow (controller, numControllers) || ! juce::isPositiveAndBelow (parameterIndex, parameters.size()))
        return;
    // With controller 7 on parameter 3, map (10, 3) frees 7 first; whatever 10 moved before is
    // replaced.
    forget (parameterIndex);
    parameterOf[(size_t) controller].store (parameterIndex);
}

void MidiLearn::clear()
{
    for (auto& entry : parameterOf)
        entry.store (none);
}

void MidiLearn::handle (const juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        if (! message.isController())
            continue;

        const auto cc = message.getControllerNumber();
        // Taking and disarming in one step lets a single message claim the parameter. That same
        // message then sets its value below.
        const auto armed = learning.exchange (none);
        if (armed != none)
        {
            for (auto& entry : parameterOf)
            {
                auto expected = armed;
                entry.compare_exchange_strong (expected, none);
            }
            parameterOf[(size_t) cc].store (armed);
        }

        const auto target = parameterOf[(size_t) cc].load();
        if (target != none)
            setFromController (target, message.getControllerValue());
    }
}

void MidiLearn::setFromController (int parameterIndex, int controllerValue) noexcept
{
    auto* raw = rawValues[(size_t) parameterIndex];
    auto* parameter = ranged[(size_t) parameterIndex];
    if (raw == nullptr || parameter == nullptr)
        return;

    // Controller value 0 gives 0, 64 gives about 0.504 and 127 gives exactly 1.
    const auto normalised = (float) controllerValue / 127.0f;
    // The parameter keeps the value for the host and the state; the raw value is what the voices read.
    parameter->setValue (normalised);
    // Converted from what the parameter kept, so the voices and the saved state agree on stepped
    // parameters too.
    raw->store (parameter->convertFrom0to1 (parameter->getValue()));
    // A later message overwrites an unreported value, so the host hears just the latest one per
    // tick.
    unheard[(size_t) parameterIndex].store (normalised);
}

void MidiLearn::flushToHost()
{
    for (int i = 0; i < parameters.size(); ++i)
    {
        // Reading and clearing in one step keeps a value that arrives afterwards for the next
        // tick.
        const auto value = unheard[(size_t) i].exchange (nothingUnheard);
        if (value == nothingUnheard)
            continue;
        auto* parameter = parameters.getUnchecked (i);
        // The value is already set; notifying with it reaches the host, the state tree and the knobs.
        parameter->setValueNotifyingHost (value);
    }
}

void MidiLearn::writeTo (juce::XmlElement& root) const
{
    auto* element = root.createNewChildElement (learnTag);
    for (int cc = 0; cc < numControllers; ++cc)
    {
        const auto index = parameterOf[(size_t) cc].load();
        if (auto* parameter = index != none ? ranged[(size_t) index] : nullptr)
        {
            auto* mapping = element->createNewChildElement (controllerTag);
            mapping->setAttribute ("number", cc);
            mapping->setAttribute ("id", parameter->paramID);
        }
    }
}

void MidiLearn::restoreFrom (const juce::XmlElement& root)
{
    clear();
    const auto* element = root.getChildByName (learnTag);
    if (element == nullptr)
        return;

    for (auto* mapping : element->getChildWithTagNameIterator (controllerTag))
    {
        auto* parameter = treeState.getParameter (mapping->getStringAttribute ("id"));
        // A missing number becomes none, which map rejects. If a controller or parameter is
        // repeated, the later mapping wins.
        const auto cc = mapping->getIntAttribute ("number", none);
        if (parameter != nullptr)
            map (cc, parameter->getParameterIndex());
    }
}
