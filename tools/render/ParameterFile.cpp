/*
 * Turns a processor's ranged parameters and an optional seed into JSON text, and reads such a file
 * back into a list of ids and values. Reading takes two steps: readParameterFile checks the whole
 * file against a processor without changing it, and applyParameterFile then sets the values. A
 * file with one bad entry therefore fails before a parameter has moved. Problems found here,
 * including those checkSetting reports, end in a RenderError that names the file.
 */
#include "ParameterFile.h"

#include "InputFile.h"
#include "JsonTrailingText.h"
#include "JsonWholeNumbers.h"
#include "ProcessorSetup.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vorna::render
{
namespace
{
// Nine significant digits bring every float back exactly.
juce::String exactText (float value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", (double) value);
    return text;
}

float ownUnits (juce::RangedAudioParameter& parameter) { return parameter.convertFrom0to1 (parameter.getValue()); }

[[noreturn]] void fail (const juce::File& file, const juce::String& reason)
{
    throw RenderError (("parameter file '" + file.getFullPathName() + "': " + reason).toStdString());
}
} // namespace

juce::String parameterFileText (juce::AudioProcessor& processor, std::optional<juce::int64> seed)
{
    juce::String text;
    text << "{\n  \"seed\": " << (seed.has_value() ? juce::String (*seed) : juce::String ("null")) << ",\n  \"parameters\": {";
    juce::String separator = "\n";
    for (auto* p : processor.getParameters())
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            // toString quotes and escapes the id, so an id that holds a quotation mark still gives
            // valid JSON.
            text << separator << "    " << juce::JSON::toString (parameter->paramID) << ": " << exactText (ownUnits (*parameter));
            separator = ",\n";
        }
    text << "\n  }\n}\n";
    return text;
}

ParameterFile readParameterFile (juce::AudioProcessor& processor, const juce::File& file)
{
    const auto bytes = readInputFile (file, parameterFileInput);
    // Before parsing: JUCE's parser overflows on such a number.
    if (const auto number = oversizedWholeNumber (bytes.toString()))
        fail (file, "the whole number " + *number + " does not fit in 64 bits");
    juce::var json;
    if (juce::JSON::parse (bytes.toString(), json).failed() || ! json.isObject())
        fail (file, "not a JSON object");
    if (const auto trailing = textAfterFirstJsonValue (bytes.toString()))
        fail (file, describeTrailingText (*trailing));

    ParameterFile result;
    const auto& seed = json["seed"];
    // A missing seed and a null one both read as void and leave the result without a seed; 3.0,
    // true or "3" is refused.
    if (seed.isInt() || seed.isInt64())
        result.seed = (juce::int64) seed;
    else if (! seed.isVoid())
        fail (file, "\"seed\" is not a whole number");

    auto* values = json["parameters"].getDynamicObject();
    if (values == nullptr)
        fail (file, "no \"parameters\" object");

    for (const auto& [name, value] : values->getProperties())
    {
        // A JSON true or false is refused here, though a var would convert it to 1 or 0 without
        // complaint.
        if (! (value.isDouble() || value.isInt() || value.isInt64()))
            fail (file, "the value of " + name.toString() + " is not a number");
        try
        {
            checkSetting (processor, name.toString(), (double) value);
        }
        catch (const RenderError& e)
        {
            fail (file, e.what());
        }
        result.values.emplace_back (name.toString(), (double) value);
    }
    return result;
}

// Needs a processor that has each id in the list, as the one given to readParameterFile does: the
// pointer from findParameter is used without a null test.
void applyParameterFile (juce::AudioProcessor& processor, const ParameterFile& parameters)
{
    for (const auto& [id, value] : parameters.values)
        setExactly (*findParameter (processor, id), (float) value);
}
} // namespace vorna::render
