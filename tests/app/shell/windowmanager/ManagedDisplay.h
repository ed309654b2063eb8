#pragma once
// The test's display as a window manager runs it, read and driven through
// Xlib the way the manager itself sees it: the managed windows (the client
// list), their frames (the client area with the decorations the manager
// reports) and requests to move and size a window. Every wait blocks on the
// display connection (poll) for at most its limit.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

struct _XDisplay;

// A rectangle in the root window's pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  // Twice the centre, so that odd sizes need no rounding.
  int DoubleCentreX() const { return 2 * x + width; }
  int DoubleCentreY() const { return 2 * y + height; }
  bool operator==(const ScreenRect& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect);

// A top-level window's place: its client area, and its frame (the client
// area with the manager's decorations).
struct WindowGeometry {
  ScreenRect client;
  ScreenRect frame;
};

using ManagedWindow = unsigned long;

class ManagedDisplay {
 public:
  // Opens $DISPLAY.
  ManagedDisplay();
  ~ManagedDisplay();
  ManagedDisplay(const ManagedDisplay&) = delete;
  ManagedDisplay& operator=(const ManagedDisplay&) = delete;

  bool IsOpen() const { return m_display != nullptr; }
  // Whether a window manager runs on the screen (holds its WM_S0 selection).
  bool HasWindowManager();
  // Waits until a window manager runs and has published its work area.
  // endFd (a process's end descriptor, or -1) ends the wait early.
  bool WaitForWindowManager(int endFd, std::chrono::milliseconds limit);
  // The first desktop's work area; empty when the manager published none.
  ScreenRect WorkArea();

  // Waits until a window of process pid whose title holds titlePart is
  // managed and shown; 0 when the limit passed or endFd reported first.
  ManagedWindow WaitForWindow(pid_t pid, const std::string& titlePart, int endFd, std::chrono::milliseconds limit);
  // The window a dialog belongs to (WM_TRANSIENT_FOR), or 0.
  ManagedWindow TransientFor(ManagedWindow window);
  std::optional<WindowGeometry> Geometry(ManagedWindow window);
  // Waits until the window's geometry satisfies done; returns the geometry
  // last read either way.
  std::optional<WindowGeometry> WaitForGeometry(ManagedWindow window,
                                                const std::function<bool(const WindowGeometry&)>& done,
                                                std::chrono::milliseconds limit);
  // Moves the window (the top-left corner of its frame) and sizes its client
  // area as a person's drag through the manager does, and waits until the
  // program has laid the window out and drawn it at that size: the request
  // goes through the manager, and the manager's sync request (which the
  // program answers after drawing) comes with it. False when the program
  // takes part in no such protocol or answered nothing within the limit.
  bool Drag(ManagedWindow window, int x, int y, int width, int height, std::chrono::milliseconds limit);

 private:
  // Runs until done holds (true), the limit passes or endFd is readable;
  // every event on the display wakes it.
  bool WaitFor(const std::function<bool()>& done, int endFd, std::chrono::milliseconds limit);
  ManagedWindow FindWindow(pid_t pid, const std::string& titlePart);
  // Asks for one place and size (the drag's sync request, then the
  // configuration) and waits for the program's answer on counter.
  bool DragStep(ManagedWindow window, unsigned long counter, const ScreenRect& step,
                std::chrono::steady_clock::time_point end);

  _XDisplay* m_display = nullptr;
  // The synchronisation extension's first event number, or -1 without it.
  int m_syncEventBase = -1;
};
