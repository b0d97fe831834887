/*
 * Scans JSON text in one pass, without parsing it, for a whole number outside the signed 64-bit
 * range. Strings and numbers with a fraction or exponent are stepped over; the digits of the rest
 * are compared as text, so the check itself cannot overflow.
 */
#include "JsonWholeNumbers.h"

#include <cctype>
#include <string>

namespace vorna::render
{
namespace
{
// A byte of a non-ASCII character can be negative as a char, which std::isdigit does not accept;
// hence the cast.
bool isDigit (char c) { return std::isdigit ((unsigned char) c) != 0; }

// Compares the digits, without leading zeros, with the largest magnitude the sign allows.
bool fitsInt64 (const std::string& digits, bool negative)
{
    const auto first = digits.find_first_not_of ('0');
    const auto significant = first == std::string::npos ? std::string() : digits.substr (first);
    const std::string limit = negative ? "9223372036854775808" : "9223372036854775807";
    // Texts of equal length compare as their numbers do: 9223372036854775808 fits only after a
    // minus sign. A plain 0 leaves no digits and fits by length.
    return significant.size() < limit.size() || (significant.size() == limit.size() && significant <= limit);
}
} // namespace

std::optional<juce::String> oversizedWholeNumber (const juce::String& json)
{
    const auto text = json.toStdString();
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
        {
            inString = true;
            continue;
        }
        if (! isDigit (c) && ! (c == '-' && i + 1 < text.size() && isDigit (text[i + 1])))
            continue;

        const bool negative = c == '-';
        const auto first = i + (negative ? 1 : 0);
        auto end = first;
        while (end < text.size() && isDigit (text[end]))
            ++end;
        const bool fraction = end < text.size() && (text[end] == '.' || text[end] == 'e' || text[end] == 'E');
        if (! fraction && ! fitsInt64 (text.substr (first, end - first), negative))
            return juce::String (text.substr (i, end - i));
        // A fraction or exponent is a double, which juce::JSON reads without wrapping.
        while (end < text.size() && (isDigit (text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E'
                                     || text[end] == '+' || text[end] == '-'))
            ++end;
        // The loop's own ++i then lands on the first character after the number.
        i = end - 1;
    }
    return std::nullopt;
}
} // namespace vorna::render
