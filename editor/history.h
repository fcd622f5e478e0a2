// Undo and redo over whole grids: pure bookkeeping, no window needed.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "viewer/height_grid.h"

// Names a change made over several records, as the wheel's notches on one column are: what it
// is made on, and which run of it this is.
struct MergeKey
{
    int subject;
    unsigned run;

    friend bool operator==(const MergeKey& a, const MergeKey& b)
    {
        return a.subject == b.subject && a.run == b.run;
    }
};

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
    // A record carrying the key of the one just before it, with nothing else recorded, undone
    // or redone between them, goes on from it: the two make one step, or none once the grid is
    // back where the first began.
    bool Record(const HeightGrid& grid, std::optional<MergeKey> key = std::nullopt);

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
    // The key of the newest record, while the next may go on from it, and whether that record
    // left a step of its own as the newest of `m_past`.
    std::optional<MergeKey> m_openKey;
    bool m_openStep = false;
};
