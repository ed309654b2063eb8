#include "app/toolwindows/WindowOpeners.h"

#include "app/toolwindows/internal/ClassNameTable.h"

namespace {

ClassNameTable<WindowOpener>& Openers() {
  static ClassNameTable<WindowOpener> openers;
  return openers;
}

ClassNameTable<WindowCloser>& Closers() {
  static ClassNameTable<WindowCloser> closers;
  return closers;
}

}  // namespace

void SetWindowOpener(const char* className, WindowOpener opener) { Openers().Set(className, opener); }

wxWindow* OpenWindow(const WindowRequest& request) {
  WindowOpener opener = Openers().Find(request.className);
  return opener ? opener(request) : nullptr;
}

void SetWindowCloser(const char* className, WindowCloser closer) { Closers().Set(className, closer); }

bool CloseOpenedWindow(const char* className, bool canVeto) {
  WindowCloser closer = Closers().Find(className);
  return closer ? closer(canVeto) : true;
}
