#include "story/reading.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/locations.h"
#include "console/console.h"
#include "console/mouse.h"
#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/places.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/records.h"

namespace {

// The last row is kept for the prompt to turn the page.
constexpr int kPageRows = kConsoleRows - 1;

// Which way the reader turns: the wheel both ways, any key on, Esc to the end. A mouse
// event that is no turn of the wheel turns nothing.
int PageTurn() {
  for (;;) {
    const std::uint8_t input = ReadInput();
    if (const int turn = WheelTurn(input)) return turn;
    if (input != kMouseKey) return input == kKeyEsc ? 0 : 1;
  }
}

void ShowPages(const std::vector<std::string>& lines) {
  for (std::size_t first = 0;;) {
    ClrScr();
    const std::size_t last = std::min(lines.size(), first + kPageRows);
    for (std::size_t line = first; line < last; ++line) ConWriteLn(lines[line]);
    const bool more = last < lines.size();
    if (more) {
      GotoXY(1, kConsoleRows);
      TextColor(kLightGrey);
      ConWrite("[ Дальше - любая клавиша, Esc - закончить ]"_cp);
      TextColor(kWhite);
    }
    const int turn = PageTurn();
    if (turn == 0 || (turn > 0 && !more)) return;
    if (turn > 0) first += kPageRows;
    else first -= std::min(first, static_cast<std::size_t>(kPageRows));
  }
}

}  // namespace

void ShowSpotCaption() {
  const Tlocation* spot = FindLocation(Hero.Location.View(), Hero.X, Hero.Y);
  if (!spot) return;
  TextColor(kWhite);
  GotoXY(1, 53);
  ConWrite(spot->Caption);
}

void ReadHere() {
  if (Hero.Concussion > 0) {
    AddMessage("Вы контужены!"_cp, MessageKind::Plain, true);
    return;
  }
  const std::string path = ReadableFile(LevelMap.At(Hero.X, Hero.Y).Link2);
  std::vector<std::string> lines;
  try {
    lines = ReadTextLines(path);
  } catch (const FileError&) {
    // A lost or unreadable page is no reason to end the game: the hero just cannot make it out.
    AddMessage("Текст не разобрать"_cp, MessageKind::Warning);
    return;
  }
  TextColor(kWhite);
  ShowPages(lines);
  ClrScr();
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}
