/*
 * Builds and runs the part that the effect panels have in common: it makes controls, ties them to
 * processor parameters, randomises them and reports presses to the graph window. A derived
 * constructor calls addKnob and addSelector first, then addSwitch with the controls it toggles,
 * and randomises() with those "Rand" may change. The panel owns the controls and their
 * attachments; the lists for switching and randomising hold plain pointers into that set.
 */
#include "EffectParameterPanel.h"

#include "editor/network/EffectPanel.h"
#include "editor/network/MainWindow.h"
#include "editor/look/PropRandButton.h"
#include "processor/PluginProcessor.h"
#include "shared/EffectNodes.h"

#include <algorithm>

EffectParameterPanel::EffectParameterPanel (VornaSynthAudioProcessor& processorToUse, int nodeNumber)
    : processor (processorToUse), node (nodeNumber)
{
    const auto& nodeData = effectProcessData[(size_t) node];
    title.setText (nodeData.name, juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, nodeData.colour);
    title.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (title);

    makePropRandButton (randButton);
    randButton.onClick = [this] { randomise(); };
    addAndMakeVisible (randButton);

    selectorLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, myPopupColour);

    // Presses anywhere in the panel, on any control, highlight the node.
    addMouseListener (this, true);
    // paint() covers every pixel, so nothing behind the panel needs painting.
    setOpaque (true);
}

// The selectors go before their look-and-feel: they are declared after it.
EffectParameterPanel::~EffectParameterPanel() = default;

CustomRoratySlider& EffectParameterPanel::addKnob (const juce::String& caption, const juce::String& parameterId)
{
    // The vector holds pointers, so the reference returned stays valid when later knobs make the
    // vector grow.
    auto& knob = *knobs.emplace_back (std::make_unique<CustomRoratySlider>());
    knob.caption = caption;
    addAndMakeVisible (knob);
    // Attachments are declared after the controls in the class, so they are destroyed first and
    // never outlive the control they listen to.
    sliderAttachments.push_back (std::make_unique<SliderAttachment> (processor.treeState, parameterId, knob));
    knob.bindTo (processor, parameterId);
    return knob;
}

juce::ComboBox& EffectParameterPanel::addSelector (const juce::StringArray& items, const juce::String& name,
                                                   const juce::String& parameterId)
{
    auto& selector = *selectors.emplace_back (std::make_unique<juce::ComboBox> (name));
    // Ids start at 1 because a combo box uses 0 for "nothing selected". The items must be in place
    // before the attachment is made, since it picks the initial item by its position among them.
    selector.addItemList (items, 1);
    selector.setLookAndFeel (&selectorLookAndFeel);
    addAndMakeVisible (selector);
    comboBoxAttachments.push_back (std::make_unique<ComboBoxAttachment> (processor.treeState, parameterId, selector));
    return selector;
}

juce::TextButton& EffectParameterPanel::addSwitch (const juce::String& text, const juce::String& parameterId,
                                                   std::initializer_list<juce::Component*> shownWhenOff,
                                                   std::initializer_list<juce::Component*> shownWhenOn)
{
    jassert (switchButton == nullptr);
    switchButton = std::make_unique<juce::TextButton> (text);
    auto& button = *switchButton;
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::orange);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    button.setColour (juce::TextButton::buttonColourId, myButtonColour);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::orange);
    // The lists and the callback are set before the attachment exists, because making it can flip
    // the button and call showSwitchedControls() at once.
    switchedOff = shownWhenOff;
    switchedOn = shownWhenOn;
    button.onClick = [this] { showSwitchedControls(); };
    addAndMakeVisible (button);
    buttonAttachment = std::make_unique<ButtonAttachment> (processor.treeState, parameterId, button);
    // The attachment triggers no click when the parameter already matches the button's initial off
    // state, so the first visibility is set here explicitly.
    showSwitchedControls();
    return button;
}

void EffectParameterPanel::showSwitchedControls()
{
    const bool on = switchButton->getToggleState();
    for (auto* control : switchedOff)
        control->setVisible (! on);
    for (auto* control : switchedOn)
        control->setVisible (on);
}

void EffectParameterPanel::randomises (std::initializer_list<juce::Slider*> knobsToRandomise,
                                       std::initializer_list<juce::ComboBox*> selectorsToRandomise)
{
    randomKnobs = knobsToRandomise;
    randomSelectors = selectorsToRandomise;
}

void EffectParameterPanel::randomise()
{
    auto& random = juce::Random::getSystemRandom();

    for (auto* knob : randomKnobs)
    {
        // The spread is linear in the knob's value, whatever its skew: a range of 20 to 220 with r
        // = 0.25 gives 20 + 200 * 0.25 = 70.
        const float r = std::min (random.nextFloat(), 0.9999999f);
        const auto minimum = (float) knob->getMinimum();
        const auto maximum = (float) knob->getMaximum();
        knob->setValue (minimum + (maximum - minimum) * r, juce::sendNotificationAsync);
    }

    // nextInt (n) returns 0 to n - 1, so adding 1 gives a valid id: 1 to 4 for four items. The
    // selector must have at least one item.
    for (auto* selector : randomSelectors)
        selector->setSelectedId (random.nextInt (selector->getNumItems()) + 1, juce::sendNotificationAsync);
}

void EffectParameterPanel::resized()
{
    const PanelGrid grid (getWidth(), getHeight());
    title.setBounds (grid.title());
    randButton.setBounds (grid.randButton());
    layOut (grid);
}

void EffectParameterPanel::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.fillAll (mycolourdark);

    g.setColour (mybordercolour);
    // A panel at the end of a narrow strip can have a width of 0, so the inset size is kept from
    // going negative.
    g.drawRoundedRectangle (juce::Rectangle<int> (2, 2, std::max (w - 4, 0), std::max (h - 4, 0)).toFloat(), 3.0f, 1.0f);

    const auto t = title.getBounds();
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (PanelGrid::box (t.getX() + 4, t.getY() + 2, t.getWidth() - 8, t.getHeight() - 4).toFloat(), 1.0f, 0.3f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x1a));
    g.fillRect (PanelGrid::box (t.getX() + 6, t.getY() + 4, t.getWidth() - 12, t.getHeight() - 8));
}

void EffectParameterPanel::mouseDown (const juce::MouseEvent& e)
{
    setNodeFocus (node);

    // The listener also receives presses on child controls, and eventComponent tells which one was
    // hit. A panel without a switch compares against null, which no pressed button equals.
    if (auto* button = dynamic_cast<juce::Button*> (e.eventComponent))
        if (button == &randButton || button == switchButton.get())
            button->setState (juce::Button::buttonDown);
}

void EffectParameterPanel::mouseUp (const juce::MouseEvent&)
{
    // Node numbers start at 0, so -1 highlights none.
    setNodeFocus (-1);
}

void EffectParameterPanel::setNodeFocus (int focusedNode)
{
    // The graph is painted by the window, two levels up, so the whole window is repainted. A panel
    // that is not inside such a window does nothing.
    if (auto* strip = findParentComponentOfClass<EffectPanel>())
    {
        if (auto* window = dynamic_cast<MainWindow*> (strip->getParentComponent()))
        {
            window->panelFocusNode = focusedNode;
            window->repaint();
        }
    }
}
