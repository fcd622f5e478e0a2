// Another program holding the X clipboard, under a test's control: it serves a file's bytes as
// UTF-8 text, when and how the test says.
//
// usage: tevun-clipboard-owner FILE [--hold] [--pause] [--keeper]
//
// It writes one line on its standard output for each thing that happens: "ready" once it owns the
// clipboard, "asked" for each request for the text, "chunk" after the first piece of a text sent
// in pieces, "answered" once a whole text has been handed over, "lost" when another program takes
// the clipboard, "pong" for each "ping" read. With --keeper it is also the desktop's clipboard
// manager, and says "kept" each time a program hands it the clipboard to keep (it keeps nothing,
// but answers at once, as a program waits for that answer). With
// --hold it answers a request only once it reads "answer" on its standard input ("die" ends it
// there without an answer, as a program that crashes when asked). A text larger than one X
// request goes in pieces (the INCR protocol); with --pause it stops after the first until it reads
// "continue".
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace
{
Display* g_display = nullptr;
Atom g_clipboard = None;
Atom g_utf8 = None;
Atom g_targets = None;
Atom g_incr = None;
Atom g_manager = None;
Atom g_saveTargets = None;

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Standard input, line by line.
std::string g_input;

bool HasLine()
{
    return g_input.find('\n') != std::string::npos;
}

// The next line, waiting for it; the program ends when its input does.
std::string ReadLine()
{
    while (!HasLine())
    {
        char buffer[256];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0)
            std::exit(0);
        g_input.append(buffer, static_cast<std::size_t>(count));
    }
    const std::size_t end = g_input.find('\n');
    std::string line = g_input.substr(0, end);
    g_input.erase(0, end + 1);
    return line;
}

void Notify(const XSelectionRequestEvent& request, Atom property)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(g_display, request.requestor, False, NoEventMask, &reply);
    XFlush(g_display);
}

// A text on its way in pieces: each piece once the requestor has deleted the last.
struct Transfer
{
    Window requestor = None;
    Atom property = None;
    std::size_t sent = 0;
    bool active = false;
};

class Owner
{
public:
    Owner(std::string text, bool hold, bool pause)
        : m_text(std::move(text)), m_hold(hold), m_pause(pause),
          m_piece(std::min<std::size_t>(std::size_t{256} * 1024,
                                        static_cast<std::size_t>(XMaxRequestSize(g_display)) * 4 -
                                            1024))
    {
    }

    void OnRequest(const XSelectionRequestEvent& request)
    {
        const Atom property = request.property == None ? request.target : request.property;
        if (request.selection == g_manager)
        {
            const bool keep = request.target == g_saveTargets;
            if (keep)
                Say("kept");
            Notify(request, keep ? property : None);
            return;
        }
        if (request.target == g_targets)
        {
            const Atom offered[] = {g_targets, g_utf8};
            XChangeProperty(g_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 2);
            Notify(request, property);
            return;
        }
        if (request.target != g_utf8 || m_transfer.active)
        {
            Notify(request, None);
            return;
        }
        Say("asked");
        if (m_hold)
        {
            const std::string command = ReadLine();
            if (command == "die")
                std::exit(0);
        }
        if (m_text.size() <= m_piece)
        {
            XChangeProperty(g_display, request.requestor, property, g_utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_text.data()),
                            static_cast<int>(m_text.size()));
            Notify(request, property);
            Say("answered");
            return;
        }
        // The size first, then a piece each time the requestor deletes the property.
        XSelectInput(g_display, request.requestor, PropertyChangeMask);
        const long size = static_cast<long>(m_text.size());
        XChangeProperty(g_display, request.requestor, property, g_incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        m_transfer = {request.requestor, property, 0, true};
        Notify(request, property);
    }

    void OnProperty(const XPropertyEvent& event)
    {
        if (!m_transfer.active || event.window != m_transfer.requestor ||
            event.atom != m_transfer.property || event.state != PropertyDelete)
            return;
        const std::size_t count = std::min(m_piece, m_text.size() - m_transfer.sent);
        XChangeProperty(g_display, m_transfer.requestor, m_transfer.property, g_utf8, 8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_text.data() + m_transfer.sent),
                        static_cast<int>(count));
        XFlush(g_display);
        if (count == 0) // the empty piece ends the transfer
        {
            XSelectInput(g_display, m_transfer.requestor, NoEventMask);
            m_transfer.active = false;
            Say("answered");
            return;
        }
        const bool first = m_transfer.sent == 0;
        m_transfer.sent += count;
        if (first)
        {
            Say("chunk");
            if (m_pause)
                while (ReadLine() != "continue")
                {
                }
        }
    }

private:
    std::string m_text;
    bool m_hold;
    bool m_pause;
    std::size_t m_piece;
    Transfer m_transfer;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s FILE [--hold] [--pause] [--keeper]\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bool hold = false;
    bool pause = false;
    bool keeper = false;
    for (int k = 2; k < argc; ++k)
    {
        hold = hold || std::string(argv[k]) == "--hold";
        pause = pause || std::string(argv[k]) == "--pause";
        keeper = keeper || std::string(argv[k]) == "--keeper";
    }

    g_display = XOpenDisplay(nullptr);
    if (g_display == nullptr || !file)
        return 1;
    g_clipboard = XInternAtom(g_display, "CLIPBOARD", False);
    g_utf8 = XInternAtom(g_display, "UTF8_STRING", False);
    g_targets = XInternAtom(g_display, "TARGETS", False);
    g_incr = XInternAtom(g_display, "INCR", False);
    g_manager = XInternAtom(g_display, "CLIPBOARD_MANAGER", False);
    g_saveTargets = XInternAtom(g_display, "SAVE_TARGETS", False);
    const Window window =
        XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(g_display, g_clipboard, window, CurrentTime);
    if (XGetSelectionOwner(g_display, g_clipboard) != window)
        return 1;
    if (keeper)
    {
        XSetSelectionOwner(g_display, g_manager, window, CurrentTime);
        if (XGetSelectionOwner(g_display, g_manager) != window)
            return 1;
    }
    Say("ready");

    Owner owner(std::move(text), hold, pause);
    const auto handlePending = [&]
    {
        while (XPending(g_display) > 0)
        {
            XEvent event;
            XNextEvent(g_display, &event);
            if (event.type == SelectionRequest)
                owner.OnRequest(event.xselectionrequest);
            else if (event.type == PropertyNotify)
                owner.OnProperty(event.xproperty);
            else if (event.type == SelectionClear && event.xselectionclear.selection == g_clipboard)
                Say("lost");
        }
    };
    for (;;)
    {
        handlePending();
        if (HasLine())
        {
            if (ReadLine() == "ping")
            {
                // Every request sent before the ping has reached this program by now.
                XSync(g_display, False);
                handlePending();
                Say("pong");
            }
            continue;
        }
        std::array<pollfd, 2> waiting{
            {{ConnectionNumber(g_display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
        if (poll(waiting.data(), waiting.size(), -1) < 0)
            return 1;
        if ((waiting[1].revents & (POLLIN | POLLHUP)) != 0)
        {
            char buffer[256];
            const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0)
                return 0;
            g_input.append(buffer, static_cast<std::size_t>(count));
        }
    }
}
