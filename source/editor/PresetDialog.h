#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the preset bar's dialogs: orange on black, the icon wholly inside the frame. */
class DialogLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DialogLookAndFeel();

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
};

/** A dialog of the preset bar, opened over the plug-in's window, centred on the control that asked
    for it. It keeps its look alive for as long as it is open, which may be after the editor closed. */
class PresetDialog : public juce::AlertWindow
{
public:
    PresetDialog (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                  juce::Component& openedFrom);
    ~PresetDialog() override;

    /** A question answered "Yes" (1) or "Cancel" (0), with Return and Escape. */
    static PresetDialog* confirmation (const juce::String& title, const juce::String& message, juce::Component& openedFrom);
    /** A warning closed with "OK", Return or Escape. */
    static PresetDialog* warning (const juce::String& title, const juce::String& message, juce::Component& openedFrom);

private:
    juce::SharedResourcePointer<DialogLookAndFeel> look;
};
