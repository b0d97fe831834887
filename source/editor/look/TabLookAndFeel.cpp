/*
 * Divides the bar's width by its number of tabs, whatever a tab's text or depth.
 */
#include "editor/look/TabLookAndFeel.h"

#include "editor/look/LookAndFeelGeometry.h"

int TabLookAndFeel::getTabButtonBestWidth (juce::TabBarButton& button, int)
{
    auto& bar = button.getTabbedButtonBar();
    return LookAndFeelGeometry::equalTabWidth (bar.getWidth(), bar.getNumTabs());
}
