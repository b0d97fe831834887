/*
 * Keeps a process-wide registry of unfinished output files, so that both their owners and the
 * interrupt thread can remove them. A file enters the registry on creation and leaves it when
 * renamed or destroyed. Two locks order this: one guards the registry, the other lets a group of
 * renames finish before an interrupt is acted on. Where both are needed, the commit lock comes
 * first.
 */
#include "TemporaryOutputFile.h"

#include "RenderError.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace vorna::render
{
namespace
{
// Every temporary file alive, in any thread. The interrupt is taken by a thread of its own with
// sigwait, so that its clean-up may lock and walk this like any other code.
struct Registry
{
    // Guards the map and nextId, and is held across the file system calls that create, rename or
    // remove a registered file.
    std::mutex lock;
    std::map<std::uint64_t, std::pair<FolderHandle, std::string>> files;
    std::uint64_t nextId = 1;
    // Held shared by each ScopedCommit and exclusively by the interrupt thread.
    std::shared_mutex commits;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

const int interruptSignals[] { SIGINT, SIGTERM, SIGHUP };

sigset_t interruptSet()
{
    sigset_t set;
    sigemptyset (&set);
    for (const int signal : interruptSignals)
        sigaddset (&set, signal);
    return set;
}

[[noreturn]] void removeFilesAndStop (int signal)
{
    auto& r = registry();
    // Waits for renames in progress; holds both locks until the process has ended.
    r.commits.lock();
    // Taken second, because a thread inside a ScopedCommit needs this lock in moveTo: holding it
    // while waiting for commits would deadlock.
    r.lock.lock();
    for (const auto& [id, file] : r.files)
        ::unlinkat (file.first.fd(), file.second.c_str(), 0);

    // With the default action restored and the signal unblocked, raise ends the process as killed
    // by that signal. The exit code is a fallback, 130 for SIGINT (128 + 2).
    std::signal (signal, SIG_DFL);
    const auto set = interruptSet();
    ::pthread_sigmask (SIG_UNBLOCK, &set, nullptr);
    ::raise (signal);
    ::_exit (128 + signal);
}
} // namespace

std::string temporaryName()
{
    thread_local std::mt19937 generator { std::random_device{}() };
    char name[32];
    std::snprintf (name, sizeof (name), ".vorna-%08x.tmp", (unsigned) generator());
    return name;
}

void removeTemporaryFilesOnInterrupt()
{
    // Threads inherit the mask of their creator, so those started later block these signals too
    // and leave them to sigwait.
    const auto set = interruptSet();
    ::pthread_sigmask (SIG_BLOCK, &set, nullptr);
    std::thread ([set] {
        int signal = 0;
        while (::sigwait (&set, &signal) != 0)
            ;
        removeFilesAndStop (signal);
    }).detach();
}

ScopedCommit::ScopedCommit() : hold (registry().commits) {}

TemporaryOutputFile::TemporaryOutputFile (const FolderHandle& folder) : where (folder)
{
    auto& r = registry();
    // Created and recorded under the lock: an interrupt never misses a file that exists.
    const std::lock_guard<std::mutex> hold (r.lock);
    // O_EXCL makes openat fail on a name already taken, and only that failure is worth another
    // random name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        ownName = temporaryName();
        fd = ::openat (where.fd(), ownName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw RenderError (("cannot create a file in '" + where.path().getFullPathName() + "': " + juce::String (std::strerror (errno))).toStdString());

    registration = r.nextId++;
    r.files.emplace (registration, std::pair { where, ownName });
}

TemporaryOutputFile::~TemporaryOutputFile()
{
    // Still open only if releaseDescriptor was never called; otherwise the caller owns the
    // descriptor.
    if (fd >= 0)
        ::close (fd);
    auto& r = registry();
    const std::lock_guard<std::mutex> hold (r.lock);
    if (! moved)
        ::unlinkat (where.fd(), ownName.c_str(), 0);
    r.files.erase (registration);
}

int TemporaryOutputFile::releaseDescriptor() noexcept
{
    const int descriptor = fd;
    fd = -1;
    return descriptor;
}

bool TemporaryOutputFile::moveTo (const std::string& target)
{
    auto& r = registry();
    const std::lock_guard<std::mutex> hold (r.lock);
    // After a failed rename the file stays registered, and the destructor removes it.
    moved = ::renameat (where.fd(), ownName.c_str(), where.fd(), target.c_str()) == 0;
    // Saved because the erase and its deallocation may change errno, which the caller reads.
    const int error = errno;
    if (moved)
        r.files.erase (registration);
    errno = error;
    return moved;
}
} // namespace vorna::render
