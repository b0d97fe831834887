/*
 * Places scope samples in pixels and steps the clip flash down.
 */
#include "editor/displays/ScopeMath.h"

#include <algorithm>

namespace ScopeMath
{
    int sampleX (int i, int n, int width) { return n > 1 ? (i * width) / (n - 1) : 0; }

    float sampleY (float value, int height)
    {
        const int centre = height / 2;
        return (float) centre - 2.0f * (float) centre * value;
    }

    ClipFade fadeClip (float peak)
    {
        // A peak of 0.5 is stored back as 0.49 and shown at opacity 0.79.
        const float lowered = peak > 0.0f ? peak - 0.01f : 0.0f;
        return { lowered, lowered != 0.0f ? std::min (1.0f, 0.3f + lowered) : 0.0f };
    }
}
