#pragma once
// Holds a source tree and a build's compile commands to the layer table.
// Every finding is one line: "path:line: the broken rule".
#include <string>
#include <vector>

#include "LayerRules.h"

// Every #include of every C++ file under `root` (build folders and hidden
// folders aside), and every include of the repository headers it reaches
// through them, held to the file's own row. Quoted includes are looked up
// beside the including file, at the root and under lib/; angle-bracket
// includes at the root and under lib/; what is not found there is a
// third-party header. A break the file does not write itself ends with the
// chain of headers that reaches it: "; through a.h -> b.h -> <c.h>".
std::vector<std::string> CheckIncludes(const std::string& root, const LayerRules& rules);

// Every source of the repository that the compile commands build with
// wxWidgets' include folders or definitions must lie in a folder that may
// include <wx/...>.
std::vector<std::string> CheckWxFlags(const std::string& root, const std::string& compileCommandsPath,
                                      const LayerRules& rules);

// Every link of one project library to another, as the build lists them
// (lines "library folder dependency folder", written by the configure step),
// must follow the table: the library's folder may include the dependency's.
std::vector<std::string> CheckLibraryDependencies(const std::string& dependenciesPath, const LayerRules& rules);

// Every symbol that a project library uses and another defines must come
// from a library its folder may include. The libraries are listed in
// `librariesPath` (lines "library folder file", written by the configure
// step) and read with `nm`; a symbol that several libraries define is fine
// when any of them is allowed. One finding per pair of libraries, with the
// number of symbols and the first of them.
std::vector<std::string> CheckLibrarySymbols(const std::string& librariesPath, const std::string& nm,
                                             const LayerRules& rules);
