// The cursor over the map: aiming a shot at a cell in view, or looking at what lies there.
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/attacks.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/item_names.h"
#include "world/map.h"
#include "world/records.h"

namespace {

// The cursor may stand only on map cells seen this turn (SeenNow nonzero), so both aiming and
// looking stay within the hero's sight.
bool InView(int x, int y) { return OnMap(x, y) && LevelMap.At(x, y).SeenNow != 0; }

void DrawCursor(MapPos at) { PutCell(at.x, at.y, kYellow, '+'); }

// The cell as it was before the cursor covered it: the hero where he stands.
void RestoreCell(MapPos at) {
  if (at.x == Hero.X && at.y == Hero.Y) PutCell(at.x, at.y, Hero.Color, Hero.Glyph);
  else DrawCell(at.x, at.y, kWhite);
}

// A direction key moves the cursor one cell, but never out of what the hero sees.
bool MoveCursor(char key, MapPos& at) {
  // Indexed by the key's digit as on a numeric keypad: '8' is up (dy -1), '2' is down. For
  // example, '9' gives {1, -1}, one right and one up. Entries 0 and 5 never move.
  static constexpr int kMoves[10][2] = {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  // False means the key was not a direction. True means it was, even when the move was blocked.
  if (key < '1' || key > '9' || key == '5') return false;
  const auto& move = kMoves[key - '0'];
  const MapPos next{at.x + move[0], at.y + move[1]};
  // A step out of sight leaves the cursor and the drawn cell as they were.
  if (!InView(next.x, next.y)) return true;
  // The old cell is redrawn before the cursor leaves it; otherwise the '+' would stay on the map.
  RestoreCell(at);
  at = next;
  return true;
}

// Scans rows top to bottom, each row left to right, so the first non-townsfolk creature in view in
// that order gets the cursor. With none in view, the cursor starts on the hero.
MapPos FirstHostileInView() {
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x)
      if (InView(x, y) && CreatureAt(x, y) && !IsTownsfolk(LevelMap.At(x, y).Monster.Number)) return {x, y};
  return {Hero.X, Hero.Y};
}

int ChooseTarget(MapPos at) {
  // The cell under the cursor is restored before any outcome, so both a refusal and a chosen
  // target leave the map clean.
  RestoreCell(at);
  if (at.x == Hero.X && at.y == Hero.Y) {
    AddMessage("Эй, я пока еще не совсем дурак!"_cp, MessageKind::Alarm, true);
    return kAimRefused;
  }
  if (CreatureAt(at.x, at.y) && IsTownsfolk(LevelMap.At(at.x, at.y).Monster.Number)) {
    AddMessage("Я не собираюсь стрелять в них"_cp, MessageKind::Alarm);
    return kAimRefused;
  }
  return PackPos(at.x, at.y);
}

int Aim() {
  // Fear refuses before the cursor is ever drawn.
  if (Hero.Fear > 0) {
    AddMessage("Ваши руки дрожат от страха, вы не можете прицелиться"_cp, MessageKind::Plain, true);
    return kAimRefused;
  }
  MapPos at = FirstHostileInView();
  for (;;) {
    DrawCursor(at);
    const char key = static_cast<char>(ReadKey());
    // Space confirms and Esc cancels. Any other key goes to MoveCursor, which ignores
    // non-direction keys.
    if (key == ' ') return ChooseTarget(at);
    if (key == static_cast<char>(kKeyEsc)) {
      RestoreCell(at);
      return kAimCancelled;
    }
    MoveCursor(key, at);
  }
}

void Look() {
  MapPos at{Hero.X, Hero.Y};
  for (;;) {
    DrawCursor(at);
    GotoXY(1, 53);
    ConWrite(std::string(kConsoleColumns - 1, ' '));
    WriteCellDescription(at.x, at.y);
    const char key = static_cast<char>(ReadKey());
    // The cell is restored after every key, so leaving by Enter, Esc or space leaves no cursor
    // behind.
    RestoreCell(at);
    if (key == static_cast<char>(kKeyEnter) || key == static_cast<char>(kKeyEsc) || key == ' ') return;
    MoveCursor(key, at);
  }
}

std::string ItemDescription(const TMapCell& cell) {
  const Titem item = FindItem(cell.Item);
  std::string text = ItemName(cell.Item);
  // A ranged item shows its count against its clip size; with ItemCount 3 and ClipSize 10 the text
  // gets " (3/10)". Other items show a count only when it is positive.
  if (item.Ranged) text += " (" + std::to_string(cell.ItemCount) + "/" + std::to_string(item.ClipSize) + ")";
  else if (cell.ItemCount > 0) text += " (" + std::to_string(cell.ItemCount) + ")";
  return text;
}

}  // namespace

int AimCursor(bool lookMode) {
  // The console cursor is put back after either mode, so later writing continues where it was.
  const int savedX = WhereX(), savedY = WhereY();
  int result = kAimCancelled;
  // Look mode always yields kAimCancelled.
  if (lookMode) Look();
  else result = Aim();
  GotoXY(savedX, savedY);
  return result;
}

void WriteCellDescription(int x, int y) {
  // A creature is described before an item, and an item before the cell itself.
  if (!OnMap(x, y)) return;
  const TMapCell& cell = LevelMap.At(x, y);
  GotoXY(1, 53);
  TextColor(kWhite);
  if (CreatureAt(x, y)) ConWrite(GetMonster(cell.Monster.Number).Name);
  else if (cell.Item != 0) ConWrite(ItemDescription(cell));
  else ConWrite(DescribeCell(x, y));
}
