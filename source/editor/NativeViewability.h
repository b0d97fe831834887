#pragma once

#include <memory>

/** Whether a native window can be seen at all: a host may hide the plug-in's window by unmapping a
    window of its own around it, which the plug-in's window itself is never told of. */
class NativeViewability
{
public:
    NativeViewability();
    ~NativeViewability();

    /** False when the window or one of its ancestors is unmapped; true when that cannot be told. */
    bool isViewable (void* nativeWindow) const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
