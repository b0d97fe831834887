/*
 * Builds the LFO tabs of one set and keeps the shared wave display in step with the tab in front.
 * A knob change goes to LFOSliderGroup, which rewrites that knob's label and, if its tab is
 * visible, sends its wave to the display. Selecting a tab makes its LFOGui visible, and
 * visibilityChanged() then sends that LFO's wave. The Sync button goes through
 * LFOGui::buttonClicked() to setSync(), which swaps the two rate knobs.
 */
#include "editor/synth/LFOTabbedComponent.h"

#include "editor/controls/KnobRow.h"
#include "editor/synth/PanelLayout.h"
#include "editor/look/PanelLook.h"
#include "editor/synth/PanelText.h"
#include "editor/displays/WaveFormGUI.h"
#include "processor/PluginProcessor.h"

LFOSliderGroup::LFOSliderGroup (VornaSynthAudioProcessor& p, const std::vector<ParametersData>& t, WaveFormGUI& lfoDisplay, int set)
    : processor (p), table (t), display (&lfoDisplay), setIndex (set)
{
    // Only the first numKnobs records of the table become knobs; the record after them belongs to
    // LFOGui's Sync button.
    KnobRow { knobs, nameLabels, valueLabels, attachments }.add (*this, *this, processor, table, numKnobs, { knobLookAndFeel, 40, 30 });
}

LFOSliderGroup::~LFOSliderGroup() = default;

void LFOSliderGroup::update_slider (int i)
{
    if (! juce::isPositiveAndBelow (i, numKnobs))
        return;
    const double value = knobs[i]->getValue();
    valueLabels[i]->setText (PanelText::lfoValueLabel (i, table[(size_t) i], value, knobs[i]->getTextFromValue (value)),
                             juce::dontSendNotification);
}

// Knobs of the LFOs in hidden tabs move too (presets, automation); only the shown LFO's wave goes to
// the display, which follows the shown tab.
void LFOSliderGroup::sliderValueChanged (juce::Slider* slider)
{
    // The parent is the LFOGui, which is the tab's content. A group that has no parent yet counts
    // as shown.
    const auto* tab = getParentComponent();
    if (tab == nullptr || tab->isVisible())
        showWave();
    update_slider (knobs.indexOf (static_cast<MySlider*> (slider)));
}

void LFOSliderGroup::showWave() { display->setWaveType ((int) knobs[waveKnob]->getValue(), setIndex); }

void LFOSliderGroup::setSync (bool synced)
{
    // Both rate knobs keep their values and attachments while hidden; only the visibility of the
    // knobs and their value labels changes.
    sync = synced;
    knobs[freeRateKnob]->setVisible (! sync);
    valueLabels[freeRateKnob]->setVisible (! sync);
    knobs[syncedRateKnob]->setVisible (sync);
    valueLabels[syncedRateKnob]->setVisible (sync);
}

void LFOSliderGroup::setOnMouse (const juce::MouseEvent&) { toggleRandomiseSelection(); }

void LFOSliderGroup::toggleRandomiseSelection()
{
    for (auto* knob : knobs)
        knob->set_for_randomisation();
}

void LFOSliderGroup::resetRandomize (std::vector<juce::String> ids)
{
    for (auto* knob : knobs)
        knob->resetTheRandomizeSelection (ids);
}

void LFOSliderGroup::paint (juce::Graphics& g) { paintPanelLook (g, getLocalBounds()); }

void LFOSliderGroup::resized()
{
    const int a = knobSize();
    for (int i = 0; i < numKnobs; ++i)
    {
        const auto knob = PanelLayout::lfoKnob (i, getWidth(), getHeight(), a);
        knobs[i]->setBounds (knob);
        // Both rates lie in the same place, so the free rate's name label serves for the two and
        // the synced one gets no bounds here.
        if (i != syncedRateKnob)
            nameLabels[i]->setBounds (knob.getX(), knob.getBottom(), a, 30);
        // Centres a label 40 pixels wide on the knob: with x = 100 and a = 48 it runs from 104 to
        // 144, around 124.
        valueLabels[i]->setBounds ((2 * knob.getX() + a) / 2 - 20, knob.getY() - 12, 40, 12);
    }
}

//==============================================================================
LFOGui::LFOGui (VornaSynthAudioProcessor& processor, int set, int lfo, WaveFormGUI& lfoDisplay)
    : setIndex (set), lfoIndex (lfo), group (processor, LFOParData[(size_t) (set * 3 + lfo)], lfoDisplay, set)
{
    // The tables lie set after set with three LFOs in each, so set 1, lfo 2 reads entry 5.
    const auto& table = LFOParData[(size_t) (set * 3 + lfo)];
    // The Sync parameter is the record right after the knobs, at index 4.
    const auto& syncId = table[(size_t) LFOSliderGroup::numKnobs].id;

    addAndMakeVisible (group);
    // Read from the parameter itself, because the attachment below sets the button before this
    // object listens to it, so buttonClicked() does not report the starting state.
    group.setSync (processor.treeState.getRawParameterValue (syncId)->load() != 0.0f);
    group.showWave();
    for (int i = 0; i < LFOSliderGroup::numKnobs; ++i)
        group.update_slider (i);

    syncButton.setColour (juce::ToggleButton::textColourId, juce::Colours::yellow.darker (0.4f));
    syncAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.treeState, syncId, syncButton);
    syncButton.addListener (this);
    addAndMakeVisible (syncButton);

    titleLabel.setColour (juce::Label::textColourId, set == 0 ? juce::Colours::orange : juce::Colours::orangered);
    titleMouseListener.onMouseDown = [this] (const juce::MouseEvent& e) { group.setOnMouse (e); };
    // The second argument is false because the label has no child components whose clicks are
    // wanted.
    titleLabel.addMouseListener (&titleMouseListener, false);
    addAndMakeVisible (titleLabel);
}

LFOGui::~LFOGui()
{
    syncButton.removeListener (this);
    titleLabel.removeMouseListener (&titleMouseListener);
}

void LFOGui::buttonClicked (juce::Button*)
{
    // The button already holds its new state here. Both rate labels are then rewritten, so the one
    // that has just appeared shows its knob's present value.
    group.setSync (syncButton.getToggleState());
    group.update_slider (LFOSliderGroup::freeRateKnob);
    group.update_slider (LFOSliderGroup::syncedRateKnob);
}

void LFOGui::visibilityChanged()
{
    // JUCE reports hiding as well as showing, and a tab that is being hidden must not put its wave
    // on the display.
    if (isVisible())
        group.showWave();
}

void LFOGui::resized()
{
    group.setBounds (getLocalBounds());
    syncButton.setBounds (0, 0, 60, 20);
    titleLabel.setBounds (60, 0, getWidth() / 2, 20);
}

//==============================================================================
LFOTabbedComponent::LFOTabbedComponent (VornaSynthAudioProcessor& processor, int setIndex, WaveFormGUI& lfoDisplay)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    tabLookAndFeel.setColour (juce::Slider::thumbColourId, juce::Colours::red);
    tabLookAndFeel.setColour (juce::TabbedButtonBar::frontOutlineColourId, juce::Colours::red);
    // Drawn at 80 % over the dark tab: limegreen keeps a contrast above 4.5:1 there.
    tabLookAndFeel.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colours::limegreen);
    tabLookAndFeel.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colours::lightgreen);
    tabLookAndFeel.setColour (juce::TabbedComponent::backgroundColourId, juce::Colours::white);
    tabLookAndFeel.setColour (juce::TabbedComponent::outlineColourId, juce::Colours::lightcyan);
    // This look is a member of the derived class and goes before the base class does, so the
    // destructor has to detach it.
    setLookAndFeel (&tabLookAndFeel);

    // Each new LFOGui shows its wave; adding the tabs afterwards leaves the display with the first tab's.
    for (int lfo = 0; lfo < (int) LFO_type_String.size(); ++lfo)
        lfoGuis.add (new LFOGui (processor, setIndex, lfo, lfoDisplay));
    // The false leaves ownership with lfoGuis; with true the tab component would delete the pages
    // too. The first tab added becomes the current one and is made visible, which triggers its
    // showWave().
    for (int lfo = 0; lfo < lfoGuis.size(); ++lfo)
        addTab (LFO_type_String[(size_t) lfo], mycolourdark, lfoGuis[lfo], false);
    setTabBarDepth (30);
}

LFOTabbedComponent::~LFOTabbedComponent()
{
    // The pages belong to lfoGuis, which is destroyed before the TabbedComponent base, so the tabs
    // must let go of them first.
    clearTabs();
    setLookAndFeel (nullptr);
}

void LFOTabbedComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff141e28));
    g.drawRoundedRectangle (getLocalBounds().toFloat(), 10.0f, 2.0f);
}

void LFOTabbedComponent::toggleRandomiseSelection()
{
    for (auto* gui : lfoGuis)
        gui->group.toggleRandomiseSelection();
}

void LFOTabbedComponent::resetRandomize (std::vector<juce::String> ids)
{
    for (auto* gui : lfoGuis)
        gui->group.resetRandomize (ids);
}
