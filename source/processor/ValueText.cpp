#include "ValueText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace ValueText
{
namespace
{
constexpr double cutoffFullScaleHz = 20000.0;

enum class Kind { plain, time, frequency, percent };

struct Suffix
{
    const char* text;
    Kind kind;
    double scale; // to seconds, hertz, percent, or the shown unit for a plain number
};

// Longest first, so that "khz" is not taken for "k" followed by junk.
const Suffix suffixes[] = {
    { "khz", Kind::frequency, 1000.0 }, { "hz", Kind::frequency, 1.0 }, { "ms", Kind::time, 0.001 },
    { "sec", Kind::time, 1.0 },         { "s", Kind::time, 1.0 },       { "%", Kind::percent, 1.0 },
    { "k", Kind::plain, 1000.0 },       { "", Kind::plain, 1.0 },
};

Kind kindOf (Unit unit)
{
    switch (unit)
    {
        case Unit::seconds:
        case Unit::milliseconds: return Kind::time;
        case Unit::hertz:
        case Unit::cutoff: return Kind::frequency;
        case Unit::percent: return Kind::percent;
        case Unit::none: break;
    }
    return Kind::plain;
}

// The number at the start of the text, and where it ends: an optional sign, digits and at most one
// decimal point.
std::optional<double> leadingNumber (const std::string& text, size_t& end)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    int digits = 0, points = 0;
    for (; i < text.size() && (std::isdigit ((unsigned char) text[i]) || text[i] == '.'); ++i)
        (text[i] == '.' ? points : digits) += 1;
    if (digits == 0 || points > 1)
        return std::nullopt;

    end = i;
    const auto value = std::strtod (text.substr (0, i).c_str(), nullptr);
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

// A value in seconds, hertz or percent, as the unit stores it.
double stored (double value, Unit unit)
{
    switch (unit)
    {
        case Unit::milliseconds: return value * 1000.0;
        case Unit::percent: return value / 100.0;
        case Unit::cutoff: return value / cutoffFullScaleHz;
        case Unit::seconds:
        case Unit::hertz:
        case Unit::none: break;
    }
    return value;
}

// A plain number is in the unit shown, which for milliseconds is already the stored one.
double inBaseUnits (double shown, Unit unit)
{
    return unit == Unit::milliseconds ? shown / 1000.0 : shown;
}
} // namespace

juce::String unitLabel (Unit unit)
{
    switch (unit)
    {
        case Unit::seconds: return "s";
        case Unit::milliseconds: return "ms";
        case Unit::hertz:
        case Unit::cutoff: return "Hz";
        case Unit::percent: return "%";
        case Unit::none: break;
    }
    return {};
}

bool isTimeOrFrequency (Unit unit)
{
    const auto kind = kindOf (unit);
    return kind == Kind::time || kind == Kind::frequency;
}

std::optional<float> read (const juce::String& text, Unit unit)
{
    const auto trimmed = text.trim().toLowerCase().toStdString();
    size_t end = 0;
    const auto number = leadingNumber (trimmed, end);
    if (! number)
        return std::nullopt;

    const auto rest = juce::String (trimmed.substr (end)).trim().toStdString();
    for (const auto& suffix : suffixes)
    {
        if (rest != suffix.text)
            continue;
        if (suffix.kind == Kind::plain)
            return (float) stored (inBaseUnits (*number * suffix.scale, unit), unit);
        if (suffix.kind != kindOf (unit))
            return std::nullopt;
        return (float) stored (*number * suffix.scale, unit);
    }
    return std::nullopt;
}
} // namespace ValueText
