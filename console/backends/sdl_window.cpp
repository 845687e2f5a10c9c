#include "console/backends/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/backends/sdl_window_input.h"
#include "console/backends/session_end.h"
#include "console/backends/window_icon.h"
#include "console/backends/x11_window.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"

namespace console {

namespace {

[[noreturn]] void SdlFailure(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The window's class is the desktop entry's id (and its StartupWMClass), so that docks and
// task bars match the window to its entry and icon. SDL reads it as it starts.
constexpr const char* kWindowClass = "org.mirrorgate.Mirrorgate";

// How often a wait for the next event looks whether the session is ending.
constexpr int kSessionCheckMs = 100;

// Without a word from the window manager (one still starting up can take seconds to
// answer): room for a title bar and a frame. A guess too small would put the frame's foot
// under the screen's edge; one too large costs a few pixels of a tall window.
constexpr FrameExtents kGuessedFrame{4, 4, 40, 12, false};

struct SdlNavigation {
  SDL_Keycode sym;
  const char* name;  // in the console's table of navigation keys
};

// The dedicated navigation keys; the keypad's count too when Num Lock is off.
// SDL key        Name
constexpr SdlNavigation kSdlNavigation[] = {
    {SDLK_UP,       "Up"},
    {SDLK_DOWN,     "Down"},
    {SDLK_LEFT,     "Left"},
    {SDLK_RIGHT,    "Right"},
    {SDLK_HOME,     "Home"},
    {SDLK_END,      "End"},
    {SDLK_PAGEUP,   "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_F1,       "F1"},
};

// The digit on a keypad key, or 0.
int KeypadDigit(SDL_Keycode sym) {
  constexpr SDL_Keycode kKeypad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                     SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
  for (int digit = 0; digit < 10; ++digit)
    if (kKeypad[digit] == sym) return '0' + digit;
  return 0;
}

// The key a navigation key moves like, or 0.
std::uint8_t NavigationKeyOf(const SDL_Keysym& keysym) {
  if (!(keysym.mod & KMOD_NUM) && KeypadDigit(keysym.sym)) return static_cast<std::uint8_t>(KeypadDigit(keysym.sym));
  for (const SdlNavigation& nav : kSdlNavigation)
    if (nav.sym == keysym.sym)
      for (const NavigationKey& k : kNavigationKeys)
        if (std::strcmp(k.name, nav.name) == 0) return k.key;
  return 0;
}

bool IsEnter(SDL_Keycode sym) { return sym == SDLK_RETURN || sym == SDLK_KP_ENTER; }

}  // namespace

SdlWindowBackend::SdlWindowBackend(double scale, const std::string& fontFile) : fontFile_(fontFile) {
  // The game's own handlers turn the signals that end a session into a closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A class the player set himself stays his.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) SdlFailure("cannot open a window");
  // Without a display SDL falls back on drivers that show nothing: the Start button would
  // wait for a click that can never come.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?); "
                             "use --headless to play without a window");
  }
  // X11 can show our own pixels directly; the default of a GL texture behind the window
  // surface costs a whole-frame copy on every present, dear on a machine without a GPU.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow("Mirrorgate", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kClientWidth,
                             kClientHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window_) SdlFailure("cannot open a window");
  WatchWindowLoss(window_);
  SetWindowIcon(window_);
  PlaceOnScreen(scale);
  SDL_ShowWindow(window_);
  Relayout();
  SDL_StartTextInput();
}

// Sized and centred within the screen's usable area (panels and docks left free), the
// window manager's frame counted, so that no part of the window opens under a panel.
void SdlWindowBackend::PlaceOnScreen(double scale) {
  SDL_Rect usable{0, 0, kClientWidth, kClientHeight + kGuessedFrame.top + kGuessedFrame.bottom};
  SDL_GetDisplayUsableBounds(0, &usable);
  FrameExtents frame = WindowFrame(window_);
  if (!frame.known) frame = kGuessedFrame;
  const int freeWidth = usable.w - frame.left - frame.right;
  const int freeHeight = usable.h - frame.top - frame.bottom;
  const double opening = OpeningScale(scale, freeWidth, freeHeight);
  const int width = static_cast<int>(std::lround(kClientWidth * opening));
  const int height = static_cast<int>(std::lround(kClientHeight * opening));
  const double smallest = std::min(kMinimumScale, opening);
  SDL_SetWindowMinimumSize(window_, static_cast<int>(std::ceil(kClientWidth * smallest)),
                           static_cast<int>(std::ceil(kClientHeight * smallest)));
  SDL_SetWindowSize(window_, width, height);
  // A manager places the frame where a window asks to be; SDL allows for the frame itself
  // only once it has heard of it.
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_PumpEvents();
  const bool allowed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left > 0;
  const int shiftX = frame.known && !allowed ? frame.left : 0, shiftY = frame.known && !allowed ? frame.top : 0;
  SDL_SetWindowPosition(window_, usable.x + frame.left + std::max(0, freeWidth - width) / 2 - shiftX,
                        usable.y + frame.top + std::max(0, freeHeight - height) / 2 - shiftY);
}

SdlWindowBackend::~SdlWindowBackend() {
  if (caption_) SDL_FreeSurface(caption_);
  picture_.reset();
  glyphs_.clear();
  // A window destroyed from outside cannot be hidden and destroyed again (SDL would wait
  // for it to be unmapped, forever); the program ends now anyway.
  if (WindowLost()) return;
  if (window_) DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowBackend::OnButton(int x, int y) const {
  const SDL_Point point{x, y};
  const SDL_Rect button{layout_.button.x, layout_.button.y, layout_.button.w, layout_.button.h};
  return SDL_PointInRect(&point, &button);
}

void SdlWindowBackend::SetButton(ButtonState state) {
  button_ = state;
  paintButton_ = true;
}

// Waits for the next event; false when the session ends first. A drag that stops while
// the game waits is drawn properly at its last size.
bool SdlWindowBackend::WaitForEvent(SDL_Event& event) {
  for (;;) {
    if (SessionEnding() || WindowLost()) return false;
    if (SDL_WaitEventTimeout(&event, relayoutPending_ ? kDragSettleMs / 3 : kSessionCheckMs)) return true;
    if (relayoutPending_) PresentIfChanged();
  }
}

bool SdlWindowBackend::HandleWindowEvent(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT) return true;
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // A size that follows another closely is a drag of the frame.
      const Uint64 now = SDL_GetTicks64();
      dragging_ = lastSizeChange_ != 0 && now - lastSizeChange_ < static_cast<Uint64>(kDragSettleMs);
      lastSizeChange_ = now;
      relayoutPending_ = true;
      stretchedShown_ = false;
    } else {
      paintWhole_ = true;  // shown, exposed or restored: the desktop may have lost our pixels
    }
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keysym& key = event.key.keysym;
  if (key.sym == SDLK_F11 || (IsEnter(key.sym) && (key.mod & KMOD_ALT))) {
    ToggleFullScreen();
    return true;
  }
  return false;
}

// Full screen and back: a window that was maximised before comes back maximised.
void SdlWindowBackend::ToggleFullScreen() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    maximisedBeforeFullScreen_ = flags & SDL_WINDOW_MAXIMIZED;
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  if (maximisedBeforeFullScreen_) SDL_MaximizeWindow(window_);
}

bool SdlWindowBackend::WaitForStart() {
  SDL_Event event;
  for (;;) {
    PresentIfChanged();
    if (!WaitForEvent(event) || WindowLost(event, window_)) return false;
    if (HandleWindowEvent(event)) continue;
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && OnButton(event.button.x, event.button.y))
          SetButton(ButtonState::Pressed);
        break;
      case SDL_MOUSEBUTTONUP:
        if (button_ != ButtonState::Pressed) break;
        if (OnButton(event.button.x, event.button.y)) {
          Begin();
          return true;
        }
        SetButton(ButtonState::Ready);
        break;
      case SDL_KEYDOWN:
        // The button has the focus, so Enter and Space press it.
        if (IsEnter(event.key.keysym.sym) || event.key.keysym.sym == SDLK_SPACE) {
          Begin();
          SDL_FlushEvent(SDL_TEXTINPUT);
          return true;
        }
        break;
      default:
        break;
    }
  }
}

bool SdlWindowBackend::DeliverText(const char* utf8) {
  const std::string_view text(utf8);
  for (std::size_t pos = 0; pos < text.size();) {
    const int byte = cp1251::FromUnicode(cp1251::NextCodePoint(text, pos));
    if (byte > 0) pendingKeys_.push_back(static_cast<std::uint8_t>(byte));
  }
  if (pendingKeys_.empty()) return false;
  DeliverKey(pendingKeys_.front());
  pendingKeys_.pop_front();
  return true;
}

// The button has done its work: its row goes and the picture alone fills the window.
void SdlWindowBackend::Begin() {
  SetButton(ButtonState::Disabled);
  Relayout();
}

bool SdlWindowBackend::HandleGameEvent(const SDL_Event& event) {
  if (WindowLost(event, window_)) throw WindowClosed{};
  if (HandleWindowEvent(event)) return false;
  if (DeliverComfortInput(event, layout_.picture)) return true;
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed{};
    case SDL_TEXTINPUT:
      return DeliverText(event.text.text);
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = event.key.keysym.sym;
      if (IsEnter(sym)) DeliverKey(kKeyEnter);
      else if (sym == SDLK_ESCAPE) DeliverKey(kKeyEsc);
      else if (sym == SDLK_BACKSPACE) DeliverKey(kKeyBackspace);
      else if (const std::uint8_t key = NavigationKeyOf(event.key.keysym)) DeliverNamedKey(key);
      else return false;
      return true;
    }
    default:
      return false;
  }
}

void SdlWindowBackend::PumpMessages(bool wait) {
  // Keys typed ahead stay queued, one delivered per pump, so none is lost to the mailbox.
  if (DeliverWaitingInput()) return;
  if (!pendingKeys_.empty()) {
    DeliverKey(pendingKeys_.front());
    pendingKeys_.pop_front();
    return;
  }
  if (SessionEnding() || WindowLost()) throw WindowClosed{};
  PresentIfChanged();
  SDL_Event event;
  if (wait) {
    if (!WaitForEvent(event)) throw WindowClosed{};
    if (HandleGameEvent(event)) return;
  }
  while (SDL_PollEvent(&event))
    if (HandleGameEvent(event)) return;
}

void SdlWindowBackend::Sleep(int milliseconds) {
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(milliseconds, 0));
  for (;;) {
    PumpMessages(false);
    const Uint64 now = SDL_GetTicks64();
    if (now >= deadline) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(deadline - now, 10)));
  }
}

}  // namespace console
