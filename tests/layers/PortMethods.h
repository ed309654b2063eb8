#pragma once
// The windows' ports held to the shell context: a port interface declares
// only what is its own, none of the calls the shell context offers every
// window (posting a command, the main window, the connection, the
// settings...). Every finding is one line: "path:line: Port::Method is the
// shell context's".
#include <string>
#include <vector>

struct VirtualMethod {
  std::string className;
  std::string name;
  int line;
};

// The virtual member functions each class of the source text declares in
// its own body, comments and the bodies of nested classes aside; a
// destructor is none.
std::vector<VirtualMethod> ReadVirtualMethods(const std::string& text);

// The methods that the port interfaces (classes named "...Port") of the C++
// files under `folders` of `root` declare with the name of a virtual method
// of `contextClass` in `contextHeader` (both relative to root).
std::vector<std::string> CheckPortMethods(const std::string& root, const std::vector<std::string>& folders,
                                          const std::string& contextHeader, const std::string& contextClass);
