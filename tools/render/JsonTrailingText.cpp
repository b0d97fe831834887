/*
 * Finds what follows the first complete JSON object or array in a text and words an error about
 * it. It only counts brackets outside strings and does not validate: a brace and a square bracket
 * count alike, and a value that never closes gives nothing, just as a clean ending does.
 */
#include "JsonTrailingText.h"

namespace vorna::render
{
std::optional<juce::String> textAfterFirstJsonValue (const juce::String& json)
{
    auto p = json.getCharPointer().findEndOfWhitespace();
    if (*p != '{' && *p != '[')
        return std::nullopt;

    int depth = 0;
    bool inString = false;
    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            // Steps over the escaped character, so that the quote in \" does not end the string.
            if (c == '\\' && ! (p + 1).isEmpty())
                ++p;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
        {
            // In {"a":"}"} x the brace inside the string is skipped, the last one brings depth
            // from 1 to 0, and the rest is "x".
            const auto rest = juce::String (p + 1).trim();
            return rest.isEmpty() ? std::nullopt : std::optional<juce::String> (rest);
        }
    }
    return std::nullopt;
}

juce::String describeTrailingText (const juce::String& trailing)
{
    if (trailing.startsWithChar ('{'))
        return "more than one JSON object";
    const auto shown = trailing.length() > 20 ? trailing.substring (0, 20) + "..." : trailing;
    return "text after the JSON object: '" + shown + "'";
}
} // namespace vorna::render
