#pragma once

// Changes to the preset list that several instances, in one process or many, may make at once.
// Each change re-reads the file under an exclusive lock, applies only itself and writes the result
// through a temporary file, so no instance undoes another's change. The user's file is made from
// the factory file on the first change; a file that cannot be read completely is kept aside before
// anything is written over it.

#include "processor/PresetFile.h"

#include <functional>
#include <sys/types.h>

namespace PresetFile
{
// Applies a change to the list read from the file; false means there is nothing to write.
using Change = std::function<bool (std::vector<VornaSynthProgram>& list)>;

struct ChangeOutcome
{
    bool saved = false;
    std::vector<VornaSynthProgram> programs; // the list in the file afterwards
    bool listKnown = false;                  // false when the file could not even be read
    juce::String message;                    // for the user; empty when all went well
};

ChangeOutcome change (const Location& location, const Change& applyChange);

// The name a damaged file is kept under: "<name>.broken-<time>", not yet taken.
juce::File keptAsideName (const juce::File& file);

// What identifies a version of a file, to notice when another instance changed it.
struct FileStamp
{
    bool exists = false;
    ino_t inode = 0;
    off_t size = 0;
    juce::int64 modifiedNs = 0;

    bool operator== (const FileStamp& other) const;
    bool operator!= (const FileStamp& other) const { return ! (*this == other); }
};

FileStamp stampOf (const juce::File& file);

// The list of a location and what was wrong with it, as a message for the user (empty if nothing).
struct LoadedList
{
    std::vector<VornaSynthProgram> programs;
    juce::String message;
};

LoadedList load (const Location& location);

// The same as load, but each version of the file (its stamp) is parsed once per process: instances
// made while it is unchanged share that reading, and a change made through `change` replaces it.
// Safe to call from any thread.
LoadedList loadShared (const Location& location);
} // namespace PresetFile
