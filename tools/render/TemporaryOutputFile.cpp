#include "TemporaryOutputFile.h"

#include "RenderError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vorna::render
{
TemporaryOutputFile::TemporaryOutputFile (const juce::File& folder, const juce::String& stem, const juce::String& extension)
{
    auto& random = juce::Random::getSystemRandom();

    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        path = folder.getChildFile (stem + "_temp" + juce::String::toHexString (random.nextInt()) + extension);
        fd = ::open (path.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }

    if (fd < 0)
        throw RenderError (("cannot create a file in '" + folder.getFullPathName() + "': " + juce::String (std::strerror (errno))).toStdString());
}

TemporaryOutputFile::~TemporaryOutputFile()
{
    if (fd >= 0)
        ::close (fd);
    if (! moved)
        ::unlink (path.getFullPathName().toRawUTF8());
}

int TemporaryOutputFile::releaseDescriptor() noexcept
{
    const int descriptor = fd;
    fd = -1;
    return descriptor;
}

bool TemporaryOutputFile::moveTo (const juce::File& target)
{
    moved = std::rename (path.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    return moved;
}
} // namespace vorna::render
