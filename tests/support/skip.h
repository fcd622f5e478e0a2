// Skipping a test where the platform cannot run it, with the reason in the report.
#pragma once

#include <wx/platform.h>

#include <gtest/gtest.h>

// For what both platforms have but a test cannot drive on one of them. What one platform lacks
// altogether is tested in files built for the other alone (`*_posix_test.cpp`, `*_x11_test.cpp`).
#ifdef __WINDOWS__
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#define SKIP_UNLESS_WINDOWS(reason) static_cast<void>(reason)
#else
// The reason is still named, so a constant that holds it is not unused here.
#define SKIP_ON_WINDOWS(reason) static_cast<void>(reason)
#define SKIP_UNLESS_WINDOWS(reason) GTEST_SKIP() << (reason)
#endif
