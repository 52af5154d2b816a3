/*
 * Finds a window by its title on an X display and sends it made-up events. Both public calls go
 * through WithWindow, which opens a connection for that one call, searches the window tree from
 * the root, runs the caller's action and closes the connection again. True means the events were
 * sent, not that the window acted on them.
 */
#include "tests/app/x11/window_events.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <memory>

namespace app_testing {
namespace {

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

// A window that is not mapped yet refuses the focus; that is no reason to end the test program,
// which Xlib's own handler would do.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

DisplayPtr Open(const std::string& name, std::string* error) {
  // The handler is process-wide in Xlib, so it stays in place after this connection closes.
  XSetErrorHandler(IgnoreErrors);
  DisplayPtr display(XOpenDisplay(name.c_str()), XCloseDisplay);
  if (!display) *error = "cannot open the X display " + name;
  return display;
}

// The first window under `parent`, depth first, whose name is `title`; 0 for none.
Window Find(Display* display, Window parent, const std::string& title) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // A window destroyed during the search makes this fail; its branch then counts as holding no
  // match.
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    // Window managers may put a window inside a frame of their own, so a titled window need not be
    // a direct child of the root.
    if (!found) found = Find(display, children[i], title);
  }
  if (children) XFree(children);
  return found;
}

bool WithWindow(const std::string& displayName, const std::string& title, std::string* error,
                const std::function<void(Display*, Window)>& act) {
  DisplayPtr display = Open(displayName, error);
  if (!display) return false;
  const Window window = Find(display.get(), DefaultRootWindow(display.get()), title);
  if (!window) {
    *error = "no window titled \"" + title + "\" on " + displayName;
    return false;
  }
  act(display.get(), window);
  // Waits until the server has handled the requests, so their errors reach IgnoreErrors while the
  // connection is still open.
  XSync(display.get(), False);
  return true;
}

}  // namespace

bool PressKey(const std::string& displayName, const std::string& title, const std::string& key,
              std::string* error) {
  // Checked before connecting, so a misspelt key name fails even without a display.
  const KeySym symbol = XStringToKeysym(key.c_str());
  if (symbol == NoSymbol) {
    *error = "no X key named " + key;
    return false;
  }
  return WithWindow(displayName, title, error, [&](Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XEvent event{};
    XKeyEvent& k = event.xkey;
    k.display = display;
    k.window = window;
    k.root = DefaultRootWindow(display);
    k.subwindow = 0;
    k.time = CurrentTime;
    k.same_screen = True;
    k.keycode = XKeysymToKeycode(display, symbol);
    k.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, &event);
    // The same event serves for the release; only its type changes.
    k.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, &event);
  });
}

bool AskToClose(const std::string& displayName, const std::string& title, std::string* error) {
  return WithWindow(displayName, title, error, [&](Display* display, Window window) {
    XEvent event{};
    XClientMessageEvent& m = event.xclient;
    m.type = ClientMessage;
    m.display = display;
    m.window = window;
    m.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, with the requested protocol in l[0].
    m.format = 32;
    m.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    m.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
  });
}

}  // namespace app_testing
