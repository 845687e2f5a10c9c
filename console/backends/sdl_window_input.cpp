/*
 * Turns SDL events beyond plain typing into console input. Shift with a movement key becomes the
 * run key and then a direction. Mouse motion, buttons and wheel over the picture become console
 * mouse events addressed by cell. The direction waits in a file-level queue until
 * DeliverWaitingInput hands it over on a later pump, so each pump delivers one named key. The last
 * hovered cell is kept because wheel turns carry no position.
 */
#include "console/backends/sdl_window_input.h"

#include <algorithm>
#include <deque>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/mouse.h"
#include "console/picture.h"

namespace console {

namespace {

// Named keys waiting behind a run key, oldest first.
std::deque<std::uint8_t> gWaitingNamed;
// The cell last reported by a hover; a wheel turn before any hover is reported at column 0, row 0.
MouseEvent gPointer{MouseAction::Hover, 0, 0};

struct RunKey {
  SDL_Keycode sym;
  char direction;
};
// The number row is not here: Shift there types its sign ("#" tells the tale), as on any
// keyboard. Runs come from the keys that only ever move.
// clang-format off
// Key          Direction
constexpr RunKey kRunKeys[] = {
    {SDLK_UP,       '8'}, {SDLK_DOWN,     '2'}, {SDLK_LEFT,     '4'}, {SDLK_RIGHT,    '6'},
    {SDLK_HOME,     '7'}, {SDLK_END,      '1'}, {SDLK_PAGEUP,   '9'}, {SDLK_PAGEDOWN, '3'},
    {SDLK_KP_1,     '1'}, {SDLK_KP_2,     '2'}, {SDLK_KP_3,     '3'}, {SDLK_KP_4,     '4'},
    {SDLK_KP_6,     '6'}, {SDLK_KP_7,     '7'}, {SDLK_KP_8,     '8'}, {SDLK_KP_9,     '9'},
};
// clang-format on

bool CellAt(int x, int y, const WindowRect& picture, MouseEvent& event) {
  return ConsoleCellAt(x, y, picture, event.column, event.row);
}

bool DeliverPointer(const SDL_Event& event, const WindowRect& picture) {
  MouseEvent mouse;
  if (event.type == SDL_MOUSEMOTION) {
    if (!CellAt(event.motion.x, event.motion.y, picture, mouse)) return false;
    mouse.action = MouseAction::Hover;
    // A hover is told once per cell, not for every pixel the pointer crosses.
    if (mouse == gPointer) return false;
    gPointer = mouse;
  } else if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (!CellAt(event.button.x, event.button.y, picture, mouse)) return false;
    if (event.button.button == SDL_BUTTON_LEFT)
      mouse.action = MouseAction::Click;
    else if (event.button.button == SDL_BUTTON_RIGHT)
      mouse.action = MouseAction::RightClick;
    else
      return false;
  } else if (event.type == SDL_MOUSEWHEEL) {
    // With flipped scrolling SDL reverses y, and negating it again makes a positive turn always
    // mean up.
    const int turn = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    if (turn == 0) return false;
    mouse = {turn > 0 ? MouseAction::WheelUp : MouseAction::WheelDown, gPointer.column, gPointer.row};
  } else {
    return false;
  }
  DeliverMouse(mouse);
  return true;
}

}  // namespace

char RunDirectionOf(SDL_Keycode sym, Uint16 modifiers) {
  if (!(modifiers & KMOD_SHIFT)) return 0;
  for (const RunKey& k : kRunKeys)
    if (k.sym == sym) return k.direction;
  return 0;
}

bool ConsoleCellAt(int x, int y, const WindowRect& picture, int& column, int& row) {
  if (picture.w <= 0 || picture.h <= 0 || x < picture.x || y < picture.y || x >= picture.x + picture.w ||
      y >= picture.y + picture.h)
    return false;
  // Window pixels are first scaled back to the unscaled picture, so a point halfway across gives
  // kPictureWidth / 2 whatever the window's size. Then they are divided into cells counted from 1.
  // The clamp keeps the result within the console.
  const int canvasX = (x - picture.x) * kPictureWidth / picture.w;
  const int canvasY = (y - picture.y) * kPictureHeight / picture.h;
  column = std::clamp(canvasX / kCellWidth + 1, 1, kConsoleColumns);
  row = std::clamp(canvasY / kCellHeight + 1, 1, kConsoleRows);
  return true;
}

bool DeliverComfortInput(const SDL_Event& event, const WindowRect& picture) {
  if (event.type == SDL_KEYDOWN) {
    const char direction = RunDirectionOf(event.key.keysym.sym, event.key.keysym.mod);
    if (direction == 0) return false;
    // A keypad digit may come as text too; the run has taken the key.
    SDL_FlushEvent(SDL_TEXTINPUT);
    // The run key goes now and its direction on the next pump, so the two arrive in order.
    DeliverNamedKey(kRunKey);
    gWaitingNamed.push_back(static_cast<std::uint8_t>(direction));
    return true;
  }
  return DeliverPointer(event, picture);
}

bool DeliverWaitingInput() {
  if (gWaitingNamed.empty()) return false;
  DeliverNamedKey(gWaitingNamed.front());
  gWaitingNamed.pop_front();
  return true;
}

}  // namespace console
