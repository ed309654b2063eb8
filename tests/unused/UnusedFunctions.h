#pragma once
// Finds the functions of a source tree that nothing uses: a name that a
// header of the program's folders declares and that the whole tree (tests,
// benchmarks and fuzz targets too) writes only where a function of that name
// is declared or defined. Names are matched as words, so a name that another
// function shares counts as used; comments are left out, string literals are
// not (a script binding names its function in text). A declaration marked
// `override` or `final` answers to its base and is not listed itself.
#include <string>
#include <vector>

// One finding per unused name, at its first declaration:
// "path:line: Name is declared but nothing uses it". A name of `kept` is
// not a finding; a kept name that is used, or declared nowhere, is one
// ("Name is kept but ..."), so that the list stays true.
std::vector<std::string> FindUnusedFunctions(const std::string& root, const std::vector<std::string>& programFolders,
                                             const std::vector<std::string>& kept);
