/*
 * Decides where an output goes and whether it replaces a file or is written into something that
 * exists, and tells whether two targets or paths mean the same file. A target keeps its folder
 * open and names the output relative to it. Existing files are compared by device and inode, not
 * by path, so links and different spellings are seen through.
 */
#include "OutputTarget.h"

#include "LiteralPath.h"
#include "RenderError.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::render
{
namespace
{
RenderError cannotWrite (const juce::File& file, const juce::String& reason)
{
    return RenderError (("cannot write '" + file.getFullPathName() + "': " + reason).toStdString());
}

// Replacing by name would swap a link for a plain file, so an existing output is named by its real
// path. When realpath fails the path is kept as given.
juce::File withLinksResolved (const juce::File& file)
{
    char resolved[PATH_MAX];
    return ::realpath (file.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::File (juce::String::fromUTF8 (resolved)) : file;
}

OutputTarget inFolderOf (const juce::File& file, OutputTarget::Kind kind)
{
    const auto parent = file.getParentDirectory();
    try
    {
        return { file, kind, openFolder (parent), file.getFileName().toStdString() };
    }
    catch (const RenderError&)
    {
        throw cannotWrite (file, parent.isDirectory() ? "its folder cannot be opened" : "no such directory");
    }
}

FileIdentity identityFrom (const struct stat& info) { return { info.st_dev, info.st_ino }; }
} // namespace

OutputTarget outputTargetFor (const juce::File& path)
{
    struct stat info {};
    // Taken as a new file whatever the reason stat failed, a link to nothing included; a missing
    // folder is then reported by inFolderOf.
    if (::stat (path.getFullPathName().toRawUTF8(), &info) != 0)
        return inFolderOf (path, OutputTarget::Kind::replaceFile);

    switch (info.st_mode & S_IFMT)
    {
        case S_IFREG: return inFolderOf (withLinksResolved (path), OutputTarget::Kind::replaceFile);
        // A device such as /dev/null or a pipe must stay in place, so it is written into, under
        // the path as given.
        case S_IFCHR:
        case S_IFIFO: return inFolderOf (path, OutputTarget::Kind::writeInto);
        case S_IFDIR: throw cannotWrite (path, "it is a directory");
        case S_IFBLK: throw cannotWrite (path, "it is a block device");
        case S_IFSOCK: throw cannotWrite (path, "it is a socket");
        default: throw cannotWrite (path, "it is not a regular file");
    }
}

OutputTarget outputTargetBelow (const FolderHandle& base, const juce::String& relativeName)
{
    auto parts = juce::StringArray::fromTokens (relativeName, "/", {});
    const auto leaf = parts[parts.size() - 1];
    parts.removeRange (parts.size() - 1, 1);
    try
    {
        // With create set, subFolder throws or returns a folder, never nothing, so the result can
        // be dereferenced at once. For "a/b/c.wav" it is a/b, and the leaf is c.wav.
        const auto folder = *subFolder (base, parts, true);
        return { literalChild (base.path(), relativeName), OutputTarget::Kind::replaceFile, folder, leaf.toStdString() };
    }
    catch (const RenderError& e)
    {
        throw cannotWrite (literalChild (base.path(), relativeName), e.what());
    }
}

OutputTarget besideWithExtension (const OutputTarget& target, const juce::String& extension)
{
    const auto name = juce::String::fromUTF8 (target.name.c_str());
    // Only the last extension goes: "take.1.wav" with "json" becomes "take.1.json"; a name without
    // a dot gains one.
    const auto stem = name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
    return { literalWithExtension (target.file, extension), target.kind, target.folder, (stem + "." + extension).toStdString() };
}

int openForWritingInto (const OutputTarget& target)
{
    // Without O_CREAT a target that has vanished is an error instead of a new file. The caller has
    // to close the descriptor.
    const int fd = ::openat (target.folder.fd(), target.name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw cannotWrite (target.file, std::strerror (errno));
    return fd;
}

std::optional<FileIdentity> identityOf (const juce::File& file)
{
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;
    return identityFrom (info);
}

std::optional<FileIdentity> identityOf (const FolderHandle& folder, const std::string& name)
{
    struct stat info {};
    if (::fstatat (folder.fd(), name.c_str(), &info, 0) != 0)
        return std::nullopt;
    return identityFrom (info);
}

bool targetIsFile (const OutputTarget& target, const juce::File& file)
{
    const auto existing = identityOf (target.folder, target.name);
    // Two missing files would compare equal as empty optionals, hence the has_value().
    return existing.has_value() && existing == identityOf (file);
}

bool sameTarget (const OutputTarget& a, const OutputTarget& b)
{
    const auto first = identityOf (a.folder, a.name), second = identityOf (b.folder, b.name);
    // If just one exists they differ. If neither does, there is no inode to compare yet, and the
    // same name in the same folder stands for the same file.
    if (first.has_value() || second.has_value())
        return first == second;
    struct stat folderA {}, folderB {};
    return a.name == b.name && ::fstat (a.folder.fd(), &folderA) == 0 && ::fstat (b.folder.fd(), &folderB) == 0
        && identityFrom (folderA) == identityFrom (folderB);
}

bool isStandardOutput (const juce::File& file)
{
    struct stat out {};
    // A missing file has no identity and so never matches.
    return ::fstat (STDOUT_FILENO, &out) == 0 && identityOf (file) == identityFrom (out);
}
} // namespace vorna::render
