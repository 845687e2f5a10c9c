#include "console/backends/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

namespace console {

namespace {

// The window the error handler watches; 0 when none.
::Window watched = 0;
bool lost = false;

// The display refuses a request on the watched window once it is gone (the drawing of the
// next picture, most often): the window is lost, and the error is no reason to end the
// game. Errors on anything else are passed over too, for no X error may end the game.
int NoteError(Display*, XErrorEvent* error) {
  if (watched != 0 && error->resourceid == watched) lost = true;
  return 0;
}

bool X11Of(SDL_Window* window, Display*& display, ::Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

std::vector<long> LongsOf(Display* display, ::Window window, Atom property, Atom type) {
  std::vector<long> values;
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

// The manager says in _NET_SUPPORTED whether it answers a request for the frame.
bool ManagerTellsFrames(Display* display) {
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  for (long atom : LongsOf(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
    if (static_cast<Atom>(atom) == request) return true;
  return false;
}

// How long a manager may take to answer; it answers at once unless it is very busy.
constexpr Uint32 kFrameAnswerMs = 2000;

}  // namespace

void WatchWindowLoss(SDL_Window* window) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Of(window, display, xwindow)) return;
  watched = xwindow;
  lost = false;
  XSetErrorHandler(NoteError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowLost(const SDL_Event& event, SDL_Window* window) {
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    Display* display = nullptr;
    ::Window xwindow = 0;
    // A window destroyed from outside is unmapped first; whether it is gone or only
    // hidden, the display says when asked about it.
    XWindowAttributes attributes;
    if ((x.type == UnmapNotify || x.type == DestroyNotify) && X11Of(window, display, xwindow) &&
        x.xany.window == xwindow && !XGetWindowAttributes(display, xwindow, &attributes))
      lost = true;
  }
  return lost;
}

bool WindowLost() { return lost; }

void DestroyWindow(SDL_Window* window) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  const bool x11 = X11Of(window, display, xwindow);
  SDL_DestroyWindow(window);
  // The display's refusals of a window already gone are heard now, while the game's own
  // handler still listens, not after SDL has put back the one that ends the program.
  if (x11) XSync(display, False);
  watched = 0;
}

FrameExtents WindowFrame(SDL_Window* window) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Of(window, display, xwindow) || !ManagerTellsFrames(display)) return {};
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = xwindow;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
  const Uint64 deadline = SDL_GetTicks64() + kFrameAnswerMs;
  for (;;) {
    const std::vector<long> frame = LongsOf(display, xwindow, extents, XA_CARDINAL);
    if (frame.size() == 4)
      return {static_cast<int>(frame[0]), static_cast<int>(frame[1]), static_cast<int>(frame[2]),
              static_cast<int>(frame[3]), true};
    if (SDL_GetTicks64() > deadline) return {};
    SDL_Delay(5);
  }
}

}  // namespace console
