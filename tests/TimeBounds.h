#pragma once

namespace vorna::test
{
// Sanitized builds run several times slower: there a time bound only catches what is far out of line.
inline constexpr double timeBoundScale =
#if defined(__SANITIZE_ADDRESS__)
    10.0;
#else
    1.0;
#endif
} // namespace vorna::test
