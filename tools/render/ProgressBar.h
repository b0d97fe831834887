#pragma once

#include <juce_core/juce_core.h>

namespace vorna::render
{
/** A one-line progress bar on stderr. It appears only once a render has run for a second. */
class ProgressBar
{
public:
    explicit ProgressBar (bool enabled);
    ~ProgressBar();

    void update (double fraction);

private:
    void clear();

    bool enabled;
    bool shown = false;
    double startTime;
    double lastDrawTime = 0.0;
};

/** True when stderr is a terminal, so that control characters are welcome there. */
bool stderrIsTerminal();
} // namespace vorna::render
