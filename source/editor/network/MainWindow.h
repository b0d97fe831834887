#pragma once

#include "editor/controls/ChangeGesture.h"
#include "editor/network/EffectPanel.h"
#include "editor/network/NetworkGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

class VornaSynthAudioProcessor;

/** The floating "Effect Network" window. It lives on the desktop from its construction on, hidden
    until the effects strip's "EffectsRouting" button shows it, and stays above the host's windows.

    Its upper part is the node graph of the effects network: the user wires nodes by double-clicking
    the source and then the destination, removes a wire by double-clicking near the line between its
    two nodes, moves nodes and drags a wire's handle up or down to set its volume. Everything shown is
    read from the processor's connection, volume and position parameters, and every edit is written
    back to them. The strip of effect panels covers the bottom 250 pixels. */
class MainWindow : public juce::ResizableWindow,
                   public juce::ChangeListener
{
public:
    static constexpr int contentWidth = 1000;
    static constexpr int contentHeight = 600;

    explicit MainWindow (VornaSynthAudioProcessor& processor);
    ~MainWindow() override;

    /** The title names the instance, so that the windows of two instances can be told apart. */
    static juce::String titleFor (const juce::String& instanceName) { return "Effect Network - " + instanceName; }

    /** Asked to close by its title bar or the window manager (Alt+F4); hides the window when unset. */
    std::function<void()> onCloseRequest;
    void userTriedToCloseWindow() override;
    /** Draws the window at factor times its size (the graph, its gestures and the strip alike). */
    void setScale (float factor);
    float getScale() const noexcept { return scale; }

    /** Remembers where the user left the window, for the next time it is made. */
    void moved() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    /** Undo and redo keys, as in the plug-in's window. */
    bool keyPressed (const juce::KeyPress&) override;

    /** The network changed from outside (a program was applied): hand it to the audio thread and
        redraw; or the host renamed the track. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** True when target can be reached from `from` along the stored connections, so wiring
        target -> from would close a cycle. */
    bool checkmatrixLoops (int from, int target);

    VornaSynthAudioProcessor& processor;

    // Graph state. The rectangles are those of the last paint; the rest follows the gestures.
    std::vector<effectData> nodeRects;
    std::vector<std::vector<int>> workMatrix;
    int panelFocusNode = -1;  // set by an effect panel while it is pressed
    juce::Point<int> rubberBandStart;
    juce::Point<int> lastMousePos;
    int pressedNode = -1;
    int connectSource = -1;
    int hoverNode = -1;
    bool connectArmed = false;
    std::pair<int, int> grabbedConnection = graph::noCell;
    std::pair<int, int> hoverConnection = graph::noCell;
    juce::Point<float> dragAnchor;

    EffectPanel strip;

private:
    float scale = 1.0f;
    ChangeGesture dragGesture;
    // The effect panels' knobs tell their full name, value and unit.
    juce::TooltipWindow tooltips { this, 300 };

    graph::ConnectionGrid connectionGrid() const;
    void copyMatrixFromParameters();
    void handOverMatrix();
    juce::RangedAudioParameter* parameter (const juce::String& id) const;
    /** Where a mouse event falls in the graph's own (unscaled) coordinates. */
    juce::Point<float> graphPosition (const juce::MouseEvent&) const;

    /** A node's box at its full width: its name in the bold font and a margin. */
    int nodeWidthFor (int node) const;
    void paintNode (juce::Graphics&, int node) const;
    void paintConnection (juce::Graphics&, int source, int destination) const;
    void finishConnection (int destination);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
