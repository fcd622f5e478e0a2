// A screen reader's view of the running editor, from another process, through MSAA alone: it
// finds the editor's window, reads the view's and the sliders' accessible objects, then turns the
// view with keys and counts the description changes the view announces.
//
// usage: msaa_client.exe STEPS BURST < END-DESCRIPTION
// STEPS and BURST are strings of R, L, U, D (the arrow keys): the keys of STEPS are pressed one at
// a time, each once the last one's description is there; those of BURST all at once, after them.
// Standard input holds, in UTF-8, the description the view should reach at the end. Prints what
// it read, one "what: value" a line, in UTF-8; the caller judges it. Exit status 0 when every call
// worked, 1 when one failed.
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr auto FIND_TIMEOUT = std::chrono::seconds(60);
constexpr auto SETTLE_TIMEOUT = std::chrono::seconds(20);
// Events the editor sent before it answered the last read are in this thread's queue by then;
// a little more time catches any that would come late, which would be a fault.
constexpr auto AFTER_SETTLED = std::chrono::milliseconds(500);

int g_viewChanges = 0;
int g_otherChanges = 0;
HWND g_view = nullptr;

void Print(const std::string& what, const std::wstring& value)
{
    std::string utf8;
    if (!value.empty())
    {
        const int size = WideCharToMultiByte(
            CP_UTF8, 0, value.data(), static_cast<int>(value.size()), nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), utf8.data(),
                            size, nullptr, nullptr);
    }
    std::cout << what << ": " << utf8 << '\n' << std::flush;
}

void Print(const std::string& what, long value)
{
    Print(what, std::to_wstring(value));
}

std::string Hex(HRESULT result)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%08lx", static_cast<unsigned long>(result));
    return text.data();
}

bool Failed(const std::string& call, HRESULT result)
{
    if (SUCCEEDED(result))
        return false;
    std::cout << "failed: " << call << " returned " << Hex(result) << '\n' << std::flush;
    return true;
}

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::wstring ClassOf(HWND window)
{
    std::array<wchar_t, 256> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

// Handles what is queued for this thread (the out-of-context WinEvents among it) for a while.
void Pump(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    do
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    } while (std::chrono::steady_clock::now() < end);
}

void CALLBACK OnWinEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child,
                         DWORD /*thread*/, DWORD /*time*/)
{
    if (event != EVENT_OBJECT_DESCRIPTIONCHANGE)
        return;
    if (window == g_view && object == OBJID_CLIENT && child == CHILDID_SELF)
        ++g_viewChanges;
    else
        ++g_otherChanges;
}

// A window's own object, as a screen reader gets it: by WM_GETOBJECT, across processes.
class Accessible
{
public:
    explicit Accessible(HWND window)
    {
        // Not IID_IAccessible: oleacc's import library also names it, as an import stub that
        // the linker may take for the GUID.
        m_result =
            AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&m_object));
    }
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;
    ~Accessible()
    {
        if (m_object != nullptr)
            m_object->Release();
    }

    HRESULT Result() const { return m_result; }

    // Each reads the object itself (CHILDID_SELF); false, with the call's result printed, when
    // it fails.
    bool Name(std::wstring& name) { return Text(&IAccessible::get_accName, "get_accName", name); }
    bool Description(std::wstring& description)
    {
        return Text(&IAccessible::get_accDescription, "get_accDescription", description);
    }
    bool Value(std::wstring& value)
    {
        return Text(&IAccessible::get_accValue, "get_accValue", value);
    }
    bool Role(long& role)
    {
        VARIANT answer;
        VariantInit(&answer);
        if (Failed("get_accRole", m_object->get_accRole(Self(), &answer)))
            return false;
        role = answer.vt == VT_I4 ? answer.lVal : -1;
        VariantClear(&answer);
        return true;
    }

private:
    static VARIANT Self()
    {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        return self;
    }

    bool Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), const char* call,
              std::wstring& text)
    {
        BSTR answer = nullptr;
        if (Failed(call, (m_object->*get)(Self(), &answer)))
            return false;
        // The call through `get` set it; an object may answer S_FALSE with no text.
        // cppcheck-suppress knownConditionTrueFalse
        text = answer == nullptr ? std::wstring() : std::wstring(answer, SysStringLen(answer));
        SysFreeString(answer);
        return true;
    }

    IAccessible* m_object = nullptr;
    HRESULT m_result = E_FAIL;
};

// COM for this thread while it lives, so that every object is released before COM goes.
class ComThread
{
public:
    ComThread() : m_result(CoInitialize(nullptr)) {}
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;
    ~ComThread()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }
    HRESULT Result() const { return m_result; }

private:
    HRESULT m_result;
};

struct Windows
{
    HWND view = nullptr;
    std::vector<HWND> sliders; // in the order the editor made them
    std::wstring classes;      // of every child, to show when the view is not among them
};

BOOL CALLBACK CollectChild(HWND child, LPARAM found)
{
    auto& windows = *reinterpret_cast<Windows*>(found);
    const std::wstring name = ClassOf(child);
    windows.classes += (windows.classes.empty() ? L"" : L" ") + name;
    // The toolkit registers its GL canvases under a class of their own; the sliders are the
    // system's trackbars.
    if (name == L"wxGLCanvas")
        windows.view = child;
    else if (name == TRACKBAR_CLASSW)
        windows.sliders.push_back(child);
    return TRUE;
}

// The editor's window once it is shown, with every child made: the view comes last of them.
HWND FindEditor(Windows& found)
{
    const auto end = std::chrono::steady_clock::now() + FIND_TIMEOUT;
    do
    {
        const HWND editor = FindWindowW(nullptr, L"Tevun Editor");
        if (editor != nullptr && IsWindowVisible(editor))
        {
            found = Windows{};
            EnumChildWindows(editor, &CollectChild, reinterpret_cast<LPARAM>(&found));
            if (found.view != nullptr)
                return editor;
        }
        Sleep(100);
    } while (std::chrono::steady_clock::now() < end);
    return nullptr;
}

void SendKey(WORD key)
{
    std::array<INPUT, 2> input{};
    for (INPUT& one : input)
    {
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = key;
        one.ki.dwFlags = KEYEVENTF_EXTENDEDKEY; // the arrow keys, not the keypad's
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

WORD KeyCode(char key)
{
    switch (key)
    {
    case 'L':
        return VK_LEFT;
    case 'R':
        return VK_RIGHT;
    case 'U':
        return VK_UP;
    default:
        return VK_DOWN;
    }
}

// A click in the middle of the view, as a user gives it the focus; true once it has it.
bool FocusByClick(HWND editor, HWND view)
{
    SetForegroundWindow(editor);
    RECT rect{};
    GetWindowRect(view, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    std::array<INPUT, 2> click{};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(static_cast<UINT>(click.size()), click.data(), sizeof(INPUT));
    const DWORD thread = GetWindowThreadProcessId(editor, nullptr);
    const auto end = std::chrono::steady_clock::now() + SETTLE_TIMEOUT;
    while (std::chrono::steady_clock::now() < end)
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (GetGUIThreadInfo(thread, &info) && info.hwndFocus == view)
            return true;
        Pump(std::chrono::milliseconds(50));
    }
    return false;
}

// Reads the view's description, handling this thread's queue between reads, until `done` holds
// for it or a while has passed; false only when a read fails. The caller prints what it reached.
template <typename Done>
bool WaitForDescription(Accessible& view, std::wstring& description, const Done& done)
{
    const auto end = std::chrono::steady_clock::now() + SETTLE_TIMEOUT;
    do
    {
        if (!view.Description(description))
            return false;
        if (done(description))
            return true;
        Pump(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return true;
}

bool ReadView(Accessible& view, const char* when)
{
    std::wstring name;
    std::wstring description;
    long role = 0;
    if (!view.Name(name) || !view.Role(role) || !view.Description(description))
        return false;
    Print(std::string(when) + " name", name);
    Print(std::string(when) + " role", role);
    Print(std::string(when) + " description", description);
    return true;
}

bool ReadSliders(const std::vector<HWND>& sliders)
{
    Print("sliders", static_cast<long>(sliders.size()));
    for (HWND slider : sliders)
    {
        Accessible object(slider);
        std::wstring name;
        std::wstring value;
        long role = 0;
        if (Failed("AccessibleObjectFromWindow (a slider)", object.Result()) ||
            !object.Name(name) || !object.Role(role) || !object.Value(value))
            return false;
        Print("slider", name + L" | role " + std::to_wstring(role) + L" | value " + value);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: msaa_client.exe STEPS BURST < END-DESCRIPTION\n";
        return 2;
    }
    const std::string steps = argv[1];
    const std::string burst = argv[2];
    const std::wstring expectedEnd = FromUtf8(
        std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()));
    const ComThread com;
    if (Failed("CoInitialize", com.Result()))
        return 1;

    Windows found;
    const HWND editor = FindEditor(found);
    if (editor == nullptr)
    {
        Print("failed: no window titled Tevun Editor with a GL canvas; its children",
              found.classes);
        return 1;
    }
    g_view = found.view;

    Accessible view(g_view);
    std::wstring description;
    // The view has words for a screen reader once it has drawn its first frame.
    if (Failed("AccessibleObjectFromWindow (the view)", view.Result()) ||
        !WaitForDescription(view, description,
                            [](const std::wstring& now) { return !now.empty(); }) ||
        !ReadView(view, "start") || !ReadSliders(found.sliders))
        return 1;

    DWORD process = 0;
    GetWindowThreadProcessId(editor, &process);
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                        &OnWinEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr)
    {
        std::cout << "failed: SetWinEventHook, error " << GetLastError() << '\n';
        return 1;
    }
    if (!FocusByClick(editor, g_view))
    {
        std::cout << "failed: the view did not take the focus on a click\n";
        return 1;
    }
    Pump(AFTER_SETTLED);
    // The click draws the view anew, with its focus frame, but the words stay the same.
    Print("changes for the click", g_viewChanges);

    int before = g_viewChanges;
    for (const char key : steps)
    {
        const std::wstring last = description;
        SendKey(KeyCode(key));
        if (!WaitForDescription(view, description,
                                [&](const std::wstring& now) { return now != last; }))
            return 1;
        Pump(AFTER_SETTLED);
    }
    Print("stepped keys", static_cast<long>(steps.size()));
    Print("changes for the stepped keys", g_viewChanges - before);

    before = g_viewChanges;
    for (const char key : burst)
        SendKey(KeyCode(key));
    if (!WaitForDescription(view, description,
                            [&](const std::wstring& now) { return now == expectedEnd; }))
        return 1;
    Pump(AFTER_SETTLED);
    UnhookWinEvent(hook);
    Print("burst keys", static_cast<long>(burst.size()));
    Print("changes for the burst", g_viewChanges - before);
    Print("other changes", g_otherChanges);
    return ReadView(view, "end") ? 0 : 1;
}
