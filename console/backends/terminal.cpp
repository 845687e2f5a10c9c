#include "console/backends/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/backends/session_end.h"
#include "console/backends/terminal_keys.h"
#include "console/command_keys.h"
#include "console/cp1251.h"

namespace console {

namespace {

constexpr int kPollMs = 100;  // how often a waiting game looks at the session's end
constexpr int kEscapeDelayMs = 25;

// Set while curses owns the terminal, so that an exit by any road gives it back.
SCREEN* gActiveScreen = nullptr;

void RestoreTerminal() {
  if (gActiveScreen && !isendwin()) endwin();
}

// The terminal's cells hold Unicode, so the locale must speak UTF-8.
void UseUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool DescribesDirectColor(const std::string& name) {
  int error = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &error) != OK) return false;
  const bool direct = tigetflag("RGB") > 0 || tigetnum("colors") >= 0x1000000;
  del_curterm(cur_term);
  return direct;
}

bool Describable(const std::string& name) {
  int error = 0;
  if (setupterm(name.c_str(), STDOUT_FILENO, &error) != OK) return false;
  del_curterm(cur_term);
  return true;
}

// A terminal that cannot put its cursor on a cell (TERM=dumb, a printing terminal) would
// show a blank pane while the keys still played. An unknown one is for newterm to refuse.
bool CannotPlaceCursor(const std::string& name) {
  int error = 0;
  if (name.empty() || setupterm(name.c_str(), STDOUT_FILENO, &error) != OK) return false;
  const char* place = tigetstr("cup");
  const bool missing = place == nullptr || place == reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return missing;
}

// A terminal closed without a hang-up (a game started through "su" from it is sent none)
// leaves standard input at its end: every read answers at once with nothing, for ever.
bool InputEnded() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// The terminal's own description, or its direct-colour sibling where COLORTERM says the
// terminal shows 24-bit colour and the description only knows a palette.
std::string TerminalName() {
  const char* term = std::getenv("TERM");
  const std::string name = term ? term : "";
  if (!ClaimsTrueColor(std::getenv("COLORTERM")) || DescribesDirectColor(name)) return name;
  const std::string variant = DirectColorVariant(name);
  return !variant.empty() && Describable(variant) ? variant : name;
}

std::optional<ConsoleCell> FocusOfConsole() {
  const std::optional<FocusCell> focus = CurrentFocusCell();
  if (!focus) return std::nullopt;
  return ConsoleCell{focus->column, focus->row};
}

}  // namespace

bool TerminalAtHand() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

bool DisplayAtHand() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

TerminalBackend::TerminalBackend(Options options) : options_(options) {
  if (!TerminalAtHand()) throw std::runtime_error("--terminal needs a terminal on standard input and output");
  UseUtf8Locale();
  const std::string name = TerminalName();
  if (CannotPlaceCursor(name))
    throw std::runtime_error("the terminal type \"" + name +
                             "\" cannot place its cursor, so the game would not show; set TERM to the terminal's "
                             "own type (such as xterm-256color), or play in a window");
  screen_ = newterm(name.empty() ? nullptr : name.c_str(), stdout, stdin);
  if (!screen_) throw std::runtime_error("the terminal type \"" + name + "\" is unknown; set TERM");
  gActiveScreen = screen_;
  static const bool restoreAtExit = std::atexit(RestoreTerminal) == 0;
  (void)restoreAtExit;
  cbreak();  // Ctrl+C still ends the session, and so saves the game
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);
  // Presses come at once, not held back to be told from a double click; the pointer's
  // moves come where the terminal reports them.
  mouseinterval(0);
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
  if (has_colors()) {
    start_color();
    depth_ = ChooseTerminalDepth(COLORS, tigetflag("RGB") > 0);
  }
  erase();
  refresh();
}

TerminalBackend::~TerminalBackend() {
  endwin();
  delscreen(screen_);
  gActiveScreen = nullptr;
}

int TerminalBackend::PairOf(std::int32_t color, std::int32_t background) {
  if (!has_colors()) return 0;
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(color)) << 32) | static_cast<std::uint32_t>(background);
  if (const auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  if (static_cast<int>(pairs_.size()) + 1 >= COLOR_PAIRS) {
    // Out of pairs (a tiny terminal): start again, and draw everything with new ones.
    pairs_.clear();
    ForgetDrawn();
  }
  const int pair = static_cast<int>(pairs_.size()) + 1;
  int front = TerminalColor(color, depth_), back = TerminalColor(background, depth_);
  if (depth_ == TerminalDepth::Basic8) {
    front %= 8;
    back %= 8;
  }
  init_extended_pair(pair, front, back);
  pairs_.emplace(key, pair);
  return pair;
}

bool TerminalBackend::ShownBold(std::int32_t color) const {
  // Eight colours show the bright halves in bold.
  return depth_ == TerminalDepth::Basic8 && TerminalColor(color, depth_) >= 8;
}

void TerminalBackend::DrawCell(int x, int y, const Drawn& cell) {
  const wchar_t text[2] = {static_cast<wchar_t>(cp1251::ShownCodePoint(static_cast<std::uint8_t>(cell.ch))), 0};
  int pair = PairOf(cell.color, cell.background);
  cchar_t shown;
  setcchar(&shown, text, ShownBold(cell.color) ? A_BOLD : A_NORMAL, 0, &pair);
  mvwadd_wch(stdscr, y, x, &shown);  // the bottom-right cell answers ERR, yet is written
}

void TerminalBackend::ForgetDrawn() {
  for (auto& column : drawn_) column.fill(Drawn{});
}

void TerminalBackend::DrawAnnouncement() {
  static const std::string text = "Дисплея нет: игра открыта в терминале (--window откроет окно). Любая клавиша...";
  const int row = LINES - 1;
  move(row, 0);
  clrtoeol();
  attron(A_REVERSE);
  mvaddnstr(row, 0, text.c_str(), -1);
  attroff(A_REVERSE);
  for (int x = 0; x < COLS; ++x)
    if (const std::optional<ConsoleCell> cell = view_.CellAt(x, row)) drawn_[cell->column - 1][cell->row - 1] = {};
}

void TerminalBackend::Present() {
  const TerminalView view(COLS, LINES, FocusOfConsole());
  if (!(view == view_)) {
    view_ = view;
    ForgetDrawn();
    erase();
    if (view_.TooSmall()) mvaddnstr(0, 0, view_.TooSmallText().c_str(), -1);
  }
  for (int c = 0; c < kConsoleColumns; ++c)
    for (int r = 0; r < kConsoleRows; ++r) {
      const Drawn cell{ScreenChars[c][r], ScreenColors[c][r], ScreenBackgrounds[c][r]};
      if (cell == drawn_[c][r]) continue;
      const auto place = view_.PlaceOf({c + 1, r + 1});
      if (!place) continue;
      DrawCell(place->first, place->second, cell);
      drawn_[c][r] = cell;
    }
  if (options_.announce) DrawAnnouncement();
  const int cursorColumn = std::clamp(WhereX(), 1, kConsoleColumns), cursorRow = std::clamp(WhereY(), 1, kConsoleRows);
  if (const auto cursor = view_.PlaceOf({cursorColumn, cursorRow})) {
    move(cursor->second, cursor->first);
    curs_set(1);
  } else {
    curs_set(0);
  }
  refresh();
}

bool TerminalBackend::TakeKey(int timeoutMs) {
  timeout(timeoutMs);
  wint_t value = 0;
  const int status = get_wch(&value);
  if (status == ERR) {
    // The end of input is the end of the session, as a hang-up is.
    if (InputEnded()) EndSession();
    return false;
  }
  if (status == KEY_CODE_YES && value == KEY_RESIZE) {
    Present();
    return false;
  }
  if (status == KEY_CODE_YES && value == KEY_MOUSE) return TakeMouse();
  const std::optional<GameKey> key = GameKeyFromTerminal(status == KEY_CODE_YES, static_cast<std::uint32_t>(value));
  if (!key) return false;
  if (options_.announce) {
    options_.announce = false;
    ForgetDrawn();
    move(LINES - 1, 0);
    clrtoeol();
  }
  if (key->run) {
    DeliverNamedKey(kRunKey);
    runDirection_ = key->key;
  } else if (key->named) {
    DeliverNamedKey(key->key);
  } else {
    DeliverKey(key->key);
  }
  return true;
}

bool TerminalBackend::TakeMouse() {
  MEVENT report{};
  if (getmouse(&report) != OK) return false;
  const std::optional<MouseEvent> event = MouseFromTerminal(report.bstate, report.x, report.y, view_);
  if (!event) return false;
  DeliverMouse(*event);
  return true;
}

void TerminalBackend::PumpMessages(bool wait) {
  if (runDirection_) {
    DeliverNamedKey(*runDirection_);
    runDirection_.reset();
    return;
  }
  if (SessionEnding()) throw WindowClosed{};
  Present();
  if (!wait) {
    TakeKey(0);
    return;
  }
  while (!TakeKey(kPollMs))
    if (SessionEnding()) throw WindowClosed{};
}

void TerminalBackend::Sleep(int milliseconds) {
  if (!options_.pauses) return;
  for (int left = std::max(milliseconds, 0);;) {
    PumpMessages(false);
    if (left <= 0) return;
    const int step = std::min(left, 10);
    napms(step);
    left -= step;
  }
}

}  // namespace console
