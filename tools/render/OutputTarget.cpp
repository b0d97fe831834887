#include "OutputTarget.h"

#include "RenderError.h"

#include <climits>
#include <cstdlib>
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

juce::File withLinksResolved (const juce::File& file)
{
    char resolved[PATH_MAX];
    return ::realpath (file.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::File (juce::String::fromUTF8 (resolved)) : file;
}
} // namespace

OutputTarget outputTargetFor (const juce::File& path)
{
    struct stat info {};
    if (::stat (path.getFullPathName().toRawUTF8(), &info) != 0)
    {
        if (! path.getParentDirectory().isDirectory())
            throw cannotWrite (path, "no such directory");
        return { path, OutputTarget::Kind::replaceFile };
    }

    switch (info.st_mode & S_IFMT)
    {
        case S_IFREG: return { withLinksResolved (path), OutputTarget::Kind::replaceFile };
        case S_IFCHR:
        case S_IFIFO: return { path, OutputTarget::Kind::writeInto };
        case S_IFDIR: throw cannotWrite (path, "it is a directory");
        case S_IFBLK: throw cannotWrite (path, "it is a block device");
        case S_IFSOCK: throw cannotWrite (path, "it is a socket");
        default: throw cannotWrite (path, "it is not a regular file");
    }
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat first {}, second {};
    return ::stat (a.getFullPathName().toRawUTF8(), &first) == 0 && ::stat (b.getFullPathName().toRawUTF8(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isStandardOutput (const juce::File& file)
{
    struct stat out {}, info {};
    return ::fstat (STDOUT_FILENO, &out) == 0 && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
        && out.st_dev == info.st_dev && out.st_ino == info.st_ino;
}
} // namespace vorna::render
