#include "app/toolwindows/WindowOpeners.h"

#include "app/toolwindows/internal/ClassNameTable.h"

namespace {

ClassNameTable<WindowOpener>& Openers() {
  static ClassNameTable<WindowOpener> openers;
  return openers;
}

}  // namespace

void SetWindowOpener(const char* className, WindowOpener opener) { Openers().Set(className, opener); }

wxWindow* OpenWindow(const WindowRequest& request) {
  WindowOpener opener = Openers().Find(request.className);
  return opener ? opener(request) : nullptr;
}
