/*
 * Builds rows of knobs from parameter tables and keeps their labels and pictures in step with
 * them. In the first group a knob change arrives at sliderValueChanged, which rewrites that knob's
 * value label and then refreshes the wave or envelope display; the delay group reacts to its
 * switch and swaps which time knob is visible. Both hold a reference to the table they are given,
 * so it must outlive them.
 */
#include "editor/synth/SlidersGroup.h"

#include "editor/displays/ADSRGui.h"
#include "editor/controls/KnobRow.h"
#include "editor/synth/PanelHeader.h"
#include "editor/synth/PanelLayout.h"
#include "editor/look/PanelLook.h"
#include "editor/synth/PanelText.h"
#include "editor/displays/WaveFormGUI.h"
#include "processor/PluginProcessor.h"

namespace
{
    // Index 0 gives orange and 1 orange-red; all others, including the -1 of a group without an
    // index, give gold.
    juce::Colour titleColour (int index)
    {
        return index == 0 ? juce::Colours::orange : index == 1 ? juce::Colours::orangered : juce::Colours::gold;
    }
}

// The display may be null or of either type: a cast that does not match yields null, and the
// pointers are tested before use. The knob count is fixed here, so a table that grows later gets
// no further knobs.
SliderGroup::SliderGroup (VornaSynthAudioProcessor& p, const std::vector<ParametersData>& t, const juce::String& name,
                          juce::Component* display, int index)
    : processor (p),
      table (t),
      n ((int) t.size()),
      groupName (name),
      envelopeDisplay (dynamic_cast<ADSRGui*> (display)),
      waveDisplay (dynamic_cast<WaveFormGUI*> (display)),
      groupIndex (index)
{
    createMainGUI (name);
}

// Index -1 leaves the title without a number and makes updateDisplay return at once.
SliderGroup::SliderGroup (VornaSynthAudioProcessor& p, const std::vector<ParametersData>& t, const juce::String& name)
    : SliderGroup (p, t, name, nullptr, -1)
{
}

// The attachments are declared after the knobs, so they are destroyed first and never refer to a
// deleted knob.
SliderGroup::~SliderGroup()
{
    titleLabel.removeMouseListener (&titleMouseListener);
}

void SliderGroup::createMainGUI (const juce::String& name)
{
    // The row has to exist before the steps below, which read knobs and valueLabels by index.
    KnobRow { knobs, nameLabels, valueLabels, attachments }
        .add (*this, *this, processor, table, table.size(), { knobLookAndFeel, 40, 20, juce::Font ("Courier", "Regular", 12.0f) });

    titleLabel.setText (groupIndex != -1 ? name + " " + juce::String (groupIndex + 1) : name, juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, titleColour (groupIndex));
    titleLabel.setBounds (10, 0, 120, 30);
    titleMouseListener.onMouseDown = [this] (const juce::MouseEvent&) { toggleRandomiseSelection(); };
    titleLabel.addMouseListener (&titleMouseListener, false);
    addAndMakeVisible (titleLabel);

    for (int i = 0; i < n; ++i)
        update_slider (i);

    // The display is handed pointers to knobs this group owns, so it must not use them once the
    // group is gone. The index picks one of its two slots, and a table of fewer than four records
    // is skipped because knobs[3] would not exist.
    if (envelopeDisplay != nullptr && juce::isPositiveAndBelow (groupIndex, 2) && n >= 4)
    {
        envelopeDisplay->attack[groupIndex] = knobs[0];
        envelopeDisplay->decay[groupIndex] = knobs[1];
        envelopeDisplay->sustain[groupIndex] = knobs[2];
        envelopeDisplay->release[groupIndex] = knobs[3];
        envelopeDisplay->parameterState = &processor.treeState;
    }
    updateDisplay();
}

void SliderGroup::update_slider (int i)
{
    // indexOf gives -1 for a slider that is not in this row; this check drops it.
    if (! juce::isPositiveAndBelow (i, n))
        return;
    const double value = knobs[i]->getValue();
    valueLabels[i]->setText (PanelText::valueLabel (table[(size_t) i], value, knobs[i]->getTextFromValue (value)),
                             juce::dontSendNotification);
}

void SliderGroup::sliderValueChanged (juce::Slider* slider)
{
    update_slider (knobs.indexOf (static_cast<MySlider*> (slider)));
    updateDisplay();
}

void SliderGroup::updateDisplay()
{
    if (! juce::isPositiveAndBelow (groupIndex, 2))
        return;

    if (waveDisplay != nullptr && groupName == "Osc" && n > 1)
        waveDisplay->setWaveType ((int) knobs[1]->getValue(), groupIndex);

    if (envelopeDisplay != nullptr && (groupName == "ASDR Amp" || groupName == "ASDR Filter") && n >= 4)
    {
        auto& drawing = envelopeDisplay->drawGui[groupIndex];
        // Each value becomes a share of its knob's maximum: 2.5 on a knob reaching 5 gives 0.5.
        // The minimum is not subtracted, so a range starting above 0 never gives 0.
        const auto ratio = [this] (int i) { return knobs[i]->getValue() / knobs[i]->getMaximum(); };
        drawing.a = ratio (0);
        drawing.d = ratio (1);
        drawing.s = ratio (2);
        drawing.r = ratio (3);
        envelopeDisplay->repaint();
    }
}

void SliderGroup::paint (juce::Graphics& g)
{
    paintPanelLook (g, getLocalBounds());
    paintPanelHeader (g, getWidth());
}

void SliderGroup::resized()
{
    const int a = knobSize();
    for (int i = 0; i < n; ++i)
    {
        const auto knob = PanelLayout::groupKnob (i, n, getWidth(), getHeight(), a);
        knobs[i]->setBounds (knob);
        nameLabels[i]->setBounds (knob.getX(), knob.getBottom(), a, 20);
        valueLabels[i]->setBounds (knob.getX(), knob.getY() - 10, a, 10);
    }
}

void SliderGroup::toggleRandomiseSelection()
{
    for (auto* knob : knobs)
        knob->set_for_randomisation();
}

void SliderGroup::resetRandomize (std::vector<juce::String> ids)
{
    for (auto* knob : knobs)
        knob->resetTheRandomizeSelection (ids);
}

//==============================================================================
DelaySliderGroup::DelaySliderGroup (VornaSynthAudioProcessor& p, const std::vector<ParametersData>& t)
    : processor (p), table (t)
{
    // Knobs 1 and 2 are read by fixed index later, so the table needs at least four records: three
    // knobs and the switch.
    const int numKnobs = (int) table.size() - 1;  // the last record is the sync switch
    for (int i = 0; i < numKnobs; ++i)
    {
        const auto& record = table[(size_t) i];
        auto* knob = knobs.add (new MySlider (processor));
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 30, 10);
        knob->setLookAndFeel (&knobLookAndFeel);
        knob->setName (record.id);
        addAndMakeVisible (knob);

        auto* nameLabel = nameLabels.add (new juce::Label ({}, record.label));
        nameLabel->setColour (juce::Label::textColourId, juce::Colours::yellow);
        nameLabel->setFont (juce::Font (12.0f, juce::Font::plain));
        nameLabel->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (nameLabel);

        // The attachment gives the knob its range and current value from the parameter, then
        // carries changes both ways.
        attachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (processor.treeState, record.id, *knob));
        knob->bindTo (processor, record.id);
    }

    syncButton.setColour (juce::ToggleButton::textColourId, juce::Colours::yellow);
    // The listener is added only after the attachment has set the switch's first state, so the
    // starting view is chosen explicitly below from the parameter, where 0.5 and up counts as on.
    syncAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.treeState, table.back().id, syncButton);
    syncButton.addListener (this);
    addAndMakeVisible (syncButton);
    showSyncedTime (processor.treeState.getRawParameterValue (table.back().id)->load() >= 0.5f);

    titleLabel.setText ("Delay", juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::gold);
    titleMouseListener.onMouseDown = [this] (const juce::MouseEvent&) { toggleRandomiseSelection(); };
    titleLabel.addMouseListener (&titleMouseListener, false);
    addAndMakeVisible (titleLabel);
}

DelaySliderGroup::~DelaySliderGroup()
{
    syncButton.removeListener (this);
    titleLabel.removeMouseListener (&titleMouseListener);
}

void DelaySliderGroup::buttonClicked (juce::Button*) { showSyncedTime (syncButton.getToggleState()); }

// The free time (knob 1) and the synced time (knob 2) share one place; the switch shows one of them.
void DelaySliderGroup::showSyncedTime (bool synced)
{
    // Only visibility changes; resized places both knobs regardless, so switching needs no new
    // layout.
    knobs[1]->setVisible (! synced);
    nameLabels[1]->setVisible (! synced);
    knobs[2]->setVisible (synced);
    nameLabels[2]->setVisible (synced);
}

void DelaySliderGroup::paint (juce::Graphics& g) { paintPanelLook (g, getLocalBounds()); }

void DelaySliderGroup::resized()
{
    const int a = knobSize();
    for (int i = 0; i < knobs.size(); ++i)
    {
        const auto knob = PanelLayout::delayKnob (i, getWidth(), getHeight(), a);
        knobs[i]->setBounds (knob);
        nameLabels[i]->setBounds (knob.getX(), knob.getBottom() - a / 2, a + 10, 40);
    }
    syncButton.setBounds (0, 0, 60, 30);
    // Reads the position of name label 1, so it has to follow the loop.
    titleLabel.setBounds (nameLabels[1]->getX() + 5, 7, getWidth() / 2, 20);
}

void DelaySliderGroup::toggleRandomiseSelection()
{
    for (auto* knob : knobs)
        knob->set_for_randomisation();
}

void DelaySliderGroup::resetRandomize (std::vector<juce::String> ids)
{
    for (auto* knob : knobs)
        knob->resetTheRandomizeSelection (ids);
}
