// How both saves name the temporary they write beside the target: ".<stem>.<process>-<count>.tmp".
#pragma once

#include <cstddef>

// Names tried, each already taken by another file, before a save gives up.
constexpr int MAX_NAME_ATTEMPTS = 100;
// Enough of the target's name to recognise a leftover, short enough that a target whose own name
// is at the file system's limit still gets a temporary.
constexpr std::size_t TEMPORARY_NAME_STEM = 32;
