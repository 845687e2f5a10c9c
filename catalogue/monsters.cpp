/*
 * Holds the monster table and answers look-ups on it by type number or by name. Each look-up scans
 * the rows in table order and takes the first match. The row order therefore decides which of two
 * equal keys answers, and the rows are not sorted by number: the seller, 60001, comes after 60010.
 * FindMonster hands out a pointer into the table. GetMonster and GetMonsterByName copy the
 * matching row out, or give a value-initialised TMonster when no row matches. MonsterHasAttr
 * passes a found row's Attrz to HasAttr. The table is constexpr, so the look-ups share only
 * read-only data.
 */
#include "catalogue/monsters.h"

#include "console/console.h"
#include "console/cp1251.h"

using enum TSex;

// One row per monster, the columns in the order of the record the bestiarist prints, so a
// designer reads a pasted record straight across a row. Short column names: Str Strength,
// Rass Rasseyannost, Char Character, Base/Fire/Elec/Psi the four Protect_ fields,
// Blood/Bolen Chance_blood/Chance_bolen, Zapah/Voice ZapahStrength/VoiceStrength.
// CharColor is set by hand in the game's own colours: the editor's list names another palette.
// The row order is the game's: look-ups take the first match, so of the two robot guards
// only row 36 answers to the name.
// clang-format off
constexpr std::array<TMonster, kMonsterCount> Monsters = std::to_array<TMonster>({
    // Name                  Montype Health Expa Str Rass Nyuh Sluh  Char  CharColor  Base Fire Elec  Psi Blood Bolen  Intellect Death          Zapah Voice  Sex    Item Count w1Min w1Max w2Min w2Max  Attrz
    {"[ Пустой монстр ]"_cp,       0,     0,   0,  0,   0,   0,   0, '\0', kBlack,       0,   0,   0,   0,    0,    0, AIGrib,   DDeath,            0,    0, Male,     0,    0,    0,    0,    0,    0,     0},
    {"Серый гриб"_cp,              1,     5,   5,  4,  20, 255, 255, 'g',  kLightGrey,   1,   0,   0,   0,    0,    5, AIGrib,   DDeath,            0,    0, Male,     0,    0,    0,    0,    0,    0,    22},
    {"Дикая плесень"_cp,           2,    10,   7, 10,  20, 255, 255, 'g',  kDarkGreen,   3,   0,   0, 255,    0,   10, AIGrib,   DDeath,            0,    0, Female,   0,    0,    0,    0,    0,    0,    22},
    {"Муравей"_cp,                 3,    10,  10, 10,  30, 100,   4, 'a',  kLightGrey,   1,   1,   0,   0,    5,    5, AIHuman,  DDeath,           20,    3, Male,     0,    0,    0,    0,    0,    0,    18},
    {"Летучая мышь"_cp,            4,    20,  25,  7,  25, 100,   2, 'v',  kDarkGrey,    1,   2,   2,   0,    5,    1, AIHuman,  DBloodDeath,       5,   10, Female,   0,    0,    0,    0,    0,    0,    26},
    {"Червь"_cp,                   5,    10,  20, 12,  15,   5, 255, 'l',  kBrown,       2,   2,  25, 255,    5,   15, AIWorm,   DAllBloodDeath,   50,   15, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Пещерная крыса"_cp,          6,    12,  30,  8,  25,   5,  20, 'r',  kLightGrey,   2,   0,   0,   0,   10,   10, AIHuman,  DBloodDeath,      10,   10, Female,   0,    0,    0,    0,    0,    0,    26},
    {"Большой червь"_cp,           7,    15,  70, 12,  15,  10,  10, 'l',  kLightGrey,   2,   0,  25, 255,    1,   20, AIWorm,   DAllBloodDeath,   20,   15, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Лабораторная крыса"_cp,      8,    22, 100, 13,  25,   5,   5, 'r',  kWhite,       2,   3,  25, 100,   10,    1, AIHuman,  DBloodDeath,      10,    5, Female,   0,    0,    0,    0,    0,    0,    26},
    {"Скорпион"_cp,                9,    35, 150, 18,   3, 255, 255, 'c',  kLightGrey,   6,   5,   5, 100,   20,    1, AIHuman,  DBloodDeath,      25,   12, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Слепая собака"_cp,          10,    20, 100, 20,   2,   2,   2, 'd',  kBrown,       3,   0,   0,   0,   25,   10, AIHuman,  DBloodDeath,      40,   15, Female,   0,    0,    0,    0,    0,    0,    26},
    {"Крысовожак"_cp,             11,    25, 170, 15,   2,   5,   5, 'r',  kDarkGrey,    6,   5,   0,   0,   15,    5, AIHuman,  DBloodDeath,      10,    5, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Гигантский червь"_cp,       12,    30, 190, 16,   3,  15,  15, 'l',  kDarkGrey,    8,  10,  10, 255,    1,    5, AIWorm,   DBloodDeath,      50,   15, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Монах"_cp,                  13,    18, 120, 16,   2, 255,  15, 'h',  kDarkGrey,    4,   2,   0,   0,    0,    0, AIHuman,  DBloodDeath,      40,   15, Male,     0,    0,    1,    5,   16,   19,  2043},
    {"Дикий волк"_cp,             14,    35, 150, 14,   2,  30,   5, 'd',  kLightGrey,   4,   0,   0,   0,   15,    5, AIHuman,  DBloodDeath,      45,   10, Male,     0,    0,    0,    0,    0,    0,   410},
    {"Бешеный волк"_cp,           15,    35, 150, 30,   2,  30,   5, 'd',  kDarkGrey,    6,   0,   0,   0,   20,   15, AIHuman,  DBloodDeath,      45,   14, Male,     0,    0,    0,    0,    0,    0,   410},
    {"Старший монах"_cp,          16,    40, 200, 15,   2, 255, 255, 'h',  kLightGrey,   8,   7,   6,   0,    5,    0, AIHuman,  DBloodDeath,      40,   10, Male,     0,    0,    1,    5,   16,   19,  2043},
    {"Дикий волк-вожак"_cp,       17,    50, 220, 18,   2,  10,  10, 'd',  kWhite,       9,   9,   9,   0,   20,    0, AIHuman,  DBloodDeath,      40,   15, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Зомби"_cp,                  18,    40, 120, 10,   3, 255, 255, 'z',  kLightGrey,   5,   0,   0, 255,    0,    5, AIHuman,  DBloodDeath,     100,   15, Male,     0,    0,    1,    6,    0,    0,  1848},
    {"Зомби-врач"_cp,             19,    35, 100,  8,   3, 255, 255, 'z',  kWhite,       5,   0,   0, 255,    0,    5, AIHuman,  DBloodDeath,     100,   15, Male,     0,    0,    6,    9,    0,    0,  1848},
    {"Зомби-охранник"_cp,         20,    45, 160, 15,   2, 255, 255, 'z',  kLightBlue,   8,   8,   8, 255,    0,    5, AIHuman,  DBloodDeath,     100,   15, Male,     0,    0,   20,   23,   26,   28,  1848},
    {"Мутант"_cp,                 21,    55, 200, 18,   2, 255, 255, 'm',  kGreen,       7,  10,  10, 255,   10,    0, AIHuman,  DBloodDeath,      60,   16, Male,     0,    0,    4,   13,   20,   24,  2043},
    {"Грабитель"_cp,              22,    60, 200, 15,   2, 255, 255, 'h',  kBrown,       7,   4,  25,   0,    0,    0, AIHuman,  DBloodDeath,      50,   10, Male,     0,    0,    4,   13,    0,    0,  1979},
    {"Рейдер"_cp,                 23,    45, 160, 12,   2, 255, 255, 'h',  kYellow,      2,   0,   0,   0,   15,    0, AIHuman,  DBloodDeath,      75,   15, Male,     0,    0,    4,   10,   20,   23,  1979},
    {"Монах-капитан"_cp,          24,    80, 230, 17,   2, 255, 255, 'h',  kWhite,      10,  10,  10,  10,    0,    0, AIHuman,  DBloodDeath,      50,   10, Male,     0,    0,   16,   19,    0,    0,  2043},
    {"Рейдер-капитан"_cp,         25,    80, 200, 15,   2, 255, 255, 'h',  kDarkGreen,   5,   5,   5,   0,    0,    0, AIHuman,  DBloodDeath,      50,   15, Male,     0,    0,   20,   24,   26,   28,  1979},
    {"Наемник"_cp,                26,   100, 250, 20,   2, 255, 255, 'h',  kCyan,       11,  10,  15,  15,    0,    0, AIHuman,  DBloodDeath,      50,   15, Male,     0,    0,    1,   12,   20,   24,  2043},
    {"Старший наемник"_cp,        27,   120, 270, 22,   2, 255, 255, 'h',  kAqua,       12,   8,  10,  10,    0,    0, AIHuman,  DBloodDeath,      50,   15, Male,     0,    0,   20,   24,    0,    0,  2043},
    {"Мутант-бестия"_cp,          28,   150, 280, 25,   2, 255, 255, 'm',  kAqua,       10,  10,  10,   0,    0,    0, AIHuman,  DBloodDeath,      50,   15, Male,     0,    0,   32,   34,   36,   37,  1979},
    {"Зомби-военный"_cp,          29,   120, 220, 25,   2, 255, 255, 'z',  kDarkGreen,   7,   5,   3,   1,    0,    0, AIHuman,  DBloodDeath,      50,   15, Male,     0,    0,   22,   23,   39,   41,  1816},
    {"Зомби-спецназовец"_cp,      30,   150, 230, 25,   2, 255, 255, 'z',  kDarkGrey,    8,   6,   4,   2,    0,    0, AIHuman,  DBloodDeath,      50,   15, Male,     0,    0,   22,   23,    0,    0,  1816},
    {"Турель МХ-1"_cp,            31,   250, 140, 10,   2, 255, 255, 't',  kWhite,      12,  10,   3, 255,    0,    0, AITurret, DBloodDeath,       0,    0, Male,     0,    0,   25,   25,    0,    0,   528},
    {"Турель МХ-2"_cp,            32,   250, 150, 15,   2, 255, 255, 't',  kLightGrey,  13,  11,  10, 255,    0,    0, AITurret, DBloodDeath,       0,    0, Male,     0,    0,   23,   23,    0,    0,   528},
    {"Турель МХ-3"_cp,            33,   300, 160, 15,   2, 255, 255, 't',  kDarkGrey,   15,  13,  15, 255,    0,    0, AITurret, DBloodDeath,       0,    0, Male,     0,    0,   36,   36,    0,    0,   528},
    {"Дрон-разведчик"_cp,         34,    20,  80, 10,   2, 255, 255, 'r',  kWhite,      10,  10,   5, 255,    0,    0, AIHuman,  DBloodDeath,       0,    0, Male,     0,    0,   41,   41,    0,    0,   912},
    {"Робот-шпион"_cp,            35,    70, 150, 15,   2, 255, 255, 'r',  kYellow,     12,  12,   7, 255,    0,    0, AIHuman,  DBloodDeath,       0,    5, Male,     0,    0,   21,   21,    0,    0,  1008},
    {"Робот-страж"_cp,            36,   150, 200, 17,   2, 255, 255, 'r',  kAqua,       15,  12,   9, 255,    0,    0, AIHuman,  DBloodDeath,       0,   25, Male,     0,    0,   22,   23,    0,    0,  1008},
    {"Робот-страж"_cp,            37,   150, 200, 17,   2, 255, 255, 'r',  kAqua,       15,  12,   9, 255,    0,    0, AIHuman,  DBloodDeath,       0,   25, Male,     0,    0,   24,   24,   26,   28,  1008},
    {"Гризли"_cp,                 38,   250, 290, 25,   2,  20,  10, 'B',  kBrown,      10,   5,   0,   0,    0,    0, AIHuman,  DBloodDeath,      80,   25, Male,     0,    0,    0,    0,    0,    0,   442},
    {"Наемник-капитан"_cp,        39,   250, 300, 25,   2, 255, 255, 'h',  kPink,       14,  14,  14,  14,    0,    0, AIHuman,  DBloodDeath,       0,   10, Male,     0,    0,   22,   23,   32,   35,  2043},
    {"Супермутант"_cp,            40,   300, 310, 30,   2, 255, 255, 'M',  kGreen,      10,  10,  10, 255,    0,    0, AIHuman,  DBloodDeath,     100,   25, Male,     0,    0,    1,   14,    0,    0,  1979},
    {"Элитный робостраж"_cp,      41,   250, 310, 18,   2, 255, 255, 'R',  kDarkGreen,  15,  16,  17, 255,    0,    0, AIHuman,  DBloodDeath,       0,   25, Male,     0,    0,   32,   35,   39,   42,  1969},
    {"Тяжелый робот"_cp,          42,   300, 350, 20,   2, 255, 255, 'R',  kCyan,       17,  18,  19, 255,    0,    0, AIHuman,  DBloodDeath,       0,   25, Male,     0,    0,   36,   38,    0,    0,  1713},
    {"Грязный попрошайка"_cp,  60002,     5,  10,  2,   3, 255, 255, 't',  kDarkGrey,    1,   0,   0,   0,    1,   20, AIBomzh,  DBloodDeath,       1,    1, Male,     0,    0,    0,    0,    0,    0,  1050},
    {"Котенок"_cp,             60003,     3,   1,  0,   3, 255, 255, 'f',  kDarkGrey,    1,   0,   0,   0,    0,    0, AICat,    DBloodDeath,       1,    1, Male,     0,    0,    0,    0,    0,    0,    26},
    {"Кошка"_cp,               60004,     5,   1,  0,   3, 255, 255, 'F',  kDarkGrey,    1,   0,   0,   0,    0,    0, AICat,    DBloodDeath,       1,    1, Female,   0,    0,    0,    0,    0,    0,    26},
    {"Дворняга"_cp,            60005,    10,   1,  2,   1, 255, 255, 'C',  kDarkGrey,    1,   0,   0,   0,   10,   10, AIDog,    DBloodDeath,       1,    1, Female,   0,    0,    0,    0,    0,    0,    26},
    {"Бормочущий идиот"_cp,    60006,    10,   1,  2,   3, 255, 255, 'b',  kLightGrey,   1,   0,   0,   0,    0,    1, AIIdiot,  DBloodDeath,       0,    0, Male,     0,    0,    0,    0,    0,    0,    27},
    {"Крестьянин"_cp,          60007,    10,   1,  2,   2, 255, 255, 'b',  kGreen,       1,   0,   0,   0,    0,    1, AIHuman,  DBloodDeath,       0,    0, Male,     0,    0,    0,    0,    0,    0,  1051},
    {"Горожанин"_cp,           60008,    10,   1,  2,   2, 255, 255, 'b',  kGreen,       1,   0,   0,   0,    0,    1, AIHuman,  DBloodDeath,       0,    0, Male,     0,    0,    0,    0,    0,    0,  1051},
    {"Нищий"_cp,               60009,    10,   1,  2,   2, 255, 255, 'b',  kDarkGrey,    1,   0,   0,   0,    0,    1, AIFarmer, DBloodDeath,       0,    0, Male,     0,    0,    0,    0,    0,    0,  1051},
    {"Тестовый персонаж"_cp,   60010,    10,   1,  2,   2, 255, 255, 't',  kGreen,       1,   0,   0,   0,    0,    0, AIDummy,  DBloodDeath,       0,    0, Male,     0,    0,    0,    0,    0,    0,  1051},
    {"Seller"_cp,              60001,    15,   1, 20,   2, 255,  12, 'S',  kGreen,       6,   5,   4,   0,    5,    0, AISeller, DBloodDeath,       1,    1, Male,     0,    0,    0,    0,    0,    0,    26},
});
// clang-format on

namespace {

// A linear scan over every row, which stops at the first row whose Montype equals the number. The
// pointer refers to a row of the namespace-scope table, so it stays valid for the whole run.
// Number 0 matches the first row, the named blank monster, not nothing. Numbers that no row
// carries, such as 43 or 60000, give nullptr.
const TMonster* FindMonster(std::int32_t number) {
  // Rows are compared only by Montype, so the table's position of a row does not matter here
  // unless two rows share a number.
  for (const TMonster& row : Monsters)
    if (row.Montype == number) return &row;
  return nullptr;
}

}  // namespace

// The bit goes to HasAttr unchanged along with the row's Attrz; for the monk, number 13, that is
// 2043. An unknown number returns false before HasAttr is called.
bool MonsterHasAttr(std::int32_t number, std::int32_t bit) {
  const TMonster* row = FindMonster(number);
  // The && stops before the dereference when the look-up failed.
  return row != nullptr && HasAttr(row->Attrz, bit);
}

// Returns a copy, so changes the caller makes never reach the table. Number 37 gives its own row,
// with weapon ranges 24..24 and 26..28, even though it shares its name with 36.
TMonster GetMonster(std::int32_t number) {
  const TMonster* row = FindMonster(number);
  // The value-initialised TMonster is only for unknown numbers. Number 0 copies the table's first
  // row instead, whose name is set and whose Intellect and Death are AIGrib and DDeath.
  return row != nullptr ? *row : TMonster{};
}

// Names are compared as exact byte strings, so the argument has to be in the same encoding as the
// rows, which pass through the _cp literal. A different case, spacing or code page never matches.
TMonster GetMonsterByName(std::string_view name) {
  // The scan stops at the first equal name, so "Робот-страж" always gives row 36, with weapon
  // ranges 22..23. Row 37 is reachable only by number.
  for (const TMonster& row : Monsters)
    if (row.Name == name) return row;
  // No row has an empty name, so an empty argument also ends here and gets the value-initialised
  // record.
  return TMonster{};
}
