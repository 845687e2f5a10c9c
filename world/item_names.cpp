#include "world/item_names.h"

#include <iterator>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "world/map.h"
#include "world/random.h"
#include "world/records.h"
#include "catalogue/items.h"
#include "console/cp1251.h"

namespace {

// Each entry of a family gets a different value 1..N, drawn without replacement, so
// within one game no two items of a family share an appearance index.
void DrawAppearances(std::span<TLook> looks) {
  std::vector<std::int32_t> left(looks.size());
  std::iota(left.begin(), left.end(), 1);
  for (TLook& look : looks) {
    const int pick = Random(static_cast<int>(left.size()));
    look.Appearance = left[pick];
    look.Identified = 0;
    left.erase(left.begin() + pick);
  }
}

TLook* LookOf(int number) {
  if (IsBracelet(number)) return &Hero.BraceletLooks[number - kFirstBracelet];
  if (IsNanocode(number)) return &Hero.NanocodeLooks[number - kFirstNanocode];
  if (IsNanorobot(number)) return &Hero.NanorobotLooks[number - kFirstNanorobot];
  return nullptr;
}

// The hero record comes from a save file: an index outside the table shows the
// fallback instead of reading past the table's end.
template <class T>
T Entry(std::span<const T> table, std::int32_t index, T fallback) {
  return index >= 1 && index < std::ssize(table) ? table[index] : fallback;
}

std::string Joined(std::string_view first, std::string_view second) {
  std::string text(first);
  text += second;
  return text;
}

// How a disguised item reads before it is identified.
std::string Disguise(int number) {
  const std::int32_t index = LookOf(number)->Appearance;
  if (IsBracelet(number)) return Joined(Entry(BraceletMaterials, index, {}), " технобраслет"_cp);
  if (IsNanocode(number)) return Joined("Нанокод "_cp, Entry(NanocodeWords, index, {}));
  return Joined(Entry(NanorobotColorNames, index, {}), " Нанороботы"_cp);
}

// How it reads once identified: the catalogue name of these families is only an ending.
std::string Revealed(int number) {
  const std::string_view ending = FindItem(number).Name;
  if (IsBracelet(number)) return Joined(Disguise(number), ending);
  if (IsNanocode(number)) return Joined("Нанокод"_cp, ending);
  return Joined("Нанороботы"_cp, ending);
}

bool IsDisguised(int number) { return LookOf(number) != nullptr; }

}  // namespace

void ShuffleAppearances() {
  DrawAppearances(Hero.BraceletLooks);
  DrawAppearances(Hero.NanocodeLooks);
  DrawAppearances(Hero.NanorobotLooks);
}

bool IsIdentified(int number) {
  const TLook* look = LookOf(number);
  return look == nullptr || look->Identified != 0;
}

void MarkIdentified(int number) {
  if (TLook* look = LookOf(number)) look->Identified = 1;
}

std::string ItemName(int number) {
  if (IsBracelet(number)) {
    if (!IsIdentified(number)) return Joined(" ", Disguise(number));
    return Joined(Joined(" технобраслет"_cp, FindItem(number).Name), " ");
  }
  return AppearanceName(number);
}

std::string AppearanceName(int number) {
  if (!IsDisguised(number)) return std::string(FindItem(number).Name);
  return IsIdentified(number) ? Revealed(number) : Disguise(number);
}

std::string LookName(int number, int count) {
  if (IsNanorobot(number) && IsIdentified(number)) return Joined(" ", Revealed(number));
  if (IsDisguised(number)) return AppearanceName(number);
  const Titem item = FindItem(number);
  std::string text(item.Name);
  if (item.Ranged != 0 && item.ClipSize > 0)
    text += " (" + std::to_string(count) + "\\" + std::to_string(item.ClipSize) + ")";
  else if (count > 1)
    text += " (" + std::to_string(count) + ")";
  return text;
}

std::int32_t ItemMapColor(int x, int y) {
  if (!OnMap(x, y)) return 0;
  const int number = LevelMap.At(x, y).Item;
  const std::int32_t own = FindItem(number).Color;
  if (IsBracelet(number)) return Entry(BraceletColors, LookOf(number)->Appearance, own);
  if (IsNanorobot(number)) return Entry(NanorobotColors, LookOf(number)->Appearance, own);
  return own;
}
