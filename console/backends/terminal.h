// The game in the terminal it was started from, through ncursesw: the same 100 x 60
// console as the window draws, cell by cell, in the terminal's best colours, with keys
// turned into the game's keys as the window turns them. Only cells that changed are
// written; the terminal's cursor stands where the console's is, so a screen reader
// follows the game. The terminal is given back as it was however the game ends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "console/backend.h"
#include "console/backends/terminal_colors.h"
#include "console/backends/terminal_view.h"
#include "console/console.h"

typedef struct screen SCREEN;

namespace console {

// True when standard input and output are a terminal the game can play in.
bool TerminalAtHand();
// True when a graphical display is there to open a window on.
bool DisplayAtHand();

class TerminalBackend : public Backend {
 public:
  struct Options {
    bool pauses = true;     // false: the animations' pauses are skipped
    bool announce = false;  // say on the first screen that the game chose the terminal
  };
  // Throws std::runtime_error when there is no usable terminal.
  explicit TerminalBackend(Options options);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void PumpMessages(bool wait) override;
  void Present() override;
  void Sleep(int milliseconds) override;

 private:
  struct Drawn {
    char ch = 0;
    std::int32_t color = -1, background = -1;
    bool operator==(const Drawn&) const = default;
  };
  // Reads a key within timeout milliseconds (0: only what is there); true when one was
  // delivered to the console.
  bool TakeKey(int timeoutMs);
  // A mouse report waiting: delivered as the mouse event on the console cell under it.
  bool TakeMouse();
  void DrawCell(int x, int y, const Drawn& cell);
  void DrawAnnouncement();
  void ForgetDrawn();
  bool ShownBold(std::int32_t color) const;
  int PairOf(std::int32_t color, std::int32_t background);

  Options options_;
  SCREEN* screen_ = nullptr;
  TerminalDepth depth_ = TerminalDepth::Basic8;
  TerminalView view_;
  std::array<std::array<Drawn, kConsoleRows>, kConsoleColumns> drawn_{};
  std::unordered_map<std::uint64_t, int> pairs_;
  std::optional<std::uint8_t> runDirection_;  // the second half of a Shift run
};

}  // namespace console
