#include "StateBlock.h"

#include <cstring>

namespace StateBlock
{
namespace
{
// Names and the white space inside a tag are short in any state this plug-in writes; bounding them
// keeps the byte-by-byte part of the scan small, so that long texts are crossed with memchr alone.
constexpr size_t maxNameLength = 64;
constexpr size_t maxSpaceInTag = 16;

bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Finds the next occurrence of one byte. The last answer is kept, so that a scan asking again and
// again from rising positions crosses each byte of the text at most once per searched byte.
class NextByte
{
public:
    NextByte (char byteToFind, const char* textEnd) noexcept : wanted (byteToFind), end (textEnd) {}

    const char* from (const char* position) noexcept
    {
        if (found == nullptr || found < position)
        {
            const auto* hit = std::memchr (position, wanted, (size_t) (end - position));
            found = hit != nullptr ? static_cast<const char*> (hit) : end;
        }
        return found;
    }

private:
    char wanted;
    const char* end;
    const char* found = nullptr;
};

// One pass over the text, accepting only the plain subset of XML that a state is written in, so that
// every element the parser would build is one this scan has counted at the same depth.
class ShapeScan
{
public:
    ShapeScan (const char* text, const char* textEnd) noexcept
        : p (text), end (textEnd), nextOpen ('<', textEnd), nextClose ('>', textEnd),
          nextDouble ('"', textEnd), nextSingle ('\'', textEnd)
    {
    }

    bool run() noexcept
    {
        // Entities are refused outright: an unknown one can make the parser skip over tags.
        if (std::memchr (p, '&', (size_t) (end - p)) != nullptr)
            return false;

        if (! skipDeclaration())
            return false;

        for (;;)
        {
            p = nextOpen.from (p);
            if (end - p < 2)
                return false;
            ++p;

            if (*p == '/')
            {
                if (! closeElement())
                    return false;
                if (depth == 0)
                    return true; // the parser reads no further than the root's end
                continue;
            }

            if (! openElement())
                return false;
            if (depth == 0)
                return true;
        }
    }

private:
    bool skipDeclaration() noexcept
    {
        while (p < end && isSpace (*p))
            ++p;

        static constexpr char declaration[] = "<?xml";
        constexpr size_t declarationLength = sizeof (declaration) - 1;
        if ((size_t) (end - p) < declarationLength || std::memcmp (p, declaration, declarationLength) != 0)
            return true;

        for (auto* q = p + declarationLength;; ++q)
        {
            q = nextClose.from (q);
            if (q == end)
                return false;
            if (q[-1] == '?')
            {
                p = q + 1;
                return true;
            }
        }
    }

    bool closeElement() noexcept
    {
        if (depth == 0)
            return false;
        p = nextClose.from (p);
        if (p == end)
            return false;
        ++p;
        --depth;
        return true;
    }

    bool openElement() noexcept
    {
        if (++elements > maxElements || ++depth > maxDepth)
            return false;
        if (! skipName())
            return false;

        for (int attributes = 0;; ++attributes)
        {
            if (! skipSpace())
                return false;
            if (p == end)
                return false;
            if (*p == '>')
            {
                ++p;
                return true;
            }
            if (*p == '/')
            {
                if (end - p < 2 || p[1] != '>')
                    return false;
                p += 2;
                --depth;
                return true;
            }
            if (attributes == maxAttributesPerElement || ! skipAttribute())
                return false;
        }
    }

    bool skipAttribute() noexcept
    {
        if (! skipName() || ! skipSpace() || p == end || *p != '=')
            return false;
        ++p;
        if (! skipSpace() || p == end)
            return false;

        auto& nextQuote = *p == '"' ? nextDouble : nextSingle;
        if (*p != '"' && *p != '\'')
            return false;
        p = nextQuote.from (p + 1);
        if (p == end)
            return false;
        ++p;
        return true;
    }

    bool skipName() noexcept
    {
        const auto* start = p;
        while (p < end && isNameChar (*p))
            if ((size_t) (++p - start) > maxNameLength)
                return false;
        return p > start && (p == end || ! (static_cast<unsigned char> (*p) & 0x80));
    }

    bool skipSpace() noexcept
    {
        const auto* start = p;
        while (p < end && isSpace (*p))
            if ((size_t) (++p - start) > maxSpaceInTag)
                return false;
        return true;
    }

    const char* p;
    const char* end;
    NextByte nextOpen, nextClose, nextDouble, nextSingle;
    int depth = 0;
    int elements = 0;
};
} // namespace

bool hasStateShape (const char* text, size_t length) noexcept
{
    if (text == nullptr)
        return false;

    const auto* zero = std::memchr (text, 0, length);
    const auto* end = zero != nullptr ? static_cast<const char*> (zero) : text + length;
    return ShapeScan (text, end).run();
}

std::unique_ptr<juce::XmlElement> parse (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return nullptr;

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (declaredLength < 1)
        return nullptr;

    const auto* text = static_cast<const char*> (data) + 8;
    const auto length = (size_t) juce::jmin (sizeInBytes - 8, declaredLength);
    if (! hasStateShape (text, length))
        return nullptr;

    return juce::parseXML (juce::String::fromUTF8 (text, (int) length));
}
} // namespace StateBlock
