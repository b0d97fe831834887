#pragma once

// Puts a processor into the sound the command line asks for, through the calls a host uses.

#include "RenderError.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vorna::render
{
/** The program a number (0 = Init) or a name (exact, else ignoring case) stands for; throws RenderError if none. */
int findProgram (juce::AudioProcessor& processor, const juce::String& numberOrName);

/** Restores a state block as getStateInformation writes it; throws RenderError if the file is not one. */
void applyStateFile (juce::AudioProcessor& processor, const juce::File& file);

/** The parameter of that id, or nullptr. */
juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id);

/** The parameter, when the value (own units) suits it; throws RenderError for an unknown id or a bad value. */
juce::RangedAudioParameter& checkSetting (juce::AudioProcessor& processor, const juce::String& id, double value);

/** Sets a parameter by id to a value in its own units; throws RenderError for an unknown id or a bad value. */
void applySetting (juce::AudioProcessor& processor, const juce::String& id, double value);
/** The same for a value typed as text. */
void applySetting (juce::AudioProcessor& processor, const juce::String& id, const juce::String& valueText);

/** Sets the parameter so that it then holds exactly the value (own units) when any normalised value gives it. */
void setExactly (juce::RangedAudioParameter& parameter, float value);

/** One line per program: number, tab, name. */
juce::String describePrograms (juce::AudioProcessor& processor);

/** One line per parameter: id, name, minimum, maximum, default (own units) and, for choices, the choice names. */
juce::String describeParameters (juce::AudioProcessor& processor);
} // namespace vorna::render
