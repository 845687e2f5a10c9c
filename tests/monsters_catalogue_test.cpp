#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/monsters.h"
#include "console/cp1251.h"

// A failed comparison shows the monster as readable text.
void PrintTo(const TMonster& m, std::ostream* os) {
  *os << '"' << cp1251::ToUtf8(m.Name) << "\" #" << m.Montype << " hp " << m.Health << " expa " << m.Expa << " str "
      << m.Strength << " rass " << m.Rasseyannost << " nyuh " << m.Nyuh << " sluh " << m.Sluh << " '"
      << (m.Character ? m.Character : '0') << "' colour " << std::hex << m.CharColor << std::dec << " prot "
      << m.Protect_base << '/' << m.Protect_fire << '/' << m.Protect_electric << '/' << m.Protect_psi << " blood "
      << m.Chance_blood << " bolen " << m.Chance_bolen << " ai " << int{m.Intellect} << " death " << int{m.Death}
      << " zapah " << m.ZapahStrength << " voice " << m.VoiceStrength << " sex " << static_cast<int>(m.Sex) << " item "
      << m.Item << 'x' << m.Count << " w " << m.w1Min << '-' << m.w1Max << ", " << m.w2Min << '-' << m.w2Max
      << " attrz " << m.Attrz;
}

namespace {

constexpr TMonster kNoMonster{};

TEST(MonsterCatalogue, NumbersInTableOrder) {
  std::vector<std::int32_t> expected;
  for (std::int32_t n = 0; n <= 42; ++n) expected.push_back(n);
  for (std::int32_t n = 60002; n <= 60010; ++n) expected.push_back(n);
  expected.push_back(60001);  // the trader stands last
  std::vector<std::int32_t> numbers;
  for (const TMonster& row : Monsters) numbers.push_back(row.Montype);
  EXPECT_EQ(numbers, expected);

  for (const TMonster& row : Monsters) EXPECT_EQ(IsTownsfolk(row.Montype), row.Montype >= 60000) << row.Montype;
  EXPECT_FALSE(IsTownsfolk(59999));
  EXPECT_TRUE(IsTownsfolk(60000));
  EXPECT_TRUE(IsTownsfolk(64000));
}

// What the rules built on the table take for granted about every real row.
TEST(MonsterCatalogue, RowsFitTheRulesThatUseThem) {
  std::set<std::string_view> names;
  for (int i = 1; i < kMonsterCount; ++i) {
    const TMonster& row = Monsters[i];
    SCOPED_TRACE(row.Montype);
    // A placed monster gets at least Health div 3 * 2 points: below 3 it would arrive dead.
    EXPECT_GE(row.Health, 3);
    // An empty name would answer a look-up by an empty name.
    EXPECT_FALSE(row.Name.empty());
    EXPECT_LE(row.Name.size(), 255u);
    EXPECT_NE(row.Character, '\0');
    names.insert(row.Name);
    // A weapon range is none (0-0) or a forward range of the 45 weapon items.
    for (auto [low, high] : {std::pair{row.w1Min, row.w1Max}, std::pair{row.w2Min, row.w2Max}}) {
      if (low == 0) {
        EXPECT_EQ(high, 0);
      } else {
        EXPECT_GE(low, 1);
        EXPECT_LE(low, high);
        EXPECT_LE(high, 45);
      }
    }
    EXPECT_EQ(row.Item, 0);
    EXPECT_EQ(row.Count, 0);
    EXPECT_EQ(row.Attrz & ~2047, 0);
  }
  EXPECT_EQ(names.size(), 51u);  // only the two robot guards share a name
}

TEST(MonsterCatalogue, ExactRows) {
  using enum TSex;
  // Written from the designers' sheet, colours as the stored numbers.
  // clang-format off
  const TMonster expected[] = {
      // Name                 No.    Hp   Exp  Str Rass Nyuh Sluh Char  Colour      Base Fire Elec Psi  Blood Bolen Intellect Death           Zapah Voice Sex    It Ct w1Min w1Max w2Min w2Max Attrz
      {"[ Пустой монстр ]"_cp, 0,     0,   0,   0,  0,   0,   0,   '\0', 0x00000000, 0,   0,   0,   0,   0,    0,    AIGrib,   DDeath,         0,    0,    Male,   0, 0, 0,    0,    0,    0,    0},
      {"Червь"_cp,             5,     10,  20,  12, 15,  5,   255, 'l',  0x00005CB9, 2,   2,   25,  255, 5,    15,   AIWorm,   DAllBloodDeath, 50,   15,   Male,   0, 0, 0,    0,    0,    0,    26},
      {"Монах"_cp,             13,    18,  120, 16, 2,   255, 15,  'h',  0x00454545, 4,   2,   0,   0,   0,    0,    AIHuman,  DBloodDeath,    40,   15,   Male,   0, 0, 1,    5,    16,   19,   2043},
      {"Робот-страж"_cp,       37,    150, 200, 17, 2,   255, 255, 'r',  0x00FFFF00, 15,  12,  9,   255, 0,    0,    AIHuman,  DBloodDeath,    0,    25,   Male,   0, 0, 24,   24,   26,   28,   1008},
      {"Кошка"_cp,             60004, 5,   1,   0,  3,   255, 255, 'F',  0x00454545, 1,   0,   0,   0,   0,    0,    AICat,    DBloodDeath,    1,    1,    Female, 0, 0, 0,    0,    0,    0,    26},
      {"Seller"_cp,            60001, 15,  1,   20, 2,   255, 12,  'S',  0x0040FF00, 6,   5,   4,   0,   5,    0,    AISeller, DBloodDeath,    1,    1,    Male,   0, 0, 0,    0,    0,    0,    26},
  };
  // clang-format on
  for (const TMonster& row : expected) EXPECT_EQ(GetMonster(row.Montype), row);
  EXPECT_EQ(Monsters[0], expected[0]);
  EXPECT_EQ(Monsters[kMonsterCount - 1], expected[5]);
}

TEST(MonsterCatalogue, LookUpByNumber) {
  EXPECT_EQ(GetMonster(0).Name, "[ Пустой монстр ]"_cp);
  EXPECT_EQ(GetMonster(0).Intellect, AIGrib);  // a cell's empty monster never moves
  EXPECT_EQ(GetMonster(1).Name, "Серый гриб"_cp);
  EXPECT_EQ(GetMonster(42).Name, "Тяжелый робот"_cp);
  EXPECT_EQ(GetMonster(60010).Intellect, AIDummy);
  for (std::int32_t absent : {43, 44, -1, 59999, 60000, 60011, 64000})
    EXPECT_EQ(GetMonster(absent), kNoMonster) << absent;
}

TEST(MonsterCatalogue, LookUpByName) {
  // The first of the two robot guards answers; the second is reached only by number.
  EXPECT_EQ(GetMonsterByName("Робот-страж"_cp), Monsters[36]);
  EXPECT_EQ(GetMonsterByName("Робот-страж"_cp).w1Min, 22);
  EXPECT_EQ(GetMonsterByName("Seller"_cp).Montype, 60001);
  EXPECT_EQ(GetMonsterByName("[ Пустой монстр ]"_cp).Montype, 0);
  EXPECT_EQ(GetMonsterByName("Тестовый персонаж"_cp).Montype, 60010);
  for (std::string_view absent : {"seller"_cp, "Seller "_cp, "Серый"_cp, ""_cp, "Робот"_cp})
    EXPECT_EQ(GetMonsterByName(absent), kNoMonster) << cp1251::ToUtf8(absent);
  // Names are matched as the game holds them, in code page 1251, not as UTF-8.
  EXPECT_EQ(GetMonsterByName("Серый гриб"), kNoMonster);
}

TEST(MonsterCatalogue, Abilities) {
  struct Case {
    std::int32_t number, bit;
    bool has;
  };
  for (const Case& c :
       {Case{1, kAttrPlant, true}, Case{1, kAttrLiving, true}, Case{18, kAttrLiving, false},
        Case{23, kAttrCarriesGold, true}, Case{60002, kAttrCarriesGold, true}, Case{31, kAttrCarriesItem, true},
        Case{31, kAttrLiving, false}, Case{0, kAttrVisible, false}, Case{43, kAttrVisible, false}})
    EXPECT_EQ(MonsterHasAttr(c.number, c.bit), c.has) << c.number << " bit " << c.bit;

  // Every check box of the bestiarist is one bit of its own: all of them checked make 2047.
  const std::int32_t bits[] = {kAttrPicksUp,       kAttrLiving,      kAttrPlant,       kAttrSplattersBlood,
                               kAttrVisible,       kAttrOpensDoors,  kAttrClosesDoors, kAttrPassesAutoDoors,
                               kAttrClimbsWindows, kAttrCarriesItem, kAttrCarriesGold};
  std::int32_t sum = 0, all = 0;
  for (std::int32_t bit : bits) {
    sum += bit;
    all |= bit;
  }
  EXPECT_EQ(sum, 2047);
  EXPECT_EQ(all, 2047);
  EXPECT_TRUE(HasAttr(2043, kAttrVisible));
  EXPECT_FALSE(HasAttr(2043, kAttrPlant));
}

// Reads a record as the bestiarist prints it into the fields of a catalogue row. The colour
// is the one thing it cannot read: the editor's list names its own palette, not the game's
// stored colour values, so the designer sets that column by hand. The record's name is a
// view of nameStore.
TMonster FromEditorRecord(const std::string& text, std::int32_t charColor, std::string& nameStore) {
  // Every line but the brackets is "Key: value; Key: value;".
  std::map<std::string, std::string> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream pairs(line);
    for (std::string pair; std::getline(pairs, pair, ';');) {
      const std::size_t colon = pair.find(": ");
      if (colon == std::string::npos) continue;
      const std::size_t key = pair.find_first_not_of(' ');
      fields[pair.substr(key, colon - key)] = pair.substr(colon + 2);
    }
  }
  const auto unquoted = [&](const char* key) { return fields.at(key).substr(1, fields.at(key).size() - 2); };
  const auto number = [&](const char* key) { return std::stoi(fields.at(key)); };
  const std::map<std::string, TIntellect> intellects = {
      {"AIHuman", AIHuman}, {"AIGrib", AIGrib}, {"AIGhoul", AIGhoul}, {"AIWorm", AIWorm},    {"AIBomzh", AIBomzh},
      {"AICat", AICat},     {"AIDog", AIDog},   {"AIIdiot", AIIdiot}, {"AIFarmer", AIFarmer}};
  const std::map<std::string, TDeath> deaths = {{"DDeath", DDeath},
                                                {"DBloodDeath", DBloodDeath},
                                                {"DAllBloodDeath", DAllBloodDeath},
                                                {"DDisappear", DDisappear},
                                                {"DLopnul", DLopnul}};
  const std::map<std::string, TSex> sexes = {{"Male", TSex::Male}, {"Female", TSex::Female}, {"Other", TSex::Other}};

  nameStore = cp1251::FromUtf8(unquoted("Name"));
  const std::string glyph = unquoted("Character");
  return {nameStore,
          number("Montype"),
          number("Health"),
          number("Expa"),
          number("Strength"),
          number("Rasseyannost"),
          number("Nyuh"),
          number("Sluh"),
          glyph.empty() ? '\0' : glyph[0],
          charColor,
          number("Protect_base"),
          number("Protect_fire"),
          number("Protect_electric"),
          number("Protect_psi"),
          number("Chance_blood"),
          number("Chance_bolen"),
          intellects.at(fields.at("Intellect")),
          deaths.at(fields.at("Death")),
          number("ZapahStrength"),
          number("VoiceStrength"),
          sexes.at(fields.at("Sex")),
          number("Item"),
          number("Count"),
          number("w1Min"),
          number("w1Max"),
          number("w2Min"),
          number("w2Max"),
          number("Attrz")};
}

TEST(MonsterCatalogue, EditorRecordsMatchTheirRows) {
  struct Case {
    std::int32_t colour;
    const char* record;
  };
  const Case cases[] = {
      // As printed, pasted unchanged.
      {0x009D9D9D,
       "    (\n"
       "      Name: 'Серый гриб'; Montype: 1;\n"
       "      Health: 5; Expa: 5;\n"
       "      Strength: 4; Rasseyannost: 20; Nyuh: 255; Sluh: 255;\n"
       "      Character: 'g'; CharColor: LightGray;\n"
       "      Protect_base: 1; Protect_fire: 0; Protect_electric: 0; Protect_psi: 0;\n"
       "      Chance_blood: 0; Chance_bolen: 5;\n"
       "      Intellect: AIGrib; Death: DDeath;\n"
       "      ZapahStrength: 0; VoiceStrength: 0;\n"
       "      Sex: Male; Item: 0; Count: 0;\n"
       "      w1Min: 0; w1Max: 0; w2Min: 0; w2Max: 0;\n"
       "      Attrz: 22\n"
       "    )"},
      {0x00454545,
       "    (\n"
       "      Name: 'Кошка'; Montype: 60004;\n"
       "      Health: 5; Expa: 1;\n"
       "      Strength: 0; Rasseyannost: 3; Nyuh: 255; Sluh: 255;\n"
       "      Character: 'F'; CharColor: DarkGray;\n"
       "      Protect_base: 1; Protect_fire: 0; Protect_electric: 0; Protect_psi: 0;\n"
       "      Chance_blood: 0; Chance_bolen: 0;\n"
       "      Intellect: AICat; Death: DBloodDeath;\n"
       "      ZapahStrength: 1; VoiceStrength: 1;\n"
       "      Sex: Female; Item: 0; Count: 0;\n"
       "      w1Min: 0; w1Max: 0; w2Min: 0; w2Max: 0;\n"
       "      Attrz: 26\n"
       "    )"},
      // The weapon ranges filled in by hand after pasting.
      {0x00454545,
       "    (\n"
       "      Name: 'Монах'; Montype: 13;\n"
       "      Health: 18; Expa: 120;\n"
       "      Strength: 16; Rasseyannost: 2; Nyuh: 255; Sluh: 15;\n"
       "      Character: 'h'; CharColor: DarkGray;\n"
       "      Protect_base: 4; Protect_fire: 2; Protect_electric: 0; Protect_psi: 0;\n"
       "      Chance_blood: 0; Chance_bolen: 0;\n"
       "      Intellect: AIHuman; Death: DBloodDeath;\n"
       "      ZapahStrength: 40; VoiceStrength: 15;\n"
       "      Sex: Male; Item: 0; Count: 0;\n"
       "      w1Min: 1; w1Max: 5; w2Min: 16; w2Max: 19;\n"
       "      Attrz: 2043\n"
       "    )"},
  };
  for (const Case& c : cases) {
    std::string name;
    const TMonster pasted = FromEditorRecord(c.record, c.colour, name);
    EXPECT_EQ(GetMonster(pasted.Montype), pasted);
    EXPECT_EQ(GetMonsterByName(pasted.Name), pasted);
  }
}

}  // namespace
