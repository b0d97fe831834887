#include "editor/controls/ParameterKnob.h"

#include "processor/ParameterNames.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr int entryWidth = 70, entryHeight = 20;
} // namespace

ParameterKnob::ParameterKnob()
{
    clickElsewhere.onMouseDown = [this] (const juce::MouseEvent& e) {
        if (valueEntry != nullptr && e.eventComponent != valueEntry.get())
            closeValueEntry();
    };
}

ParameterKnob::~ParameterKnob()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (&clickElsewhere);
}

void ParameterKnob::bindTo (VornaSynthAudioProcessor& owner, const juce::String& parameterId)
{
    boundProcessor = &owner;
    parameter = owner.treeState.getParameter (parameterId);
    jassert (parameter != nullptr);
    setName (parameterId);
    setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
}

bool ParameterKnob::applyTypedValue (const juce::String& text)
{
    if (parameter == nullptr)
        return false;

    // A Float must read in its unit; a whole number or a choice reads as one of its own texts or a number.
    const bool readable = dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr
                              ? ValueText::read (text, ParameterNames::unitOf (parameter->paramID)).has_value()
                              : parameter->getText (parameter->getValueForText (text), 0).equalsIgnoreCase (text.trim())
                                    || ValueText::read (text, ValueText::Unit::none).has_value();
    if (! readable)
        return false;

    // One gesture, as a drag would be, so that the host and the undo history see one edit.
    const ScopedDragNotification gesture (*this);
    setValue (getValueFromText (text), juce::sendNotificationSync);
    return true;
}

void ParameterKnob::openValueEntry()
{
    if (parameter == nullptr)
        return;

    const auto scale = juce::Component::getApproximateScaleFactorForComponent (this);
    valueEntry = std::make_unique<juce::TextEditor> ("value entry");
    valueEntry->setFont (valueEntry->getFont().withHeight (valueEntry->getFont().getHeight() * scale));
    valueEntry->setText (parameter->getCurrentValueAsText(), false);
    valueEntry->setJustification (juce::Justification::centred);
    valueEntry->setSelectAllWhenFocused (true);
    valueEntry->onReturnKey = [this] {
        applyTypedValue (valueEntry->getText());
        closeValueEntry();
    };
    valueEntry->onEscapeKey = [this] { closeValueEntry(); };
    valueEntry->onFocusLost = [this] { closeValueEntry(); };

    // A window of its own over the knob: a host that embeds the editor (a GTK host through suil,
    // say) takes the keyboard focus straight back from any child window of its own, so a text box
    // inside the editor would never see a key.
    const auto centre = localPointToGlobal (getLocalBounds().getCentre());
    valueEntry->setBounds (juce::Rectangle<int> (juce::roundToInt (entryWidth * scale), juce::roundToInt (entryHeight * scale)).withCentre (centre));
    valueEntry->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    valueEntry->setVisible (true);
    valueEntry->toFront (true);
    valueEntry->grabKeyboardFocus();
    // The window manager cannot see this window, so a click back into the host window may leave it
    // the focus: a click anywhere else in our windows closes it instead.
    juce::Desktop::getInstance().addGlobalMouseListener (&clickElsewhere);
}

void ParameterKnob::closeValueEntry()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (&clickElsewhere);
    // Called from the entry's own callbacks: delete it once they have returned.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ParameterKnob> (this)] {
        if (safe != nullptr)
            safe->valueEntry.reset();
    });
    if (valueEntry != nullptr)
        valueEntry->setVisible (false);
}

juce::String ParameterKnob::getTooltip()
{
    if (parameter == nullptr)
        return juce::Slider::getTooltip();

    const auto unit = parameter->getLabel();
    return parameter->getName (64) + ": " + parameter->getCurrentValueAsText() + (unit.isEmpty() ? "" : " " + unit);
}

void ParameterKnob::menuItemChosen (int item)
{
    if (item == typeValue)
        openValueEntry();
    else if (item == learnController && parameter != nullptr)
        boundProcessor->midiLearn->learn (parameter->getParameterIndex());
    else if (item == forgetController && parameter != nullptr)
        boundProcessor->midiLearn->forget (parameter->getParameterIndex());
}

void ParameterKnob::showMenu()
{
    if (parameter == nullptr)
        return;

    const auto& learn = *boundProcessor->midiLearn;
    const auto index = parameter->getParameterIndex();
    const auto controller = learn.controllerOf (index);

    juce::PopupMenu menu;
    menu.addSectionHeader (parameter->getName (64));
    menu.addItem (typeValue, "Type a value...");
    menu.addItem (learnController, learn.learningParameter() == index ? "Learn MIDI CC (move a controller)" : "Learn MIDI CC",
                  true, learn.learningParameter() == index);
    menu.addItem (forgetController, controller == MidiLearn::none ? "Forget" : "Forget MIDI CC " + juce::String (controller),
                  controller != MidiLearn::none);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [safe = juce::Component::SafePointer<ParameterKnob> (this)] (int item) {
                            if (safe != nullptr)
                                safe->menuItemChosen (item);
                        });
}

void ParameterKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        showMenu();
        return;
    }

    lastPointer = slowedPointer = e.position;
    juce::Slider::mouseDown (e);
}

void ParameterKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;

    const auto moved = e.position - lastPointer;
    lastPointer = e.position;
    slowedPointer += e.mods.isShiftDown() ? moved * fineFactor : moved;
    juce::Slider::mouseDrag (e.withNewPosition (slowedPointer));
}

void ParameterKnob::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return;

    juce::Slider::mouseUp (e.withNewPosition (slowedPointer));
}

void ParameterKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (isOnValueText (e.position))
        openValueEntry();
    else
        juce::Slider::mouseDoubleClick (e);
}

void ParameterKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto slowed = wheel;
    if (e.mods.isShiftDown())
    {
        slowed.deltaX *= fineFactor;
        slowed.deltaY *= fineFactor;
    }
    juce::Slider::mouseWheelMove (e, slowed);
}
