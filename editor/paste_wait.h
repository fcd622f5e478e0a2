// A paste waiting for the clipboard's owner to answer, which may be another program that takes
// its time or never answers: one at a time, given up after a time limit, and an answer that comes
// after that, or after the window has gone, dropped.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class PasteWait
{
public:
    // The clipboard's text as UTF-8 bytes, or nothing when it holds none.
    using Answer = std::function<void(const std::optional<std::string>& utf8)>;

    // The time limit's timer event reaches `owner` with this id: other timers of the owner's are
    // not this one's business.
    static constexpr int TIMER_ID = 1;
    explicit PasteWait(wxEvtHandler* owner) : m_timeLimit(owner, TIMER_ID) {}

    bool IsWaiting() const { return m_waiting != nullptr; }
    // How long a paste may wait before it is given up: 2 s unless set.
    void SetTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    // Asks the clipboard for its text and hands it to `answer` once it comes, from the event
    // loop or before this returns (see RequestClipboardText); nothing while a paste waits
    // already, as that one is the one that counts.
    void Start(Answer answer);
    // For the time limit's timer event: true when a paste was waiting, and is given up now.
    bool GiveUp();

private:
    void Finish(const std::optional<std::string>& utf8);

    // An answer counts only while this holds the token it was asked with.
    std::shared_ptr<PasteWait*> m_waiting;
    Answer m_answer;
    wxTimer m_timeLimit;
    static constexpr int TIME_LIMIT_MS = 2000;
    int m_timeLimitMs = TIME_LIMIT_MS;
};
