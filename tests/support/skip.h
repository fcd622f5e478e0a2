// Skipping a test where the platform lacks what it needs, with the reason in the report.
#pragma once

#include <wx/platform.h>

#include <gtest/gtest.h>

// Bodies that call what the platform lacks still sit under `#ifndef __WINDOWS__` after this,
// since they would not compile there.
#ifdef __WINDOWS__
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#define SKIP_UNLESS_WINDOWS(reason) static_cast<void>(reason)
#else
// The reason is still named, so a constant that holds it is not unused here.
#define SKIP_ON_WINDOWS(reason) static_cast<void>(reason)
#define SKIP_UNLESS_WINDOWS(reason) GTEST_SKIP() << (reason)
#endif

// Keys queued at once go through the X server's test extension.
#ifdef __WXGTK__
#define SKIP_UNLESS_X11(reason) static_cast<void>(reason)
#else
#define SKIP_UNLESS_X11(reason) GTEST_SKIP() << (reason)
#endif
