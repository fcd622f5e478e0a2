/*
 * Runs WithoutOtherHostsFiles over small URI lists and compares the whole result, line ends
 * included, with the text that must remain. File URIs that name another host go, while the other
 * lines stay as they came and in their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/drop_uris.h"

TEST(DropUris, OnlyFilesOfThisMachineAreKept)
{
    struct Case
    {
        const char* name;
        std::string list;
        std::string kept;
    };
    // Either name counts as this machine and letter case does not matter, but the match is on the
    // full name: tevunbox2 is another host.
    const std::vector<std::string> here{"tevunbox", "tevunbox.example.org"};
    const std::vector<Case> cases{
        {"no host", "file:///home/user/a.txt\r\n", "file:///home/user/a.txt\r\n"},
        {"localhost", "file://localhost/home/user/a.txt\r\n",
         "file://localhost/home/user/a.txt\r\n"},
        {"localhost in capitals", "file://LOCALHOST/home/user/a.txt\r\n",
         "file://LOCALHOST/home/user/a.txt\r\n"},
        {"this machine, in either spelling and case",
         "file://TevunBox/a.txt\r\nfile://TEVUNBOX.Example.ORG/b.txt\r\n",
         "file://TevunBox/a.txt\r\nfile://TEVUNBOX.Example.ORG/b.txt\r\n"},
        {"another host", "file://otherhost/home/user/second.txt\r\n", ""},
        {"another host first, a local file after",
         "file://otherhost/home/user/a.txt\r\nfile:///home/user/b.txt\r\n",
         "file:///home/user/b.txt\r\n"},
        {"a host that only begins like this machine's", "file://tevunbox2/a.txt\r\n", ""},
        {"another host, a scheme in capitals, no line end", "FILE://otherhost/a.txt", ""},
        {"other schemes and comments stay, for the toolkit to ignore",
         "# a comment\r\nhttp://otherhost/a.txt\r\n", "# a comment\r\nhttp://otherhost/a.txt\r\n"},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure, since all of them share one EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithoutOtherHostsFiles(c.list, here), c.kept);
    }
}
