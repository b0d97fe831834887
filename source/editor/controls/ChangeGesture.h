#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <initializer_list>
#include <vector>

/** Brackets one mouse drag over some parameters as a change gesture, so a host records it as
    automation: begin at mouse down, end at mouse up (or when the dragging component goes). */
class ChangeGesture
{
public:
    ChangeGesture() = default;
    ~ChangeGesture() { end(); }

    void begin (std::initializer_list<juce::RangedAudioParameter*> parameters)
    {
        end();
        for (auto* parameter : parameters)
        {
            if (parameter != nullptr)
            {
                parameter->beginChangeGesture();
                active.push_back (parameter);
            }
        }
    }

    void end()
    {
        for (auto* parameter : active)
            parameter->endChangeGesture();
        active.clear();
    }

private:
    std::vector<juce::RangedAudioParameter*> active;

    JUCE_DECLARE_NON_COPYABLE (ChangeGesture)
};
