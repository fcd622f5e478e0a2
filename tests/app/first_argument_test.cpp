#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/application.h"

TEST(Startup, FirstArgumentIsTheFirstThatIsNoGtkOptionNorItsValue)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> raw; // as main received it
        std::optional<std::string> first;
    };
    const std::string utf8Name = "\xC3\xA9\xE5\x90\x8D.txt"; // é名.txt
    const std::vector<Case> cases{
        {"no argument", {"p"}, std::nullopt},
        {"a name", {"p", "a.txt"}, "a.txt"},
        // The toolkit's copy drops what is not UTF-8 or spells it otherwise: the bytes count.
        {"a name that is not UTF-8, then another",
         {"p", "\xFF\xFE-bad.txt", "second.txt"},
         "\xFF\xFE-bad.txt"},
        {"a UTF-8 name, then another", {"p", utf8Name, "second.txt"}, utf8Name},
        {"a GTK option first", {"p", "--class", "tevun", "a.txt"}, "a.txt"},
        {"a GTK option after the name", {"p", "a.txt", "--display", ":1"}, "a.txt"},
        {"only a GTK option", {"p", "--class", "tevun"}, std::nullopt},
        {"a file named like an option", {"p", "./--class"}, "./--class"},
        // An option's value is never the file, whatever bytes it holds.
        {"a value that is not UTF-8", {"p", "--class", "\xFF", "second.txt"}, "second.txt"},
        {"a value that looks like a file",
         {"p", "--name", "\xFF\xFE-bad.txt", "second.txt"},
         "second.txt"},
        {"a value the C locale cannot spell",
         {"p", "--class", utf8Name, "second.txt"},
         "second.txt"},
        {"every option with its value, in both forms",
         {"p", "--class=a", "--name", "b", "--display=:0", "--gtk-module", "c", "--name=d",
          "--g-fatal-warnings", "second.txt"},
         "second.txt"},
        {"an option GTK does not know", {"p", "--classy", "second.txt"}, "--classy"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstRawArgument(c.raw), c.first);
    }
}
