#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Tabs that share their bar equally. */
class TabLookAndFeel : public juce::LookAndFeel_V4
{
public:
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
};
