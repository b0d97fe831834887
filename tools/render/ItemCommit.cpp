#include "ItemCommit.h"

#include "RenderError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorna::render
{
namespace
{
// The file a rename is about to replace, moved aside under a temporary name so that it can be put back.
class SetAside
{
public:
    explicit SetAside (const OutputTarget& target) : destination (target)
    {
        // A folder in the way stays where it is, and the rename onto it fails.
        struct stat info {};
        if (::fstatat (destination.folder.fd(), destination.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR (info.st_mode))
            return;
        for (int attempt = 0; attempt < 100 && ! aside; ++attempt)
        {
            name = temporaryName();
            // Only a name that is free: renameat would replace an existing one.
            if (::fstatat (destination.folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                continue;
            aside = ::renameat (destination.folder.fd(), destination.name.c_str(), destination.folder.fd(), name.c_str()) == 0;
        }
        if (! aside)
            throw RenderError (("cannot write '" + destination.file.getFullPathName() + "': the file it replaces cannot be moved aside").toStdString());
    }

    ~SetAside()
    {
        if (aside)
            ::unlinkat (destination.folder.fd(), name.c_str(), 0);
    }

    /** Puts the old file back, or removes the new one when there was none. */
    void putBack()
    {
        if (aside)
            aside = ::renameat (destination.folder.fd(), name.c_str(), destination.folder.fd(), destination.name.c_str()) != 0;
        else
            ::unlinkat (destination.folder.fd(), destination.name.c_str(), 0);
    }

private:
    const OutputTarget& destination;
    std::string name;
    bool aside = false;
};
} // namespace

void commitItem (WavFileOutput& wav, TextFileOutput& parameters)
{
    wav.finish();

    if (wav.target().kind == OutputTarget::Kind::writeInto)
    {
        wav.commit();
        parameters.commit();
        return;
    }
    if (parameters.target().kind == OutputTarget::Kind::writeInto)
    {
        parameters.commit();
        wav.commit();
        return;
    }

    const ScopedCommit together;
    SetAside previous (parameters.target());
    try
    {
        parameters.commit();
        wav.commit();
    }
    catch (...)
    {
        previous.putBack();
        throw;
    }
}
} // namespace vorna::render
