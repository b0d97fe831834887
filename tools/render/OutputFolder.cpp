/*
 * Opens folders as descriptors, and creates or walks a path one part at a time, each part relative
 * to the descriptor of the folder before it. Each step replaces the current FolderHandle, and the
 * descriptor it held is closed once no copy uses it. createFolder follows links that are already
 * there, while subFolder refuses them.
 */
#include "OutputFolder.h"

#include "LiteralPath.h"
#include "RenderError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::render
{
namespace
{
// Asks about the name itself rather than what it points to. It may change errno, so callers save
// the error first.
bool isLinkIn (int folder, const char* name)
{
    struct stat info {};
    return ::fstatat (folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK (info.st_mode);
}
} // namespace

FolderHandle::FolderHandle (int directoryDescriptor, const juce::File& path)
    : descriptor (new int (directoryDescriptor),
                  [] (const int* fd) {
                      ::close (*fd);
                      delete fd;
                  }),
      where (path)
{
}

juce::File FolderHandle::child (const std::string& name) const { return literalChild (where, juce::String::fromUTF8 (name.c_str())); }

FolderHandle openFolder (const juce::File& path)
{
    const int fd = ::open (path.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw RenderError (("cannot open the folder '" + path.getFullPathName() + "': "
                            + (errno == ENOENT ? juce::String ("no such directory")
                               : errno == ENOTDIR ? juce::String ("not a directory")
                                                  : juce::String (std::strerror (errno)))).toStdString());
    return { fd, path };
}

FolderHandle createFolder (const juce::File& path)
{
    const auto failure = [&path] (const juce::String& reason) {
        return RenderError (("cannot create the folder '" + path.getFullPathName() + "': " + reason).toStdString());
    };

    // Starts at the root: /a/b opens /, then a in it, then b in a.
    auto folder = openFolder (juce::File ("/"));
    for (const auto& part : juce::StringArray::fromTokens (path.getFullPathName(), "/", {}))
    {
        if (part.isEmpty())
            continue;
        const auto* name = part.toRawUTF8();
        int fd = ::openat (folder.fd(), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        if (fd < 0 && error == ENOENT)
        {
            // EEXIST is no failure: another process may have created the folder since the open
            // above, and the next open checks what is there.
            if (::mkdirat (folder.fd(), name, 0777) != 0 && errno != EEXIST)
                throw failure (std::strerror (errno));
            fd = ::openat (folder.fd(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            error = errno;
            if (fd < 0 && isLinkIn (folder.fd(), name))
                throw failure ("'" + part + "' is a link to nothing or was replaced by a link");
        }
        if (fd < 0)
            throw failure ("'" + part + "': " + (error == ENOTDIR ? juce::String ("not a directory") : juce::String (std::strerror (error))));
        folder = FolderHandle (fd, folder.child (name));
    }
    return folder;
}

std::optional<FolderHandle> subFolder (const FolderHandle& base, const juce::StringArray& parts, bool create)
{
    // With no parts the result is the base itself, sharing its descriptor.
    auto folder = base;
    for (const auto& part : parts)
    {
        const auto* name = part.toRawUTF8();
        // Tried without looking first. EEXIST also comes for a file or a link of that name, which
        // the open below then refuses.
        if (create && ::mkdirat (folder.fd(), name, 0777) != 0 && errno != EEXIST)
            throw RenderError (("cannot create the folder '" + part + "': " + juce::String (std::strerror (errno))).toStdString());

        const int fd = ::openat (folder.fd(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
        {
            const int error = errno;
            // Asked before the error is judged, because opening a link this way can fail with the
            // same ENOTDIR as a plain file.
            if (isLinkIn (folder.fd(), name))
                throw RenderError (("goes through the link '" + part + "'").toStdString());
            if (error == ENOENT && ! create)
                return std::nullopt;
            throw RenderError ((error == ENOTDIR ? "goes through '" + part + "', which is not a folder"
                                                 : "cannot open the folder '" + part + "': " + juce::String (std::strerror (error))).toStdString());
        }
        folder = FolderHandle (fd, folder.child (name));
    }
    return folder;
}
} // namespace vorna::render
