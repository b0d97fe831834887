/*
 * Draws a bar on stderr by rewriting one line, at most once per redraw interval and not before the
 * first delay has passed. update decides from the clock whether to draw, and the destructor wipes
 * what was drawn.
 */
#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace vorna::render
{
namespace
{
constexpr double showAfterSeconds = 1.0;
constexpr double redrawEverySeconds = 0.1;
constexpr int barWidth = 40;

double now() { return juce::Time::getMillisecondCounterHiRes() * 0.001; }
} // namespace

bool stderrIsTerminal() { return isatty (STDERR_FILENO) != 0; }

ProgressBar::ProgressBar (bool isEnabled) : enabled (isEnabled), startTime (now()) {}

ProgressBar::~ProgressBar() { clear(); }

void ProgressBar::update (double fraction)
{
    const double time = now();
    if (! enabled || time - startTime < showAfterSeconds || time - lastDrawTime < redrawEverySeconds)
        return;

    lastDrawTime = time;
    shown = true;

    const int filled = juce::jlimit (0, barWidth, (int) (fraction * barWidth));
    std::fprintf (stderr, "\r[%s%s] %3d%%", juce::String::repeatedString ("#", filled).toRawUTF8(),
                  juce::String::repeatedString (" ", barWidth - filled).toRawUTF8(), (int) (fraction * 100.0));
    std::fflush (stderr);
}

void ProgressBar::clear()
{
    if (! shown)
        return;

    // The widest line is 47 characters: 40 for the bar, 2 brackets, a space and "100%". The 48
    // spaces cover it, and the last return leaves the cursor at the start.
    std::fprintf (stderr, "\r%*s\r", barWidth + 8, "");
    std::fflush (stderr);
    shown = false;
}
} // namespace vorna::render
