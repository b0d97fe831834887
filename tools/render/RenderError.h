#pragma once

#include <stdexcept>

namespace vorna::render
{
/** Anything that stops a render; the message is one line meant for the user. */
struct RenderError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** The output refused samples; the output itself knows why. */
struct OutputWriteError : RenderError
{
    OutputWriteError() : RenderError ("writing the output failed") {}
};

/** A command line the tool cannot accept. */
struct UsageError : RenderError
{
    using RenderError::RenderError;
};
} // namespace vorna::render
