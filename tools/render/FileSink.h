#pragma once

// An output stream over an open file that checks every write, the last buffered bytes and the
// close included: any failure, a short write too, fails the stream for good and keeps the reason.

#include <juce_core/juce_core.h>

#include <vector>

namespace vorna::render
{
class FileSink : public juce::OutputStream
{
public:
    /** Takes over an open file descriptor, which the sink closes. */
    explicit FileSink (int fileDescriptor);
    ~FileSink() override;

    bool write (const void* data, size_t numBytes) override;
    void flush() override;
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }

    /** Writes out the buffer, puts a regular file's data on the disk and closes the file.
        False when this or any earlier write failed. */
    bool close();

    /** The system's reason for the first failure, empty while there is none. */
    juce::String failureReason() const;

private:
    bool writeOut (const char* data, size_t numBytes);
    bool fail();

    int fd;
    std::vector<char> buffer;
    size_t buffered = 0;
    juce::int64 position = 0;
    int firstError = 0;
};

/** Closes a descriptor when it goes. */
struct ScopedDescriptor
{
    int fd;
    ~ScopedDescriptor();
};

/** A stream that forwards to a sink it does not own: JUCE's writers delete the stream they are given. */
class SinkView : public juce::OutputStream
{
public:
    explicit SinkView (juce::OutputStream& target) : sink (target) {}

    bool write (const void* data, size_t numBytes) override { return sink.write (data, numBytes); }
    void flush() override { sink.flush(); }
    bool setPosition (juce::int64 newPosition) override { return sink.setPosition (newPosition); }
    juce::int64 getPosition() override { return sink.getPosition(); }

private:
    juce::OutputStream& sink;
};
} // namespace vorna::render
