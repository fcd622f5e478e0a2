// The platform's own part of drawing without a display: a GL context whose pixels live off any
// screen.
#pragma once

#include <memory>

// Current on this thread while it lives, drawing into its own RGBA pixels with a 24-bit depth
// buffer, no stencil and no multisampling: the view's pixel format.
class OffscreenContext
{
public:
    OffscreenContext() = default;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    virtual ~OffscreenContext() = default;

    // False when the platform's library failed to make it.
    virtual bool IsCurrent() const = 0;
};

// A context of `width` x `height` pixels.
std::unique_ptr<OffscreenContext> OpenOffscreenContext(int width, int height);
