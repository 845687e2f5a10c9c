/*
 * Holds the terrain table, checks at compile time that each row's Id equals its index, and answers
 * two look-ups: by code name with a plain scan, and by glyph and colour through an index built at
 * compile time. The index lists the row numbers of each glyph byte in table order, so
 * FindKletByLook compares only the colours of rows sharing that glyph and still returns the same
 * first match a full scan would. Both look-ups skip row 0 and return 0 when nothing matches, the
 * number of that unused row.
 */
#include "catalogue/terrain.h"

#include <array>

#include "console/cp1251.h"

namespace {

// One-letter aliases of the property bits keep the Props column of the table narrow; being in an
// unnamed namespace, they are visible only in this file.
constexpr std::uint32_t M = BlocksMove, S = BlocksSight, R = Remembered, P = Pushable, B = Stainable,
                        X = Indestructible;

}  // namespace

// The order matters: look-ups by glyph and colour take the first matching row, which is
// why a swamp and an unknown poison, alike to the eye, both read as "Болото".
constexpr TKletType KletTypes[kKletTypeCount + 1] = {
    // Id                          CodeName               Caption                     Glyph Colour      Props
    {Terrain{},                    "",                    ""_cp,                      0,    0,          0},
    {Terrain::Nothing,             "[Empty]",             ""_cp,                      0,    0x00000000, 0},
    {Terrain::Wall,                "Wall",                "Стена"_cp,                 '#',  0x00FFFFFF, M | S | R | B | X},
    {Terrain::WallGround,          "WallGround",          "Куча земли"_cp,            '#',  0x00666666, M | S | R | B},
    {Terrain::Land,                "Land",                "Земля"_cp,                 '#',  0x00454545, M | S | R},
    {Terrain::Forest,              "Forest",              "Лес"_cp,                   '&',  0x0040FF00, R},
    {Terrain::Zabor,               "Zabor",               "Забор"_cp,                 '|',  0x00005CB9, M | R},
    {Terrain::Zabor_horizontal,    "Zabor_horizontal",    "Забор"_cp,                 '-',  0x00005CB9, M | R},
    {Terrain::Fence,               "Fence",               "Сетчатая перегородка"_cp,  '|',  0x00F3F3F3, M | R | X},
    {Terrain::Fence_horizontal,    "Fence_horizontal",    "Сетчатая перегородка"_cp,  '-',  0x00F3F3F3, M | R | X},
    {Terrain::Stolb,               "Stolb",               "Столб"_cp,                 '+',  0x00F3F3F3, M | R | X},
    {Terrain::Stolb_wood,          "Stolb_wood",          "Столб"_cp,                 '+',  0x00005CB9, M | R},
    {Terrain::Window,              "Window",              "Окно"_cp,                  '+',  0x00FFFFFF, M | R | B},
    {Terrain::Window_crashed,      "Window_crashed",      "Разбитое окно"_cp,         '\\', 0x00FFFFFF, M | R | B},
    {Terrain::Floor_ground,        "Floor_ground",        "Земля"_cp,                 '.',  0x00627084, R | B},
    {Terrain::PrisonDown,          "PrisonDown",          "Лестница вниз"_cp,         '>',  0x00FFFFFF, R | B},
    {Terrain::PrisonUp,            "PrisonUp",            "Лестница вверх"_cp,        '<',  0x00FFFFFF, R | B},
    {Terrain::Chest,               "Chest",               "Сундук"_cp,                '0',  0x009D9D9D, M},
    {Terrain::Chest_open,          "Chest_open",          "Открытый сундук"_cp,       '0',  0x00454545, M},
    {Terrain::Tree,                "Tree",                "Дерево"_cp,                'T',  0x0040FF00, M | R},
    {Terrain::Floor,               "Floor",               ""_cp,                      '.',  0x00FFFFFF, R | B},
    {Terrain::Grass,               "Grass",               "Трава"_cp,                 ',',  0x0040FF00, R | B},
    {Terrain::Floor_water,         "Floor_water",         "Лужа воды"_cp,             '.',  0x00FF8000, 0},
    {Terrain::Floor_blood,         "Floor_blood",         "Лужа крови"_cp,            '.',  0x000000FF, 0},
    {Terrain::Water,               "Water",               "Вода"_cp,                  '=',  0x00FF8000, M | R},
    {Terrain::Blood,               "Blood",               "Кровь"_cp,                 '=',  0x000000FF, M | R},
    {Terrain::Boloto,              "Boloto",              "Болото"_cp,                '=',  0x0040FF00, M | R},
    {Terrain::Door,                "Door",                "Дверь"_cp,                 '*',  0x00005CB9, S | R},
    {Terrain::Door_open,           "Door_open",           "Открытая дверь"_cp,        '%',  0x00005CB9, R},
    {Terrain::Mountain,            "Mountain",            "Гора"_cp,                  '^',  0x00005CB9, M | S | R},
    {Terrain::Box,                 "Box",                 "Ящик"_cp,                  '#',  0x00005CB9, M | S | P},
    {Terrain::Rock,                "Rock",                "Камень"_cp,                '#',  0x009D9D9D, M | S | R | B},
    {Terrain::Corpse,              "Corpse",              "Труп"_cp,                  '&',  0x000000FF, 0},
    {Terrain::Corpse_examined,     "Corpse_examined",     "Труп"_cp,                  '&',  0x008080FF, 0},
    {Terrain::Skeleton,            "Skeleton",            "Скелет"_cp,                '&',  0x009D9D9D, 0},
    {Terrain::Skeleton_examined,   "Skeleton_examined",   "Скелет"_cp,                '&',  0x00454545, 0},
    {Terrain::Global_exit,         "Global_exit",         "Выход из локации"_cp,      '.',  0x00FF80FF, 0},
    {Terrain::Global_exit_fiction, "Global_exit_fiction", "Выход из локации"_cp,      '.',  0x00FF00FF, M | S},
    {Terrain::Ground,              "Ground",              "Земля"_cp,                 '.',  0x00454545, B},
    {Terrain::Entrace,             "Entrace",             "Вход в поселение"_cp,      '$',  0x000000FF, R},
    {Terrain::Readable,            "Readable",            "Дневник"_cp,               '=',  0x00FFFFFF, 0},
    {Terrain::Barrel,              "Barrel",              "Бочка"_cp,                 '0',  0x00008000, M | P},
    {Terrain::Litter_land,         "Litter_land",         "Куча мусора"_cp,           ':',  0x00454545, M | S | R},
    {Terrain::Litter,              "Litter",              "Куча мусора"_cp,           ':',  0x00005CB9, M | S | R},
    {Terrain::Richag,              "Richag",              "Рычаг"_cp,                 '\\', 0x00005CB9, R},
    {Terrain::Richag_2,            "Richag_2",            "Рычаг"_cp,                 '/',  0x00005CB9, R},
    {Terrain::Teleportator,        "Teleportator",        "Телепортатор"_cp,          '0',  0x00FF00FF, R},
    {Terrain::CameraTerminal,      "CameraTerminal",      "Терминал камер охраны"_cp, ']',  0x00005CB9, R},
    {Terrain::Terminal,            "Terminal",            "Терминал"_cp,              '{',  0x00005CB9, R},
    {Terrain::Statue,              "Statue",              "Статуя"_cp,                '"',  0x009D9D9D, M | R | B},
    {Terrain::WoodBridge,          "WoodBridge",          "Деревянный мост"_cp,       '=',  0x002E639E, R | B},
    {Terrain::WoodPlat,            "WoodPlat",            "Деревянная платформа"_cp,  '=',  0x003169A8, R | B},
    {Terrain::Sand,                "Sand",                "Песок"_cp,                 '.',  0x002CD3FE, R | B},
    {Terrain::Road,                "Road",                "Дорога"_cp,                '.',  0x004992B4, R | B},
    {Terrain::Empty,               "Empty",               " "_cp,                     ' ',  0x00000000, M | R | B},
    {Terrain::Poison,              "Poison",              "Неизвестная отрава"_cp,    '=',  0x0040FF00, M | R},
    {Terrain::Trap,                "Trap",                "Ловушка"_cp,               '^',  0x009D9D9D, B},
    {Terrain::Asphalt,             "Asphalt",             "Асфальт"_cp,               '.',  0x00727474, R | B},
    {Terrain::Grave,               "Grave",               "Надгробная плита"_cp,      '+',  0x009D9D9D, M | R | B},
    {Terrain::Bush,                "Bush",                "Куст(л)"_cp,               '*',  0x0040FF00, R | B},
    {Terrain::Bush2,               "Bush2",               "Куст"_cp,                  '*',  0x00008000, R | B},
};

// Every row answers to its own Terrain value.
constexpr bool RowsInOrder() {
  // Row 0 is skipped because it holds Terrain{}, value 0, which no enumerator names. A row added
  // or removed in the middle shifts every later row, so KletTypes[n].Id stops equalling n and
  // KletOf(Terrain) would hand back a neighbour's row; this loop notices that.
  for (int row = 1; row <= kKletTypeCount; ++row)
    if (static_cast<int>(KletTypes[row].Id) != row) return false;
  return true;
}
// Evaluated by the compiler, so a table out of step with the Terrain enum stops the build instead
// of misreading cells at run time.
static_assert(RowsInOrder());

// A linear scan with exact, case-sensitive comparison of the code names, returning the first row
// that matches.
int FindKletByName(std::string_view name) {
  // Starting at 1 keeps row 0's empty CodeName out of the search, so an empty name gives 0 rather
  // than a match with the placeholder.
  for (int row = 1; row <= kKletTypeCount; ++row)
    if (KletTypes[row].CodeName == name) return row;
  return 0;
}

namespace {

// The rows of each glyph in table order, so that a look-up by look compares a handful of
// colours instead of the whole table: the map asks it for every cell of every turn.
constexpr int kMostRowsPerGlyph = 12;
// Row numbers go no higher than 60, so one byte holds each of them, and the count as well.
struct GlyphRows {
  std::uint8_t count = 0;
  std::uint8_t rows[kMostRowsPerGlyph] = {};
};

// Runs while compiling, since kRowsByGlyph below is constexpr. A throw reached during constant
// evaluation makes the initializer ill-formed, so a thirteenth row on one glyph is a build error,
// not an overflow. Today '.' has the most rows, 10 (Floor_ground, Floor, Floor_water, Floor_blood,
// both exits, Ground, Sand, Road, Asphalt), which leaves room for two more.
constexpr std::array<GlyphRows, 256> IndexByGlyph() {
  std::array<GlyphRows, 256> index{};
  for (int row = 1; row <= kKletTypeCount; ++row) {
    // The cast to uint8_t makes glyphs above 127 land in slots 128..255. Through a signed char
    // they would be negative indices.
    GlyphRows& entry = index[static_cast<std::uint8_t>(KletTypes[row].Glyph)];
    if (entry.count == kMostRowsPerGlyph) throw "too many rows share a glyph";
    // Rows are appended in rising row order, so each glyph's list keeps the table's precedence
    // that the look-up relies on.
    entry.rows[entry.count++] = static_cast<std::uint8_t>(row);
  }
  return index;
}
// Built once at compile time, so no table is filled in at start-up.
constexpr std::array<GlyphRows, 256> kRowsByGlyph = IndexByGlyph();

}  // namespace

// Example: '=' with 0x0040FF00 walks the list Water 24, Blood 25, Boloto 26, Readable 40,
// WoodBridge 50, WoodPlat 51, Poison 55. Boloto is the first to match, so the answer is 26 and
// Poison is never returned for that look.
int FindKletByLook(char glyph, std::int32_t color) {
  // The same byte cast as in IndexByGlyph, so the look-up reads the same slot the build wrote.
  // Glyph 0 with colour 0 finds row 1, Nothing.
  const GlyphRows& entry = kRowsByGlyph[static_cast<std::uint8_t>(glyph)];
  for (int i = 0; i < entry.count; ++i)
    if (KletTypes[entry.rows[i]].Color == color) return entry.rows[i];
  // Reached when no row uses the glyph, or none of its rows has this exact colour, for example '#'
  // in a colour absent from the table.
  return 0;
}

