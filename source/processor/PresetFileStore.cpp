#include "processor/PresetFileStore.h"

#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace PresetFile
{
namespace
{
// Held while one instance reads, changes and writes the list. flock locks belong to an open file,
// so two instances in one process exclude each other as two processes do.
class ExclusiveLock
{
public:
    explicit ExclusiveLock (const juce::File& lockFile)
        : fd (::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        // Another instance holds it only while it writes; a holder that never lets go must not
        // freeze the window for good.
        for (int attempt = 0; fd >= 0 && attempt < 1000; ++attempt)
        {
            if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            {
                locked = true;
                break;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    ~ExclusiveLock()
    {
        if (fd >= 0)
            ::close (fd); // releases the lock
    }

    bool held() const { return locked; }

private:
    int fd;
    bool locked = false;

    JUCE_DECLARE_NON_COPYABLE (ExclusiveLock)
};

// Mode bits say read-only even to root, whom access() lets write anything.
bool isReadOnly (const juce::File& file)
{
    struct stat info {};
    const auto path = file.getFullPathName().toRawUTF8();
    return ::stat (path, &info) == 0 && ((info.st_mode & 0222) == 0 || ::access (path, W_OK) != 0);
}

// Keeps the damaged file under its new name; the original stays in place until the new list
// replaces it, so nothing is lost if the write then fails.
bool keepCopy (const juce::File& file, const juce::File& copy)
{
    return ::link (file.getFullPathName().toRawUTF8(), copy.getFullPathName().toRawUTF8()) == 0 || file.copyFileTo (copy);
}

juce::String nothingSaved (const juce::File& file, const juce::String& reason)
{
    return "The preset file " + file.getFullPathName() + " " + reason + ". Nothing was saved.";
}

// The last list read or written, with what it was read from. Parsing a large list takes far longer
// than making an instance otherwise does, so instances share one reading of each version of the file.
struct SharedReading
{
    juce::String factoryPath, userPath, listPath;
    FileStamp stamp;
    LoadedList list;

    bool isFor (const Location& location, const juce::File& listFile) const
    {
        return factoryPath == location.factoryFile.getFullPathName() && userPath == location.userFile.getFullPathName()
               && listPath == listFile.getFullPathName();
    }
};

std::mutex sharedReadingMutex;
std::optional<SharedReading> sharedReading;

void shareReading (const Location& location, const juce::File& listFile, const FileStamp& stamp, LoadedList list)
{
    sharedReading = SharedReading { location.factoryFile.getFullPathName(), location.userFile.getFullPathName(),
                                    listFile.getFullPathName(), stamp, std::move (list) };
}
} // namespace

juce::File keptAsideName (const juce::File& file)
{
    const auto base = file.getFullPathName() + ".broken-" + juce::Time::getCurrentTime().formatted ("%Y%m%d-%H%M%S");
    juce::File name (base);

    for (int n = 2; name.exists() || name.isSymbolicLink(); ++n)
        name = juce::File (base + "-" + juce::String (n));

    return name;
}

ChangeOutcome change (const Location& location, const Change& applyChange)
{
    ChangeOutcome outcome;
    const auto target = followLinks (location.userFile);

    if (target.isDirectory())
    {
        outcome.message = nothingSaved (target, "is a folder, not a file");
        return outcome;
    }

    if (! target.getParentDirectory().createDirectory())
    {
        outcome.message = nothingSaved (target, "cannot be created (its folder cannot be made)");
        return outcome;
    }

    const ExclusiveLock lock (target.getSiblingFile (target.getFileName() + ".lock"));

    if (! lock.held())
    {
        outcome.message = nothingSaved (target, "could not be locked for writing");
        return outcome;
    }

    if (isReadOnly (target))
    {
        outcome.message = nothingSaved (target, "is read-only");
        return outcome;
    }

    // The first change starts the user's list from the factory set.
    const bool userFileExists = target.existsAsFile();
    const auto current = readChecked (userFileExists ? target : location.factoryFile);
    outcome.programs = current.programs;
    outcome.listKnown = ! current.unreadable && ! current.tooLarge;

    if (userFileExists && current.unreadable)
    {
        outcome.message = nothingSaved (target, "cannot be read");
        return outcome;
    }

    auto list = current.programs;

    if (! applyChange (list))
        return outcome;

    juce::File keptAside;

    if (userFileExists && ! current.intact())
    {
        keptAside = keptAsideName (target);

        if (! keepCopy (target, keptAside))
        {
            outcome.message = nothingSaved (target, "could not be read completely (" + current.problems()
                                                        + ") and could not be kept aside");
            return outcome;
        }
    }

    if (! write (target, list))
    {
        if (keptAside != juce::File())
            keptAside.deleteFile();

        outcome.message = nothingSaved (target, "could not be written (the disk may be full, or the folder not writable); "
                                                "it is unchanged");
        return outcome;
    }

    outcome.saved = true;
    outcome.programs = std::move (list);
    outcome.listKnown = true;

    {
        // Still under the file's lock, so the stamp is that of the list just written.
        const std::lock_guard<std::mutex> shared (sharedReadingMutex);
        shareReading (location, location.listFile(), stampOf (location.listFile()), { outcome.programs, {} });
    }

    if (keptAside != juce::File())
        outcome.message = "The preset file " + target.getFullPathName() + " could not be read completely (" + current.problems()
                          + "). The old file was kept as " + keptAside.getFileName()
                          + "; the presets that could be read were saved with your change.";

    return outcome;
}

bool FileStamp::operator== (const FileStamp& other) const
{
    return exists == other.exists && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
}

FileStamp stampOf (const juce::File& file)
{
    struct stat info {};

    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return { true, info.st_ino, info.st_size, (juce::int64) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec };
}

LoadedList load (const Location& location)
{
    const auto file = location.listFile();
    auto result = readChecked (file);

    if (result.intact() && ! result.unreadable)
        return { std::move (result.programs), {} };

    const auto problems = result.unreadable ? juce::String ("it cannot be opened") : result.problems();
    auto message = "The preset file " + file.getFullPathName() + " could not be read completely: " + problems
                   + ". Only the presets that could be read are listed.";

    if (file == location.userFile)
        message << " The file is left as it is until the next change of the preset list, which first keeps it as "
                << file.getFileName() << ".broken-<date>-<time>.";

    return { std::move (result.programs), message };
}

LoadedList loadShared (const Location& location)
{
    // Held while parsing: an instance made meanwhile on another thread waits for this reading
    // instead of making its own.
    const std::lock_guard<std::mutex> shared (sharedReadingMutex);
    const auto file = location.listFile();
    const auto stamp = stampOf (file);

    if (sharedReading.has_value() && sharedReading->isFor (location, file) && sharedReading->stamp == stamp)
        return sharedReading->list;

    auto loaded = load (location);
    shareReading (location, file, stamp, loaded);
    return loaded;
}
} // namespace PresetFile
