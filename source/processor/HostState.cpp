#include "PluginProcessor.h"
#include "NumberText.h"
#include "StateBlock.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace
{
const juce::Identifier paramType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };
const juce::String marksTag { "RANDOMISEMARKS" };
const juce::String markTag { "MARK" };

// Limited to the parameter's range and snapped to its steps, exactly as the parameter itself stores it.
float legalise (const juce::RangedAudioParameter& parameter, double value)
{
    const auto& range = parameter.getNormalisableRange();
    const auto limited = juce::jlimit ((double) range.start, (double) range.end, value);
    return parameter.convertFrom0to1 (parameter.convertTo0to1 ((float) limited));
}

std::optional<float> valueFromText (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    if (const auto value = plainDecimalNumber (text))
        return legalise (parameter, *value);
    return std::nullopt;
}

// The current value of a parameter as it may be saved: a value that is not a finite number (a host
// may set one) is saved as the parameter's default, one outside the range as its nearest end.
float savedValueOf (const juce::RangedAudioParameter& parameter, float current)
{
    if (! std::isfinite (current))
        return parameter.convertFrom0to1 (parameter.getDefaultValue());

    const auto& range = parameter.getNormalisableRange();
    return current < range.start || current > range.end ? legalise (parameter, current) : current;
}

juce::ValueTree paramChild (const juce::String& id, float value)
{
    juce::ValueTree child (paramType);
    child.setProperty (idProperty, id, nullptr);
    child.setProperty (valueProperty, value, nullptr);
    return child;
}

// Exactly one PARAM per parameter, each with a finite value in its range, in the order of the state
// tree: what a save writes and what a restore starts from. Anything else in the tree is left out.
juce::ValueTree legalState (juce::AudioProcessorValueTreeState& treeState,
                            const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    const auto current = treeState.copyState();
    juce::ValueTree result (current.getType());
    std::set<juce::String> written;

    auto add = [&] (const juce::String& id) {
        auto* parameter = treeState.getParameter (id);
        if (parameter == nullptr || ! written.insert (id).second)
            return;
        result.appendChild (paramChild (id, savedValueOf (*parameter, treeState.getRawParameterValue (id)->load())), nullptr);
    };

    for (const auto& child : current)
        if (child.hasType (paramType))
            add (child[idProperty].toString());

    for (auto* parameter : parameters)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            add (ranged->paramID);

    return result;
}

// The value texts of a block's PARAM elements by id; of repeated ids the last one counts, as it
// always has. The block's shape was checked, so the element count is small.
std::map<juce::String, juce::String> valueTextsOf (const juce::XmlElement& root)
{
    std::map<juce::String, juce::String> texts;
    for (auto* child : root.getChildIterator())
        if (child->hasTagName (paramType.toString()) && child->hasAttribute (idProperty.toString())
            && child->hasAttribute (valueProperty.toString()))
            texts[child->getStringAttribute (idProperty.toString())] = child->getStringAttribute (valueProperty.toString());
    return texts;
}
// The randomise marks travel with the state as one element holding a MARK per marked parameter.
void addRandomiseMarks (juce::XmlElement& root, const std::vector<juce::String>& marks,
                        juce::AudioProcessorValueTreeState& treeState)
{
    auto* element = root.createNewChildElement (marksTag);
    std::set<juce::String> written;
    for (const auto& id : marks)
        if (treeState.getParameter (id) != nullptr && written.insert (id).second)
            element->createNewChildElement (markTag)->setAttribute (idProperty, id);
}

// The marks a state holds, or nothing for a state saved before marks were kept with it.
std::optional<std::vector<juce::String>> randomiseMarksOf (const juce::XmlElement& root,
                                                           juce::AudioProcessorValueTreeState& treeState)
{
    const auto* element = root.getChildByName (marksTag);
    if (element == nullptr)
        return std::nullopt;

    std::vector<juce::String> marks;
    std::set<juce::String> seen;
    for (auto* mark : element->getChildWithTagNameIterator (markTag))
    {
        const auto id = mark->getStringAttribute (idProperty);
        if (treeState.getParameter (id) != nullptr && seen.insert (id).second)
            marks.push_back (id);
    }
    return marks;
}
} // namespace

void VornaSynthAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = legalState (treeState, getParameters()).createXml())
    {
        addRandomiseMarks (*xml, randomizeFilterList, treeState);
        programEdits.writeTo (*xml);
        midiLearn->writeTo (*xml);
        copyXmlToBinary (*xml, destData);
    }
}

void VornaSynthAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateBlock::parse (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (treeState.state.getType().toString()))
        return;

    // Parameters the block does not give a usable value keep their current one.
    auto state = legalState (treeState, getParameters());
    const auto texts = valueTextsOf (*xml);
    for (auto child : state)
    {
        const auto text = texts.find (child[idProperty].toString());
        if (text == texts.end())
            continue;
        if (const auto value = valueFromText (*treeState.getParameter (text->first), text->second))
            child.setProperty (valueProperty, *value, nullptr);
    }
    writeWiring ([&] { treeState.replaceState (state); });

    // A state from before the marks were saved leaves the current marks as they are.
    if (auto marks = randomiseMarksOf (*xml, treeState))
        randomizeFilterList = std::move (*marks);
    programEdits.restoreFrom (*xml, getNumPrograms());
    midiLearn->restoreFrom (*xml);

    // The restored connections take effect without waiting for the editor.
    matrixChanged = true;
    // The host is told the restored values after the next block, over any values queued before.
    hostViewResync.request();
}
