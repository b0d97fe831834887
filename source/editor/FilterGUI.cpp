/*
 * Runs one filter's panel: a knob with a name and a value label for each record of the parameter
 * table, all sharing the record's index. A knob change, from the user or from the parameter state
 * through an attachment, arrives in sliderValueChanged, which refreshes the shared response
 * display and that knob's value label. Two panels can draw into the same display, since each
 * writes only the slot of its own filterIndex.
 */
#include "editor/FilterGUI.h"

#include "editor/FilterFreqGui.h"
#include "editor/FilterResponse.h"
#include "editor/PanelHeader.h"
#include "editor/PanelLayout.h"
#include "editor/PanelLook.h"
#include "editor/PanelText.h"
#include "processor/PluginProcessor.h"

FilterGUI::FilterGUI (VornaSynthAudioProcessor& p, int index, FilterFreqGui& filterDisplay)
    : processor (p), filterIndex (index), table (fiterParData[(size_t) index]), display (&filterDisplay)
{
    // The order of the records matters: cutoffKnob, resonanceKnob and typeKnob are used as indices
    // into the knobs made here.
    for (const auto& record : table)
    {
        auto* knob = knobs.add (new MySlider (processor));
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setLookAndFeel (&knobLookAndFeel);
        knob->setName (record.id);
        knob->addListener (this);
        addAndMakeVisible (knob);

        auto* nameLabel = nameLabels.add (new juce::Label ({}, record.label));
        nameLabel->setColour (juce::Label::textColourId, juce::Colours::white);
        nameLabel->setFont (juce::Font (12.0f, juce::Font::plain));
        nameLabel->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (nameLabel);

        auto* valueLabel = valueLabels.add (new juce::Label());
        valueLabel->setFont (juce::Font (10.0f, juce::Font::plain));
        valueLabel->setColour (juce::Label::textColourId, juce::Colours::azure);
        valueLabel->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (valueLabel);
    }

    // Attaching waits until all knobs exist, because it can set a knob's value and so call
    // sliderValueChanged, which reads the cutoff, resonance and type knobs together. A knob that
    // already holds the value sends no such call, hence the explicit label update afterwards.
    for (int i = 0; i < knobs.size(); ++i)
        attachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (processor.treeState, table[(size_t) i].id, *knobs[i]));

    // The labels show the knobs' current values, which differ from the defaults once a preset is loaded.
    for (int i = 0; i < knobs.size(); ++i)
        updateValueLabel (i);

    titleLabel.setText ("Filter " + juce::String (filterIndex + 1), juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, filterIndex == 0 ? juce::Colours::orange : juce::Colours::orangered);
    // The title's place does not depend on the panel's size, so it is set once here and resized
    // leaves it alone.
    titleLabel.setBounds (10, 0, 120, 30);
    titleMouseListener.onMouseDown = [this] (const juce::MouseEvent& e) { setLabelMouseDown (e); };
    titleLabel.addMouseListener (&titleMouseListener, false);
    addAndMakeVisible (titleLabel);

    // The display is given this panel's own knobs, so it must not use them once the panel is gone.
    // The parameter state is the same for both filters, so it has no index.
    display->cutoff[filterIndex] = knobs[cutoffKnob];
    display->resonance[filterIndex] = knobs[resonanceKnob];
    display->parameterState = &processor.treeState;
    updateDisplay();
}

FilterGUI::~FilterGUI()
{
    titleLabel.removeMouseListener (&titleMouseListener);
}

void FilterGUI::sliderValueChanged (juce::Slider* slider)
{
    updateDisplay();
    // The cast holds because this listener is added only to the MySlider knobs made in the
    // constructor. An unknown slider would give index -1, which updateValueLabel ignores.
    updateValueLabel (knobs.indexOf (static_cast<MySlider*> (slider)));
}

void FilterGUI::updateDisplay()
{
    const auto& cutoff = *knobs[cutoffKnob];
    const auto& resonance = *knobs[resonanceKnob];
    auto& drawing = display->drawGui[filterIndex];
    drawing.fc = FilterResponse::displayCutoff (cutoff.getValue(), cutoff.getMaximum());
    // Scales the resonance to 0 to 1 whatever the knob's range: with a range of 1 to 5, a value of
    // 2 gives (2 - 1) / (5 - 1) = 0.25. The maximum must differ from the minimum.
    drawing.q = (resonance.getValue() - resonance.getMinimum()) / (resonance.getMaximum() - resonance.getMinimum());
    drawing.type = (int) knobs[typeKnob]->getValue();
    display->repaint();
}

void FilterGUI::updateValueLabel (int knob)
{
    if (! juce::isPositiveAndBelow (knob, valueLabels.size()))
        return;
    const double value = knobs[knob]->getValue();
    // Every knob other than cutoff and resonance is labelled as a filter type, so a further kind
    // of record in the table needs its own branch here.
    const auto text = knob == cutoffKnob ? PanelText::cutoffLabel (value)
                    : knob == resonanceKnob ? PanelText::twoDecimals (value)
                                            : PanelText::filterTypeLabel ((int) value);
    valueLabels[knob]->setText (text, juce::dontSendNotification);
}

void FilterGUI::paint (juce::Graphics& g)
{
    paintPanelLook (g, getLocalBounds());
    // Drawn second so that the header lies on top of the panel's background.
    paintPanelHeader (g, getWidth());
}

void FilterGUI::resized()
{
    const int b = knobSize();
    for (int i = 0; i < knobs.size(); ++i)
    {
        const auto knob = PanelLayout::filterKnob (i, getWidth(), getHeight(), b);
        knobs[i]->setBounds (knob);
        nameLabels[i]->setBounds (knob.getX(), knob.getBottom(), b, 30);
        // The cutoff label is twice as wide as its knob but keeps the same centre: with b = 40 and
        // the knob at x = 50, it spans 30 to 110, centred on 70 like the knob.
        if (i == cutoffKnob)
            valueLabels[i]->setBounds (knob.getX() - b / 2, knob.getY() - 10, 2 * b, 10);
        else
            valueLabels[i]->setBounds (knob.getX(), knob.getY() - 10, b, 10);
    }
}

// Reached from the title label through titleMouseListener; the position and button of the click
// play no part.
void FilterGUI::setLabelMouseDown (const juce::MouseEvent&) { toggleRandomiseSelection(); }

void FilterGUI::toggleRandomiseSelection()
{
    for (auto* knob : knobs)
        knob->set_for_randomisation();
}

// Every knob is handed the whole list of ids, with no matching done here.
void FilterGUI::resetRandomize (std::vector<juce::String> ids)
{
    for (auto* knob : knobs)
        knob->resetTheRandomizeSelection (ids);
}
