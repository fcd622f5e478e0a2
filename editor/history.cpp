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

std::optional<HeightGrid> HeightHistory::Undo()
{
    if (m_past.empty())
        return std::nullopt;
    m_future.push_back(m_present);
    m_present = m_past.back();
    m_past.pop_back();
    return m_present;
}

std::optional<HeightGrid> HeightHistory::Redo()
{
    if (m_future.empty())
        return std::nullopt;
    m_past.push_back(m_present);
    m_present = m_future.back();
    m_future.pop_back();
    return m_present;
}
