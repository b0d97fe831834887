#pragma once

// A file created under a short fresh name in a folder, removed again unless it is moved into
// place, also when SIGINT, SIGTERM or SIGHUP stop the process.

#include "OutputFolder.h"

#include <cstdint>
#include <shared_mutex>

namespace vorna::render
{
class TemporaryOutputFile
{
public:
    /** Creates ".vorna-<random>.tmp" in the folder; throws RenderError if it cannot. The name is
        short, so that any name the folder can hold can be replaced through it. */
    explicit TemporaryOutputFile (const FolderHandle& folder);
    ~TemporaryOutputFile();

    const FolderHandle& folder() const noexcept { return where; }
    const std::string& name() const noexcept { return ownName; }
    juce::File file() const { return where.child (ownName); }

    /** The descriptor it was opened with, for writing; the caller closes it. */
    int releaseDescriptor() noexcept;

    /** Renames it onto the name in its folder; false (with errno set) when that fails. */
    bool moveTo (const std::string& target);

private:
    FolderHandle where;
    std::string ownName;
    int fd = -1;
    bool moved = false;
    std::uint64_t registration = 0;

    JUCE_DECLARE_NON_COPYABLE (TemporaryOutputFile)
};

/** A fresh name of the form temporary files have, for a file moved aside for a moment. */
std::string temporaryName();

/** While one exists, an interrupt waits before it removes the temporary files and ends the
    process, so that the renames made under it happen all together or not at all. */
class ScopedCommit
{
public:
    ScopedCommit();

private:
    std::shared_lock<std::shared_mutex> hold;
};

/** Makes SIGINT, SIGTERM and SIGHUP remove every temporary output file, of every thread, before
    ending the process as the signal would. Call first in main, before any thread starts. */
void removeTemporaryFilesOnInterrupt();
} // namespace vorna::render
