/*
 * Holds the game's item catalogue as compile-time tables and answers questions about an item given
 * its number. Each kRows entry is copied by ToItem into the public Items array, and every look-up
 * scans that array through FindRow for the first row with the number asked. Facts shared by a
 * whole kind, such as class name, use code, skill, skill text and ammunition, live in kKinds and
 * kAmmoOfKind, so most queries go from number to kind to table entry. Side tables for bracelets,
 * nanocodes and nanorobots are published as spans with index 0 unused. Unknown numbers get a
 * fallback instead of an error: the blank item, coins or an empty view.
 */
#include "catalogue/items.h"

#include "console/cp1251.h"

namespace {

// clang-format off

// What each kind of item is for: its class on the information screen, the use code the
// inventory acts on, and the skill a requirement is measured against.
struct TItemKindInfo {
  // Non-empty for weapon kinds Melee, Firearm, Crossbow, Electric and Psi ("Weapon"), for the
  // armour slots except legwear and amulet, and for nanorobot, medicine, nanocode, implant, ammo
  // and the reserved kind. It is empty for shotgun, flamer, rocket, plasma, legwear, amulet, food,
  // coins, key items, bracelets and misc, so ItemClassName returns an empty view for those kinds
  // as well as for unknown numbers.
  std::string_view ClassName;
  // All nine weapon kinds share 1 and coins, key items and misc share 0. Every other kind has its
  // own code between 2 and 16: bracelet 2, body armour through amulet 3..9, nanorobot 10, implant
  // 11, nanocode 12, reserved 13, medicine 14, food 15 and ammo 16. The codes do not follow the
  // kind order (food is 15 while implant is 11), so a use code cannot be worked out from a kind's
  // index and must be read from this table.
  std::int32_t UseCode;
  // Only the weapon kinds and implants name a skill here. Melee uses Melee; firearm, shotgun,
  // flamer, crossbow and rocket use Firearms; electric and plasma use Energy; psi uses Psi;
  // implant uses Medicine. Every other kind has ItemSkill::None, so SkillFor returns None for
  // armour, food, ammo, coins and anything unknown.
  ItemSkill Skill;
  // Kept apart from Skill rather than derived from it, so an entry can carry a skill while its
  // text is empty; the two columns must be edited together when a kind's skill changes. Kinds with
  // ItemSkill::None all have empty text.
  std::string_view SkillText;
};

// Indexed directly by the value of a kind; the trailing comments name the kind each entry serves,
// in enum order. KindInfo indexes it with whatever ItemKind returns and does no range check of its
// own. Every kind a row carries, the coins fallback and kBlankItem's kind must therefore have an
// entry here, and a new kind needs an entry at its own index, not just at the end.
constexpr std::array<TItemKindInfo, kItemKindCount> kKinds = {{
    // ClassName  Use Skill                 SkillText
    {"Weapon",   1,  ItemSkill::Melee,    "Оружие - примитив"_cp},    // ikMelee
    {"Weapon",   1,  ItemSkill::Firearms, "Огнестрельное оружие"_cp}, // ikFirearm
    {"",         1,  ItemSkill::Firearms, "Огнестрельное оружие"_cp}, // ikShotgun
    {"",         1,  ItemSkill::Firearms, ""},                        // ikFlamer
    {"Weapon",   1,  ItemSkill::Firearms, "Огнестрельное оружие"_cp}, // ikCrossbow
    {"Weapon",   1,  ItemSkill::Energy,   "Электрическое оружие"_cp}, // ikElectric
    {"",         1,  ItemSkill::Firearms, "Огнестрельное оружие"_cp}, // ikRocket
    {"",         1,  ItemSkill::Energy,   "Электрическое оружие"_cp}, // ikPlasma
    {"Weapon",   1,  ItemSkill::Psi,      "Пси - оружие"_cp},         // ikPsi
    {"Armor",    3,  ItemSkill::None,     ""},                        // ikBodyArmor
    {"Armor",    4,  ItemSkill::None,     ""},                        // ikBoots
    {"Armor",    5,  ItemSkill::None,     ""},                        // ikCloak
    {"Armor",    6,  ItemSkill::None,     ""},                        // ikHelmet
    {"",         7,  ItemSkill::None,     ""},                        // ikLegwear
    {"Armor",    8,  ItemSkill::None,     ""},                        // ikGloves
    {"",         9,  ItemSkill::None,     ""},                        // ikAmulet
    {"Other",    10, ItemSkill::None,     ""},                        // ikNanorobot
    {"",         15, ItemSkill::None,     ""},                        // ikFood
    {"Implant",  11, ItemSkill::Medicine, "Медицина"_cp},             // ikImplant
    {"Other",    14, ItemSkill::None,     ""},                        // ikMedicine
    {"Ammo",     16, ItemSkill::None,     ""},                        // ikAmmo
    {"",         0,  ItemSkill::None,     ""},                        // ikCoins
    {"",         0,  ItemSkill::None,     ""},                        // ikKeyItem
    {"Other",    12, ItemSkill::None,     ""},                        // ikNanocode
    {"Other",    13, ItemSkill::None,     ""},                        // ikReserved24
    {"",         2,  ItemSkill::None,     ""},                        // ikBracelet
    {"",         0,  ItemSkill::None,     ""},                        // ikMisc
}};

// Each ranged weapon kind fires one kind of ammunition; kinds 1..8.
constexpr std::array<std::int32_t, ikPsi + 1> kAmmoOfKind = {0, 607, 608, 609, 606, 611, 612, 613, 614};

// Index 0 is unused: the draw hands out 1..N.
constexpr std::string_view kBraceletMaterials[] = {
    "",  // 0, unused
    "Золотой"_cp,       "Аметистовый"_cp,   "Берилловый"_cp,    "Алмазный"_cp,      "Изумрудный"_cp,     // 1
    "Гранатовый"_cp,    "Гранитовый"_cp,    "Хрустальный"_cp,   "Малахитовый"_cp,   "Мраморный"_cp,      // 6
    "Ониксовый"_cp,     "Опаловый"_cp,      "Жемучжный"_cp,     "Кварцевый"_cp,     "Рубиновый"_cp,      // 11
    "Сапфировый"_cp,    "Железный"_cp,      "Медный"_cp,        "Платиновый"_cp,    "Стальной"_cp,       // 16
    "Флюоритовый"_cp,   "Жадовый"_cp,       "Хрустальный"_cp,   "Малахитовый"_cp,   "Родонитовый"_cp,    // 21
    "Топазовый"_cp,     "Бронзовый"_cp,     "Обсидановый"_cp,   "Адаманитовый"_cp,  "Азуритовый"_cp,     // 26
    "Аквамариновый"_cp,  // 31
};

// Parallel to kBraceletMaterials, one colour per material. Both arrays hold 32 entries with index
// 0 unused, so a drawn index 1..31 picks a material word and its colour together; for example
// index 1 pairs the first material with the first value on the line marked 1. Adding or removing a
// material means editing both arrays at the same position, or every later pair shifts.
constexpr std::int32_t kBraceletColors[] = {
    0,  // 0, unused
    0x0000FFFF, 0x00FF00FF, 0x0040FF00, 0x00FFFFFF, 0x00008000, 0x000000FF, 0x009D9D9D, 0x00FFFFFF,  // 1
    0x00008000, 0x009D9D9D, 0x008080FF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x000000FF, 0x00FF0000,  // 9
    0x00454545, 0x009D9D9D, 0x009D9D9D, 0x00454545, 0x0040FF00, 0x0040FF00, 0x00FFFFFF, 0x00008000,  // 17
    0x008080FF, 0x0000FFFF, 0x00005CB9, 0x009D9D9D, 0x0040FF00, 0x00FF8000, 0x00FFFF00,  // 25
};

// After the unused index 0 there are 25 words, as many as the nanocode rows 641..665 in kRows.
// Nothing in this file ties a word to a particular row; it only publishes the array through
// NanocodeWords. The line-end numbers give the index of each line's first word.
constexpr std::string_view kNanocodeWords[] = {
    "",  // 0, unused
    "engada fa",      "allergo fiil",   "gr0wl",          "mganba aes",     "gesto arriv",     // 1
    "banoxi tabi",    "meerk kho",      "mungesh trolti", "dok uming",      "pet oxash",       // 6
    "fabar blatrol",  "heankin",        "st@n1n",         "eshyer syden",   "marag tishne",    // 11
    "plupin cop",     "viv wedyrg",     "asatar ees",     "sukishna li",    "karaleris",       // 16
    "uluk attenti",   "zikla mantana",  "elcatin",        "tre amutti",     "arrazza mi",      // 21
};

// 45 names after the unused index 0. kNanorobotColors below also holds 45 colours after its unused
// slot, so one drawn index picks a name and its colour. The two arrays must keep the same length
// and order, because nothing here checks that they match.
constexpr std::string_view kNanorobotColorNames[] = {
    "",  // 0, unused
    "Синие"_cp,             "Зеленые"_cp,           "Салатовые"_cp,         "Красные"_cp,           "Фиолетовые"_cp,        // 1
    "Коричневые"_cp,        "Светло-серые"_cp,      "Темно-серые"_cp,       "Светло-синие"_cp,      "Светло-зеленые"_cp,    // 6
    "Светло-красные"_cp,    "Светло-фиолетовые"_cp, "Желтые"_cp,            "Белые"_cp,             "Вишневые"_cp,          // 11
    "Грязно-желтые"_cp,     "Грязно-зеленые"_cp,    "Водянисто-голубые"_cp, "Небесно-голубые"_cp,   "Ржавые"_cp,            // 16
    "Малиновые"_cp,         "Грязно-белые"_cp,      "Медные"_cp,            "Кроваво-красные"_cp,   "Бледно-синие"_cp,      // 21
    "Бледно-зеленые"_cp,    "Бурые"_cp,             "Прозрачные"_cp,        "Пурпурные"_cp,         "Туманные"_cp,          // 26
    "Синеватые"_cp,         "Сиреневые"_cp,         "Серебристые"_cp,       "Солнечно-желтые"_cp,   "Багровые"_cp,          // 31
    "Темно-желтые"_cp,      "Золотистые"_cp,        "Лазуревые"_cp,         "Темно-коричневые"_cp,  "Нежно-зеленые"_cp,     // 36
    "Светло-золотистые"_cp, "Сине-зеленые"_cp,      "Металлические"_cp,     "Светло-сиреневые"_cp,  "Темно-сиреневые"_cp,   // 41
};

// Matches kNanorobotColorNames index for index. The line-end numbers give the index of each line's
// first value; for example the line marked 41 holds indices 41..45, which line up with the five
// names on the names line marked 41.
constexpr std::int32_t kNanorobotColors[] = {
    0,  // 0, unused
    0x00FF0000, 0x00008000, 0x00E8E800, 0x000000FF, 0x00FF00FF, 0x00005CB9, 0x009D9D9D, 0x00454545,  // 1
    0x00FF8000, 0x0040FF00, 0x008080FF, 0x00FFFF00, 0x0000FFFF, 0x00FFFFFF, 0x000000FF, 0x0000FFFF,  // 9
    0x00008000, 0x00FF8000, 0x00FF8000, 0x00005CB9, 0x000000FF, 0x009D9D9D, 0x009D9D9D, 0x000000FF,  // 17
    0x00FF8000, 0x0040FF00, 0x00005CB9, 0x00FFFFFF, 0x000000FF, 0x009D9D9D, 0x00FF8000, 0x00FF80FF,  // 25
    0x009D9D9D, 0x0000FFFF, 0x000000FF, 0x0000FFFF, 0x0000FFFF, 0x00FF0000, 0x00005CB9, 0x0040FF00,  // 33
    0x0000FFFF, 0x00008000, 0x009D9D9D, 0x00FF80FF, 0x00FF00FF,  // 41
};

// One implant text per stat: the four tiers of a stat only differ in strength.
constexpr std::string_view kStrengthImplant = "Вживляется в мышцы и усиливает их сокращение."_cp;
// Each text is shared by all four tiers of one stat, so editing it changes four rows at once;
// kLearningImplant, for example, is the description of rows 70, 79, 88 and 97. A tier that needs
// its own wording must get a new constant rather than an edited one.
constexpr std::string_view kLearningImplant = "Нейронный ускоритель. Помогает быстрее схватывать новое."_cp;
// kArmourImplant belongs to the plain protection rows 71, 80, 89 and 98. The fire, electric and
// psi protection tiers (72/81/90/99, 73/82/91/100, 74/83/92/101) each have their own constant
// below.
constexpr std::string_view kArmourImplant = "Укрепляет кожу сетью подкожных волокон."_cp;
constexpr std::string_view kFireImplant = "Подкожный слой, который рассеивает жар и гасит ожоги."_cp;
constexpr std::string_view kElectricImplant = "Отводит электрический ток в обход сердца и нервов."_cp;
constexpr std::string_view kPsiImplant = "Экранирует мозг от пси-воздействия."_cp;
constexpr std::string_view kAttentionImplant = "Обостряет зрение и слух."_cp;
// Used by the endurance rows 76, 85, 94 and 103. It sits next to the other implant texts so that
// all nine can be found in one place and matched against the nine stats in each tier block.
constexpr std::string_view kEnduranceImplant = "Укрепляет сердце, легкие и спину. С ним можно унести больше."_cp;
constexpr std::string_view kAccuracyImplant = "Успокаивает дрожь в руках и наводит глаз на цель."_cp;

// A catalogue row as written below: the procedure slots that rows fill and the
// description last, so the columns stay readable.
struct TItemRow {
  // This is the key every look-up searches for, and it is independent of the row's position.
  // Families use separate ranges: weapons 1..45, armour 46..68, implants 69..104, food and
  // medicine 401..417, ammo 606..614, coins 601..605, bracelets 615..638, nanocodes 641..665, junk
  // 1000..1013, gems 1500..1513, bones 2000..2005. Gaps such as 610, 639 and 640 have no row, so
  // look-ups treat them as unknown.
  std::int32_t Number;
  // Bracelet rows, nanocode rows and nanorobots 666 and 667 have names that start with a space,
  // while the nano-scout 1514 does not. A new row in those groups should follow the leading-space
  // form of its neighbours. Some names contain escaped quotes, which are part of the text.
  std::string_view Name;
  // Implants are the only non-weapons with a requirement, and they use one value per tier: 10, 20,
  // 30 and 40. Weapon rows run from 1 up to 22 (the annihilator 428), and everything else has 0.
  // ItemRequirement returns this value; which skill it is measured against comes from the row's
  // kind through kKinds, not from the row.
  std::int32_t Requirement;
  // Decides the class name, use code, skill, skill text and ammunition through the per-kind
  // tables, because the row has no columns for those. Changing a row's kind therefore changes all
  // five answers at once; for example, moving row 30 from ikFlamer to ikFirearm would change its
  // ammunition from 609 to 607.
  TItemKind Kind;
  // Rounds per load on ranged rows and 0 on every other row, melee included. Values run from 1
  // (crossbows 16 and 17, launcher 36, rail gun 42) up to 100 (minigun 427, discharger 35). Ammo
  // rows leave it at 0; what a round is comes from kAmmoOfKind, not from this column.
  std::int32_t ClipSize;
  // Exactly 1 on every ranged weapon row (kinds crossbow through psi, rows 16..45 and 426..428)
  // and 0 elsewhere, including the unique melee rows 422..425 and all ammo. It is a byte flag, not
  // a count.
  std::uint8_t Ranged;
  // Shots per firing on ranged rows, from 1 to 5: 3 for bursts such as rows 22, 23, 33 and 40, 2
  // for the double barrels 27 and 28 and the heavy flamer 31, 4 for row 35 and 5 for the minigun
  // 427. Non-ranged rows hold 0.
  std::int32_t Shots;
  // Its meaning depends on the kind. Within weapon and armour groups it grows with better items;
  // body armour, for instance, runs from 1 on the torn shirt 46 to 25 on the exoskeleton 52. Every
  // implant holds 5, nanocodes and bracelets 10, nanorobots 10 or 20, and food, keys, junk and
  // gems 0. Medicine rows hold 5 or 10.
  std::int32_t Power;
  // Zero only on the empty row and the key items 429..434; the code-door cracker 420 is priced at
  // 500. Coins and junk carry 1 per row, so price alone does not tell coins apart from rubbish.
  std::int32_t Price;
  // Coins weigh 0, and the heaviest row is the cash register 1003 at 600. Ammo rows weigh 1..10,
  // and AmmoRoundWeight reads this column from them, so editing an ammo row's weight changes the
  // per-round weight reported for every weapon that fires it.
  std::int32_t Weight;
  // Character literals and plain numbers share this int column. Glyphs are shared across groups,
  // so a glyph alone does not identify an item: '|' marks nearly every ranged weapon and all ammo,
  // '"' every implant, '_' every nanocode and nanorobot, and ',' every gem.
  std::int32_t Glyph;
  // A packed 32-bit colour with a zero top byte, in the same packing as the side colour tables
  // above. Many rows reuse the same few values, so colour alone does not identify an item either.
  std::int32_t Color;
  // Values in the table run from 0 to 100. 100 appears on the water bottle 401 and the empty
  // bottle 1013, and 0 on coins, most body armour and a few other rows. This file only stores the
  // value; it never reads or applies it.
  std::int32_t BreakChance;
  // Set only on bracelet rows 615..638, using one of RaiseStat, CurseStat, Teleport or
  // InfravisionOn; every other row has None.
  ItemProc OnWear;
  // In every bracelet row this is paired with OnWear in the same way: RaiseStat with LowerStat,
  // CurseStat with LiftCurse and InfravisionOn with InfravisionOff. The teleport bracelet 623 is
  // the only one with None. A new wearable should set both procs together.
  ItemProc OnRemove;
  // Set on implants, food, medicine, nanocodes and nanorobots; weapons, armour, bracelets, ammo
  // and junk have None. The same proc can appear in different slots of different rows: Teleport is
  // the OnUse of nanocode 641 and the OnWear of bracelet 623.
  ItemProc OnUse;
  // Holds either a number or a stat constant, depending on the proc. The Eat rows hold values from
  // 50 (chips 402) to 20000 (ration 408), and EatMould holds 1000. Stat-proc bracelets hold the
  // stat they act on, so 615 and 630 both hold StatStrength under opposite procs. Rows whose procs
  // take nothing hold 0.
  std::int32_t ProcArgument;
  // 1 only on nanocode rows 641..665 and nanorobot rows 666, 667 and 1514; 0 on every other row.
  // It is an int column, not a bool.
  std::int32_t ClosesInventory;
  // May be empty, as on food rows 405, 406, 407 and 409 and on all coin rows. Implant rows point
  // at the shared constants above instead of holding their own literal.
  std::string_view Description;
};

using enum ItemProc;

// The order is the game's: look-ups take the first row with a number, so the second
// rows of 51 and 54 are never found. Glyphs written as numbers are code page 1251 codes;
// Close is ClosesInventory.
constexpr TItemRow kRows[kItemRowCount] = {
    // Number Name                                                      Req Kind         Clip Rng Shots Power Price Weight Glyph Colour      Brk  OnWear         OnRemove        OnUse                Arg                   Close Description
    // the empty item, never found by number
    {0,      "[ Пустой предмет ]"_cp,                                  0,  ikFirearm,   0,   0,  0,    0,    0,    0,     0,    0x00000000, 0,   None,          None,           None,                0,                    0,    ""_cp},
    // the code-door cracker
    {420,    "Взломщик кодовых дверей"_cp,                             0,  ikKeyItem,   0,   0,  0,    0,    500,  2,     '0',  0x009D9D9D, 60,  None,          None,           None,                0,                    0,    "Самодельная плата с проводами и зажимами. Подбирает код к электронному замку, если хватит терпения."_cp},
    // melee weapons
    {1,      "Канцелярский нож"_cp,                                    1,  ikMelee,     0,   0,  0,    4,    10,   12,    '/',  0x00454545, 13,  None,          None,           None,                0,                    0,    "Ножик для офисных работников. Хорошо подходит для разрезания бумаги, но едва ли способен нанести что-то серьезнее царапины."_cp},
    {2,      "Столовый нож"_cp,                                        1,  ikMelee,     0,   0,  0,    8,    20,   24,    '/',  0x009D9D9D, 20,  None,          None,           None,                0,                    0,    "Обычный столовый нож из нержавейки. Им режут хлеб, а не врагов, но в тесном углу сгодится и он."_cp},
    {3,      "Полицейская дубинка"_cp,                                 1,  ikMelee,     0,   0,  0,    9,    25,   24,    '/',  0x00454545, 3,   None,          None,           None,                0,                    0,    "Резиновая дубинка патрульного. Городской власти давно нет, а дубинка все так же крепка."_cp},
    {4,      "Обломок трубы"_cp,                                       2,  ikMelee,     0,   0,  0,    12,   55,   60,    '/',  0x00005CB9, 5,   None,          None,           None,                0,                    0,    "Тяжелый обрезок водопроводной трубы с рваным краем. Бьет грубо, но надежно."_cp},
    {5,      "Кусок арматуры"_cp,                                      3,  ikMelee,     0,   0,  0,    10,   30,   32,    '/',  0x00005CB9, 2,   None,          None,           None,                0,                    0,    "Ржавый прут, выломанный из бетонной стены. Легче трубы и почти не ломается."_cp},
    {6,      "Дубина"_cp,                                              2,  ikMelee,     0,   0,  0,    12,   30,   40,    '/',  0x00005CB9, 10,  None,          None,           None,                0,                    0,    "Увесистая суковатая палка. Оружие тех, у кого нет ничего лучше."_cp},
    {7,      "Боевой нож"_cp,                                          4,  ikMelee,     0,   0,  0,    15,   120,  20,    '/',  0x009D9D9D, 12,  None,          None,           None,                0,                    0,    "Армейский нож с пилой на обухе. Хорошо лежит в руке и долго держит заточку."_cp},
    {8,      "Кастет"_cp,                                              3,  ikMelee,     0,   0,  0,    8,    75,   12,    '/',  0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Стальная накладка на пальцы. Удар кулаком в ней ломает кости."_cp},
    {9,      "Разделочный топорик"_cp,                                 5,  ikMelee,     0,   0,  0,    18,   75,   60,    '/',  0x00454545, 5,   None,          None,           None,                0,                    0,    "Мясницкий топорик с широким лезвием. Рубит и мясо, и кости."_cp},
    {10,     "Лезвие газонокосилки"_cp,                                5,  ikMelee,     0,   0,  0,    20,   175,  28,    '\\', 0x009D9D9D, 2,   None,          None,           None,                0,                    0,    "Длинное лезвие садовой косилки, обмотанное тряпкой вместо рукояти. Рассекает плоть страшно и глубоко."_cp},
    {11,     "Кувалда"_cp,                                             7,  ikMelee,     0,   0,  0,    23,   160,  120,   '/',  0x00005CB9, 10,  None,          None,           None,                0,                    0,    "Тяжелый молот на длинной рукояти. Замах медленный, удар сокрушительный."_cp},
    {12,     "Тесак"_cp,                                               6,  ikMelee,     0,   0,  0,    21,   175,  32,    '/',  0x008080FF, 3,   None,          None,           None,                0,                    0,    "Широкий тяжелый клинок для рубки зарослей. В долине им прорубают дорогу не только сквозь кусты."_cp},
    {13,     "Ломик"_cp,                                               4,  ikMelee,     0,   0,  0,    12,   140,  48,    '/',  0x008080FF, 1,   None,          None,           None,                0,                    0,    "Короткий стальной ломик. Открывает ящики и проламывает головы."_cp},
    {14,     "Топор"_cp,                                               5,  ikMelee,     0,   0,  0,    16,   170,  76,    '/',  0x00005CB9, 3,   None,          None,           None,                0,                    0,    "Плотницкий топор на крепком топорище. Прост, как все надежное."_cp},
    {15,     "Катана"_cp,                                              10, ikMelee,     0,   0,  0,    35,   350,  36,    '/',  0x00FFFFFF, 10,  None,          None,           None,                0,                    0,    "Длинный изогнутый меч из хорошей стали. Непонятно, как он уцелел среди развалин, но лезвие по-прежнему острое как бритва."_cp},
    // ranged weapons
    {16,     "Самострел"_cp,                                           4,  ikCrossbow,  1,   1,  1,    4,    30,   72,    '|',  0x008080FF, 10,  None,          None,           None,                0,                    0,    "Примитивный арбалет из доски, резины и гвоздей. Бьет недалеко и неточно."_cp},
    {17,     "Арбалет"_cp,                                             6,  ikCrossbow,  1,   1,  1,    6,    75,   60,    '|',  0x00005CB9, 10,  None,          None,           None,                0,                    0,    "Охотничий арбалет с металлическими плечами. Тихое и надежное оружие."_cp},
    {18,     "Модернизированный арбалет"_cp,                           6,  ikCrossbow,  8,   1,  1,    7,    100,  80,    '|',  0x00005CB9, 25,  None,          None,           None,                0,                    0,    "Арбалет с магазином на восемь стрел и рычагом быстрого взвода."_cp},
    {19,     "Револьвер монахов"_cp,                                   3,  ikFirearm,   5,   1,  1,    4,    20,   48,    '|',  0x009D9D9D, 20,  None,          None,           None,                0,                    0,    "Грубый самодельный револьвер, каким вооружены монахи. Нередко дает осечку."_cp},
    {20,     "Пистолет Ярцева"_cp,                                     7,  ikFirearm,   12,  1,  1,    7,    65,   60,    '|',  0x00454545, 8,   None,          None,           None,                0,                    0,    "Служебный 9-мм пистолет. Такие носили охранники и полицейские до катастрофы."_cp},
    {21,     "Пистолет Берга"_cp,                                      7,  ikFirearm,   12,  1,  1,    8,    70,   48,    '|',  0x009D9D9D, 15,  None,          None,           None,                0,                    0,    "Легкий 9-мм пистолет с пластиковой рамой. Удобен и неприхотлив."_cp},
    {22,     "Штурмовая винтовка"_cp,                                  10, ikFirearm,   30,  1,  3,    5,    250,  112,   '/',  0x0000FFFF, 37,  None,          None,           None,                0,                    0,    "Автоматическая винтовка армейского образца. Стреляет короткими очередями."_cp},
    {23,     "Штурмовой автомат"_cp,                                   12, ikFirearm,   32,  1,  3,    6,    300,  120,   '|',  0x00005CB9, 30,  None,          None,           None,                0,                    0,    "Надежный автомат с магазином на 32 патрона. Очередь из него остановит почти любого."_cp},
    {24,     "Револьвер Гарта"_cp,                                     15, ikFirearm,   6,   1,  1,    10,   350,  88,    '|',  0x00FFFFFF, 20,  None,          None,           None,                0,                    0,    "Тяжелый шестизарядный револьвер крупного калибра. Отдача выворачивает кисть."_cp},
    {25,     "\"Зубр\""_cp,                                            19, ikFirearm,   7,   1,  1,    19,   500,  100,   '|',  0x00454545, 30,  None,          None,           None,                0,                    0,    "Самый мощный из уцелевших пистолетов. Крупный калибр и семь патронов в магазине."_cp},
    {26,     "Дробовик"_cp,                                            6,  ikShotgun,   8,   1,  1,    10,   70,   120,   '|',  0x00E8E800, 10,  None,          None,           None,                0,                    0,    "Помповый дробовик. Вблизи разносит цель в клочья."_cp},
    {27,     "Обрез двустволки"_cp,                                    9,  ikShotgun,   2,   1,  2,    12,   370,  88,    '|',  0x00FFFFFF, 20,  None,          None,           None,                0,                    0,    "Двустволка с отпиленными стволами и прикладом. Бьет из обоих стволов разом."_cp},
    {28,     "Охотничья двустволка"_cp,                                10, ikShotgun,   2,   1,  2,    24,   120,  152,   '|',  0x00005CB9, 25,  None,          None,           None,                0,                    0,    "Длинноствольное охотничье ружье. Дуплет из него валит крупного зверя."_cp},
    {29,     "\"Шквал\""_cp,                                           15, ikShotgun,   12,  1,  1,    15,   160,  160,   '|',  0x00454545, 38,  None,          None,           None,                0,                    0,    "Автоматический дробовик с барабанным магазином. Засыпает цель дробью за считанные секунды."_cp},
    {30,     "Огнемет"_cp,                                             9,  ikFlamer,    20,  1,  1,    22,   170,  268,   '|',  0x0000FFFF, 40,  None,          None,           None,                0,                    0,    "Ранцевый огнемет со шлангом и форсункой. Заливает все перед собой горящим напалмом."_cp},
    {31,     "Метатель"_cp,                                            17, ikFlamer,    20,  1,  2,    40,   200,  280,   '|',  0x0000FFFF, 50,  None,          None,           None,                0,                    0,    "Тяжелый огнемет военного образца. Выбрасывает две струи огня за раз."_cp},
    {32,     "Молниемет"_cp,                                           5,  ikElectric,  40,  1,  1,    8,    80,   120,   '|',  0x00FF8000, 50,  None,          None,           None,                0,                    0,    "Разрядник, бьющий электрической дугой. Питается электрозарядами."_cp},
    {33,     "Автомолниемет"_cp,                                       10, ikElectric,  90,  1,  3,    8,    120,  160,   '|',  0x00FF8000, 50,  None,          None,           None,                0,                    0,    "Молниемет с автоматической подачей зарядов. Выпускает по три разряда подряд."_cp},
    {34,     "Электропистолет"_cp,                                     8,  ikElectric,  36,  1,  1,    10,   100,  112,   '|',  0x00FF0000, 80,  None,          None,           None,                0,                    0,    "Компактный электрический пистолет. Тонкая работа: ломается от любого удара."_cp},
    {35,     "Разрядник Стрижова"_cp,                                  15, ikElectric,  100, 1,  4,    5,    160,  156,   '|',  0x00E8E800, 70,  None,          None,           None,                0,                    0,    "Скорострельный молниемет, собранный по чертежам чудака-изобретателя из долины. Сыплет разрядами, как град."_cp},
    {36,     "Ракетница"_cp,                                           7,  ikRocket,    1,   1,  1,    25,   160,  240,   '|',  0x00005CB9, 40,  None,          None,           None,                0,                    0,    "Однозарядная пусковая труба для небольших ракет."_cp},
    {37,     "Ракетомет"_cp,                                           11, ikRocket,    5,   1,  1,    25,   180,  260,   '|',  0x00454545, 80,  None,          None,           None,                0,                    0,    "Ракетная установка с барабаном на пять ракет."_cp},
    {38,     "Авторакетомет"_cp,                                       19, ikRocket,    12,  1,  3,    25,   200,  244,   '|',  0x00005CB9, 89,  None,          None,           None,                0,                    0,    "Автоматическая ракетная установка. Выпускает залп из трех ракет."_cp},
    {39,     "Энергобластер"_cp,                                       6,  ikPlasma,    10,  1,  1,    7,    70,   72,    '|',  0x00E8E800, 30,  None,          None,           None,                0,                    0,    "Простой энергетический пистолет. Стреляет сгустками энергии."_cp},
    {40,     "Плазменное ружье"_cp,                                    12, ikPlasma,    32,  1,  3,    9,    120,  128,   '|',  0x00FF00FF, 60,  None,          None,           None,                0,                    0,    "Ружье, выпускающее очереди раскаленной плазмы."_cp},
    {41,     "Плазменная винтовка"_cp,                                 12, ikPlasma,    20,  1,  1,    12,   150,  160,   '|',  0x00FF80FF, 60,  None,          None,           None,                0,                    0,    "Точная плазменная винтовка. Прожигает броню насквозь."_cp},
    {42,     "\"Рельса\""_cp,                                          18, ikPlasma,    1,   1,  1,    20,   200,  232,   '|',  0x00FFFF00, 80,  None,          None,           None,                0,                    0,    "Электромагнитная пушка. Разгоняет снаряд до чудовищной скорости, а после выстрела долго остывает."_cp},
    {43,     "Пси-пушка"_cp,                                           8,  ikPsi,       5,   1,  1,    10,   200,  100,   '|',  0x00FF8000, 80,  None,          None,           None,                0,                    0,    "Излучатель, бьющий прямо по нервной системе. Броня от него не спасает."_cp},
    {44,     "Авто-пси-пушка"_cp,                                      12, ikPsi,       15,  1,  3,    10,   230,  112,   '|',  0x00FF8000, 85,  None,          None,           None,                0,                    0,    "Пси-пушка, выпускающая по три импульса за раз."_cp},
    {45,     "\"Взрыватель мозгов\""_cp,                               19, ikPsi,       10,  1,  1,    40,   300,  140,   '|',  0x00FF0000, 90,  None,          None,           None,                0,                    0,    "Мощнейший пси-излучатель. Тому, в кого он попал, уже не до раздумий."_cp},
    // body armour
    {46,     "Драная футболка"_cp,                                     0,  ikBodyArmor, 0,   0,  0,    1,    5,    16,    '@',  0x00FFFFFF, 0,   None,          None,           None,                0,                    0,    "Застиранная футболка в дырах. Защищает разве что от солнца."_cp},
    {47,     "Кожаный жилет"_cp,                                       0,  ikBodyArmor, 0,   0,  0,    3,    15,   32,    '@',  0x009D9D9D, 0,   None,          None,           None,                0,                    0,    "Потертый жилет из толстой кожи."_cp},
    {48,     "Кожаная куртка"_cp,                                      0,  ikBodyArmor, 0,   0,  0,    7,    50,   60,    '@',  0x00454545, 0,   None,          None,           None,                0,                    0,    "Крепкая кожаная куртка. Удар ножа смягчит."_cp},
    {49,     "Плотная кожаная куртка"_cp,                              0,  ikBodyArmor, 0,   0,  0,    9,    60,   90,    '@',  0x00454545, 0,   None,          None,           None,                0,                    0,    "Куртка из двойной кожи с нашитыми пластинами."_cp},
    {50,     "Армейская куртка"_cp,                                    0,  ikBodyArmor, 0,   0,  0,    11,   80,   85,    '@',  0x00005CB9, 0,   None,          None,           None,                0,                    0,    "Плотная куртка военного образца с защитными вставками."_cp},
    {51,     "Полицейский бронежилет"_cp,                              0,  ikBodyArmor, 0,   0,  0,    15,   200,  160,   '@',  0x00FF8000, 0,   None,          None,           None,                0,                    0,    "Кевларовый жилет полицейского. Держит пистолетную пулю."_cp},
    {51,     "Кевларовый бронекостюм"_cp,                              0,  ikBodyArmor, 0,   0,  0,    19,   350,  200,   '@',  0x00FF8000, 0,   None,          None,           None,                0,                    0,    "Костюм из кевлара, закрывающий торс, плечи и бедра."_cp},
    {52,     "Экзоскелет"_cp,                                          0,  ikBodyArmor, 0,   0,  0,    25,   500,  300,   '@',  0x008080FF, 15,  None,          None,           None,                0,                    0,    "Силовой каркас с бронепластинами. Тяжел, но превращает хозяина в ходячую крепость."_cp},
    // boots
    {53,     "Ношеные ботинки"_cp,                                     0,  ikBoots,     0,   0,  0,    1,    15,   35,    '>',  0x00454545, 33,  None,          None,           None,                0,                    0,    "Стоптанные ботинки с чужой ноги. Лучше, чем ничего."_cp},
    {54,     "Осенние ботинки"_cp,                                     0,  ikBoots,     0,   0,  0,    2,    20,   45,    '>',  0x00005CB9, 10,  None,          None,           None,                0,                    0,    "Теплые ботинки на толстой подошве."_cp},
    {54,     "Армейские сапоги"_cp,                                    0,  ikBoots,     0,   0,  0,    3,    30,   40,    '>',  0x00454545, 5,   None,          None,           None,                0,                    0,    "Крепкие сапоги с окованными носами."_cp},
    {55,     "Полицейские ботинки"_cp,                                 0,  ikBoots,     0,   0,  0,    4,    50,   90,    '>',  0x009D9D9D, 10,  None,          None,           None,                0,                    0,    "Высокие ботинки со стальными вставками."_cp},
    {56,     "Сапоги экзоскелета"_cp,                                  0,  ikBoots,     0,   0,  0,    5,    100,  120,   '>',  0x008080FF, 7,   None,          None,           None,                0,                    0,    "Бронированные сапоги от экзоскелета."_cp},
    // headgear
    {57,     "Бейсболка"_cp,                                           0,  ikHelmet,    0,   0,  0,    1,    15,   20,    '^',  0x0000FFFF, 1,   None,          None,           None,                0,                    0,    "Выцветшая кепка с козырьком. От удара не спасет, от солнца вполне."_cp},
    {58,     "Осенняя шапка"_cp,                                       0,  ikHelmet,    0,   0,  0,    2,    20,   25,    '^',  0x00005CB9, 1,   None,          None,           None,                0,                    0,    "Вязаная шапка. Греет голову и немного смягчает удары."_cp},
    {59,     "Кастрюля"_cp,                                            0,  ikHelmet,    0,   0,  0,    4,    20,   50,    '^',  0x009D9D9D, 0,   None,          None,           None,                0,                    0,    "Помятая кастрюля. Если надеть на голову, выйдет неплохой шлем."_cp},
    {60,     "Мотоциклетный шлем"_cp,                                  0,  ikHelmet,    0,   0,  0,    4,    35,   45,    '^',  0x00454545, 1,   None,          None,           None,                0,                    0,    "Шлем с треснувшим стеклом. Мотоциклы давно стоят, а шлем пригодился."_cp},
    {61,     "Полицейский шлем"_cp,                                    0,  ikHelmet,    0,   0,  0,    6,    60,   40,    '^',  0x00FF8000, 1,   None,          None,           None,                0,                    0,    "Каска с прозрачным забралом."_cp},
    {62,     "Шлем спецназа"_cp,                                       0,  ikHelmet,    0,   0,  0,    7,    75,   60,    '^',  0x00FF0000, 5,   None,          None,           None,                0,                    0,    "Тяжелый шлем штурмовой группы."_cp},
    {63,     "Шлем экзоскелета"_cp,                                    0,  ikHelmet,    0,   0,  0,    10,   100,  90,    '^',  0x008080FF, 10,  None,          None,           None,                0,                    0,    "Бронированный шлем с остатками электроники."_cp},
    // cloaks
    {64,     "Шерстяная накидка"_cp,                                   0,  ikCloak,     0,   0,  0,    1,    15,   40,    '~',  0x009D9D9D, 1,   None,          None,           None,                0,                    0,    "Грубая шерстяная накидка. Греет в холодные ночи."_cp},
    {65,     "Кожаная накидка"_cp,                                     0,  ikCloak,     0,   0,  0,    2,    30,   50,    '~',  0x00454545, 1,   None,          None,           None,                0,                    0,    "Накидка из выделанной кожи."_cp},
    {66,     "Плотная кожаная накидка"_cp,                             0,  ikCloak,     0,   0,  0,    3,    40,   80,    '~',  0x00454545, 1,   None,          None,           None,                0,                    0,    "Накидка из толстой кожи в несколько слоев."_cp},
    {67,     "Кольчужная накидка"_cp,                                  0,  ikCloak,     0,   0,  0,    5,    100,  120,   '~',  0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Накидка, сплетенная из стальных колец. Кто-то потратил на нее не одну неделю."_cp},
    // gloves
    {68,     "Кожаные перчатки"_cp,                                    0,  ikGloves,    0,   0,  0,    1,    15,   20,    '-',  0x00005CB9, 1,   None,          None,           None,                0,                    0,    "Рабочие перчатки из кожи."_cp},
    // implants: four tiers of nine stats
    {69,     "Имплантант силы"_cp,                                     10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FFFFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kStrengthImplant},
    {70,     "Имплантант обучаемости"_cp,                              10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00E8E800, 90,  None,          None,           InstallImplant,      0,                    0,    kLearningImplant},
    {71,     "Имплантант защиты"_cp,                                   10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00005CB9, 90,  None,          None,           InstallImplant,      0,                    0,    kArmourImplant},
    {72,     "Имплантант защиты от огня"_cp,                           10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x000080FF, 90,  None,          None,           InstallImplant,      0,                    0,    kFireImplant},
    {73,     "Имплантант защиты от электричества"_cp,                  10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x0000FFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kElectricImplant},
    {74,     "Имплантант защиты от пси-воздействия"_cp,                10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF8000, 90,  None,          None,           InstallImplant,      0,                    0,    kPsiImplant},
    {75,     "Имплантант внимания"_cp,                                 10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00008000, 90,  None,          None,           InstallImplant,      0,                    0,    kAttentionImplant},
    {76,     "Имплантант выносливости"_cp,                             10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF0000, 90,  None,          None,           InstallImplant,      0,                    0,    kEnduranceImplant},
    {77,     "Имплантант меткости"_cp,                                 10, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF00FF, 90,  None,          None,           InstallImplant,      0,                    0,    kAccuracyImplant},
    {78,     "Имплантант дополнительной силы"_cp,                      20, ikImplant,   0,   0,  0,    5,    200,  15,    '"',  0x00FFFFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kStrengthImplant},
    {79,     "Имплантант дополнительной обучаемости"_cp,               20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00E8E800, 90,  None,          None,           InstallImplant,      0,                    0,    kLearningImplant},
    {80,     "Имплантант дополнительной защиты"_cp,                    20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00005CB9, 90,  None,          None,           InstallImplant,      0,                    0,    kArmourImplant},
    {81,     "Имплантант дополнительной защиты от огня"_cp,            20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x000080FF, 90,  None,          None,           InstallImplant,      0,                    0,    kFireImplant},
    {82,     "Имплантант дополнительной защиты от электричества"_cp,   20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x0000FFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kElectricImplant},
    {83,     "Имплантант дополнительной защиты от пси-воздействия"_cp, 20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF8000, 90,  None,          None,           InstallImplant,      0,                    0,    kPsiImplant},
    {84,     "Имплантант дополнительного внимания"_cp,                 20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00008000, 90,  None,          None,           InstallImplant,      0,                    0,    kAttentionImplant},
    {85,     "Имплантант дополнительной выносливости"_cp,              20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF0000, 90,  None,          None,           InstallImplant,      0,                    0,    kEnduranceImplant},
    {86,     "Имплантант дополнительной меткости"_cp,                  20, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF00FF, 90,  None,          None,           InstallImplant,      0,                    0,    kAccuracyImplant},
    {87,     "Имплантант высокой силы"_cp,                             30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FFFFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kStrengthImplant},
    {88,     "Имплантант высокой обучаемости"_cp,                      30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00E8E800, 90,  None,          None,           InstallImplant,      0,                    0,    kLearningImplant},
    {89,     "Имплантант высокой защиты"_cp,                           30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00005CB9, 90,  None,          None,           InstallImplant,      0,                    0,    kArmourImplant},
    {90,     "Имплантант высокой защиты от огня"_cp,                   30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x000080FF, 90,  None,          None,           InstallImplant,      0,                    0,    kFireImplant},
    {91,     "Имплантант высокой защиты от электричества"_cp,          30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x0000FFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kElectricImplant},
    {92,     "Имплантант высокой защиты от пси-воздействия"_cp,        30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF8000, 90,  None,          None,           InstallImplant,      0,                    0,    kPsiImplant},
    {93,     "Имплантант высокого внимания"_cp,                        30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00008000, 90,  None,          None,           InstallImplant,      0,                    0,    kAttentionImplant},
    {94,     "Имплантант высокой выносливости"_cp,                     30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF0000, 90,  None,          None,           InstallImplant,      0,                    0,    kEnduranceImplant},
    {95,     "Имплантант высокой меткости"_cp,                         30, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF00FF, 90,  None,          None,           InstallImplant,      0,                    0,    kAccuracyImplant},
    {96,     "Имплантант высочайшей силы"_cp,                          40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FFFFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kStrengthImplant},
    {97,     "Имплантант высочайшей обучаемости"_cp,                   40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00E8E800, 90,  None,          None,           InstallImplant,      0,                    0,    kLearningImplant},
    {98,     "Имплантант высочайшей защиты"_cp,                        40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00005CB9, 90,  None,          None,           InstallImplant,      0,                    0,    kArmourImplant},
    {99,     "Имплантант высочайшей защиты от огня"_cp,                40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x000080FF, 90,  None,          None,           InstallImplant,      0,                    0,    kFireImplant},
    {100,    "Имплантант высочайшей защиты от электричества"_cp,       40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x0000FFFF, 90,  None,          None,           InstallImplant,      0,                    0,    kElectricImplant},
    {101,    "Имплантант высочайшей защиты от пси-воздействия"_cp,     40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF8000, 90,  None,          None,           InstallImplant,      0,                    0,    kPsiImplant},
    {102,    "Имплантант высочайшего внимания"_cp,                     40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00008000, 90,  None,          None,           InstallImplant,      0,                    0,    kAttentionImplant},
    {103,    "Имплантант высочайшей выносливости"_cp,                  40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF0000, 90,  None,          None,           InstallImplant,      0,                    0,    kEnduranceImplant},
    {104,    "Имплантант высочайшей меткости"_cp,                      40, ikImplant,   0,   0,  0,    5,    100,  15,    '"',  0x00FF00FF, 90,  None,          None,           InstallImplant,      0,                    0,    kAccuracyImplant},
    // food
    {401,    "Бутылка воды"_cp,                                        0,  ikFood,      0,   0,  0,    0,    5,    5,     '!',  0x00FF8000, 100, None,          None,           DrinkWater,          0,                    0,    "Пластиковая бутылка чистой воды. В долине это ценность."_cp},
    {402,    "Пачка чипсов"_cp,                                        0,  ikFood,      0,   0,  0,    0,    9,    3,     ',',  0x00005CB9, 10,  None,          None,           Eat,                 50,                   0,    "Хрустящие чипсы в помятой пачке. Почти не насыщают."_cp},
    {403,    "Морковь"_cp,                                             0,  ikFood,      0,   0,  0,    0,    5,    3,     ',',  0x0000FFFF, 20,  None,          None,           Eat,                 100,                  0,    "Морковь с огорода. Немного грязная."_cp},
    {404,    "Кусок пиццы"_cp,                                         0,  ikFood,      0,   0,  0,    0,    15,   5,     '\'', 0x0000FFFF, 80,  None,          None,           Eat,                 5000,                 0,    "Холодный, но сытный кусок пиццы."_cp},
    {405,    "Сэндвич"_cp,                                             0,  ikFood,      0,   0,  0,    0,    7,    3,     '\'', 0x00005CB9, 80,  None,          None,           Eat,                 500,                  0,    ""_cp},
    {406,    "Банан"_cp,                                               0,  ikFood,      0,   0,  0,    0,    6,    3,     '\'', 0x0000FFFF, 90,  None,          None,           Eat,                 100,                  0,    ""_cp},
    {407,    "Апельсин"_cp,                                            0,  ikFood,      0,   0,  0,    0,    6,    3,     '.',  0x0000FFFF, 90,  None,          None,           Eat,                 100,                  0,    ""_cp},
    {408,    "Рацион еды"_cp,                                          0,  ikFood,      0,   0,  0,    0,    20,   15,    '\'', 0x00005CB9, 95,  None,          None,           Eat,                 20000,                0,    "Армейский паек в вакуумной упаковке. Надолго утоляет голод."_cp},
    {409,    "Вяленое мясо"_cp,                                        0,  ikFood,      0,   0,  0,    0,    6,    3,     ',',  0x008080FF, 15,  None,          None,           Eat,                 1000,                 0,    ""_cp},
    {410,    "Съедобная плесень"_cp,                                   0,  ikFood,      0,   0,  0,    0,    1,    2,     ',',  0x00E8E800, 10,  None,          None,           EatMould,            1000,                 0,    "Мягкая плесень с влажных стен подземелий. Съедобна, но не всегда безопасна."_cp},
    // medicine
    {411,    "Бинт"_cp,                                                0,  ikMedicine,  0,   0,  0,    10,   10,   2,     '_',  0x008080FF, 1,   None,          None,           Bandage,             0,                    0,    "Моток чистого бинта. Останавливает кровотечение."_cp},
    {412,    "Шоколадный батончик"_cp,                                 0,  ikMedicine,  0,   0,  0,    5,    5,    3,     ',',  0x00005CB9, 30,  None,          None,           ChocolateBar,        0,                    0,    "Шоколад с орехами. Немного сил и немного сытости."_cp},
    {413,    "Кола"_cp,                                                0,  ikMedicine,  0,   0,  0,    10,   6,    5,     '!',  0x000000FF, 96,  None,          None,           Cola,                0,                    0,    "Бутылка сладкой газировки. Бодрит."_cp},
    {414,    "Энергетический напиток"_cp,                              0,  ikMedicine,  0,   0,  0,    5,    10,   5,     '!',  0x0000FFFF, 98,  None,          None,           EnergyDrink,         0,                    0,    "Банка энергетика. Прогоняет усталость."_cp},
    {415,    "Полевая аптечка"_cp,                                     0,  ikMedicine,  0,   0,  0,    5,    30,   15,    '+',  0x008080FF, 50,  None,          None,           FieldKit,            0,                    0,    "Маленький набор для первой помощи."_cp},
    {416,    "Аптечка"_cp,                                             0,  ikMedicine,  0,   0,  0,    5,    50,   20,    '+',  0x008080FF, 50,  None,          None,           MedKit,              0,                    0,    "Набор лекарств и перевязочных средств."_cp},
    {417,    "Сума доктора"_cp,                                        0,  ikMedicine,  0,   0,  0,    5,    70,   80,    '|',  0x008080FF, 80,  None,          None,           DoctorBag,           0,                    0,    "Сумка врача с инструментами и лекарствами. Поставит на ноги почти из любого состояния."_cp},
    // the shovel
    {421,    "Лопата"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    50,   100,   '/',  0x00005CB9, 10,  None,          None,           None,                0,                    0,    "Штыковая лопата. Ею можно копать землю."_cp},
    // unique weapons
    {422,    "Монтировка Смотрителя"_cp,                               12, ikMelee,     0,   0,  0,    12,   500,  28,    '\\', 0x008080FF, 1,   None,          None,           None,                0,                    0,    "Старая монтировка с зарубками на рукояти. Говорят, с ней Смотритель в одиночку прошел затопленные туннели."_cp},
    {423,    "Электродрель"_cp,                                        15, ikMelee,     0,   0,  0,    18,   450,  44,    '\\', 0x00FF8000, 40,  None,          None,           None,                0,                    0,    "Аккумуляторная дрель с длинным сверлом. Как оружие выглядит жутковато."_cp},
    {424,    "Бензопила"_cp,                                           15, ikMelee,     0,   0,  0,    25,   600,  100,   '\\', 0x0000FFFF, 20,  None,          None,           None,                0,                    0,    "Бензопила с цепью, в которой не хватает пары зубьев. Ее рев слышно за квартал."_cp},
    {425,    "Плазменный клинок"_cp,                                   18, ikMelee,     0,   0,  0,    20,   650,  60,    '\\', 0x00FFFFFF, 3,   None,          None,           None,                0,                    0,    "Рукоять, из которой с гудением выходит луч раскаленной плазмы. Режет сталь как масло."_cp},
    {426,    "Арбалет Темного Лорда"_cp,                               15, ikCrossbow,  15,  1,  3,    9,    450,  100,   '|',  0x0000FFFF, 40,  None,          None,           None,                0,                    0,    "Черный арбалет, стреляющий тремя стрелами сразу. Сделан с мрачным изяществом."_cp},
    {427,    "Миниган"_cp,                                             15, ikFirearm,   100, 1,  5,    5,    500,  160,   '|',  0x0000FFFF, 70,  None,          None,           None,                0,                    0,    "Многоствольный пулемет. Тяжелый и прожорливый, но сметает все на своем пути."_cp},
    {428,    "\"Аннигилятор\""_cp,                                     22, ikPlasma,    5,   1,  1,    50,   280,  360,   '|',  0x00008000, 95,  None,          None,           None,                0,                    0,    "Громадная энергетическая пушка. Ее выстрел испаряет все, во что попадет."_cp},
    // key cards and keys
    {429,    "Синяя ключ-карта"_cp,                                    0,  ikKeyItem,   0,   0,  0,    0,    0,    10,    '\\', 0x00FF8000, 5,   None,          None,           None,                0,                    0,    "Пластиковая карта с синей полосой. Открывает магнитный замок."_cp},
    {430,    "Зеленая ключ-карта"_cp,                                  0,  ikKeyItem,   0,   0,  0,    0,    0,    10,    '\\', 0x0040FF00, 5,   None,          None,           None,                0,                    0,    "Пластиковая карта с зеленой полосой. Открывает магнитный замок."_cp},
    {431,    "Красная ключ-карта"_cp,                                  0,  ikKeyItem,   0,   0,  0,    0,    0,    10,    '\\', 0x008080FF, 5,   None,          None,           None,                0,                    0,    "Пластиковая карта с красной полосой. Открывает магнитный замок."_cp},
    {432,    "Серая ключ-карта"_cp,                                    0,  ikKeyItem,   0,   0,  0,    0,    0,    10,    '\\', 0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Пластиковая карта с серой полосой. Открывает магнитный замок."_cp},
    {433,    "Фиолетовая ключ-карта"_cp,                               0,  ikKeyItem,   0,   0,  0,    0,    0,    10,    '\\', 0x00FF80FF, 5,   None,          None,           None,                0,                    0,    "Пластиковая карта с фиолетовой полосой. Открывает магнитный замок."_cp},
    {434,    "Ключ от уборной"_cp,                                     0,  ikKeyItem,   0,   0,  0,    0,    0,    5,     '\\', 0x0000FFFF, 1,   None,          None,           None,                0,                    0,    "Маленький ключ на проволочном кольце. На бирке надпись: \"Уборная\"."_cp},
    // technobracelets
    {615,    " силы"_cp,                                               0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatStrength,         0,    "Повышает силу на 10 единиц"_cp},
    {616,    " удачи"_cp,                                              0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatLuck,             0,    "Повышает удачу на 10 единиц."_cp},
    {617,    " интеллекта"_cp,                                         0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatIntellect,        0,    "Повышает интеллект на 10 единиц."_cp},
    {618,    " меткости"_cp,                                           0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatAccuracy,         0,    "Повышает меткость на 10 единиц."_cp},
    {619,    " внимания"_cp,                                           0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatFocus,            0,    "Повышает внимание на 10 единиц."_cp},
    {620,    " защиты"_cp,                                             0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatProtectBase,      0,    "Повышает базовую защиту на 10 единиц."_cp},
    {621,    " защиты от огня"_cp,                                     0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatProtectFire,      0,    "Повышает защиту от огнестрельного оружия на 10 единиц."_cp},
    {622,    " элекрозащиты"_cp,                                       0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatProtectElectric,  0,    "Повышает защиту от электрического оружия на 10 единиц."_cp},
    {623,    " телепортации"_cp,                                       0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   Teleport,      None,           None,                0,                    0,    "При надевании на руку телепортирует в случайное место на уровне."_cp},
    {624,    " сопротивления слепоте"_cp,                              0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatResistBlindness,  0,    "Повышает сопротивляемость к слепоте на 10 единиц."_cp},
    {625,    " сопротивления страху"_cp,                               0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatResistFear,       0,    "Повышает сопротивляемость к страху на 10 единиц."_cp},
    {626,    " сопротивления контузии"_cp,                             0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatResistConcussion, 0,    "Повышает сопротивляемость к контузии на 10 единиц."_cp},
    {627,    " сопротивления параличу"_cp,                             0,  ikBracelet,  0,   0,  0,    10,   450,  1,     15,   0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatResistParalysis,  0,    "Повышает сопротивляемость к параличу на 10 единиц."_cp},
    {628,    " сопротивления яду"_cp,                                  0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   RaiseStat,     LowerStat,      None,                StatResistPoison,     0,    "Повышает сопротивляемость к яду на 10 единиц."_cp},
    {629,    " инфравидения"_cp,                                       0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   InfravisionOn, InfravisionOff, None,                0,                    0,    "Позволяет видеть невидимых врагов."_cp},
    {630,    " слабости"_cp,                                           0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatStrength,         0,    "Понижает силу на 10 единиц."_cp},
    {631,    " неудачи"_cp,                                            0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatLuck,             0,    "Понижает удачу на 10 единиц."_cp},
    {632,    " глупости"_cp,                                           0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatIntellect,        0,    "Понижает интеллект на 10 единиц."_cp},
    {633,    " неточности"_cp,                                         0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatAccuracy,         0,    "Понижает меткость на 10 единиц."_cp},
    {634,    " рассеянности"_cp,                                       0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatFocus,            0,    "Понижает внимание на 10 единиц."_cp},
    {635,    " уязвимости"_cp,                                         0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatProtectBase,      0,    "Понижает защиту на 10 единиц."_cp},
    {636,    " уязвимости огню"_cp,                                    0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatProtectFire,      0,    "Понижает защиту от огня на 10 единиц."_cp},
    {637,    " уязвимости электричеству"_cp,                           0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatProtectElectric,  0,    "Понижает защиту от электричества на 10 единиц."_cp},
    {638,    " пси - уязвимости"_cp,                                   0,  ikBracelet,  0,   0,  0,    10,   450,  1,     176,  0x00FF80FF, 8,   CurseStat,     LiftCurse,      None,                StatProtectPsi,       0,    "Понижает защиту от пси - воздействия на 10 единиц."_cp},
    // nanocodes
    {641,    " телепортации"_cp,                                       0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Teleport,            0,                    1,    "Переносит в случайную точку."_cp},
    {642,    " переноса предмета"_cp,                                  0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           FetchItem,           0,                    1,    "Переносит на соседнюю клетку предмет с уровня."_cp},
    {643,    " создания лестницы"_cp,                                  0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           CreateStairs,        0,                    1,    "Пытается создать лестницу на уровень вниз."_cp},
    {644,    " случайного предмета"_cp,                                0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           ConjureItem,         0,                    1,    "Переносит на соседнюю клетку случайный предмет."_cp},
    {645,    " смертельной волны"_cp,                                  0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           DeathWave,           0,                    1,    "Уничтожает всех живых врагов на уровне."_cp},
    {646,    " карты уровня"_cp,                                       0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           RevealMap,           0,                    1,    "Показывает всю карту данного уровня."_cp},
    {647,    " аннигиляции"_cp,                                        0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Annihilate,          0,                    1,    "Уничтожает любой надетый предмет."_cp},
    {648,    " идентификации"_cp,                                      0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Identify,            0,                    1,    "Опознает предмет."_cp},
    {649,    " малой телепортации"_cp,                                 0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           ShortTeleport,       0,                    1,    "переносит на клетку в радиусе 10 клеток."_cp},
    {650,    " поиска дверей"_cp,                                      0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           FindDoors,           0,                    1,    "Показывает все двери на уровне."_cp},
    {651,    " поиска лестниц"_cp,                                     0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           FindStairs,          0,                    1,    "Показывает все лестницы на уровне."_cp},
    {652,    " уничтожения"_cp,                                        0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Exterminate,         0,                    1,    "Уничтожает всех неуникальных видимых врагов."_cp},
    {653,    " городского портала"_cp,                                 0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           TownPortal,          0,                    1,    "Переносит из подземелья в город."_cp},
    {654,    " разрушения"_cp,                                         0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Shatter,             0,                    1,    "Уничтожает стены в радиусе видимости."_cp},
    {655,    " землетрясения"_cp,                                      0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Earthquake,          0,                    1,    "Уничтожает стены в радиусе 10 клеток."_cp},
    {656,    " глобального землетрясения"_cp,                          0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           GlobalEarthquake,    0,                    1,    "Уничтожает все стены на уровне."_cp},
    {657,    " паралича"_cp,                                           0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Paralyse,            0,                    1,    "Парализует пользователя."_cp},
    {658,    " контузии"_cp,                                           0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Concuss,             0,                    1,    "Контузит пользователя."_cp},
    {659,    " слепоты"_cp,                                            0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Blind,               0,                    1,    "Ослепляет пользователя."_cp},
    {660,    " глухоты"_cp,                                            0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Deafen,              0,                    1,    "Оглушает пользователя."_cp},
    {661,    " страха"_cp,                                             0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Frighten,            0,                    1,    "Нагоняет страх на пользователя."_cp},
    {662,    " галлюцинаций"_cp,                                       0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           Hallucinate,         0,                    1,    "Затемняет разум пользователя."_cp},
    {663,    " исцеления монстров"_cp,                                 0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           HealMonsters,        0,                    1,    "Исцеляет всех видимых монстров."_cp},
    {664,    " вызова монстра"_cp,                                     0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           SummonLevelMonster,  0,                    1,    "Вызывает монстра с данного уровня."_cp},
    {665,    " случайного вызова"_cp,                                  0,  ikNanocode,  0,   0,  0,    10,   50,   1,     '_',  0x009D9D9D, 5,   None,          None,           SummonRandomMonster, 0,                    1,    "Вызывает случайного монстра."_cp},
    // nanorobots and the nano-scout
    {666,    " лечения"_cp,                                            0,  ikNanorobot, 0,   0,  0,    10,   30,   1,     '_',  0x00FFFF00, 5,   None,          None,           NanoHeal,            0,                    1,    "Здоровье +10, кровотечение -1"_cp},
    {667,    " невидимости"_cp,                                        0,  ikNanorobot, 0,   0,  0,    20,   30,   1,     '_',  0x00FFFF00, 5,   None,          None,           Invisibility,        0,                    1,    "Невидимость примерно на 20 ходов."_cp},
    {1514,   "Нано-разведчик"_cp,                                      0,  ikNanorobot, 0,   0,  0,    20,   100,  1,     '_',  0x00FFFF00, 5,   None,          None,           NanoScout,           0,                    1,    "Капсула с нанороботами, которые за минуту выращивают хрупкого двойника. Сознание переходит в клона, и вы управляете им, пока ваше тело лежит без движения. Клон гибнет от любой царапины, зато может разведать то, куда самому лучше не соваться."_cp},
    // infrared glasses
    {1515,   "Инфракрасные очки"_cp,                                   0,  ikMisc,      0,   0,  0,    0,    100,  10,    '8',  0x000000FF, 70,  None,          None,           None,                0,                    0,    "Очки ночного видения. Показывают тепло живых существ даже в темноте."_cp},
    // junk
    {1000,   "Ложка"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    1,    1,     ',',  0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Алюминиевая ложка."_cp},
    {1001,   "CRT - Монитор"_cp,                                       0,  ikMisc,      0,   0,  0,    0,    1,    400,   '[',  0x00454545, 98,  None,          None,           None,                0,                    0,    "Громоздкий ламповый монитор с разбитым экраном."_cp},
    {1002,   "Монитор"_cp,                                             0,  ikMisc,      0,   0,  0,    0,    1,    400,   ']',  0x00454545, 98,  None,          None,           None,                0,                    0,    "Плоский монитор с трещиной через весь экран."_cp},
    {1003,   "Кассовый аппарат"_cp,                                    0,  ikMisc,      0,   0,  0,    0,    1,    600,   ']',  0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Тяжелый кассовый аппарат. Денег в нем давно нет."_cp},
    {1004,   "Офисное кресло"_cp,                                      0,  ikMisc,      0,   0,  0,    0,    1,    250,   165,  0x00454545, 70,  None,          None,           None,                0,                    0,    "Кресло на колесиках с продавленным сиденьем."_cp},
    {1005,   "Доска"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    1,    10,    '\\', 0x00005CB9, 10,  None,          None,           None,                0,                    0,    "Обломок доски с торчащими гвоздями."_cp},
    {1006,   "Сдутая шина"_cp,                                         0,  ikMisc,      0,   0,  0,    0,    1,    5,     '0',  0x009D9D9D, 0,   None,          None,           None,                0,                    0,    "Сдутая велосипедная шина."_cp},
    {1007,   "Покрышка"_cp,                                            0,  ikMisc,      0,   0,  0,    0,    1,    10,    '0',  0x00454545, 0,   None,          None,           None,                0,                    0,    "Старая автомобильная покрышка."_cp},
    {1008,   "Масляная лампа"_cp,                                      0,  ikMisc,      0,   0,  0,    0,    1,    4,     '`',  0x0000FFFF, 25,  None,          None,           None,                0,                    0,    "Лампа без масла с закопченным стеклом."_cp},
    {1009,   "Мусорная корзина"_cp,                                    0,  ikMisc,      0,   0,  0,    0,    1,    100,   '0',  0x009D9D9D, 20,  None,          None,           None,                0,                    0,    "Жестяная корзина для мусора. Пустая."_cp},
    {1010,   "Вешалка"_cp,                                             0,  ikMisc,      0,   0,  0,    0,    1,    10,    '/',  0x00005CB9, 5,   None,          None,           None,                0,                    0,    "Проволочная вешалка для одежды."_cp},
    {1011,   "Табуретка"_cp,                                           0,  ikMisc,      0,   0,  0,    0,    1,    400,   165,  0x00005CB9, 50,  None,          None,           None,                0,                    0,    "Деревянная табуретка на трех ножках. Четвертая где-то потерялась."_cp},
    {1012,   "Старый лейкопластырь"_cp,                                0,  ikMisc,      0,   0,  0,    0,    1,    1,     '~',  0x009D9D9D, 0,   None,          None,           None,                0,                    0,    "Пожелтевший пластырь. Уже не клеится."_cp},
    {1013,   "Пустая бутылка"_cp,                                      0,  ikMisc,      0,   0,  0,    0,    1,    4,     '!',  0x00FFFFFF, 100, None,          None,           None,                0,                    0,    "Пустая стеклянная бутылка."_cp},
    // gems
    {1500,   "Малахит"_cp,                                             0,  ikMisc,      0,   0,  0,    0,    50,   1,     ',',  0x00347437, 10,  None,          None,           None,                0,                    0,    "Зеленый камень с узором из полос."_cp},
    {1501,   "Нефрит"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    70,   1,     ',',  0x00377133, 5,   None,          None,           None,                0,                    0,    "Гладкий зеленый камень. Торговцы его ценят."_cp},
    {1502,   "Жадеит"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    90,   1,     ',',  0x00C2E2C0, 5,   None,          None,           None,                0,                    0,    "Бледно-зеленый полупрозрачный камень."_cp},
    {1503,   "Гематит"_cp,                                             0,  ikMisc,      0,   0,  0,    0,    80,   1,     ',',  0x003538A8, 3,   None,          None,           None,                0,                    0,    "Темный камень с металлическим блеском."_cp},
    {1504,   "Циркон"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    100,  1,     ',',  0x00427573, 3,   None,          None,           None,                0,                    0,    "Прозрачный камень с сильным блеском."_cp},
    {1505,   "Топаз"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    100,  1,     ',',  0x00427573, 3,   None,          None,           None,                0,                    0,    "Прозрачный золотистый камень."_cp},
    {1506,   "Гранат"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    110,  1,     ',',  0x000000BB, 3,   None,          None,           None,                0,                    0,    "Темно-красный камень."_cp},
    {1507,   "Опал"_cp,                                                0,  ikMisc,      0,   0,  0,    0,    130,  1,     ',',  0x004280FF, 3,   None,          None,           None,                0,                    0,    "Молочный камень с радужными переливами."_cp},
    {1508,   "Берилл"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    125,  1,     ',',  0x003C01A9, 1,   None,          None,           None,                0,                    0,    "Твердый камень, ценный у ювелиров."_cp},
    {1509,   "Корунд"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    200,  1,     ',',  0x00A2025A, 1,   None,          None,           None,                0,                    0,    "Очень твердый камень. Стоит дорого."_cp},
    {1510,   "Рубин"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    200,  1,     ',',  0x00000097, 1,   None,          None,           None,                0,                    0,    "Ярко-красный драгоценный камень."_cp},
    {1511,   "Изумруд"_cp,                                             0,  ikMisc,      0,   0,  0,    0,    200,  1,     ',',  0x004A9133, 1,   None,          None,           None,                0,                    0,    "Густо-зеленый драгоценный камень."_cp},
    {1512,   "Шпинель"_cp,                                             0,  ikMisc,      0,   0,  0,    0,    222,  1,     ',',  0x00B34300, 1,   None,          None,           None,                0,                    0,    "Прозрачный красноватый камень, который часто путают с рубином."_cp},
    {1513,   "Алмаз"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    333,  1,     ',',  0x0043706F, 0,   None,          None,           None,                0,                    0,    "Самый твердый и самый дорогой камень. Редкая находка."_cp},
    // bones and debris
    {2000,   "Скелет"_cp,                                              0,  ikMisc,      0,   0,  0,    0,    1,    10,    175,  0x009D9D9D, 10,  None,          None,           None,                0,                    0,    "Груда костей. Когда-то это был человек."_cp},
    {2001,   "Осколок горшка"_cp,                                      0,  ikMisc,      0,   0,  0,    0,    1,    1,     '`',  0x00005CB9, 60,  None,          None,           None,                0,                    0,    "Черепок глиняного горшка."_cp},
    {2002,   "Пустой сундук"_cp,                                       0,  ikMisc,      0,   0,  0,    0,    1,    10,    '=',  0x00005CB9, 20,  None,          None,           None,                0,                    0,    "Сундук без крышки. Внутри пусто."_cp},
    {2003,   "Расколотый череп"_cp,                                    0,  ikMisc,      0,   0,  0,    0,    1,    2,     '`',  0x00FFFFFF, 30,  None,          None,           None,                0,                    0,    "Череп с глубокой трещиной."_cp},
    {2004,   "Череп"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    1,    20,    '`',  0x009D9D9D, 30,  None,          None,           None,                0,                    0,    "Человеческий череп, пожелтевший от времени."_cp},
    {2005,   "Кость"_cp,                                               0,  ikMisc,      0,   0,  0,    0,    1,    1,     '`',  0x00454545, 5,   None,          None,           None,                0,                    0,    "Обглоданная кость."_cp},
    // ammunition
    {606,    "Стрела"_cp,                                              0,  ikAmmo,      0,   0,  0,    1,    1,    1,     '|',  0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Стрела для арбалета."_cp},
    {607,    "Универсальный 9мм патрон"_cp,                            0,  ikAmmo,      0,   0,  0,    1,    1,    1,     '|',  0x009D9D9D, 5,   None,          None,           None,                0,                    0,    "Патрон калибра 9 мм. Подходит к большинству пистолетов и автоматов."_cp},
    {608,    "Заряд дроби"_cp,                                         0,  ikAmmo,      0,   0,  0,    3,    2,    2,     '|',  0x008080FF, 5,   None,          None,           None,                0,                    0,    "Патрон с дробью для дробовика."_cp},
    {609,    "Напалм"_cp,                                              0,  ikAmmo,      0,   0,  0,    2,    2,    2,     '|',  0x0000FFFF, 8,   None,          None,           None,                0,                    0,    "Баллон с горючей смесью для огнемета."_cp},
    {611,    "Электрозаряд"_cp,                                        0,  ikAmmo,      0,   0,  0,    3,    2,    1,     '|',  0x00FF8000, 5,   None,          None,           None,                0,                    0,    "Заряд для электрического оружия."_cp},
    {612,    "Ракета"_cp,                                              0,  ikAmmo,      0,   0,  0,    5,    5,    10,    '|',  0x00454545, 5,   None,          None,           None,                0,                    0,    "Небольшая ракета для ракетницы и ракетомета."_cp},
    {613,    "Энергоячейка"_cp,                                        0,  ikAmmo,      0,   0,  0,    3,    3,    2,     '|',  0x00FFFF00, 5,   None,          None,           None,                0,                    0,    "Батарея для плазменного и энергетического оружия."_cp},
    {614,    "Пси-разряд"_cp,                                          0,  ikAmmo,      0,   0,  0,    4,    5,    1,     '|',  0x00E8E800, 5,   None,          None,           None,                0,                    0,    "Кристалл-накопитель для пси-оружия."_cp},
    // coins
    {601,    "Несколько монет"_cp,                                     0,  ikCoins,     0,   0,  0,    1,    1,    0,     '$',  0x0000FFFF, 0,   None,          None,           None,                0,                    0,    ""_cp},
    {602,    "Горстка монет"_cp,                                       0,  ikCoins,     0,   0,  0,    1,    1,    0,     '$',  0x0000FFFF, 0,   None,          None,           None,                0,                    0,    ""_cp},
    {603,    "Кучка монет"_cp,                                         0,  ikCoins,     0,   0,  0,    1,    1,    0,     '$',  0x0000FFFF, 0,   None,          None,           None,                0,                    0,    ""_cp},
    {604,    "Горка монет"_cp,                                         0,  ikCoins,     0,   0,  0,    1,    1,    0,     '$',  0x0000FFFF, 0,   None,          None,           None,                0,                    0,    ""_cp},
    {605,    "Гора монет"_cp,                                          0,  ikCoins,     0,   0,  0,    1,    1,    0,     '$',  0x0000FFFF, 0,   None,          None,           None,                0,                    0,    ""_cp},
};
// clang-format on

constexpr Titem ToItem(const TItemRow& row) {
  // Value-initialising the Titem first sets every member TItemRow has no column for to its default
  // or zero value, which is what leaves the other procs empty. Without the braces those members
  // would be left unset in a constexpr context, and the build would fail.
  Titem item{};
  item.Number = row.Number;
  // Name and Description are views into the literals held in kRows. Like all string literals,
  // those have static storage, so the views in Items stay valid for the whole run.
  item.Name = row.Name;
  item.Requirement = row.Requirement;
  item.Kind = row.Kind;
  item.ClipSize = row.ClipSize;
  item.Ranged = row.Ranged;
  item.Shots = row.Shots;
  item.Power = row.Power;
  // Assigned here, between Power and Price, even though TItemRow keeps Description last. Each
  // member is set on its own line, so the order of these assignments has no effect.
  item.Description = row.Description;
  item.Price = row.Price;
  item.Weight = row.Weight;
  // A character literal such as '/' was stored as its int value when the row was written, and
  // numeric glyphs pass through unchanged, so both forms arrive here as the same kind of value.
  item.Glyph = row.Glyph;
  item.Color = row.Color;
  item.BreakChance = row.BreakChance;
  // No row reacts to being picked up, dropped or striking a blow.
  item.OnWear = row.OnWear;
  item.OnRemove = row.OnRemove;
  item.OnUse = row.OnUse;
  // Copied as written in the row: for stat bracelets this is the stat value, for Eat rows the
  // plain number. The meaning of the value is left to the proc that receives it.
  item.ProcArgument = row.ProcArgument;
  // Carried over as 0 or 1; no other value occurs in the rows.
  item.ClosesInventory = row.ClosesInventory;
  return item;
}

// Being constexpr lets Items be computed at compile time, so no catalogue set-up runs at start-up
// and the array can live in read-only data.
constexpr std::array<Titem, kItemRowCount> BuildItems() {
  // Zero-filled first and then fully overwritten by the loop below.
  std::array<Titem, kItemRowCount> items{};
  // Rows are copied in kRows order, which keeps the first-match order FindRow depends on. kRows is
  // declared with kItemRowCount entries, and if the list ever had fewer, the language would
  // value-initialise the rest as zero rows, which carry number 0 and are never matched.
  for (int row = 0; row < kItemRowCount; ++row) items[row] = ToItem(kRows[row]);
  return items;
}

// Row 0 carries number 0 too, but 0 means "no item" and never finds it.
const Titem* FindRow(int number) {
  if (number == 0) return nullptr;
  // A linear scan over every row on each call, so a query costs one pass at most. The pointer
  // returned points into the static Items array and stays valid for the program's life.
  for (const Titem& row : Items)
    if (row.Number == number) return &row;
  // Reached for any number no row carries, such as 610 or 639. Each caller picks its own fallback:
  // FindItem returns kBlankItem, ItemKind returns coins and ItemClassName returns an empty view.
  return nullptr;
}

// Maps a number to its kind through ItemKind, so unknown numbers get the coins entry (empty class,
// use code 0, no skill) and 0 gets the entry for kBlankItem's kind. Row 0's own kind is never
// consulted. Example: KindInfo(43) finds ikPsi and returns the "Weapon" entry with skill Psi.
const TItemKindInfo& KindInfo(int number) { return kKinds[ItemKind(number)]; }

}  // namespace

// The public form of kRows, with the same length and order. Everything else in this file reads the
// catalogue through this array, via FindRow, rather than through kRows.
constexpr std::array<Titem, kItemRowCount> Items = BuildItems();

// Each span covers its whole array, including the unused index 0, so size() is one more than the
// number of drawable entries. BraceletMaterials.size() is 32 for materials 1..31.
const std::span<const std::string_view> BraceletMaterials(kBraceletMaterials);
// Also 32 entries, matching BraceletMaterials one for one, so one index picks a material and its
// colour.
const std::span<const std::int32_t> BraceletColors(kBraceletColors);
// 26 entries: index 0 and 25 words.
const std::span<const std::string_view> NanocodeWords(kNanocodeWords);
// 46 entries: index 0 and 45 names.
const std::span<const std::string_view> NanorobotColorNames(kNanorobotColorNames);
// 46 entries, the same length as NanorobotColorNames, so one index picks a name and its colour.
const std::span<const std::int32_t> NanorobotColors(kNanorobotColors);

// Returns a copy of the row, so changes a caller makes to the result never reach Items.
Titem FindItem(int number) {
  const Titem* row = FindRow(number);
  // Both 0 and unknown numbers give kBlankItem. Because of the first-match rule, FindItem(51)
  // returns the police vest and not the kevlar suit, and FindItem(610) finds no row and returns
  // kBlankItem.
  return row != nullptr ? *row : kBlankItem;
}

// A number no row has reads as coins, so a stray number in a cell is harmless money.
int ItemKind(int number) {
  // 0 is answered from kBlankItem, not from row 0, even though row 0 also carries number 0; so the
  // kind returned for 0 is whatever kBlankItem holds.
  if (number == 0) return kBlankItem.Kind;
  const Titem* row = FindRow(number);
  // A known number gives its row's kind, for example ItemKind(26) is ikShotgun. Any unknown number
  // gives ikCoins, for example ItemKind(610). Every KindInfo-based query inherits this coins
  // fallback.
  return row != nullptr ? row->Kind : ikCoins;
}

// Goes through FindItem, so unknown numbers get kBlankItem's requirement rather than a coins
// answer. ItemRequirement(96) is 40, the top implant tier.
int ItemRequirement(int number) { return FindItem(number).Requirement; }

std::string_view ItemClassName(int number) {
  // Unknown non-zero numbers return an empty view here. Without this check they would reach
  // KindInfo and get the coins entry, whose class name is also empty today, so the guard keeps
  // unknown numbers empty even if coins ever gets a class name.
  if (number != 0 && FindRow(number) == nullptr) return {};
  // ItemClassName(20) finds ikFirearm and returns "Weapon", while ItemClassName(26) finds
  // ikShotgun and returns an empty view because that kind's entry has none.
  return KindInfo(number).ClassName;
}

// There is no unknown-number guard here, so unknown numbers get the coins code 0. UseCode(401) is
// 15 (food), UseCode(53) is 4 (boots) and UseCode(615) is 2 (bracelet).
int UseCode(int number) { return KindInfo(number).UseCode; }

int AmmoFor(int number) {
  // Unknown numbers come back as coins, which lies outside kAmmoOfKind, so they fall to 0 below.
  const int kind = ItemKind(number);
  // Only kinds below kAmmoOfKind's size, ikMelee through ikPsi, are looked up; every other kind
  // gives 0, and so does melee through the 0 in its slot. AmmoFor(22) is 607, AmmoFor(426) is 606
  // (crossbow) and AmmoFor(15) is 0.
  return kind < static_cast<int>(kAmmoOfKind.size()) ? kAmmoOfKind[kind] : 0;
}

int AmmoRoundWeight(int number) {
  const int ammo = AmmoFor(number);
  // If the item has ammo, this returns the weight of one round from the ammo row; otherwise it
  // returns the item's own weight. AmmoRoundWeight(36) reads row 612 and returns 10,
  // AmmoRoundWeight(30) reads row 609 and returns 2, and AmmoRoundWeight(15), a melee weapon,
  // returns the katana's own 36.
  return FindItem(ammo != 0 ? ammo : number).Weight;
}

// AmmoFor(69)-style lookups are not involved here: SkillFor(69) finds ikImplant and returns
// Medicine, SkillFor(43) returns Psi, and unknown numbers return None through the coins fallback.
ItemSkill SkillFor(int number) { return KindInfo(number).Skill; }

// Reads the same kKinds entry as SkillFor but a separate column, so the text has to be kept in
// step by hand. It is empty for any kind whose entry has none, such as every armour row, and for
// unknown numbers.
std::string_view SkillText(int number) { return KindInfo(number).SkillText; }
