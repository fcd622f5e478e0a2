#include "editor/paste_wait.h"

#include <utility>

#include "editor/clipboard.h"

void PasteWait::Start(Answer answer)
{
    if (m_waiting)
        return;
    m_waiting = std::make_shared<PasteWait*>(this);
    m_answer = std::move(answer);
    m_timeLimit.StartOnce(m_timeLimitMs);
    // The window goes on taking keys and drawing meanwhile.
    RequestClipboardText(
        [waiting = std::weak_ptr<PasteWait*>(m_waiting)](const std::optional<std::string>& utf8)
        {
            if (const std::shared_ptr<PasteWait*> wait = waiting.lock())
                (*wait)->Finish(utf8);
        });
}

void PasteWait::Finish(const std::optional<std::string>& utf8)
{
    m_waiting.reset();
    m_timeLimit.Stop();
    // Taken out first: the answer may start the next paste.
    const Answer answer = std::exchange(m_answer, nullptr);
    answer(utf8);
}

bool PasteWait::GiveUp()
{
    if (!m_waiting)
        return false;
    m_waiting.reset(); // its answer, should it still come, is dropped
    m_answer = nullptr;
    return true;
}
