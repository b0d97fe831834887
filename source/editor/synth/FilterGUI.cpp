/*
 * Ties one filter's three knobs to their parameters, their value labels and one slot of a display
 * shared between filters. A knob change arrives in sliderValueChanged(), which copies the settings
 * of all three knobs into the slot, repaints the display and rewrites the label of the knob that
 * moved. The constructor runs the same two updates once by hand, so that labels and curve are
 * right before anything moves.
 */
#include "editor/synth/FilterGUI.h"

#include "editor/displays/FilterFreqGui.h"
#include "editor/displays/FilterResponse.h"
#include "editor/controls/KnobRow.h"
#include "editor/synth/PanelHeader.h"
#include "editor/synth/PanelLayout.h"
#include "editor/look/PanelLook.h"
#include "editor/synth/PanelText.h"
#include "processor/PluginProcessor.h"

FilterGUI::FilterGUI (VornaSynthAudioProcessor& p, int index, FilterFreqGui& filterDisplay)
    : processor (p), filterIndex (index), table (fiterParData[(size_t) index]), display (&filterDisplay)
{
    // Must come first, as everything below reads the knobs. The arrays run in parallel: index i is
    // the same parameter in knobs, nameLabels and valueLabels. The attachments are declared after
    // the knobs and so are destroyed before them.
    KnobRow { knobs, nameLabels, valueLabels, attachments }.add (*this, *this, processor, table, table.size(), { knobLookAndFeel });

    // The labels show the knobs' current values, which differ from the defaults once a preset is loaded.
    for (int i = 0; i < knobs.size(); ++i)
        updateValueLabel (i);

    titleLabel.setText ("Filter " + juce::String (filterIndex + 1), juce::dontSendNotification);
    titleLabel.setColour (juce::Label::textColourId, filterIndex == 0 ? juce::Colours::orange : juce::Colours::orangered);
    titleLabel.setBounds (10, 0, 120, 30);
    titleMouseListener.onMouseDown = [this] (const juce::MouseEvent& e) { setLabelMouseDown (e); };
    titleLabel.addMouseListener (&titleMouseListener, false);
    addAndMakeVisible (titleLabel);

    // The display reaches the two knobs through these entries; the knobs stay owned by this panel.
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
    updateValueLabel (knobs.indexOf (static_cast<MySlider*> (slider)));
}

void FilterGUI::updateDisplay()
{
    const auto& cutoff = *knobs[cutoffKnob];
    const auto& resonance = *knobs[resonanceKnob];
    auto& drawing = display->drawGui[filterIndex];
    drawing.fc = FilterResponse::displayCutoff (cutoff.getValue(), cutoff.getMaximum());
    // Scales the resonance to 0..1 over the knob's own range: a value of 2 on a range of 1 to 5
    // gives 0.25.
    drawing.q = (resonance.getValue() - resonance.getMinimum()) / (resonance.getMaximum() - resonance.getMinimum());
    drawing.type = (int) knobs[typeKnob]->getValue();
    display->repaint();
}

void FilterGUI::updateValueLabel (int knob)
{
    // indexOf() gives -1 for a slider that is not in knobs, and that ends here.
    if (! juce::isPositiveAndBelow (knob, valueLabels.size()))
        return;
    const double value = knobs[knob]->getValue();
    const auto text = knob == cutoffKnob ? PanelText::cutoffLabel (value)
                    : knob == resonanceKnob ? PanelText::twoDecimals (value)
                                            : PanelText::filterTypeLabel ((int) value);
    valueLabels[knob]->setText (text, juce::dontSendNotification);
}

void FilterGUI::paint (juce::Graphics& g)
{
    paintPanelLook (g, getLocalBounds());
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
        // The cutoff label is two knobs wide yet still centred: with b = 40 and the knob at x =
        // 100 it spans 80 to 160, around the knob's centre at 120.
        if (i == cutoffKnob)
            valueLabels[i]->setBounds (knob.getX() - b / 2, knob.getY() - 10, 2 * b, 10);
        else
            valueLabels[i]->setBounds (knob.getX(), knob.getY() - 10, b, 10);
    }
}

void FilterGUI::setLabelMouseDown (const juce::MouseEvent&) { toggleRandomiseSelection(); }

void FilterGUI::toggleRandomiseSelection()
{
    for (auto* knob : knobs)
        knob->set_for_randomisation();
}

void FilterGUI::resetRandomize (std::vector<juce::String> ids)
{
    for (auto* knob : knobs)
        knob->resetTheRandomizeSelection (ids);
}
