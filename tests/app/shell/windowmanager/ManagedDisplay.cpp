#include "ManagedDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/sync.h>
#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Windows vanish while they are looked at; their errors are no faults.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A property of 32-bit items (CARDINAL, WINDOW), empty when it is missing.
std::vector<unsigned long> ReadItems(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                         &format, &count, &after, &data) == Success &&
      data && actualType == type && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

std::string Title(Display* display, Window window) {
  XTextProperty name;
  if (!XGetWMName(display, window, &name) || !name.value) return std::string();
  std::string title(reinterpret_cast<const char*>(name.value), name.nitems);
  XFree(name.value);
  return title;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
  return out << rect.width << "x" << rect.height << " at (" << rect.x << "," << rect.y << ")";
}

ManagedDisplay::ManagedDisplay() : m_display(XOpenDisplay(nullptr)) {
  if (!m_display) return;
  XSetErrorHandler(IgnoreError);
  // The manager's start and the client list change properties of the root;
  // frames come and move as its children.
  XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask | SubstructureNotifyMask);
  int syncErrorBase = 0, major = 0, minor = 0;
  if (!XSyncQueryExtension(m_display, &m_syncEventBase, &syncErrorBase) ||
      !XSyncInitialize(m_display, &major, &minor))
    m_syncEventBase = -1;
}

ManagedDisplay::~ManagedDisplay() {
  if (m_display) XCloseDisplay(m_display);
}

bool ManagedDisplay::HasWindowManager() {
  const std::string selection = "WM_S" + std::to_string(DefaultScreen(m_display));
  return XGetSelectionOwner(m_display, XInternAtom(m_display, selection.c_str(), False)) != None;
}

ScreenRect ManagedDisplay::WorkArea() {
  const std::vector<unsigned long> area =
      ReadItems(m_display, DefaultRootWindow(m_display), "_NET_WORKAREA", XA_CARDINAL);
  if (area.size() < 4) return ScreenRect();
  return ScreenRect{int(area[0]), int(area[1]), int(area[2]), int(area[3])};
}

bool ManagedDisplay::WaitForWindowManager(int endFd, std::chrono::milliseconds limit) {
  return WaitFor([this] { return HasWindowManager() && WorkArea().width > 0; }, endFd, limit);
}

ManagedWindow ManagedDisplay::FindWindow(pid_t pid, const std::string& titlePart) {
  for (const unsigned long window :
       ReadItems(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST", XA_WINDOW)) {
    // Its title, state and size changes wake the waits from now on.
    XSelectInput(m_display, window, PropertyChangeMask | StructureNotifyMask);
    const std::vector<unsigned long> owner = ReadItems(m_display, window, "_NET_WM_PID", XA_CARDINAL);
    XWindowAttributes attributes;
    if (owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid) &&
        XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
        Title(m_display, window).find(titlePart) != std::string::npos && Geometry(window))
      return window;
  }
  return 0;
}

ManagedWindow ManagedDisplay::WaitForWindow(pid_t pid, const std::string& titlePart, int endFd,
                                            std::chrono::milliseconds limit) {
  ManagedWindow found = 0;
  WaitFor([&] { return (found = FindWindow(pid, titlePart)) != 0; }, endFd, limit);
  return found;
}

ManagedWindow ManagedDisplay::TransientFor(ManagedWindow window) {
  Window owner = 0;
  return XGetTransientForHint(m_display, window, &owner) ? owner : 0;
}

std::optional<WindowGeometry> ManagedDisplay::Geometry(ManagedWindow window) {
  XWindowAttributes attributes;
  int x = 0, y = 0;
  Window child = 0;
  if (!XGetWindowAttributes(m_display, window, &attributes) ||
      !XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
    return std::nullopt;
  // left, right, top, bottom
  const std::vector<unsigned long> extents = ReadItems(m_display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() != 4) return std::nullopt;
  const int left = int(extents[0]), right = int(extents[1]), top = int(extents[2]), bottom = int(extents[3]);
  WindowGeometry geometry;
  geometry.client = ScreenRect{x, y, attributes.width, attributes.height};
  geometry.frame = ScreenRect{x - left, y - top, attributes.width + left + right, attributes.height + top + bottom};
  return geometry;
}

std::optional<WindowGeometry> ManagedDisplay::WaitForGeometry(
    ManagedWindow window, const std::function<bool(const WindowGeometry&)>& done, std::chrono::milliseconds limit) {
  XSelectInput(m_display, window, PropertyChangeMask | StructureNotifyMask);
  std::optional<WindowGeometry> geometry;
  WaitFor([&] { return (geometry = Geometry(window)) && done(*geometry); }, -1, limit);
  return geometry;
}

bool ManagedDisplay::Drag(ManagedWindow window, int x, int y, int width, int height,
                          std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  // The first counter is the one a manager's plain sync requests set.
  const std::vector<unsigned long> counters =
      ReadItems(m_display, window, "_NET_WM_SYNC_REQUEST_COUNTER", XA_CARDINAL);
  if (m_syncEventBase < 0 || counters.empty()) return false;
  // A drag passes on its way. The program's answer to the step before the
  // last shows that whatever it asked of the window earlier (its start-up
  // may still be sizing it) reached the manager ahead of the last step,
  // which therefore stays.
  constexpr int kStep = 16;
  const ScreenRect steps[] = {{x + kStep, y + kStep, width - 2 * kStep, height - 2 * kStep}, {x, y, width, height}};
  for (const ScreenRect& step : steps)
    if (!DragStep(window, counters[0], step, end)) return false;
  return true;
}

bool ManagedDisplay::DragStep(ManagedWindow window, unsigned long counter, const ScreenRect& step,
                              std::chrono::steady_clock::time_point end) {
  XSyncValue current;
  if (!XSyncQueryCounter(m_display, counter, &current)) return false;
  const int64_t wanted = (int64_t(XSyncValueHigh32(current)) << 32) + XSyncValueLow32(current) + 1;
  XSyncValue target;
  XSyncIntsToValue(&target, static_cast<unsigned int>(wanted & 0xffffffff), static_cast<int>(wanted >> 32));

  // The sync request goes first: the program keeps its value until the
  // configuration that follows, and answers it once that one is drawn.
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = long(XInternAtom(m_display, "_NET_WM_SYNC_REQUEST", False));
  request.xclient.data.l[1] = CurrentTime;
  request.xclient.data.l[2] = long(wanted & 0xffffffff);
  request.xclient.data.l[3] = long(wanted >> 32);
  XSendEvent(m_display, window, False, NoEventMask, &request);
  XMoveResizeWindow(m_display, window, step.x, step.y, unsigned(step.width), unsigned(step.height));

  // An alarm on the counter wakes the wait when the program answers.
  XSyncAlarmAttributes alarm{};
  alarm.trigger.counter = counter;
  alarm.trigger.value_type = XSyncAbsolute;
  alarm.trigger.wait_value = target;
  alarm.trigger.test_type = XSyncPositiveComparison;
  alarm.events = True;
  const XSyncAlarm answered = XSyncCreateAlarm(
      m_display, XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType | XSyncCAEvents, &alarm);
  const bool drawn = WaitFor(
      [&] {
        XSyncValue now;
        return XSyncQueryCounter(m_display, counter, &now) && XSyncValueGreaterOrEqual(now, target);
      },
      -1, std::chrono::milliseconds(RemainingMs(end)));
  XSyncDestroyAlarm(m_display, answered);
  return drawn;
}

bool ManagedDisplay::WaitFor(const std::function<bool()>& done, int endFd, std::chrono::milliseconds limit) {
  if (!m_display) return false;
  const auto end = Clock::now() + limit;
  for (;;) {
    while (XPending(m_display)) {
      XEvent event;
      XNextEvent(m_display, &event);
    }
    if (done()) return true;
    const int left = RemainingMs(end);
    if (left == 0) return false;
    // Looking may have queued events of its own: they are news too.
    if (XQLength(m_display) > 0) continue;
    // A negative descriptor is left out of the poll.
    pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {endFd, POLLIN, 0}};
    if (poll(fds, 2, left) <= 0 || fds[1].revents) return done();
  }
}
