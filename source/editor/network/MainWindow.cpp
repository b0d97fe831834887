/*
 * Shows the effects network as boxes and wires above the strip of panels, and turns mouse gestures
 * into parameter changes. The processor's parameters hold the state: each paint reloads the node
 * positions and connections from them. Moving a node or changing a volume writes parameters
 * directly, while adding or removing a wire edits a fresh copy of the matrix and hands it to the
 * processor whole. Rows of the matrix are sources and columns are destinations. Geometry and hit
 * tests use unscaled coordinates, so mouse positions are divided by the scale and painting is
 * multiplied by it.
 */
#include "MainWindow.h"

#include "editor/HistoryKeys.h"
#include "processor/PluginProcessor.h"
#include "shared/EffectNodes.h"

#include <algorithm>

namespace
{
constexpr float arrowThickness = 3.0f;
constexpr float arrowHeadWidth = 10.0f;
constexpr float arrowHeadLength = 20.0f;
// In unscaled units, like the node rectangles.
constexpr int stripHeight = 250;

void drawArrow (juce::Graphics& g, juce::Line<float> line)
{
    g.drawArrow (line, arrowThickness, arrowHeadWidth, arrowHeadLength);
}

void strokeCurve (juce::Graphics& g, const graph::CubicCurve& curve)
{
    juce::Path path;
    path.startNewSubPath (curve.start);
    path.cubicTo (curve.control1, curve.control2, curve.end);
    g.strokePath (path, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// Yellow ring around a hovered volume: the value as a thick arc over a thin full-scale arc.
void paintValueRing (juce::Graphics& g, juce::Point<float> centre, float volume)
{
    // Angles run clockwise from the top in radians, so the ring starts at lower left, about -135
    // degrees. The full sweep is 6 * 3.14 * 0.25 = 4.71: a volume of 0.5 ends at the top and 1
    // ends at +2.355, the mirror of the start.
    constexpr float start = -2.355f;
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved;
    const juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::rounded;

    juce::Path ring;
    ring.addCentredArc (centre.x, centre.y, 15.0f, 15.0f, 0.0f, start, start + volume * 6.0f * 3.14f * 0.25f, true);
    g.setColour (juce::Colours::yellow);
    g.strokePath (ring, juce::PathStrokeType (3.0f, joint, cap));

    // The full arc joins the same path, so this thinner, half-transparent stroke also runs over
    // the value arc already drawn.
    ring.addCentredArc (centre.x, centre.y, 15.0f, 15.0f, 0.0f, start, -start, true);
    g.setColour (juce::Colours::yellow.withAlpha ((juce::uint8) 0x80));
    g.strokePath (ring, juce::PathStrokeType (1.5f, joint, cap));
}
} // namespace

MainWindow::MainWindow (VornaSynthAudioProcessor& processorToUse)
    : juce::ResizableWindow (titleFor (processorToUse.editorSession.instanceName()), juce::Colours::limegreen, true),
      processor (processorToUse),
      nodeRects ((size_t) numEffectNodes, effectData {}),
      strip (processorToUse)
{
    // The processor starts from the connections the parameters hold now, before any editing.
    copyMatrixFromParameters();
    handOverMatrix();

    // The strip is laid out by resized() alone, never fitted to the content area.
    setContentNonOwned (&strip, false);
    processor.programChangeBroadcaster.addChangeListener (this);
    processor.editorSession.addChangeListener (this);

    // The native title bar first: it takes the window's own border away, so the content area
    // below is exactly the size asked for.
    setUsingNativeTitleBar (true);
    setContentComponentSize (contentWidth, contentHeight);
    setWantsKeyboardFocus (true);
    setAlwaysOnTop (true);
    // The position saved by moved() is reused when there is one, otherwise the window opens at
    // (40, 40).
    setTopLeftPosition (processor.editorSession.networkWindowPosition.value_or (juce::Point<int> (40, 40)));
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

MainWindow::~MainWindow()
{
    processor.editorSession.removeChangeListener (this);
    processor.programChangeBroadcaster.removeChangeListener (this);
    // The strip is a member and is destroyed before the base window, so the window lets go of it
    // first.
    clearContentComponent();
}

//==============================================================================
juce::RangedAudioParameter* MainWindow::parameter (const juce::String& id) const
{
    return processor.treeState.getParameter (id);
}

graph::ConnectionGrid MainWindow::connectionGrid() const
{
    graph::ConnectionGrid grid {};
    // Only a value of exactly 1 counts as connected. For values from 0 to 1 this agrees with the
    // truncation to int in copyMatrixFromParameters().
    for (int r = 0; r < numEffectNodes; ++r)
        for (int c = 0; c < numEffectNodes; ++c)
            grid[(size_t) r][(size_t) c] = processor.connectionParams[r][c]->load() == 1.0f;
    return grid;
}

void MainWindow::copyMatrixFromParameters()
{
    workMatrix.assign ((size_t) numEffectNodes, std::vector<int> ((size_t) numEffectNodes, 0));
    for (int r = 0; r < numEffectNodes; ++r)
        for (int c = 0; c < numEffectNodes; ++c)
            workMatrix[(size_t) r][(size_t) c] = (int) processor.connectionParams[r][c]->load();
}

void MainWindow::handOverMatrix()
{
    processor.seyEffectmatrixProcessor (workMatrix);
}

bool MainWindow::checkmatrixLoops (int from, int target)
{
    // True when a path of existing connections leads from the first node to the second.
    return graph::reaches (connectionGrid(), from, target);
}

void MainWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A session change affects only the title. The other broadcaster reports a program change,
    // after which the connections must be copied and handed over again; node positions need no
    // copying, as paint() reads them itself.
    if (source == &processor.editorSession)
    {
        setName (titleFor (processor.editorSession.instanceName()));
        return;
    }

    copyMatrixFromParameters();
    handOverMatrix();
    repaint();
}

void MainWindow::userTriedToCloseWindow()
{
    // Without a handler the window is only hidden, so it keeps its state.
    if (onCloseRequest != nullptr)
        onCloseRequest();
    else
        setVisible (false);
}

void MainWindow::moved()
{
    juce::ResizableWindow::moved();
    processor.editorSession.networkWindowPosition = getPosition();
}

void MainWindow::setScale (float factor)
{
    // The factor must be above zero, because resized() and graphPosition() divide by it. It is
    // stored first so that the resize below already uses it.
    scale = factor;
    strip.setTransform (juce::AffineTransform::scale (scale));
    setContentComponentSize (juce::roundToInt ((float) contentWidth * scale), juce::roundToInt ((float) contentHeight * scale));
    // Setting the same size again sends no resize callback, so the layout is redone explicitly.
    resized();
    repaint();
}

// The graph and the strip are laid out at their own size and drawn scaled.
void MainWindow::resized()
{
    // At scale 2 a window of 1600 by 1200 is laid out as 800 by 600, with the strip at y = 350.
    // Its transform then draws it from 700 to 1200. A window lower than the strip gives it the
    // full height.
    const int width = juce::roundToInt ((float) getWidth() / scale);
    const int height = juce::roundToInt ((float) getHeight() / scale);
    const int s = std::min (height, stripHeight);
    strip.setBounds (0, height - s, width, s);
}

juce::Point<float> MainWindow::graphPosition (const juce::MouseEvent& e) const
{
    return e.position / scale;
}

//==============================================================================
void MainWindow::mouseMove (const juce::MouseEvent& e)
{
    lastMousePos = graphPosition (e).roundToInt();

    // Volume handles win over nodes, so a handle lying on a box can still be reached.
    const auto handle = graph::handleAt (connectionGrid(), nodeRects, lastMousePos);
    if (handle != graph::noCell)
    {
        hoverConnection = handle;
        repaint();
        return;
    }

    hoverConnection = graph::noCell;
    hoverNode = -1;
    const int node = graph::nodeAt (nodeRects, lastMousePos);
    // Boxes light up as possible destinations only while a connection is being made.
    if (node >= 0 && connectArmed)
        hoverNode = node;
    // Repainted even over empty space, because the rubber band ends at the last mouse position.
    repaint();
}

void MainWindow::mouseDown (const juce::MouseEvent& e)
{
    panelFocusNode = -1;
    const auto position = graphPosition (e).roundToInt();

    // A press takes a node only near its centre, whereas a double click accepts the whole box. The
    // node is tested before the handles.
    const int node = graph::nodeNearCentre (nodeRects, position);
    if (node >= 0)
    {
        pressedNode = node;
        strip.setFocusEffect (node, true);
        // While a connection is being made mouseDrag() does not move nodes, so no gesture is
        // opened on their coordinates.
        if (! connectArmed)
            dragGesture.begin ({ parameter (EffectCoordXStr + juce::String (node)),
                                 parameter (EffectCoordYStr + juce::String (node)) });
        return;
    }

    grabbedConnection = graph::handleAt (connectionGrid(), nodeRects, position);
    if (grabbedConnection != graph::noCell)
    {
        dragAnchor = position.toFloat();
        dragGesture.begin ({ parameter (connectionVolumeId (grabbedConnection.first, grabbedConnection.second)) });
    }
}

void MainWindow::mouseDrag (const juce::MouseEvent& e)
{
    if (grabbedConnection != graph::noCell)
    {
        if (auto* volume = parameter (connectionVolumeId (grabbedConnection.first, grabbedConnection.second)))
        {
            // Moving up by 100 units covers the whole range: from 0.5, a drag of 20 up gives 0.7.
            const float value = volume->getValue() + (dragAnchor.y - graphPosition (e).y) / 100.0f;
            volume->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
        }
        // The anchor follows the mouse, so each event adds only its own movement. Travel beyond 0
        // or 1 is dropped, and reversing direction takes effect at once.
        dragAnchor.y = graphPosition (e).y;
        repaint();
    }
    else if (! connectArmed && pressedNode >= 0)
    {
        // The stored position is that of the box at its full width; a drawn box may be narrower.
        auto& rect = nodeRects[(size_t) pressedNode];
        const int fullWidth = nodeWidthFor (pressedNode);
        const auto position = graphPosition (e).roundToInt();
        // The box is centred on the pointer: with a full width of 80 and a height of 30, a pointer
        // at (200, 100) gives left 160 and top 85.
        rect.left = position.x - fullWidth / 2;
        rect.top = position.y - rect.height / 2;

        const std::pair<juce::String, int> coordinates[] = { { EffectCoordXStr, rect.left }, { EffectCoordYStr, rect.top } };
        for (const auto& [prefix, value] : coordinates)
            if (auto* coordinate = parameter (prefix + juce::String (pressedNode)))
                coordinate->setValueNotifyingHost (coordinate->convertTo0to1 ((float) value));

        repaint();
    }
}

void MainWindow::mouseUp (const juce::MouseEvent&)
{
    // Uses pressedNode, so it must come before the reset below.
    if (pressedNode >= 0)
        strip.setFocusEffect (pressedNode, false);

    pressedNode = -1;
    grabbedConnection = graph::noCell;
    panelFocusNode = -1;
    dragGesture.end();
}

void MainWindow::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto position = graphPosition (e).roundToInt();

    const int node = graph::nodeAt (nodeRects, position);
    if (node >= 0)
    {
        // The first double click on a node chooses the source, the second the destination.
        if (connectArmed)
        {
            finishConnection (node);
        }
        else
        {
            connectArmed = true;
            connectSource = node;
        }

        rubberBandStart = graph::rightMiddle (nodeRects[(size_t) node]);
        repaint();
        return;
    }

    const auto wire = graph::connectionNear (connectionGrid(), nodeRects, position);
    if (wire != graph::noCell)
    {
        // The parameters may have changed since the last edit, so the working copy is refreshed
        // before a cell is altered.
        copyMatrixFromParameters();
        workMatrix[(size_t) wire.first][(size_t) wire.second] = 0;
        // Both directions are cleared, so the pair ends up unconnected whichever way the wire ran.
        workMatrix[(size_t) wire.second][(size_t) wire.first] = 0;
        handOverMatrix();
        repaint();
        return;
    }

    connectArmed = false;
}

void MainWindow::finishConnection (int destination)
{
    // Refused without a word when the source is already reachable from the destination.
    if (! checkmatrixLoops (destination, connectSource))
    {
        copyMatrixFromParameters();
        workMatrix[(size_t) connectSource][(size_t) destination] = 1;
        workMatrix[(size_t) destination][(size_t) connectSource] = 0;
        handOverMatrix();
    }

    // Reached after a refusal too, so the next double click on a node starts a new connection.
    connectArmed = false;
    connectSource = -1;
}

//==============================================================================
void MainWindow::paint (juce::Graphics& g)
{
    g.fillAll();
    g.addTransform (juce::AffineTransform::scale (scale));

    // Positions and full widths are restored on every paint, since keepNodesApart() adjusts the
    // rectangles afterwards. Its result is not written to the parameters, but the mouse handlers
    // test against it until the next paint.
    for (int k = 0; k < numEffectNodes; ++k)
    {
        auto& rect = nodeRects[(size_t) k];
        rect.width = nodeWidthFor (k);
        rect.left = (int) processor.nodeXParams[k]->load();
        rect.top = (int) processor.nodeYParams[k]->load();
    }
    graph::keepNodesApart (nodeRects);

    for (int k = 0; k < numEffectNodes; ++k)
        paintNode (g, k);

    // Names are drawn in a second pass so that no box painted later can cover one.
    g.setColour (juce::Colours::black);
    for (int k = 0; k < numEffectNodes; ++k)
    {
        const auto& r = nodeRects[(size_t) k];
        g.drawFittedText (effectProcessData[(size_t) k].name, r.left, r.top, r.width, r.height, juce::Justification::centred, 1, 0.6f);
    }

    g.setColour (juce::Colours::orange);
    if (connectArmed)
        strokeCurve (g, graph::rubberBandCurve (rubberBandStart, lastMousePos));

    // These depend only on the input and output boxes, not on the matrix.
    for (const auto& arrow : graph::fixedArrows (nodeRects[(size_t) inputNode], nodeRects[(size_t) outputNode]))
        drawArrow (g, arrow);

    const auto grid = connectionGrid();
    for (int r = 0; r < numEffectNodes; ++r)
        for (int c = 0; c < numEffectNodes; ++c)
            if (grid[(size_t) r][(size_t) c])
                paintConnection (g, r, c);
}

int MainWindow::nodeWidthFor (int node) const
{
    // Dragging and painting both take the width from here, so the stored left edge means the same
    // in each.
    return graph::nodeWidth (juce::Font().boldened().getStringWidthFloat (effectProcessData[(size_t) node].name));
}

void MainWindow::paintNode (juce::Graphics& g, int k) const
{
    const auto& r = nodeRects[(size_t) k];
    const auto colour = effectProcessData[(size_t) k].colour;
    const auto middle = graph::centre (r).toFloat();

    // A radial fade from the node's colour at the centre to black 10 units beyond the lower right
    // corner, so the corners do not quite reach black.
    g.setGradientFill (juce::ColourGradient (colour, middle, juce::Colours::black,
                                             { (float) (r.left + r.width + 10), (float) (r.top + r.height + 10) }, true));
    g.fillRect (r.left, r.top, r.width, r.height);

    g.setColour (colour);
    g.drawRect (r.left, r.top, r.width, r.height, 1);
    // A node can match several of these. The widest outline, for a press in its panel, comes last
    // and covers the others.
    if (k == hoverNode)
        g.drawRect (r.left, r.top, r.width, r.height, 6);
    if (k == connectSource)
        g.drawRect (r.left, r.top, r.width, r.height, 6);
    if (k == panelFocusNode)
    {
        g.setColour (colour.brighter (0.4f));
        g.drawRect (r.left, r.top, r.width, r.height, 8);
    }
}

void MainWindow::paintConnection (juce::Graphics& g, int source, int destination) const
{
    const auto& from = nodeRects[(size_t) source];
    const auto& to = nodeRects[(size_t) destination];
    const float volume = processor.connectionVolumeParams[source][destination]->load();

    // Only the curve and the arrowhead into the destination fade with the volume; the rest stays
    // readable at low levels.
    g.setColour (juce::Colours::orange.withAlpha (graph::wireAlpha (volume)));
    strokeCurve (g, graph::connectionCurve (from, to));
    drawArrow (g, graph::arrowInto (to));
    g.setColour (juce::Colours::orange);
    drawArrow (g, graph::arrowOutOf (from));

    const auto handle = graph::drawnHandlePoint (from, to);
    const int offset = graph::volumeTextOffset (graph::connectionAngle (graph::centre (from), graph::centre (to)));
    g.fillEllipse ((float) handle.x - 3.0f, (float) handle.y - 3.0f, 6.0f, 6.0f);

    // The pair is ordered, so only the wire in this direction matches.
    const bool hovered = hoverConnection == std::make_pair (source, destination);
    g.setColour (hovered ? juce::Colours::yellow : juce::Colours::yellow.withAlpha ((juce::uint8) 0x99));
    g.drawText (graph::volumeText (volume), handle.x, handle.y - offset, 30, 20, juce::Justification::centred, true);

    if (hovered)
        paintValueRing (g, { (float) handle.x + 15.0f, (float) (handle.y - offset + 10) }, volume);
}

bool MainWindow::keyPressed (const juce::KeyPress& key)
{
    // The result tells JUCE whether the key was used; a false lets it offer the key elsewhere.
    return handleHistoryKey (key, *processor.editHistory);
}
