// The URI list a drop brings, cut down to the files of this machine.
#pragma once

#include <string>
#include <vector>

// `list` (text/uri-list: one URI a line, CR LF between them, # before a comment) without the
// file URIs that name another host. A file URI with no host, `localhost` or one of
// `localNames` (case aside) names a local file; every other line is kept as it was.
std::string WithoutOtherHostsFiles(const std::string& list,
                                   const std::vector<std::string>& localNames);
