#include "PluginProcessor.h"

#include <cmath>
#include <set>

namespace
{
// A value that is not a finite number would leave a parameter (and the sound) broken: such
// elements are dropped, so their parameters keep their current values.
void removeNonFiniteValues (juce::XmlElement& root)
{
    for (auto* child = root.getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();
        if (child->hasAttribute ("value") && ! std::isfinite (child->getDoubleAttribute ("value")))
            root.removeChildElement (child, true);
        child = next;
    }
}

// A parameter missing from the block keeps its current value (the value-tree state would reset it to
// its default), so the block is completed with the current values before it replaces the state.
void addMissingParameters (juce::XmlElement& root, juce::AudioProcessorValueTreeState& treeState,
                           const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    std::set<juce::String> present;
    for (auto* child : root.getChildIterator())
        present.insert (child->getStringAttribute ("id"));

    for (auto* parameter : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || present.count (ranged->paramID) > 0)
            continue;

        auto* child = root.createNewChildElement ("PARAM");
        child->setAttribute ("id", ranged->paramID);
        child->setAttribute ("value", (double) treeState.getRawParameterValue (ranged->paramID)->load());
    }
}
} // namespace

void VornaSynthAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = treeState.copyState();
    if (const auto xml = state.createXml())
    {
        programEdits.writeTo (*xml);
        copyXmlToBinary (*xml, destData);
    }
}

void VornaSynthAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr)
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (treeState.state.getType().toString()))
        return;

    removeNonFiniteValues (*xml);
    addMissingParameters (*xml, treeState, getParameters());
    treeState.replaceState (juce::ValueTree::fromXml (*xml));
    programEdits.restoreFrom (*xml, getNumPrograms());

    // The restored connections take effect without waiting for the editor.
    matrixChanged = true;
    // The host is told the restored values after the next block, over any values queued before.
    hostViewResync.request();
}
