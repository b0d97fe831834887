/*
 * Works out a tab's width from the bar's width and tab count, ignoring depth.
 */
#include "editor/TabLookAndFeel.h"

#include "editor/LookAndFeelGeometry.h"

int TabLookAndFeel::getTabButtonBestWidth (juce::TabBarButton& button, int)
{
    auto& bar = button.getTabbedButtonBar();
    return LookAndFeelGeometry::equalTabWidth (bar.getWidth(), bar.getNumTabs());
}
