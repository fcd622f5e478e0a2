/*
 * Walks a URI list line by line and copies through all but the file URIs whose host is neither
 * empty, localhost nor among the given names, compared without regard to case.
 */
#include "editor/drop_uris.h"

#include <algorithm>
#include <cctype>

namespace
{
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](unsigned char x, unsigned char y)
                                              { return std::tolower(x) == std::tolower(y); });
}
} // namespace

std::string WithoutOtherHostsFiles(const std::string& list,
                                   const std::vector<std::string>& localNames)
{
    constexpr std::size_t SCHEME = 7; // "file://"
    std::string kept;
    for (std::size_t start = 0; start < list.size();)
    {
        std::size_t end = list.find('\n', start);
        // The line keeps its own newline, so kept lines join up unchanged; a last line without one
        // runs to the end.
        end = end == std::string::npos ? list.size() : end + 1;
        const std::string line = list.substr(start, end - start);
        start = end;
        if (line.size() > SCHEME && EqualIgnoringCase(line.substr(0, SCHEME), "file://"))
        {
            const std::string host =
                line.substr(SCHEME, line.find_first_of("/\r\n", SCHEME) - SCHEME);
            const bool local =
                host.empty() || EqualIgnoringCase(host, "localhost") ||
                std::any_of(localNames.begin(), localNames.end(),
                            [&](const std::string& name) { return EqualIgnoringCase(host, name); });
            if (!local)
                continue;
        }
        kept += line;
    }
    return kept;
}
