#pragma once

// A folder held open by its descriptor. Files are created, renamed and removed relative to it,
// so that a folder on the path renamed or swapped for a link later cannot redirect a write.

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>

namespace vorna::render
{
class FolderHandle
{
public:
    FolderHandle() = default;

    /** Takes over an open directory descriptor; the last copy closes it. */
    FolderHandle (int directoryDescriptor, const juce::File& path);

    int fd() const noexcept { return descriptor != nullptr ? *descriptor : -1; }
    /** The path it was opened by, for messages. */
    const juce::File& path() const noexcept { return where; }
    /** The path of a name inside it, for messages. */
    juce::File child (const std::string& name) const;

private:
    std::shared_ptr<const int> descriptor;
    juce::File where;
};

/** Opens an existing folder, following links as the shell would; throws RenderError with the reason. */
FolderHandle openFolder (const juce::File& path);

/** Opens the folder, first creating it and its missing parents as mkdir -p does. Links already on
    the path are followed, as the shell would; a folder created here is entered only if it is still
    a folder and not a link put there meanwhile, and a link to nothing is refused rather than its
    target created. Throws RenderError with the reason. */
FolderHandle createFolder (const juce::File& path);

/** Walks from the folder through the named sub-folders without following a link at any part,
    creating those missing when create is set. Nothing when one is missing and create is not set.
    Throws RenderError ("goes through the link 'x'", ...) for a link, a file in the way or a system failure. */
std::optional<FolderHandle> subFolder (const FolderHandle& base, const juce::StringArray& parts, bool create);
} // namespace vorna::render
