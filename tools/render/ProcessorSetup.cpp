/*
 * Finds programs and parameters by what a user typed, checks values and passes them to the
 * processor, and lists what there is to choose from. Both applySetting overloads share one path:
 * text becomes a double, checkSetting tests it against the parameter, and setExactly looks for the
 * normalised value that gives it. Tests come before changes, so a refused state file or value is
 * never handed to the processor. Values stay in the parameter's own units until setExactly
 * converts them.
 */
#include "ProcessorSetup.h"

#include "InputFile.h"
#include "processor/StateBlock.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vorna::render
{
namespace
{
bool isWholeNumber (double value) noexcept { return value == std::floor (value); }

// Decided by the parameter's class, not by the step of its range: a float parameter with a step of
// 1 is not held to whole numbers here.
bool needsWholeNumber (juce::RangedAudioParameter& parameter)
{
    return dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr
        || dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr
        || dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr;
}

std::string quoted (const juce::String& text) { return ("'" + text + "'").toStdString(); }

// Parameters hold floats: the shortest text (of at least six digits) that reads back as the same
// float, so that a listed range end given back to --set is that end exactly.
juce::String number (float value)
{
    // 16777215 shows why the digits grow: six give 1.67772e+07 and seven 1.677722e+07, which read
    // back as other floats, while eight give 16777215 and end the loop. Nine are enough for every
    // finite float.
    char text[32];
    for (int digits = 6; digits <= 9; ++digits)
    {
        std::snprintf (text, sizeof (text), "%.*g", digits, (double) value);
        if ((float) std::strtod (text, nullptr) == value)
            break;
    }
    return text;
}

// The tag of the block's outermost element, or an empty string when the block does not parse;
// applyStateFile counts on empty meaning "not a state block".
juce::String rootTagOf (const juce::MemoryBlock& block)
{
    const auto xml = StateBlock::parse (block.getData(), (int) block.getSize());
    return xml != nullptr ? xml->getTagName() : juce::String();
}
} // namespace

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->paramID == id)
                return ranged;
    return nullptr;
}

int findProgram (juce::AudioProcessor& processor, const juce::String& numberOrName)
{
    const int count = processor.getNumPrograms();
    const auto text = numberOrName.trim();

    // Text made only of digits is a program number and is never tried as a name. The limit of nine
    // digits keeps the index within an int, so a longer number is refused instead of wrapping
    // round to some other program.
    if (text.containsOnly ("0123456789") && text.isNotEmpty())
    {
        const int index = text.getIntValue();
        if (text.length() <= 9 && index < count)
            return index;
        throw RenderError ("unknown preset " + text.toStdString() + " (there are programs 0 to " + std::to_string (count - 1) + "; see --list-presets)");
    }

    // The exact pass runs over all programs first, so that of two names differing only in case
    // each can still be chosen; ignoring case, the lowest number wins.
    for (int i = 0; i < count; ++i)
        if (processor.getProgramName (i) == text)
            return i;
    for (int i = 0; i < count; ++i)
        if (processor.getProgramName (i).equalsIgnoreCase (text))
            return i;

    throw RenderError ("unknown preset " + quoted (text) + " (see --list-presets)");
}

void applyStateFile (juce::AudioProcessor& processor, const juce::File& file)
{
    const auto block = readInputFile (file, stateInput);

    // The processor ignores a malformed block silently; a user who named a file must hear about it.
    juce::MemoryBlock current;
    // The processor's own current state supplies the tag to compare with, so no tag name has to be
    // kept in step here.
    processor.getStateInformation (current);
    const auto tag = rootTagOf (block);
    if (tag.isEmpty() || ! tag.equalsIgnoreCase (rootTagOf (current)))
        throw RenderError ("state file " + quoted (file.getFullPathName()) + " is not a plug-in state block");

    processor.setStateInformation (block.getData(), (int) block.getSize());
}

juce::RangedAudioParameter& checkSetting (juce::AudioProcessor& processor, const juce::String& id, double value)
{
    auto* parameter = findParameter (processor, id);
    if (parameter == nullptr)
        throw RenderError ("unknown parameter id " + quoted (id) + " (see --list-params)");
    // This must come before the range test: NaN compares false with both ends and would pass it,
    // and the clamp below would turn infinity into an ordinary number.
    if (! std::isfinite (value))
        throw RenderError ("value for " + id.toStdString() + " is not a finite number");

    const auto& range = parameter->getNormalisableRange();
    // Compared as the float the parameter will hold: a range end printed and read back as a double
    // lies a hair outside the float end, yet is that end.
    const auto held = (float) std::clamp (value, (double) -FLT_MAX, (double) FLT_MAX);
    // The clamp above keeps the conversion to float defined: 1e300 becomes FLT_MAX and is then
    // refused by any range that ends below that.
    if (held < range.start || held > range.end)
        throw RenderError ("value " + number (held).toStdString() + " for " + id.toStdString() + " is out of range "
                           + number (range.start).toStdString() + " to " + number (range.end).toStdString());
    // Tests the double as given, not the float: 3.00000001 becomes 3 as a float but is still
    // refused.
    if (needsWholeNumber (*parameter) && ! isWholeNumber (value))
        throw RenderError ("value for " + id.toStdString() + " must be a whole number, got " + juce::String (value).toStdString());
    return *parameter;
}

// A host sets a parameter through its normalised value, and the trip to 0..1 and back may land a step
// beside the value asked for; the neighbouring normalised values find the one that lands on it.
void setExactly (juce::RangedAudioParameter& parameter, float value)
{
    // The search moves one float at a time, up while the result is too low and down while it is
    // too high, so it relies on a range that rises with the normalised value. If 64 steps do not
    // reach the value, as with one that lies between the steps of a stepped range, the plain
    // conversion is used.
    const float normalised = parameter.convertTo0to1 (value);
    float candidate = normalised;
    for (int step = 0; step < 64 && parameter.convertFrom0to1 (candidate) != value; ++step)
        candidate = parameter.convertFrom0to1 (candidate) < value ? std::nextafter (candidate, 2.0f) : std::nextafter (candidate, -1.0f);

    parameter.setValueNotifyingHost (parameter.convertFrom0to1 (candidate) == value ? candidate : normalised);
}

void applySetting (juce::AudioProcessor& processor, const juce::String& id, double value)
{
    setExactly (checkSetting (processor, id, value), (float) value);
}

void applySetting (juce::AudioProcessor& processor, const juce::String& id, const juce::String& valueText)
{
    // Looked up before the text is read, so that an unknown id is reported as such even when its
    // value is bad too.
    if (findParameter (processor, id) == nullptr)
        throw RenderError ("unknown parameter id " + quoted (id) + " (see --list-params)");

    const auto utf8 = valueText.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);
    // strtod stops at the first character it cannot use, so the end must be the end of the text:
    // "0.5x" is refused. It also reads "nan" and "inf", which the last test turns away.
    if (utf8.empty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        throw RenderError ("value for " + id.toStdString() + " is not a number: " + quoted (valueText));

    applySetting (processor, id, value);
}

juce::String describePrograms (juce::AudioProcessor& processor)
{
    juce::String text;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        text << i << "\t" << processor.getProgramName (i) << "\n";
    return text;
}

juce::String describeParameters (juce::AudioProcessor& processor)
{
    juce::String text;
    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        if (parameter == nullptr)
            continue;

        // The default is stored normalised and goes through the range to be printed in the same
        // units as the two ends.
        const auto& range = parameter->getNormalisableRange();
        text << parameter->paramID << "\t" << parameter->getName (256).trim() << "\t" << number (range.start) << "\t"
             << number (range.end) << "\t" << number (range.convertFrom0to1 (parameter->getDefaultValue()));

        // Only choice parameters get this sixth column; a name's position in it, counted from 0,
        // is the value to set.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            text << "\t" << choice->choices.joinIntoString ("|");

        text << "\n";
    }
    return text;
}
} // namespace vorna::render
