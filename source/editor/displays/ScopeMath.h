#pragma once

// The oscilloscope's sample positions and the fading of its clip indicator.

namespace ScopeMath
{
    // x of ring entry i of n across a display of the given width (the last entry on the right edge).
    int sampleX (int i, int n, int width);

    // y of a stored scope value: 0 on the middle line, 0.5 on the top edge.
    float sampleY (float value, int height);

    struct ClipFade
    {
        float peak;   // the clip peak to store back
        float alpha;  // opacity of the red frame; 0 draws nothing
    };

    // One repaint's decay of the clip peak: lowered by 0.01 while above 0, else reset to 0; the frame
    // shows the lowered value with opacity 0.3 + value, at most 1.
    ClipFade fadeClip (float peak);
}
