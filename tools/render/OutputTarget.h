#pragma once

// How a file the renderer writes reaches the path the user named, decided from what that path is.

#include "OutputFolder.h"

#include <sys/types.h>

namespace vorna::render
{
struct OutputTarget
{
    enum class Kind
    {
        replaceFile, // a regular file or a new name: a temporary file in its folder is renamed over it when complete
        writeInto    // a character device or a pipe: the finished file is written into it, and it stays what it is
    };

    juce::File file;     // the path, with links to an existing regular file resolved; for messages
    Kind kind = Kind::replaceFile;
    FolderHandle folder; // the folder it is in, held open
    std::string name;    // its name in that folder
};

/** Throws RenderError for a directory, block device, socket or missing folder: nothing a file goes into. */
OutputTarget outputTargetFor (const juce::File& path);

/** The target of a relative name below the folder, its sub-folders created and entered without
    following a link. Throws RenderError when a part is a link, a file or cannot be created. */
OutputTarget outputTargetBelow (const FolderHandle& base, const juce::String& relativeName);

/** The file beside the target with the extension replaced, in the same folder. */
OutputTarget besideWithExtension (const OutputTarget& target, const juce::String& extension);

/** Opens a writeInto target for writing (a pipe waits for its reader, as a shell's redirection
    does); throws RenderError naming it. */
int openForWritingInto (const OutputTarget& target);

/** Which file a path is: the same device and inode for every path, link or hard link that reaches it. */
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator== (const FileIdentity& other) const noexcept { return device == other.device && inode == other.inode; }
    bool operator< (const FileIdentity& other) const noexcept
    {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};

/** The file's identity, following links; nothing when it does not exist. */
std::optional<FileIdentity> identityOf (const juce::File& file);
std::optional<FileIdentity> identityOf (const FolderHandle& folder, const std::string& name);

/** True when the target is the file: the same device and inode, however the paths reach it. */
bool targetIsFile (const OutputTarget& target, const juce::File& file);

/** True when both targets are one file, or one name in one folder when it does not exist yet. */
bool sameTarget (const OutputTarget& a, const OutputTarget& b);

/** True when the file is where standard output goes, so that messages must go elsewhere. */
bool isStandardOutput (const juce::File& file);
} // namespace vorna::render
