#include "processor/PresetFile.h"

#include <algorithm>
#include <string>
#include <string_view>

// A preset file may be damaged in any way, or be something else entirely. The reader walks the
// bytes once, without recursion, finds the entries of the "Presets" array by their brackets, and
// hands only entries that look like presets to the JSON parser, one at a time: a damaged entry
// costs only itself, deep nesting cannot reach the recursive parser, and a file of a million
// non-presets is skipped in linear time.

namespace PresetFile
{
namespace
{
bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The keys a preset object may hold, sorted for binary search.
const std::vector<std::string>& presetKeys()
{
    static const auto keys = []
    {
        std::vector<std::string> all { nameKey.toString().toStdString(), juce::String (monoSynth_str).toStdString() };

        for (const auto& p : presetParameterOrder())
            all.push_back (juce::String (p.data->id).toStdString());

        for (const auto& id : valueTreeNames)
            all.push_back (id.toStdString());

        forEachNetworkCell ([&] (int i, int j)
                            {
                                all.push_back (connectionVolumeId (i, j).toStdString());
                                all.push_back (connectionId (i, j).toStdString());
                            });

        for (int n = 0; n < numEffectNodes; ++n)
        {
            all.push_back ((EffectCoordXStr + juce::String (n)).toStdString());
            all.push_back ((EffectCoordYStr + juce::String (n)).toStdString());
        }

        std::sort (all.begin(), all.end());
        return all;
    }();

    return keys;
}

bool isPresetKey (std::string_view key)
{
    const auto& keys = presetKeys();
    return std::binary_search (keys.begin(), keys.end(), key, [] (std::string_view a, std::string_view b) { return a < b; });
}

class Scanner
{
public:
    explicit Scanner (std::string_view textToScan) : text (textToScan) {}

    size_t skipSpace (size_t pos) const
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
        return pos;
    }

    // The position after the string starting at `pos` (a quote), or npos when it never ends. A
    // string cannot hold a line break, so a lost quote ends its string at the end of the line
    // instead of turning the rest of the file inside out.
    size_t endOfString (size_t pos) const
    {
        for (++pos; pos < text.size(); ++pos)
        {
            if (text[pos] == '\\')
                ++pos;
            else if (text[pos] == '"')
                return pos + 1;
            else if (text[pos] == '\n')
                return pos;
        }
        return std::string_view::npos;
    }

    struct Entry
    {
        size_t end = 0;
        bool closed = false; // ends with its own closing brace
        bool flat = true;    // holds no array or object, as a preset does
    };

    // The extent of the object starting at `pos`. A preset object is flat, so an opening brace or
    // the list's closing bracket inside it means that its own closing brace is missing: it ends
    // there, and the next entry is not lost with it.
    Entry scanObject (size_t pos) const
    {
        Entry entry;

        for (++pos; pos < text.size(); ++pos)
        {
            const char c = text[pos];

            if (c == '"')
            {
                pos = endOfString (pos);
                if (pos == std::string_view::npos)
                    break;
                --pos;
            }
            else if (c == '}')
            {
                entry.end = pos + 1;
                entry.closed = true;
                return entry;
            }
            else if (c == '{' || c == ']')
            {
                entry.end = pos;
                return entry;
            }
            else if (c == '[')
            {
                entry.flat = false;
                const auto array = scanValue (pos);
                if (array.end == std::string_view::npos)
                    break;
                pos = array.end - 1;
            }
        }

        entry.end = text.size();
        return entry;
    }

    struct Value
    {
        size_t end = std::string_view::npos; // npos: the text ends inside the value
    };

    // The extent of the value starting at `pos`, counting brackets instead of recursing.
    Value scanValue (size_t pos) const
    {
        Value value;
        int depth = 0;

        while (pos < text.size())
        {
            const char c = text[pos];

            if (c == '"')
            {
                pos = endOfString (pos);
                if (pos == std::string_view::npos)
                    return value;
                if (depth == 0)
                    break;
                continue;
            }

            if (c == '{' || c == '[')
            {
                ++depth;
            }
            else if (c == '}' || c == ']')
            {
                if (depth == 0)
                    break; // the end of a scalar, which this bracket closes the container of
                if (--depth == 0)
                {
                    ++pos;
                    break;
                }
            }
            else if (depth == 0 && (c == ',' || isSpace (c)))
            {
                break;
            }

            ++pos;
        }

        if (depth > 0)
            return value;

        value.end = pos;
        return value;
    }

    // True when some key of the object in [begin, end) is a preset key.
    bool hasPresetKey (size_t begin, size_t end) const
    {
        for (size_t pos = begin; pos < end; ++pos)
        {
            if (text[pos] != '"')
                continue;

            const auto stringEnd = endOfString (pos);
            if (stringEnd == std::string_view::npos || stringEnd > end)
                return false;

            const auto next = skipSpace (stringEnd);
            if (next < end && text[next] == ':' && isPresetKey (text.substr (pos + 1, stringEnd - pos - 2)))
                return true;

            pos = stringEnd - 1;
        }
        return false;
    }

    std::string_view text;
};

// The position just inside the "Presets" array, or npos. `clean` tells whether the text before it
// is exactly what a preset file has there.
size_t findPresetArray (const Scanner& scanner, bool& clean)
{
    const std::string_view marker ("\"Presets\"");
    const auto key = scanner.text.find (marker);

    if (key == std::string_view::npos)
        return key;

    auto pos = scanner.skipSpace (key + marker.size());
    if (pos >= scanner.text.size() || scanner.text[pos] != ':')
        return std::string_view::npos;

    pos = scanner.skipSpace (pos + 1);
    if (pos >= scanner.text.size() || scanner.text[pos] != '[')
        return std::string_view::npos;

    const auto start = scanner.skipSpace (0);
    clean = start < key && scanner.text[start] == '{' && scanner.skipSpace (start + 1) == key;
    return pos + 1;
}

void readEntry (std::string_view entry, ReadResult& result)
{
    if (! juce::CharPointer_UTF8::isValidString (entry.data(), (int) entry.size()))
    {
        ++result.damagedEntries;
        return;
    }

    juce::var object;
    if (juce::JSON::parse (juce::String::fromUTF8 (entry.data(), (int) entry.size()), object).failed()
        || object.getDynamicObject() == nullptr)
    {
        ++result.damagedEntries;
        return;
    }

    result.programs.push_back (fromVar (object));
}
} // namespace

bool ReadResult::intact() const
{
    return ! structureDamaged && ! truncated && ! tooLarge && ! tooManyPresets && damagedEntries == 0 && skippedEntries == 0;
}

juce::String ReadResult::problems() const
{
    juce::StringArray found;

    if (tooLarge)
        found.add ("it is larger than " + juce::String (maxFileBytes / (1024 * 1024)) + " MB and was not read");
    if (structureDamaged)
        found.add ("it is not a complete preset list");
    if (truncated)
        found.add ("it ends in the middle of the list");
    if (damagedEntries > 0)
        found.add (juce::String (damagedEntries) + (damagedEntries == 1 ? " preset is" : " presets are") + " damaged");
    if (skippedEntries > 0)
        found.add (juce::String (skippedEntries) + (skippedEntries == 1 ? " entry is" : " entries are") + " not a preset");
    if (tooManyPresets)
        found.add ("only the first " + juce::String (maxPresets) + " presets were read");

    return found.joinIntoString ("; ");
}

ReadResult parse (const char* data, size_t size)
{
    ReadResult result;

    if (size > maxFileBytes)
    {
        result.tooLarge = true;
        return result;
    }

    const Scanner scanner ({ data, size });
    bool clean = false;
    auto pos = findPresetArray (scanner, clean);

    if (pos == std::string_view::npos)
    {
        result.structureDamaged = true;
        return result;
    }

    result.structureDamaged = ! clean;
    bool expectEntry = true;
    int entries = 0;

    while (true)
    {
        pos = scanner.skipSpace (pos);

        if (pos >= size)
        {
            result.truncated = true;
            break;
        }

        const char c = data[pos];

        if (c == ']')
        {
            const auto close = scanner.skipSpace (pos + 1);
            result.structureDamaged |= expectEntry && entries > 0;
            result.structureDamaged |= close >= size || data[close] != '}' || scanner.skipSpace (close + 1) != size;
            break;
        }

        if (c == ',')
        {
            result.structureDamaged |= expectEntry;
            expectEntry = true;
            ++pos;
            continue;
        }

        result.structureDamaged |= ! expectEntry;
        expectEntry = false;
        ++entries;

        if (c == '{')
        {
            const auto entry = scanner.scanObject (pos);
            result.truncated |= entry.end == size;

            if (! entry.flat || ! scanner.hasPresetKey (pos, entry.end))
            {
                ++result.skippedEntries;
            }
            else if (! entry.closed)
            {
                ++result.damagedEntries;
            }
            else if ((int) result.programs.size() == maxPresets)
            {
                result.tooManyPresets = true;
                break;
            }
            else
            {
                readEntry ({ data + pos, entry.end - pos }, result);
            }

            pos = entry.end;
            continue;
        }

        const auto value = scanner.scanValue (pos);

        if (value.end == std::string_view::npos)
        {
            result.truncated = true;
            break;
        }

        if (value.end == pos)
        {
            // A stray closing brace or similar: step over it.
            result.structureDamaged = true;
            ++pos;
            continue;
        }

        ++result.skippedEntries;
        pos = value.end;
    }

    return result;
}
} // namespace PresetFile
