/*
 * Holds the world's fixed tables in an unnamed namespace, shows them to other files only as
 * read-only spans, and answers look-ups by scanning a table in row order and taking the first
 * match. FindLocation is the base that LeadsUp and LeadsUpAt build on: a passage counts as leading
 * up when the passage it lands on points back to the place it started from. FindSpecLevel and
 * DungeonName work alone, each on its own table.
 */
#include "catalogue/locations.h"

#include "console/cp1251.h"

namespace {

// Passages are found by place and coordinates, so a row placed earlier at the same cell would hide
// any later one. "gogo" (75, 2) lands on "village" (77, 3), whose row points back to "gogo", so
// LeadsUp is true for it.
constexpr Tlocation kLocations[] = {
    // Place     X   Y   Caption                         Target     TargetX TargetY
    {"main",     4,  4,  "Деревушка на дороге"_cp,       "soya",    99,     22},
    {"village",  77, 3,  "Спуск в темноту"_cp,           "gogo",    0,      0},
    // The shipped world's own passages follow the fixed rows.
    {"main",     93, 33, "Деревня у дороги"_cp,          "village", 97,     25},
    {"gogo",     75, 2,  "Подъем в деревню"_cp,          "village", 77,     3},
};

// Each row sits under the same village cell and differs only by depth, so FindSpecLevel gives
// nullptr for depth 0 or 7 there.
constexpr TSpecLoc kSpecLevels[] = {
    // Place     Depth X   Y  Kind         ArrivalX ArrivalY
    {"village",  1,    12, 6, "shuttle",   0,       0},
    // Deeper, the complex shows every kind of level the builders know.
    {"village",  2,    12, 6, "mine",      0,       0},
    {"village",  3,    12, 6, "cave",      0,       0},
    {"village",  4,    12, 6, "labyrinth", 0,       0},
    {"village",  5,    12, 6, "prison",    0,       0},
    {"village",  6,    12, 6, "vault",     0,       0},
};

// Its cell (12, 6) is the same as the special levels' cell, so DungeonName gives this title for
// levels entered from there.
constexpr TPrisonName kPrisonNames[] = {
    // Place     X   Y  Title
    {"village",  12, 6, "Заброшенный подземный комплекс"_cp},
};

constexpr std::string_view kVillagePhrases1[] = {
    "Приветствую в нашей деревне! Нечасто у бывают гости."_cp,
    "Доброго пути, странник! Рады видеть вас здесь."_cp,
    "Поговорите с Джеком, его дом на востоке деревни."_cp,
    "Джек просто одержим своей идеей, с каждым годом он все больше думает об этом."_cp,
    "Извините, я не прочь поболтать с вами, но сейчас у меня есть дела поважнее."_cp,
};

constexpr std::string_view kVillagePhrases2[] = {
    "Не верь Джеку, он просто сумасшедший, который живет только ради одной вещи!"_cp,
    "Ты дурак, если веришь этому сумасшедшему старосте."_cp,
    "Посмотри на меня. Джек отправил меня в это подземелье, и я просто чудом унес    ноги оттуда."_cp,
    "Я опустился до такого состояния только благодаря сумасшедшему старосте."_cp,
    "У тебя не найдется чего - нибудь, чтобы промочить горло?"_cp,
};

constexpr std::string_view kFloorMessages[] = {
    "Взрывоопасная бочка и пистолет с одним патроном..."_cp,
};

}  // namespace

// Each span takes its size from its array, so callers iterate without a separate count.
const std::span<const Tlocation> Locations(kLocations);
const std::span<const TSpecLoc> SpecLevels(kSpecLevels);
const std::span<const TPrisonName> PrisonNames(kPrisonNames);
const std::span<const std::string_view> VillagePhrases1(kVillagePhrases1);
const std::span<const std::string_view> VillagePhrases2(kVillagePhrases2);
const std::span<const std::string_view> FloorMessages(kFloorMessages);

const Tlocation* FindLocation(std::string_view place, int x, int y) {
  for (const Tlocation& row : Locations)
    if (row.Place == place && row.X == x && row.Y == y) return &row;
  return nullptr;
}

// "main" (4, 4) lands on "soya" (99, 22), which has no row, so it does not lead up.
bool LeadsUp(const Tlocation& passage) {
  const Tlocation* landing = FindLocation(passage.Target, passage.TargetX, passage.TargetY);
  return landing != nullptr && landing->Target == passage.Place;
}

bool LeadsUpAt(std::string_view place, int x, int y) {
  const Tlocation* passage = FindLocation(place, x, y);
  return passage != nullptr && LeadsUp(*passage);
}

const TSpecLoc* FindSpecLevel(std::string_view place, int depth, int x, int y) {
  for (const TSpecLoc& row : SpecLevels)
    if (row.Place == place && row.Depth == depth && row.X == x && row.Y == y) return &row;
  return nullptr;
}

// The "random" place is checked first and gives the same caption at any coordinates, without
// looking at PrisonNames.
std::string_view DungeonName(std::string_view place, int x, int y) {
  if (place == "random") return "Пещера в скале"_cp;
  for (const TPrisonName& row : PrisonNames)
    if (row.Place == place && row.X == x && row.Y == y) return row.Title;
  return {};
}
