#include "app/toolwindows/WindowOpeners.h"

#include <map>
#include <string>

namespace {

std::map<std::string, WindowOpener>& Openers() {
  static std::map<std::string, WindowOpener> openers;
  return openers;
}

}  // namespace

void SetWindowOpener(const char* className, WindowOpener opener) {
  if (opener)
    Openers()[className] = opener;
  else
    Openers().erase(className);
}

wxWindow* OpenWindow(const WindowRequest& request) {
  auto found = Openers().find(request.className);
  return found != Openers().end() ? found->second(request) : nullptr;
}
