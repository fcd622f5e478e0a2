// Undo and redo over whole grids: pure bookkeeping, no window needed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "viewer/height_grid.h"

class HeightHistory
{
public:
    // 25 bytes a step: a thousand steps cost 25 KB.
    static constexpr std::size_t DEFAULT_DEPTH = 1000;

    explicit HeightHistory(std::size_t depth = DEFAULT_DEPTH) : m_depth(depth) {}

    // Starts afresh from `grid`: nothing to undo, nothing to redo.
    void Reset(const HeightGrid& grid);

    // The grid after a change. A grid equal to the present one is no change and is not
    // recorded (false). A change drops the steps that could have been redone; beyond the depth
    // the oldest step is forgotten.
    bool Record(const HeightGrid& grid);

    // Takes back the newest step, as if it had never been recorded: for a change that is still
    // going on and will be recorded again as it now stands. Nothing to redo afterwards.
    void Retract();

    // The grid to go back, or forward, to; nothing at either end of the history.
    std::optional<HeightGrid> Undo();
    std::optional<HeightGrid> Redo();

    const HeightGrid& Present() const { return m_present; }
    std::size_t UndoSteps() const { return m_past.size(); }
    std::size_t RedoSteps() const { return m_future.size(); }

private:
    // Goes one step back or forward: the present joins `to`, the newest of `from` takes its place.
    std::optional<HeightGrid> Step(std::deque<HeightGrid>& from, std::deque<HeightGrid>& to);

    std::size_t m_depth;
    HeightGrid m_present{};
    std::deque<HeightGrid> m_past;   // oldest first
    std::deque<HeightGrid> m_future; // next redo last
};
