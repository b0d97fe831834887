#include "LiteralPath.h"

namespace vorna::render
{
juce::File literalChild (const juce::File& folder, const juce::String& path)
{
    // Starting with "/", the text is taken as an absolute path and never expanded.
    if (path.startsWithChar ('/'))
        return juce::File (path);
    return juce::File (folder.getFullPathName().trimCharactersAtEnd ("/") + "/" + path);
}

juce::File literalWithExtension (const juce::File& file, const juce::String& extension)
{
    return literalChild (file.getParentDirectory(), file.getFileNameWithoutExtension() + "." + extension);
}
} // namespace vorna::render
