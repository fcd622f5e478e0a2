#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/main_frame.h"
#include "tests/support/gui_test.h"
#include "viewer/viewer.h"

TEST(Startup, OnInitShowsTheMainWindowAsTopWindow)
{
    SetCommandLine({});
    wxTevunApp& app = wxGetApp();
    ASSERT_TRUE(app.wxTevunApp::OnInit());

    auto* frame = dynamic_cast<wxTevunFrame*>(app.GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(WaitForNewFrame(frame->GetViewer(), 0));
    CloseWindow(frame);
    app.SetTopWindow(nullptr);
}

TEST(Startup, FirstArgumentIsTheFirstNeitherTheToolkitNorGtkTook)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> raw; // as main received it
        std::vector<wxString> kept;   // what the toolkit kept, as it does
        const wxMBConv& conversion;   // the toolkit's, for the locale
        std::optional<std::string> first;
    };
    const std::string utf8Name = "\xC3\xA9\xE5\x90\x8D.txt"; // é名.txt
    const std::vector<Case> cases{
        {"no argument", {"p"}, {"p"}, wxConvUTF8, std::nullopt},
        {"a name", {"p", "a.txt"}, {"p", "a.txt"}, wxConvUTF8, "a.txt"},
        // Under a UTF-8 locale the toolkit drops what is not UTF-8; the next one moves up.
        {"a name that is not UTF-8, then another",
         {"p", "\xFF\xFE-bad.txt", "second.txt"},
         {"p", "second.txt"},
         wxConvUTF8,
         "\xFF\xFE-bad.txt"},
        // Under the C locale it reads the bytes as Latin-1: kept, but spelled otherwise.
        {"a UTF-8 name under the C locale",
         {"p", utf8Name, "second.txt"},
         {"p", wxString(utf8Name.c_str(), wxConvISO8859_1), "second.txt"},
         wxConvISO8859_1,
         utf8Name},
        // GTK takes its own options and their values out, wherever they are.
        {"a GTK option first",
         {"p", "--class", "tevun", "a.txt"},
         {"p", "a.txt"},
         wxConvUTF8,
         "a.txt"},
        {"a GTK option after the name",
         {"p", "a.txt", "--display", ":1"},
         {"p", "a.txt"},
         wxConvUTF8,
         "a.txt"},
        {"only a GTK option", {"p", "--class", "tevun"}, {"p"}, wxConvUTF8, std::nullopt},
        {"a file named like an option",
         {"p", "./--class"},
         {"p", "./--class"},
         wxConvUTF8,
         "./--class"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxArrayString kept;
        for (const wxString& argument : c.kept)
            kept.push_back(argument);
        EXPECT_EQ(FirstRawArgument(c.raw, kept, c.conversion), c.first);
    }
}
