#include "editor/history.h"

void HeightHistory::Reset(const HeightGrid& grid)
{
    m_present = grid;
    m_past.clear();
    m_future.clear();
}

bool HeightHistory::Record(const HeightGrid& grid)
{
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
    return true;
}

void HeightHistory::Retract()
{
    m_future.clear();
    if (m_past.empty())
        return;
    m_present = m_past.back();
    m_past.pop_back();
}

std::optional<HeightGrid> HeightHistory::Undo()
{
    return Step(m_past, m_future);
}

std::optional<HeightGrid> HeightHistory::Redo()
{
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
