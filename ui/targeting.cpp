#include "ui/targeting.h"

#include <string>
#include <string_view>
#include <utility>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/records.h"

namespace {

constexpr int kHintRow = 53;

struct KeyStep {
  char key;
  MapPos step;
};
// clang-format off
constexpr KeyStep kKeySteps[] = {
    // Key  Step (north is y - 1)
    {'1',   {-1,  1}},
    {'2',   { 0,  1}},
    {'3',   { 1,  1}},
    {'4',   {-1,  0}},
    {'6',   { 1,  0}},
    {'7',   {-1, -1}},
    {'8',   { 0, -1}},
    {'9',   { 1, -1}},
};
// clang-format on

bool HeroAt(MapPos at) { return at == MapPos{Hero.X, Hero.Y}; }

// The hero always sees where he stands; other cells only when this view pass reached them.
bool InView(MapPos at) { return OnMap(at.x, at.y) && (HeroAt(at) || LevelMap.At(at.x, at.y).SeenNow != 0); }

bool HostileAt(MapPos at) { return CreatureAt(at.x, at.y) && !IsTownsfolk(LevelMap.At(at.x, at.y).Monster.Number); }

// The first hostile creature in view, row by row, or the hero.
MapPos FirstTarget() {
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x)
      if (InView({x, y}) && HostileAt({x, y})) return {x, y};
  return {Hero.X, Hero.Y};
}

void DrawCursor(MapPos at) { PutCell(at.x, at.y, kYellow, '+'); }

// Takes the cursor off a cell: the hero stays drawn where he stands.
void RedrawUnderCursor(MapPos at) {
  if (HeroAt(at))
    PutCell(at.x, at.y, Hero.Color, Hero.Glyph);
  else
    DrawCell(at.x, at.y, kWhite);
}

// Moves the cursor by the key's step when the cell there is in view.
void MoveCursor(MapPos& at, char key) {
  const std::optional<MapPos> step = KeyDirection(key);
  if (!step) return;
  const MapPos next{at.x + step->x, at.y + step->y};
  if (!InView(next)) return;
  RedrawUnderCursor(at);
  at = next;
  DrawCursor(at);
}

std::int32_t ChooseTarget() {
  if (Hero.Fear > 0) {
    AddMessage("Ваши руки дрожат от страха, вы не можете прицелиться"_cp, MessageKind::Plain, true);
    return kAimRefused;
  }
  MapPos at = FirstTarget();
  DrawCursor(at);
  for (;;) {
    const char key = static_cast<char>(ReadCommandKey());
    if (key == static_cast<char>(kKeyEsc)) {
      RedrawUnderCursor(at);
      return kAimCancelled;
    }
    if (key != ' ') {
      MoveCursor(at, key);
      continue;
    }
    RedrawUnderCursor(at);
    if (HeroAt(at)) {
      AddMessage("Эй, я пока еще не совсем дурак!"_cp, MessageKind::Alarm, true);
      return kAimRefused;
    }
    if (IsTownsfolk(LevelMap.At(at.x, at.y).Monster.Number)) {
      AddMessage("Я не собираюсь стрелять в них"_cp, MessageKind::Alarm, false, true);
      return kAimRefused;
    }
    return PackPos(at.x, at.y);
  }
}

// Moves a cursor from the hero over the cells `allowed` lets it onto, telling what each is,
// until a key of `endKeys` (or Enter or Esc); returns that key and where the cursor stood.
std::pair<char, MapPos> BrowseCells(bool (*allowed)(MapPos), std::string_view endKeys) {
  MapPos at{Hero.X, Hero.Y};
  for (;;) {
    DrawCursor(at);
    ClearHintLine();
    DescribeCellOnHintLine(at.x, at.y);
    const char key = static_cast<char>(ReadCommandKey());
    RedrawUnderCursor(at);
    if (key == static_cast<char>(kKeyEnter) || key == static_cast<char>(kKeyEsc) ||
        endKeys.find(key) != std::string_view::npos)
      return {key, at};
    const std::optional<MapPos> step = KeyDirection(key);
    if (step && allowed({at.x + step->x, at.y + step->y})) at = {at.x + step->x, at.y + step->y};
  }
}

void LookAround() { BrowseCells(InView, " "); }

bool Known(MapPos at) { return HeroAt(at) || KnownCell(at.x, at.y); }

std::string ItemOnCell(const TMapCell& cell) {
  const Titem item = FindItem(cell.Item);
  std::string text(item.Name);
  if (item.Ranged)
    text += " (" + std::to_string(cell.ItemCount) + "/" + std::to_string(item.ClipSize) + ")";
  else if (cell.ItemCount > 0)
    text += " (" + std::to_string(cell.ItemCount) + ")";
  return text;
}

}  // namespace

void ClearHintLine() {
  GotoXY(1, kHintRow);
  ConWrite(std::string(kConsoleColumns, ' '));
}

bool KnownCell(int x, int y) { return OnMap(x, y) && LevelMap.At(x, y).Remembered != 0; }

TravelChoice ChooseTravelCell() {
  const int savedX = WhereX(), savedY = WhereY();
  const auto [key, at] = BrowseCells(Known, "<>");
  ClearHintLine();
  GotoXY(savedX, savedY);
  if (key == '<' || key == '>') return {std::nullopt, key};
  if (key == static_cast<char>(kKeyEnter)) return {at, 0};
  return {};
}

std::optional<MapPos> KeyDirection(char key) {
  for (const KeyStep& k : kKeySteps)
    if (k.key == key) return k.step;
  return std::nullopt;
}

std::int32_t AimCursor(bool lookMode) {
  const int savedX = WhereX(), savedY = WhereY();
  std::int32_t result = 0;
  if (lookMode)
    LookAround();
  else
    result = ChooseTarget();
  GotoXY(savedX, savedY);
  return result;
}

std::string LookText(int x, int y) {
  if (!OnMap(x, y)) return {};
  const TMapCell& cell = LevelMap.At(x, y);
  if (CreatureAt(x, y) && InView({x, y})) return std::string(GetMonster(cell.Monster.Number).Name);
  if (cell.Item != 0) return ItemOnCell(cell);
  return std::string(DescribeCell(x, y));
}

void DescribeCellOnHintLine(int x, int y) {
  if (!OnMap(x, y)) return;
  GotoXY(1, kHintRow);
  TextColor(kWhite);
  ConWrite(LookText(x, y));
}
