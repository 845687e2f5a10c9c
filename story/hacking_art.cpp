/*
 * Draws the three fixed panels of the cracker screen from constant text, each through DrawLines,
 * which sets the colour once and writes line i at row top + i. The cracker sits at column 2 from
 * row 14, the chip panel at column 40 from row 14, and the key panel at column 40 from row 36. The
 * minigame writes its changing text into their blank spaces at matching positions. Callers redraw
 * a panel in another colour to dim or light it.
 */
#include "story/hacking_art.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp1251.h"

namespace {

// With 29 lines the cracker covers rows 14 to 42; its bracket line lands on row 19, where the
// signal is written.
constexpr int kCrackerColumn = 2, kCrackerTop = 14;
// The chip's 21 lines cover rows 14 to 34, and its inner box's edge sits two columns in, so the
// first blank column is 43, where the byte view starts; the view's rows 18 to 30 fall inside the
// box.
constexpr int kRomColumn = 40, kRomTop = 14;
// The seven-line key panel covers rows 36 to 42; its middle line, row 39, is where the key is
// typed from column 43.
constexpr int kKeyColumn = 40, kKeyTop = 36;

// The cracker as it lies in the hand: a display for the signal and a keypad, 29 lines.
constexpr std::string_view kCracker[] = {
    "+=================================+",
    "|                                 |",
    "|   +=========================+   |",
    "|   |       Получение...      |   |"_cp,
    "|   |                         |   |",
    "|   |  [                   ]  |   |",
    "|   |                         |   |",
    "|   |       В работе...       |   |"_cp,
    "|   +=========================+   |",
    "|                                 |",
    "|                                 |",
    "|   +-----+   +-----+   +-----+   |",
    "|   | [1] |   | [2] |   | [3] |   |",
    "|   +-----+   +-----+   +-----+   |",
    "|                                 |",
    "|   +-----+   +-----+   +-----+   |",
    "|   | [4] |   | [5] |   | [6] |   |",
    "|   +-----+   +-----+   +-----+   |",
    "|                                 |",
    "|   +-----+   +-----+   +-----+   |",
    "|   | [7] |   | [8] |   | [9] |   |",
    "|   +-----+   +-----+   +-----+   |",
    "|                                 |",
    "|   +-----+   +-----+   +-----+   |",
    "|   | [C] |   | [0] |   | [<] |   |",
    "|   +-----+   +-----+   +-----+   |",
    "|                                 |",
    "|                                 |",
    "|=================================|",
};

// The chip's panel, 21 lines of 57: the byte view in the inner box, the maker's marks beside.
constexpr std::string_view kRom[] = {
    "=========================================================",
    "=                                                       =",
    "= +==========================================+          =",
    "= |                                          |          =",
    "= |                                          |  INC     =",
    "= |                                          | property =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |          =",
    "= |                                          |  +---+   =",
    "= |                                          |  | 0 |   =",
    "= +==========================================+  +---+   =",
    "=                                               POWER   =",
    "=========================================================",
};

constexpr std::string_view kKeyPanelEdge = "+=======================================================+";
constexpr std::string_view kKeyPanelInnerEdge = "| +---------------------------------------------------+ |";
constexpr std::string_view kKeyPanelBlank = "| |                                                   | |";

// The caller passes the count together with the array, as std::size gives it, and all lines share
// the one colour set before the loop.
void DrawLines(int column, int top, const std::string_view* lines, std::size_t count, std::int32_t color) {
  TextColor(color);
  for (std::size_t line = 0; line < count; ++line) {
    GotoXY(column, top + static_cast<int>(line));
    ConWrite(lines[line]);
  }
}

}  // namespace

void DrawCrackerPanel(std::int32_t color) { DrawLines(kCrackerColumn, kCrackerTop, kCracker, std::size(kCracker), color); }

void DrawRomPanel(std::int32_t color) { DrawLines(kRomColumn, kRomTop, kRom, std::size(kRom), color); }

void DrawKeyPanel(std::int32_t color) {
  // With one byte per letter in code page 1251, the label's 13 characters plus 38 spaces and the
  // two three-character edges make 57, the width of the other lines.
  const std::string middle = std::string("| |Введите ключ:"_cp) + std::string(38, ' ') + "| |";
  // The array holds views, so middle must outlive the drawing; it does, as a local of this call.
  const std::string_view lines[] = {kKeyPanelEdge, kKeyPanelInnerEdge, kKeyPanelBlank, middle,
                                    kKeyPanelBlank, kKeyPanelInnerEdge, kKeyPanelEdge};
  DrawLines(kKeyColumn, kKeyTop, lines, std::size(lines), color);
}
