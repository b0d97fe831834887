/*
 * Filters the characters first, since strtod alone would also accept hexadecimal, nan and inf.
 */
#include "NumberText.h"

#include <cmath>
#include <cstdlib>

std::optional<double> plainDecimalNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);
    // "1-2" stops at the minus sign, and "1e999" overflows to infinity.
    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return std::nullopt;
    return value;
}
