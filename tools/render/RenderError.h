#pragma once

#include <stdexcept>

namespace vorna::render
{
/** Anything that stops a render; the message is one line meant for the user. */
struct RenderError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/** A command line the tool cannot accept. */
struct UsageError : RenderError
{
    using RenderError::RenderError;
};
} // namespace vorna::render
