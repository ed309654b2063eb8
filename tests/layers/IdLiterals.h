#pragma once
// The ids of the command and dialog-result tables written by their names:
// finds the number literals that stand for one of them outside its header.
// Every finding is one line: "path:line: the literal and the name to write".
#include <string>
#include <vector>

struct TableId {
  std::string name;
  long value;
};

// The ids a header declares: every "NAME = number" outside its comments.
std::vector<TableId> ReadTableIds(const std::string& header);

// The decimal literals of the source text `text` (named `path` in the
// findings) equal to one of `ids` that stand for it. Windows number their
// own controls from 10000 on, so a value up to kLastSharedId is also some
// window's own control (or a count, a time-out): such a literal stands for a
// table id only where an id of the tables goes, that is after "case", as the
// value of a name that says it holds a command or a result ("kPrintCommand =
// N", "kMenuCommands[] = {N}"), or as an argument of such a call
// ("ProcessCommand(N)") or of EndModal, SetReturnCode, FindItem or FindTool.
// A value above kLastSharedId stands for its id wherever it is written.
inline constexpr long kLastSharedId = 10035;
std::vector<std::string> FindIdLiterals(const std::string& path, const std::string& text,
                                        const std::vector<TableId>& ids);

// FindIdLiterals over the C++ files of the given folders of `root` (paths
// relative to it), the headers that declare the ids aside.
std::vector<std::string> CheckIdLiterals(const std::string& root, const std::vector<std::string>& folders,
                                         const std::vector<std::string>& headers, const std::vector<TableId>& ids);
