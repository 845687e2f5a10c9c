#include "catalogue/terrain.h"

#include "console/cp1251.h"

namespace {

constexpr std::uint32_t M = BlocksMove, S = BlocksSight, R = Remembered, P = Pushable, B = Stainable,
                        X = Indestructible;

}  // namespace

// The order matters: look-ups by glyph and colour take the first matching row, which is
// why a swamp and an unknown poison, alike to the eye, both read as "Болото".
const TKletType KletTypes[kKletTypeCount + 1] = {
    // CodeName             Caption                     Glyph  Colour      Props
    {"",                     ""_cp,                      0,     0,          0},
    {"[Empty]",              ""_cp,                      0,     0x00000000, 0},
    {"Wall",                 "Стена"_cp,                 '#',   0x00FFFFFF, M | S | R | B | X},
    {"WallGround",           "Куча земли"_cp,            '#',   0x00666666, M | S | R | B},
    {"Land",                 "Земля"_cp,                 '#',   0x00454545, M | S | R},
    {"Forest",               "Лес"_cp,                   '&',   0x0040FF00, R},
    {"Zabor",                "Забор"_cp,                 '|',   0x00005CB9, M | R},
    {"Zabor_horizontal",     "Забор"_cp,                 '-',   0x00005CB9, M | R},
    {"Fence",                "Сетчатая перегородка"_cp,  '|',   0x00F3F3F3, M | R | X},
    {"Fence_horizontal",     "Сетчатая перегородка"_cp,  '-',   0x00F3F3F3, M | R | X},
    {"Stolb",                "Столб"_cp,                 '+',   0x00F3F3F3, M | R | X},
    {"Stolb_wood",           "Столб"_cp,                 '+',   0x00005CB9, M | R},
    {"Window",               "Окно"_cp,                  '+',   0x00FFFFFF, M | R | B},
    {"Window_crashed",       "Разбитое окно"_cp,         '\\',  0x00FFFFFF, M | R | B},
    {"Floor_ground",         "Земля"_cp,                 '.',   0x00627084, R | B},
    {"PrisonDown",           "Лестница вниз"_cp,         '>',   0x00FFFFFF, R | B},
    {"PrisonUp",             "Лестница вверх"_cp,        '<',   0x00FFFFFF, R | B},
    {"Chest",                "Сундук"_cp,                '0',   0x009D9D9D, M},
    {"Chest_open",           "Открытый сундук"_cp,       '0',   0x00454545, M},
    {"Tree",                 "Дерево"_cp,                'T',   0x0040FF00, M | R},
    {"Floor",                ""_cp,                      '.',   0x00FFFFFF, R | B},
    {"Grass",                "Трава"_cp,                 ',',   0x0040FF00, R | B},
    {"Floor_water",          "Лужа воды"_cp,             '.',   0x00FF8000, 0},
    {"Floor_blood",          "Лужа крови"_cp,            '.',   0x000000FF, 0},
    {"Water",                "Вода"_cp,                  '=',   0x00FF8000, M | R},
    {"Blood",                "Кровь"_cp,                 '=',   0x000000FF, M | R},
    {"Boloto",               "Болото"_cp,                '=',   0x0040FF00, M | R},
    {"Door",                 "Дверь"_cp,                 '*',   0x00005CB9, S | R},
    {"Door_open",            "Открытая дверь"_cp,        '%',   0x00005CB9, R},
    {"Mountain",             "Гора"_cp,                  '^',   0x00005CB9, M | S | R},
    {"Box",                  "Ящик"_cp,                  '#',   0x00005CB9, M | S | P},
    {"Rock",                 "Камень"_cp,                '#',   0x009D9D9D, M | S | R | B},
    {"Corpse",               "Труп"_cp,                  '&',   0x000000FF, 0},
    {"Corpse_examined",      "Труп"_cp,                  '&',   0x008080FF, 0},
    {"Skeleton",             "Скелет"_cp,                '&',   0x009D9D9D, 0},
    {"Skeleton_examined",    "Скелет"_cp,                '&',   0x00454545, 0},
    {"Global_exit",          "Выход из локации"_cp,      '.',   0x00FF80FF, 0},
    {"Global_exit_fiction",  "Выход из локации"_cp,      '.',   0x00FF00FF, M | S},
    {"Ground",               "Земля"_cp,                 '.',   0x00454545, B},
    {"Entrace",              "Вход в поселение"_cp,      '$',   0x000000FF, R},
    {"Readable",             "Дневник"_cp,               '=',   0x00FFFFFF, 0},
    {"Barrel",               "Бочка"_cp,                 '0',   0x00008000, M | P},
    {"Litter_land",          "Куча мусора"_cp,           ':',   0x00454545, M | S | R},
    {"Litter",               "Куча мусора"_cp,           ':',   0x00005CB9, M | S | R},
    {"Richag",               "Рычаг"_cp,                 '\\',  0x00005CB9, R},
    {"Richag_2",             "Рычаг"_cp,                 '/',   0x00005CB9, R},
    {"Teleportator",         "Телепортатор"_cp,          '0',   0x00FF00FF, R},
    {"CameraTerminal",       "Терминал камер охраны"_cp, ']',   0x00005CB9, R},
    {"Terminal",             "Терминал"_cp,              '{',   0x00005CB9, R},
    {"Statue",               "Статуя"_cp,                '"',   0x009D9D9D, M | R | B},
    {"WoodBridge",           "Деревянный мост"_cp,       '=',   0x002E639E, R | B},
    {"WoodPlat",             "Деревянная платформа"_cp,  '=',   0x003169A8, R | B},
    {"Sand",                 "Песок"_cp,                 '.',   0x002CD3FE, R | B},
    {"Road",                 "Дорога"_cp,                '.',   0x004992B4, R | B},
    {"Empty",                " "_cp,                     ' ',   0x00000000, M | R | B},
    {"Poison",               "Неизвестная отрава"_cp,    '=',   0x0040FF00, M | R},
    {"Trap",                 "Ловушка"_cp,               '^',   0x009D9D9D, B},
    {"Asphalt",              "Асфальт"_cp,               '.',   0x00727474, R | B},
    {"Grave",                "Надгробная плита"_cp,      '+',   0x009D9D9D, M | R | B},
    {"Bush",                 "Куст(л)"_cp,               '*',   0x0040FF00, R | B},
    {"Bush2",                "Куст"_cp,                  '*',   0x00008000, R | B},
};

int FindKletByName(std::string_view name) {
  for (int row = 1; row <= kKletTypeCount; ++row)
    if (KletTypes[row].CodeName == name) return row;
  return 0;
}

int FindKletByLook(char glyph, std::int32_t color) {
  for (int row = 1; row <= kKletTypeCount; ++row)
    if (KletTypes[row].Glyph == glyph && KletTypes[row].Color == color) return row;
  return 0;
}

