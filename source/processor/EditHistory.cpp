/*
 * Turns parameter edits into undo steps that hold the indices of the changed parameters with their
 * normalised values before and after. Edits arrive in two ways: gesture callbacks, which note a
 * value at the outermost start and compare it at the matching end, and recordWhole, which compares
 * snapshots taken around a function. Both hand a ValuesStep to the undo manager, whose perform and
 * undo come back through apply. The replaying flag, set while apply or a whole edit runs, keeps
 * the gestures they cause from being recorded in turn.
 */
#include "EditHistory.h"

namespace
{
class ValuesStep final : public juce::UndoableAction
{
public:
    ValuesStep (EditHistory& h, EditHistory::Values b, EditHistory::Values a)
        : history (h), before (std::move (b)), after (std::move (a)) {}

    bool perform() override
    {
        history.apply (after);
        return true;
    }

    bool undo() override
    {
        history.apply (before);
        return true;
    }

    int getSizeInUnits() override { return (int) before.size() + 1; }

private:
    EditHistory& history;
    EditHistory::Values before, after;
};
} // namespace

EditHistory::EditHistory (juce::UndoManager& manager, juce::Array<juce::AudioProcessorParameter*> all, std::function<void()> replayed)
    : undoManager (manager), parameters (std::move (all)), afterReplay (std::move (replayed))
{
    for (auto* parameter : parameters)
        parameter->addListener (this);
}

EditHistory::~EditHistory()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

void EditHistory::parameterGestureChanged (int index, bool starting)
{
    // Gestures of other threads are not the window's; a replay's own gestures are not new edits.
    if (replaying || ! juce::MessageManager::existsAndIsCurrentThread() || ! juce::isPositiveAndBelow (index, parameters.size()))
        return;

    const auto value = parameters[index]->getValue();
    if (starting)
    {
        if (openGestures.empty())
            undoManager.beginNewTransaction();
        // A nested start leaves the first value in place and only raises the depth: start, start,
        // end, end counts 1, 2, 1, 0, and only the last end can record a step.
        const auto [open, added] = openGestures.try_emplace (index, OpenGesture { value, 1 });
        if (! added)
            ++open->second.depth;
        return;
    }

    const auto open = openGestures.find (index);
    if (open == openGestures.end() || --open->second.depth > 0)
        return;

    const auto before = open->second.before;
    openGestures.erase (open);
    // The manager owns the step and performs it at once; the parameter already has this value, so
    // apply skips it and afterReplay does not run.
    if (before != value)
        undoManager.perform (new ValuesStep (*this, { { index, before } }, { { index, value } }));
}

std::vector<float> EditHistory::snapshot() const
{
    std::vector<float> values;
    values.reserve ((size_t) parameters.size());
    for (auto* parameter : parameters)
        values.push_back (parameter->getValue());
    return values;
}

void EditHistory::recordWhole (const std::function<void()>& edit)
{
    const auto start = snapshot();
    {
        const juce::ScopedValueSetter<bool> quiet (replaying, true);
        edit();
    }
    const auto end = snapshot();

    Values before, after;
    for (size_t i = 0; i < start.size(); ++i)
    {
        if (start[i] != end[i])
        {
            before.emplace_back ((int) i, start[i]);
            after.emplace_back ((int) i, end[i]);
        }
    }

    if (before.empty())
        return;

    undoManager.beginNewTransaction();
    undoManager.perform (new ValuesStep (*this, std::move (before), std::move (after)));
}

void EditHistory::apply (const Values& values)
{
    const juce::ScopedValueSetter<bool> quiet (replaying, true);
    bool changed = false;
    for (const auto& [index, value] : values)
    {
        auto* parameter = parameters[index];
        if (parameter->getValue() == value)
            continue;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
        changed = true;
    }

    if (changed && afterReplay)
        afterReplay();
}

bool EditHistory::undo()
{
    // A replay makes the start values of gestures still under way stale; with its entry gone, such
    // a gesture's end finds nothing and records no step.
    openGestures.clear();
    return undoManager.undo();
}

bool EditHistory::redo()
{
    openGestures.clear();
    return undoManager.redo();
}
