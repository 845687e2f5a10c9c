/*
 * Tests for the item catalogue and the per-game disguises built on it. The first group reads the
 * static Items table and the lookups over it, both directly and through FindItem, the kind-driven
 * helpers and the one-based appearance tables. The Disguises fixture starts each test on a console
 * with a blank level. It fills Hero's look arrays by shuffling or by hand, then checks how
 * identification, names, map colours, the look line and skill checks follow from those arrays.
 * Marks made with MarkIdentified persist within a test, so the order of cases matters there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/messages.h"
#include "world/random.h"
#include "world/records.h"
#include "catalogue/items.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "world/item_names.h"
#include "ui/screen.h"
#include "items/skills.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"

namespace {

// Copies a view, such as a _cp literal, into an owning std::string so it can fill the string
// fields of the case tables.
std::string Cp(std::string_view text) { return std::string(text); }

// Each real row must fall inside exactly one numbered family and carry one of that family's kinds,
// a Ranged flag that matches its kind, and a name.
TEST(ItemCatalogue, EveryRowLiesInItsFamilysRangeWithItsKinds) {
  // A closed range: both first and last belong to the family, so {68, 68} holds the single number
  // 68.
  struct Family {
    int first, last;
    std::set<int> kinds;
  };
  const std::vector<Family> families = {
      {1, 15, {ikMelee}},
      {16, 45, {ikFirearm, ikShotgun, ikFlamer, ikCrossbow, ikElectric, ikRocket, ikPlasma, ikPsi}},
      {46, 52, {ikBodyArmor}},
      {53, 56, {ikBoots}},
      {57, 63, {ikHelmet}},
      {64, 67, {ikCloak}},
      {68, 68, {ikGloves}},
      {69, 104, {ikImplant}},
      {401, 410, {ikFood}},
      {411, 417, {ikMedicine}},
      {420, 420, {ikKeyItem}},
      {421, 421, {ikMisc}},
      {422, 428, {ikMelee, ikFirearm, ikCrossbow, ikPlasma}},
      {429, 434, {ikKeyItem}},
      {601, 605, {ikCoins}},
      {606, 614, {ikAmmo}},
      {615, 638, {ikBracelet}},
      {641, 665, {ikNanocode}},
      {666, 667, {ikNanorobot}},
      {1000, 1013, {ikMisc}},
      {1500, 1513, {ikMisc}},
      {1514, 1514, {ikNanorobot}},
      {1515, 1515, {ikMisc}},
      {2000, 2005, {ikMisc}},
  };
  // Row 0 plus 238 real rows.
  ASSERT_EQ(Items.size(), 239u);
  std::map<int, int> rowsOfNumber;
  // Row 0 is the blank placeholder, checked in the next test, so the scan starts at 1.
  for (std::size_t row = 1; row < Items.size(); ++row) {
    const Titem& item = Items[row];
    ++rowsOfNumber[item.Number];
    // No two ranges overlap, so the first family that matches is the only one.
    const auto family = std::find_if(families.begin(), families.end(),
                                     [&](const Family& f) { return item.Number >= f.first && item.Number <= f.last; });
    ASSERT_NE(family, families.end()) << "row " << row << " number " << item.Number;
    EXPECT_TRUE(family->kinds.count(item.Kind)) << "row " << row;
    // Relies on the enum order: Ranged is set exactly for the kinds from ikFirearm through ikPsi.
    EXPECT_EQ(item.Ranged != 0, item.Kind >= ikFirearm && item.Kind <= ikPsi) << "row " << row;
    EXPECT_FALSE(item.Name.empty()) << "row " << row;
  }
  // Every number of the ranges has exactly one row, but 51 and 54 have two and 610 none.
  int numbers = 0;
  // The sizes add up to 15 + 30 + ... + 6 = 237.
  for (const Family& f : families) numbers += f.last - f.first + 1;
  // 238 real rows give 236 distinct numbers once the repeats of 51 and 54 are removed, and 610
  // adds one number with no row, so 237.
  EXPECT_EQ(numbers, 238 - 2 + 1);
  EXPECT_EQ(rowsOfNumber[51], 2);
  EXPECT_EQ(rowsOfNumber[54], 2);
  EXPECT_EQ(rowsOfNumber.count(610), 0u);
  for (const auto& [number, rows] : rowsOfNumber) {
    if (number != 51 && number != 54) {
      EXPECT_EQ(rows, 1) << number;
    }
  }
}

// FindItem returns the first row with the number, and on a miss a default record. That record is
// not row 0, which has a name and the kind ikFirearm.
TEST(ItemCatalogue, FirstRowWinsAndAMissGivesTheBlankRecord) {
  EXPECT_EQ(FindItem(51).Name, "Полицейский бронежилет"_cp);
  EXPECT_EQ(FindItem(51).Power, 15);
  EXPECT_EQ(FindItem(54).Name, "Осенние ботинки"_cp);
  EXPECT_EQ(Items[53].Name, "Кевларовый бронекостюм"_cp);  // there, but never found
  EXPECT_EQ(Items[0].Name, "[ Пустой предмет ]"_cp);
  EXPECT_EQ(Items[0].Kind, ikFirearm);
  // The misses cover zero, the gap at 610 inside the ammo range, a number between families, a
  // negative number and one far past the table.
  for (int number : {0, 610, 250, -1, 100000}) {
    const Titem item = FindItem(number);
    EXPECT_EQ(item.Number, 0) << number;
    EXPECT_EQ(item.Name, "") << number;
    EXPECT_EQ(item.Description, "") << number;
    EXPECT_EQ(item.Kind, ikMelee) << number;
    EXPECT_EQ(item.OnUse, ItemProc::None) << number;
  }
  // The helpers do not agree on misses. ItemKind gives ikMelee for 0 but ikCoins for 610 and 250,
  // and ItemClassName names 0 a weapon but gives an empty string for 610.
  EXPECT_EQ(ItemKind(0), ikMelee);
  EXPECT_EQ(ItemKind(610), ikCoins);
  EXPECT_EQ(ItemKind(250), ikCoins);
  EXPECT_EQ(ItemClassName(0), "Weapon");
  EXPECT_EQ(ItemClassName(610), "");
  EXPECT_EQ(ItemRequirement(0), 0);
  EXPECT_EQ(UseCode(610), 0);
}

// Whole rows from every sort of family. The names of bracelets and nanorobots start with a space
// because they follow an appearance word, and some glyphs are given as numbers rather than
// characters.
TEST(ItemCatalogue, ExactRows) {
  struct Case {
    int number;
    std::string name;
    int requirement, kind, clip, shots, power, price, weight, glyph, color, breakChance;
  };
  const Case cases[] = {
      {1, Cp("Канцелярский нож"_cp), 1, ikMelee, 0, 0, 4, 10, 12, '/', 0x454545, 13},
      {18, Cp("Модернизированный арбалет"_cp), 6, ikCrossbow, 8, 1, 7, 100, 80, '|', 0x005CB9, 25},
      {42, Cp("\"Рельса\""_cp), 18, ikPlasma, 1, 1, 20, 200, 232, '|', 0xFFFF00, 80},
      {78, Cp("Имплантант дополнительной силы"_cp), 20, ikImplant, 0, 0, 5, 200, 15, '"', 0xFFFFFF, 90},
      {93, Cp("Имплантант высокого внимания"_cp), 30, ikImplant, 0, 0, 5, 100, 15, '"', 0x008000, 90},
      {104, Cp("Имплантант высочайшей меткости"_cp), 40, ikImplant, 0, 0, 5, 100, 15, '"', 0xFF00FF, 90},
      {427, Cp("Миниган"_cp), 15, ikFirearm, 100, 5, 5, 500, 160, '|', 0x00FFFF, 70},
      {627, Cp(" сопротивления параличу"_cp), 0, ikBracelet, 0, 0, 10, 450, 1, 15, 0xFF80FF, 8},
      {638, Cp(" пси - уязвимости"_cp), 0, ikBracelet, 0, 0, 10, 450, 1, 176, 0xFF80FF, 8},
      {667, Cp(" невидимости"_cp), 0, ikNanorobot, 0, 0, 20, 30, 1, '_', 0xFFFF00, 5},
      {1004, Cp("Офисное кресло"_cp), 0, ikMisc, 0, 0, 0, 1, 250, 165, 0x454545, 70},
      {2000, Cp("Скелет"_cp), 0, ikMisc, 0, 0, 0, 1, 10, 175, 0x9D9D9D, 10},
  };
  for (const Case& c : cases) {
    const Titem item = FindItem(c.number);
    EXPECT_EQ(item.Number, c.number);
    EXPECT_EQ(item.Name, c.name) << c.number;
    EXPECT_EQ(item.Requirement, c.requirement) << c.number;
    EXPECT_EQ(item.Kind, c.kind) << c.number;
    EXPECT_EQ(item.ClipSize, c.clip) << c.number;
    EXPECT_EQ(item.Shots, c.shots) << c.number;
    EXPECT_EQ(item.Power, c.power) << c.number;
    EXPECT_EQ(item.Price, c.price) << c.number;
    EXPECT_EQ(item.Weight, c.weight) << c.number;
    EXPECT_EQ(item.Glyph, c.glyph) << c.number;
    EXPECT_EQ(item.Color, c.color) << c.number;
    EXPECT_EQ(item.BreakChance, c.breakChance) << c.number;
  }
  EXPECT_EQ(FindItem(1).Description,
            "Ножик для офисных работников. Хорошо подходит для разрезания бумаги, но едва ли способен нанести "
            "что-то серьезнее царапины."_cp);
  EXPECT_EQ(FindItem(615).Description, "Повышает силу на 10 единиц"_cp);
  // Some food and coin rows have an empty description.
  for (int number : {405, 406, 407, 409, 601, 605}) EXPECT_EQ(FindItem(number).Description, "") << number;
}

// No row sets a pick-up, drop or hit procedure. OnUse is set exactly for the five usable kinds,
// only nanocodes and nanorobots close the inventory, and every bracelet has a wear procedure.
TEST(ItemCatalogue, ProcedureSlotsByFamily) {
  for (const Titem& item : Items) {
    EXPECT_EQ(item.OnPickUp, ItemProc::None);
    EXPECT_EQ(item.OnDrop, ItemProc::None);
    EXPECT_EQ(item.OnHit, ItemProc::None);
    const bool usable = item.Kind == ikFood || item.Kind == ikMedicine || item.Kind == ikNanocode ||
                        item.Kind == ikNanorobot || item.Kind == ikImplant;
    EXPECT_EQ(item.OnUse != ItemProc::None, usable) << item.Number;
    EXPECT_EQ(item.ClosesInventory, item.Kind == ikNanocode || item.Kind == ikNanorobot) << item.Number;
    if (item.Kind == ikBracelet) {
      EXPECT_NE(item.OnWear, ItemProc::None) << item.Number;
    }
  }
  // A stat bracelet raises the stat named by ProcArgument when worn and lowers it when removed,
  // while the teleport bracelet has nothing to undo.
  EXPECT_EQ(FindItem(615).OnWear, ItemProc::RaiseStat);
  EXPECT_EQ(FindItem(615).OnRemove, ItemProc::LowerStat);
  EXPECT_EQ(FindItem(615).ProcArgument, StatStrength);
  EXPECT_EQ(FindItem(kTeleportBracelet).OnWear, ItemProc::Teleport);
  EXPECT_EQ(FindItem(kTeleportBracelet).OnRemove, ItemProc::None);
  EXPECT_EQ(FindItem(638).OnWear, ItemProc::CurseStat);
  EXPECT_EQ(FindItem(638).ProcArgument, StatProtectPsi);
  EXPECT_EQ(FindItem(641).OnUse, ItemProc::Teleport);
  EXPECT_EQ(FindItem(404).OnUse, ItemProc::Eat);
  EXPECT_EQ(FindItem(404).ProcArgument, 5000);
  EXPECT_EQ(FindItem(90).OnUse, ItemProc::InstallImplant);
}

// Class name, use code, skill text and round weight all follow from the item's kind. For the
// knife, row 1, the round weight is its Weight of 12.
TEST(ItemCatalogue, KindsDecideClassUseSkillAndRounds) {
  struct Case {
    int number;
    std::string className;
    int useCode;
    std::string skillText;
    int roundWeight;
  };
  const Case cases[] = {
      {1, "Weapon", 1, Cp("Оружие - примитив"_cp), 12},
      {26, "", 1, Cp("Огнестрельное оружие"_cp), 2},        // a shotgun: shot weighs 2
      {30, "", 1, "", 2},                                   // napalm
      {16, "Weapon", 1, Cp("Огнестрельное оружие"_cp), 1},  // arrows
      {37, "", 1, Cp("Огнестрельное оружие"_cp), 10},       // rockets
      {45, "Weapon", 1, Cp("Пси - оружие"_cp), 1},
      {52, "Armor", 3, "", 300},
      {64, "Armor", 5, "", 40},
      {69, "Implant", 11, Cp("Медицина"_cp), 15},
      {411, "Other", 14, "", 2},
      {401, "", 15, "", 5},
      {606, "Ammo", 16, "", 1},
      {620, "", 2, "", 1},
      {650, "Other", 12, "", 1},
      {1514, "Other", 10, "", 1},
      {429, "", 0, "", 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemClassName(c.number), c.className) << c.number;
    EXPECT_EQ(UseCode(c.number), c.useCode) << c.number;
    EXPECT_EQ(SkillText(c.number), c.skillText) << c.number;
    EXPECT_EQ(AmmoRoundWeight(c.number), c.roundWeight) << c.number;
  }
}

// Entry 0 of each table is unused, so 32, 26 and 46 entries serve 31 bracelets, 25 nanocodes and
// 45 nanorobots.
TEST(ItemCatalogue, AppearanceTablesAreOneBased) {
  EXPECT_EQ(BraceletMaterials.size(), 32u);
  EXPECT_EQ(BraceletColors.size(), 32u);
  EXPECT_EQ(NanocodeWords.size(), 26u);
  EXPECT_EQ(NanorobotColorNames.size(), 46u);
  EXPECT_EQ(NanorobotColors.size(), 46u);
  EXPECT_EQ(BraceletMaterials[1], "Золотой"_cp);
  EXPECT_EQ(BraceletMaterials[31], "Аквамариновый"_cp);
  // Bracelet materials repeat, so only the nanocode words and nanorobot colour names are checked
  // for being distinct.
  EXPECT_EQ(BraceletMaterials[23], BraceletMaterials[8]);
  EXPECT_EQ(BraceletMaterials[24], BraceletMaterials[9]);
  EXPECT_EQ(BraceletColors[31], 0xFFFF00);
  EXPECT_EQ(NanocodeWords[25], "arrazza mi");
  EXPECT_EQ(NanorobotColorNames[45], "Темно-сиреневые"_cp);
  EXPECT_EQ(NanorobotColors[45], 0xFF00FF);
  EXPECT_EQ(std::set<std::string_view>(NanocodeWords.begin() + 1, NanocodeWords.end()).size(), 25u);
  EXPECT_EQ(std::set<std::string_view>(NanorobotColorNames.begin() + 1, NanorobotColorNames.end()).size(), 45u);
}

// Each test starts from a fresh console and a blank level, so map cells and screen rows hold
// nothing from earlier tests.
class Disguises : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
  }
  // The appearance indices, in slot order, which makes two shuffles easy to compare.
  static std::vector<int> Values(std::span<const TLook> looks) {
    std::vector<int> values;
    for (const TLook& look : looks) values.push_back(look.Appearance);
    return values;
  }
};

// Each family gets a permutation of 1..n from the game's random generator, and the generator is
// then left exactly where the game's next draw expects it.
TEST_F(Disguises, EachFamilyGetsAPermutationFromTheGamesGenerator) {
  SeedRandom(7);
  ShuffleAppearances();
  const THero first = Hero;
  const int nextDraw = Random(1 << 30);
  for (auto [looks, n] : {std::pair{std::span<const TLook>(first.BraceletLooks), 31},
                          std::pair{std::span<const TLook>(first.NanocodeLooks), 25},
                          std::pair{std::span<const TLook>(first.NanorobotLooks), 45}}) {
    std::vector<int> values = Values(looks);
    std::sort(values.begin(), values.end());
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i) all[i] = i + 1;
    // A sorted permutation of 1..n equals 1, 2, ..., n.
    EXPECT_EQ(values, all);
    for (const TLook& look : looks) EXPECT_EQ(look.Identified, 0);
  }
  // One draw per entry, so a seed replays the rest of the game.
  SeedRandom(7);
  // The shuffle makes one draw per entry, Random(n) down to Random(1), for bracelets, nanocodes
  // and nanorobots in turn: 31 + 25 + 45 = 101 draws. If the next draw matches, the shuffle
  // consumed exactly these.
  for (int n : {31, 25, 45})
    for (int left = n; left > 0; --left) Random(left);
  EXPECT_EQ(Random(1 << 30), nextDraw);

  // The same seed reproduces the shuffle, and a different seed changes it.
  SeedRandom(7);
  ShuffleAppearances();
  EXPECT_EQ(Values(Hero.BraceletLooks), Values(first.BraceletLooks));
  EXPECT_EQ(Values(Hero.NanorobotLooks), Values(first.NanorobotLooks));
  SeedRandom(8);
  ShuffleAppearances();
  EXPECT_NE(Values(Hero.NanocodeLooks), Values(first.NanocodeLooks));
}

// Only bracelets, nanocodes and nanorobots start unidentified. Numbers in the gaps (639, 640),
// past the ranges (668) or of a nanorobot kind outside them (1514) count as identified already.
TEST_F(Disguises, IdentificationTouchesOnlyDisguisedKinds) {
  ShuffleAppearances();
  for (int number : {1, 420, 639, 640, 668, 1514}) {
    EXPECT_TRUE(IsIdentified(number)) << number;
    MarkIdentified(number);
  }
  for (int number : {615, 638, 641, 665, 666, 667}) {
    EXPECT_FALSE(IsIdentified(number)) << number;
    MarkIdentified(number);
    EXPECT_TRUE(IsIdentified(number)) << number;
  }
  // Marking 615 leaves 616 unknown: each number is marked on its own.
  EXPECT_FALSE(IsIdentified(616));
  // Slot 24 would belong to number 615 + 24 = 639, which has no row, so marking 639 leaves the
  // slot alone.
  EXPECT_EQ(Hero.BraceletLooks[24].Identified, 0);  // no bracelet 639 to mark
}

// A slot's index is the number minus the first number of its family: 615 for bracelets, 641 for
// nanocodes, 666 for nanorobots.
TEST_F(Disguises, NamesByRendering) {
  Hero.BraceletLooks[0] = {8, 0, {}};   // 615 " силы"
  Hero.BraceletLooks[1] = {99, 0, {}};  // 616, an index a damaged save might hold
  Hero.NanocodeLooks[0] = {3, 0, {}};   // 641 " телепортации"
  Hero.NanorobotLooks[0] = {1, 0, {}};  // 666 " лечения"
  struct Case {
    int number;
    bool identified;
    int count;
    std::string shortName, appearance, look;
  };
  // The short name, the appearance name and the map look differ. A crossbow with 1 shot in a clip
  // of 1 reads "(1\1)", a melee stack shows its count, a single arrow shows none, and an
  // out-of-range appearance such as 99 gives an empty material word.
  const Case cases[] = {
      {615, false, 1, Cp(" Хрустальный технобраслет"_cp), Cp("Хрустальный технобраслет"_cp),
       Cp("Хрустальный технобраслет"_cp)},
      {615, true, 1, Cp(" технобраслет силы "_cp), Cp("Хрустальный технобраслет силы"_cp),
       Cp("Хрустальный технобраслет силы"_cp)},
      {616, false, 1, Cp("  технобраслет"_cp), Cp(" технобраслет"_cp), Cp(" технобраслет"_cp)},
      {641, false, 1, Cp("Нанокод gr0wl"_cp), Cp("Нанокод gr0wl"_cp), Cp("Нанокод gr0wl"_cp)},
      {641, true, 1, Cp("Нанокод телепортации"_cp), Cp("Нанокод телепортации"_cp), Cp("Нанокод телепортации"_cp)},
      {666, false, 3, Cp("Синие Нанороботы"_cp), Cp("Синие Нанороботы"_cp), Cp("Синие Нанороботы"_cp)},
      {666, true, 3, Cp("Нанороботы лечения"_cp), Cp("Нанороботы лечения"_cp), Cp(" Нанороботы лечения"_cp)},
      {16, true, 1, Cp("Самострел"_cp), Cp("Самострел"_cp), Cp("Самострел (1\\1)"_cp)},
      {22, true, 0, Cp("Штурмовая винтовка"_cp), Cp("Штурмовая винтовка"_cp), Cp("Штурмовая винтовка (0\\30)"_cp)},
      {1, true, 2, Cp("Канцелярский нож"_cp), Cp("Канцелярский нож"_cp), Cp("Канцелярский нож (2)"_cp)},
      {606, true, 50, Cp("Стрела"_cp), Cp("Стрела"_cp), Cp("Стрела (50)"_cp)},
      {606, true, 1, Cp("Стрела"_cp), Cp("Стрела"_cp), Cp("Стрела"_cp)},
      {1514, true, 1, Cp("Нано-разведчик"_cp), Cp("Нано-разведчик"_cp), Cp("Нано-разведчик"_cp)},
      {610, true, 5, "", "", " (5)"},
  };
  for (const Case& c : cases) {
    // Marks persist across cases, so each unidentified case must come before the identified one
    // for the same number.
    if (c.identified) MarkIdentified(c.number);
    EXPECT_EQ(ItemName(c.number), c.shortName) << c.number;
    EXPECT_EQ(AppearanceName(c.number), c.appearance) << c.number;
    EXPECT_EQ(LookName(c.number, c.count), c.look) << c.number;
  }
}

// On the map, bracelets and nanorobots keep their appearance colour even once identified.
// Nanocodes and a look of 0 use the row's colour, and an empty cell gives 0.
TEST_F(Disguises, ADisguiseKeepsItsColourOnTheMap) {
  Hero.BraceletLooks[0] = {2, 0, {}};
  Hero.NanorobotLooks[1] = {3, 0, {}};
  Hero.BraceletLooks[1] = {0, 0, {}};
  LevelMap.At(5, 5).Item = 615;
  LevelMap.At(6, 5).Item = 667;
  LevelMap.At(7, 5).Item = 641;
  LevelMap.At(8, 5).Item = 616;
  EXPECT_EQ(ItemMapColor(5, 5), 0xFF00FF);
  MarkIdentified(615);
  EXPECT_EQ(ItemMapColor(5, 5), 0xFF00FF);
  // Nanorobot 667 uses slot 1, whose appearance 3 gives this colour.
  EXPECT_EQ(ItemMapColor(6, 5), 0xE8E800);
  EXPECT_EQ(ItemMapColor(7, 5), 0x9D9D9D);  // nanocodes show their row's colour
  EXPECT_EQ(ItemMapColor(8, 5), 0xFF80FF);  // no appearance drawn: the row's colour
  EXPECT_EQ(ItemMapColor(9, 5), 0);
  EXPECT_EQ(ItemMapColor(0, 5), 0);
}

// ItemLookText writes the item under the hero onto screen row 53, not into the message log. With
// no item there, it leaves the row as it was.
TEST_F(Disguises, TheLookTextNamesTheItemUnderTheHero) {
  LevelMap.At(10, 10).Item = 606;
  LevelMap.At(10, 10).ItemCount = 12;
  Hero.X = Hero.Y = 10;
  ItemLookText();
  EXPECT_EQ(ScreenRow(53).substr(0, 12), "Стрела (12) "_cp);
  EXPECT_EQ(Hero.MessageLog[0].length, 0);
  LevelMap.At(10, 10).Item = 0;
  const std::string before = ScreenRow(53);
  ItemLookText();
  EXPECT_EQ(ScreenRow(53), before);
}

// CanUse returns the item's use code when the hero's matching skill reaches the given requirement,
// and 0 otherwise. For example, a katana needing 10 against melee skill 9 gives 0, and implant 78
// needing 20 against Surgery 20 gives its code, 11.
TEST_F(Disguises, WeaponsAndImplantsNeedTheirSkill) {
  struct Case {
    int number;
    int skill;
    int expected;
  };
  Hero.WeaponPrimitive = 9;
  Hero.WeaponFire = 15;
  Hero.WeaponElectric = 0;
  Hero.WeaponPsi = 12;
  Hero.Surgery = 20;
  const Case cases[] = {
      {15, 10, 0},   // a katana wants 10 in melee
      {14, 5, 1},    // an axe wants 5
      {30, 9, 1},    // flamers go by firearms
      {31, 17, 0},   // and so does the heavy one
      {32, 5, 0},    // lightning guns by energy
      {44, 12, 1},   // psi guns by psi
      {78, 20, 11},  // implants by medicine
      {88, 30, 0},   // a higher tier wants more
      {52, 0, 3},    // armour needs no skill
      {620, 0, 2},   // nor does a bracelet
      {401, 0, 15},  // nor food
      {0, 0, 1},     // an empty hand is a melee weapon of no requirement
  };
  // The skill column is the requirement passed to CanUse, not the hero's skill.
  for (const Case& c : cases) EXPECT_EQ(CanUse(c.number, c.skill), c.expected) << c.number;
}

}  // namespace
