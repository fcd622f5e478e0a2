/*
 * Keeps the present grid between two stacks: Record pushes the old present onto the past, and Undo
 * and Redo move grids across through Step. Records with the same key merge into one step until
 * Undo, Redo or Reset closes the run.
 */
#include "editor/history.h"

void HeightHistory::Reset(const HeightGrid& grid)
{
    m_present = grid;
    m_past.clear();
    m_future.clear();
    m_openKey.reset();
}

bool HeightHistory::Record(const HeightGrid& grid, std::optional<MergeKey> key)
{
    // Going on takes back the step the run has left so far, to record the run as it now stands.
    if (key && key == m_openKey && m_openStep && !m_past.empty())
    {
        // Recording 6 then 7 from 5 under one key restores 5 here and pushes it again below, so
        // one Undo goes from 7 to 5.
        m_present = m_past.back();
        m_past.pop_back();
    }
    m_openKey = key;
    m_openStep = false;
    if (grid == m_present)
        return false;
    m_future.clear();
    if (m_depth > 0)
    {
        if (m_past.size() == m_depth)
            m_past.pop_front();
        m_past.push_back(m_present);
    }
    m_present = grid;
    m_openStep = true;
    return true;
}

std::optional<HeightGrid> HeightHistory::Undo()
{
    // Without this, a later Record with the same key would merge into an older step.
    m_openKey.reset();
    return Step(m_past, m_future);
}

std::optional<HeightGrid> HeightHistory::Redo()
{
    m_openKey.reset();
    return Step(m_future, m_past);
}

std::optional<HeightGrid> HeightHistory::Step(std::deque<HeightGrid>& from,
                                              std::deque<HeightGrid>& to)
{
    if (from.empty())
        return std::nullopt;
    to.push_back(m_present);
    m_present = from.back();
    from.pop_back();
    return m_present;
}
