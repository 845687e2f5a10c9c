// The backpack rules, the inventory and equipment screens, the targeting cursor and thrown
// items; and one run through the hamlet that wields, drops and throws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/turn.h"
#include "catalogue/items.h"
#include "console/cp1251.h"
#include "creatures/throwing.h"
#include "items/backpack.h"
#include "items/equipment_screen.h"
#include "items/inventory_screen.h"
#include "items/item_screens.h"
#include "persist/level_files.h"
#include "tests/command_loop.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/screen.h"
#include "ui/targeting.h"
#include "ui/wording.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

// Item numbers the cases use.
constexpr int kPaperKnife = 1;      // melee, requirement 1, weight 12
constexpr int kCombatKnife = 7;     // melee, requirement 4, weight 20
constexpr int kPistol = 20;         // firearm, magazine of 12, weight 60, takes 607
constexpr int kLeatherJacket = 48;  // body armour, weight 60
constexpr int kCloak = 64;          // worn on the back
constexpr int kWater = 401;         // food
constexpr int kCarrot = 403;        // food that leaves nothing behind
constexpr int kNineMm = 607;        // rounds of weight 1
constexpr int kTyre = 1007;         // weight 10, never breaks
constexpr int kBottle = 1013;       // weight 4, always breaks
constexpr int kDiamond = 1513;      // weight 1, never breaks
constexpr int kFewCoins = 601;      // weightless
constexpr int kStrengthBracelet = 615;
constexpr int kWeaknessBracelet = 630;  // cursed

// A hero on a floor level with an empty backpack and room to carry 300.
class InventoryTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
    Hero.Location.Assign("cellar");
    Hero.X = Hero.Y = 10;
    Hero.Capacity = 300;
    Hero.Strength = 10;
    Hero.Health = 40, Hero.MaxHealth = 50;
    Hero.Money = 200;
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.Color = kGreen;
    Hero.BannerMode = 1;  // as the command loop opens the screens
    InventoryScroll = {};
    SeedRandom(1);
  }
  static void Put(int slot, int item, int count = 1) { BackpackSlot(slot) = TBackpackSlot{item, count, 0, {}}; }
  static void FillBackpack(int item) {
    for (int slot = 1; slot <= kBackpackSlots; ++slot) Put(slot, item);
  }
  InventoryRequest Inventory(const std::string& keys, InventoryMode mode = InventoryMode::Normal) {
    StartConsole(keys);
    return InventoryScreen(mode);
  }
  static std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
  static std::string At(int column, int row, int length) {
    return cp1251::ToUtf8(
        ScreenRow(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
  }
  static std::string Message() { return cp1251::ToUtf8(Hero.CurrentMessage.View()); }
  static std::string Log(int entry) { return cp1251::ToUtf8(Hero.MessageLog[entry].View()); }
  static MapPos HeroCell() { return {Hero.X, Hero.Y}; }
};

// ---- Weight and room ----

TEST_F(InventoryTest, CarriedWeightCountsTheBackpackAndWhatIsHeldButNotArmourOrCloak) {
  Put(1, kTyre, 3);    // 30
  Put(2, kPistol, 5);  // 60 + 5 rounds
  EXPECT_EQ(CarriedWeight(), 95);
  Hero.Equipment[kArmour] = kLeatherJacket;
  Hero.Equipment[kBack] = kCloak;
  EXPECT_EQ(CarriedWeight(), 95);
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 12;
  Hero.Equipment[kRightBracelet] = kStrengthBracelet;
  EXPECT_EQ(CarriedWeight(), 95 + 60 + 12 + 1);
  Put(3, kLeatherJacket);
  EXPECT_EQ(CarriedWeight(), 95 + 60 + 12 + 1 + 60);
}

TEST_F(InventoryTest, CanCarryWeighsSlotsAndCapacity) {
  struct Case {
    const char* name;
    int fill;       // item in every slot but the ones below, 0 for an empty backpack
    int stack;      // rounds of 9 mm in slot 1, or -1 for none
    int freeSlots;  // slots left empty at the end
    int item, count;
    int capacity;
    bool canCarry, fitsWeight;
  };
  const Case cases[] = {
      {"RoomInAStackOfAFullBackpack", kDiamond, 150, 0, kNineMm, 50, 300, true, true},
      // Room is counted to 300 a stack, though pouring stops at 200.
      {"StackRoomCountsTo300", kDiamond, 200, 0, kNineMm, 100, 300, true, true},
      {"StackRoomEndsAt300", kDiamond, 200, 0, kNineMm, 101, 300, false, true},
      {"RoundsIntoAnEmptySlot", kDiamond, -1, 1, kNineMm, 300, 400, true, true},
      {"OnePieceOneSlot", kDiamond, -1, 1, kTyre, 1, 300, true, true},
      {"TwoPiecesTwoSlots", kDiamond, -1, 1, kTyre, 2, 300, false, true},
      {"ALoadedPistolTakesOneSlot", kDiamond, -1, 1, kPistol, 12, 300, true, true},
      {"TooHeavy", 0, -1, 100, kTyre, 31, 309, false, false},
      {"JustLightEnough", 0, -1, 100, kTyre, 31, 310, true, true},
      {"PistolWithItsRounds", 0, -1, 100, kPistol, 12, 71, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.fill != 0) FillBackpack(c.fill);
    if (c.stack >= 0) Put(1, kNineMm, c.stack);
    for (int i = 0; i < c.freeSlots; ++i) Put(kBackpackSlots - i, 0, 0);
    Hero.Capacity = c.capacity + static_cast<int>(c.fill == kDiamond ? CarriedWeight() : 0);
    EXPECT_EQ(CanCarry(c.item, c.count), c.canCarry) << c.name << " carrying " << CarriedWeight();
    EXPECT_EQ(FitsWeight(c.item, c.count), c.fitsWeight) << c.name;
  }
}

TEST_F(InventoryTest, ARefusalNamesWhatRanOut) {
  FillBackpack(kDiamond);
  SayCannotCarry(kTyre, 1);
  EXPECT_EQ(Message(), "Инвентарь переполнен!");
  Hero.Capacity = 0;
  SayCannotCarry(kTyre, 1);
  EXPECT_EQ(Message(), "Слишком тяжело");
}

// ---- Putting things in ----

TEST_F(InventoryTest, RoundsFillStacksTo200ThenStartANewOne) {
  Put(1, kTyre);
  Put(2, kNineMm, 150);
  int count = 120;
  EXPECT_EQ(MergeAmmo(kNineMm, count), 0);
  EXPECT_EQ(BackpackSlot(2).Count, 200);
  EXPECT_EQ(BackpackSlot(3).Item, kNineMm);
  EXPECT_EQ(BackpackSlot(3).Count, 70);
  // A pick-up of 300 accepted by CanCarry lands in one new stack.
  count = 300;
  EXPECT_EQ(MergeAmmo(608, count), 0);
  EXPECT_EQ(BackpackSlot(4).Count, 300);
}

TEST_F(InventoryTest, RoundsThatDoNotFitAreReturnedAndTold) {
  FillBackpack(kDiamond);
  Put(7, kNineMm, 190);
  int count = 30;
  EXPECT_EQ(MergeAmmo(kNineMm, count), 20);
  EXPECT_EQ(count, 20);
  EXPECT_EQ(BackpackSlot(7).Count, 200);
  EXPECT_EQ(Message(), "Больше я не смогу уенсти");
}

TEST_F(InventoryTest, AddToBackpackTakesTheFirstEmptySlot) {
  Put(1, kTyre);
  Put(3, kNineMm, 10);
  EXPECT_TRUE(AddToBackpack(kPistol, 7));  // with its rounds
  EXPECT_TRUE(AddToBackpack(kWater, 5));   // one piece
  EXPECT_TRUE(AddToBackpack(kNineMm, 5));  // poured into the stack
  EXPECT_EQ((std::vector{BackpackSlot(2).Item, BackpackSlot(2).Count, BackpackSlot(4).Item, BackpackSlot(4).Count,
                         BackpackSlot(3).Count, BackpackSlot(5).Item}),
            (std::vector{kPistol, 7, kWater, 1, 15, 0}));
  FillBackpack(kDiamond);
  EXPECT_FALSE(AddToBackpack(kWater, 1));
  Put(50, kNineMm, 100);
  EXPECT_TRUE(AddToBackpack(kNineMm, 100));  // a full backpack still takes rounds its stacks have room for
  EXPECT_FALSE(AddToBackpack(kNineMm, 1));
}

TEST_F(InventoryTest, ReturnToBackpackPutsTheItemInTheFirstGap) {
  Put(1, kTyre);
  BackpackSlot(2).Spare = 7;
  EXPECT_TRUE(ReturnToBackpack(kPistol, 0, 9));
  EXPECT_EQ(BackpackSlot(2).Item, kPistol);
  EXPECT_EQ(BackpackSlot(2).Count, 9);
  EXPECT_EQ(BackpackSlot(2).Spare, 0);
  FillBackpack(kDiamond);
  EXPECT_FALSE(ReturnToBackpack(kTyre, 0));
}

TEST_F(InventoryTest, CompactionClosesGapsAndSortsKeepingEqualNumbersInOrder) {
  Put(2, kTyre, 1);
  Put(4, kDiamond, 1);
  Put(5, kTyre, 2);
  Put(9, kPaperKnife, 1);
  Put(10, 0, 5);  // an empty slot with a stray count
  CompactBackpack();
  std::vector<std::pair<int, int>> slots;
  for (int slot = 1; slot <= 5; ++slot) slots.push_back({BackpackSlot(slot).Item, BackpackSlot(slot).Count});
  EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{kPaperKnife, 1}, {kTyre, 1}, {kTyre, 2}, {kDiamond, 1}, {0, 0}}));
}

// ---- Putting things down ----

TEST_F(InventoryTest, PutDownTriesTheHeroCellThenTheNeighboursInOrder) {
  EXPECT_EQ(PlaceToPutDown(), HeroCell());
  LevelMap.At(10, 10).Item = kTyre;
  EXPECT_EQ(PlaceToPutDown(), (MapPos{10, 9}));  // north
  SetTile(10, 9, Terrain::Wall);
  SetTile(10, 11, Terrain::Road);                // walkable, but not open floor
  EXPECT_EQ(PlaceToPutDown(), (MapPos{9, 10}));  // west
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) SetTile(10 + dx, 10 + dy, Terrain::Wall);
  EXPECT_EQ(PlaceToPutDown(), std::nullopt);
}

TEST_F(InventoryTest, DropNearPicksAFreeWalkableNeighbourOrKeepsTheItem) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) SetTile(20 + dx, 20 + dy, Terrain::Wall);
  SetTile(21, 21, Terrain::Floor);
  EXPECT_TRUE(DropNear(20, 20, kTyre, 3));
  EXPECT_EQ(LevelMap.At(21, 21).Item, kTyre);
  EXPECT_EQ(LevelMap.At(21, 21).ItemCount, 3);
  EXPECT_FALSE(DropNear(20, 20, kDiamond, 1));  // the one free cell holds an item now
  EXPECT_TRUE(DropNear(1, 1, kDiamond, 1));     // the border never takes belongings: (2, 2) alone can
  EXPECT_EQ(LevelMap.At(2, 2).Item, kDiamond);
  Hero.X = 2, Hero.Y = 3;
  SetTile(2, 2, Terrain::Wall), SetTile(3, 2, Terrain::Wall), SetTile(3, 3, Terrain::Wall);
  SetTile(2, 4, Terrain::Wall), SetTile(3, 4, Terrain::Wall);
  EXPECT_TRUE(DropNear(3, 3, kDiamond, 1));  // the hero's cell is the only one left
  EXPECT_EQ(LevelMap.At(2, 3).Item, kDiamond);
  EXPECT_EQ(Message(), "Что-то звякнуло у вас под ногами...");
}

// ---- The inventory screen ----

TEST_F(InventoryTest, TheListShowsNamesCountsAndTheMarkedSlotWithItsPanel) {
  Put(1, kPistol, 7);
  Put(2, kStrengthBracelet);
  Put(3, kTyre, 3);
  Hero.BraceletLooks[0].Appearance = 1;
  Inventory("{Esc}");
  EXPECT_EQ(At(1, 2, 50), "|>1):[Пистолет Ярцева (7\\12)]" + std::string(20, ' ') + "|");
  EXPECT_EQ(ScreenColors[1][1], kCyan);
  EXPECT_EQ(At(2, 4, 49), " 3): Покрышка (3)" + std::string(31, ' ') + "|");
  EXPECT_EQ(ScreenColors[1][3], 0x454545);  // the item's own colour
  EXPECT_EQ(At(2, 3, 25), " 2): Золотой технобраслет");
  EXPECT_EQ(At(2, 5, 7), " 4): --");
  EXPECT_EQ(ScreenColors[1][4], kWhite);
  EXPECT_EQ(At(2, 50, 8), " 49): --");
  EXPECT_EQ(At(50, 1, 1), "+");
  EXPECT_EQ(At(50, 30, 1), "|");
  EXPECT_EQ(At(50, 51, 1), "+");
  // The panel of the pistol: its name, damage, the skill it needs and its weight.
  EXPECT_EQ(At(52, 3, 15), "Пистолет Ярцева");
  EXPECT_EQ(At(52, 5, 7), "Урон: 7");
  EXPECT_EQ(At(52, 6, 31), "Навык: Огнестрельное оружие (7)");
  EXPECT_EQ(ScreenColors[58][5], kLightRed);  // the hero's skill falls short
  EXPECT_EQ(At(52, 7, 7), "Вес: 60");
  EXPECT_EQ(At(53, 47, 11), "Золото: 200");
  EXPECT_EQ(At(53, 48, 15), "Здоровье: 40\\50");
  EXPECT_EQ(At(53, 49, 24), "Переносимый вес: 98\\300 ");
}

TEST_F(InventoryTest, TheDescriptionWrapsBeforeColumn98) {
  Put(1, kCombatKnife);
  Inventory("{Esc}");
  const std::string description(FindItem(kCombatKnife).Description);
  std::string shown;
  for (int row = 9; row < 47; ++row) {
    const std::string line = ScreenRow(row).substr(51, 47);  // columns 52..98
    EXPECT_EQ(line.back(), ' ') << "row " << row << " passes column 97";
    const std::size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    if (!shown.empty()) shown += ' ';
    shown += line.substr(0, end + 1);
  }
  EXPECT_EQ(shown, description);
  EXPECT_GT(WriteWrapped(description, 52, 9), 9);  // it does take more than one line
}

TEST_F(InventoryTest, MovingWrapsAroundAndScrolls) {
  struct Case {
    std::string keys;
    int firstRowSlot;    // the slot on row 2
    std::string marked;  // the marked line's start
    int markedRow;
  };
  const Case cases[] = {
      {"8{Esc}", 52, ">100):[--]", 50},
      {"82{Esc}", 1, ">1):[--]", 2},
      {std::string(48, '2') + "{Esc}", 2, ">49):[--]", 49},
      {"8" + std::string(49, '8') + "{Esc}", 51, ">51):[--]", 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Inventory(c.keys);
    const std::string first = " " + std::to_string(c.firstRowSlot) + "):";
    const std::string row2 = At(2, 2, static_cast<int>(first.size()));
    EXPECT_TRUE(row2 == first || row2[0] == '>') << c.keys << ": " << Row(2);
    EXPECT_EQ(At(2, c.markedRow, static_cast<int>(c.marked.size())), c.marked) << c.keys;
  }
}

TEST_F(InventoryTest, TheInformationScreenShowsTheItemFromColumn3) {
  Put(1, kLeatherJacket);
  EXPECT_THROW(Inventory("h"), console::WindowClosed);  // the keys run out while it waits
  EXPECT_EQ(At(3, 3, 14), "Кожаная куртка");
  EXPECT_EQ(At(3, 5, 9), "Защита: 7");
  EXPECT_EQ(At(1, 1, 3), "   ");  // no frame
  Inventory("hk{Esc}");
  EXPECT_EQ(At(52, 3, 14), "Кожаная куртка");  // the list and panel are back
}

// A disguised thing not yet known still has a word under its particulars.
TEST_F(InventoryTest, AnUnknownThingSaysHowToLearnWhatItIs) {
  constexpr int kBlindnessBracelet = 624;
  Put(1, kBlindnessBracelet);
  EXPECT_THROW(Inventory("h"), console::WindowClosed);
  EXPECT_NE(Row(9).find("станет ясно, только если ее испытать"), std::string::npos) << Row(9);
}

TEST_F(InventoryTest, WieldingSwapsTheWeaponAndItsRounds) {
  Hero.WeaponFire = 10;
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 4;
  Put(1, kPaperKnife);
  Hero.WeaponPrimitive = 1;
  Inventory("{Enter}{Esc}");
  EXPECT_EQ(Hero.Equipment[kWeapon], kPaperKnife);
  EXPECT_EQ(BackpackSlot(1).Item, kPistol);
  EXPECT_EQ(BackpackSlot(1).Count, 4);
  // The empty slot counts as bare hands: the weapon goes into it with its rounds.
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 9;
  Put(1, 0, 0);
  Inventory("{Enter}{Esc}");
  EXPECT_EQ(Hero.Equipment[kWeapon], 0);
  EXPECT_EQ(Hero.LoadedRounds, 0);
  EXPECT_EQ(BackpackSlot(1).Item, kPistol);
  EXPECT_EQ(BackpackSlot(1).Count, 9);
}

TEST_F(InventoryTest, AWeaponBeyondTheSkillIsRefused) {
  Put(1, kCombatKnife);
  Hero.WeaponPrimitive = 3;
  Inventory("{Enter}{Esc}");
  EXPECT_EQ(Hero.Equipment[kWeapon], 0);
  EXPECT_EQ(Message(), "          Не могу это использовать");
}

TEST_F(InventoryTest, WearingArmourSwapsItAndLeavesTheWeightShown) {
  Hero.Equipment[kArmour] = 47;
  Put(1, kLeatherJacket);
  Inventory("{Enter}{Esc}");
  EXPECT_EQ(Hero.Equipment[kArmour], kLeatherJacket);
  EXPECT_EQ(BackpackSlot(1).Item, 47);
  EXPECT_EQ(At(53, 49, 22), "Переносимый вес: 32\\30");  // the vest in the backpack weighs 32
}

TEST_F(InventoryTest, BraceletsGoOnAFreeHandOrReplaceAnUncursedOne) {
  struct Case {
    const char* name;
    int right, left;
    int wantRight, wantLeft;
    int backInBackpack;
    const char* message;
  };
  const Case cases[] = {
      {"RightFirst", 0, 0, 616, 0, 0, "Вы надели технобраслет  удачи"},
      {"ThenLeft", 617, 0, 617, 616, 0, nullptr},
      {"RightComesOff", 617, 618, 616, 618, 617, nullptr},
      {"LeftWhenRightIsCursed", kWeaknessBracelet, 618, kWeaknessBracelet, 616, 618, nullptr},
      {"BothCursed", kWeaknessBracelet, 631, kWeaknessBracelet, 631, 616, "Не могу снять ни один браслет!"},
  };
  for (const Case& c : cases) {
    SetUp();
    Hero.Equipment[kRightBracelet] = c.right;
    Hero.Equipment[kLeftBracelet] = c.left;
    Put(1, 616);
    Inventory("{Enter}{Esc}");
    EXPECT_EQ(Hero.Equipment[kRightBracelet], c.wantRight) << c.name;
    EXPECT_EQ(Hero.Equipment[kLeftBracelet], c.wantLeft) << c.name;
    EXPECT_EQ(BackpackSlot(1).Item, c.backInBackpack) << c.name;
    if (c.message) {
      EXPECT_EQ(Message(), c.message) << c.name;
    }
  }
}

TEST_F(InventoryTest, TheBlindnessBraceletClosesTheScreen) {
  Put(1, kBlindnessBracelet);
  Inventory("{Enter}");  // no Esc needed
  EXPECT_EQ(Hero.Equipment[kRightBracelet], kBlindnessBracelet);
}

TEST_F(InventoryTest, FoodIsEatenOnePieceAtATime) {
  Put(1, kCarrot, 2);
  Inventory("{Enter}{Esc}");
  EXPECT_EQ(BackpackSlot(1).Count, 1);
  Inventory("{Enter}{Esc}");
  EXPECT_EQ(BackpackSlot(1).Item, 0);
}

TEST_F(InventoryTest, UsingMarksTheDisguiseKnown) {
  Hero.NanocodeLooks[0].Appearance = 3;
  Put(1, kFirstNanocode);
  EXPECT_EQ(Inventory("{Enter}").action, InventoryAction::Close);  // a nanocode closes the screen at once
  EXPECT_EQ(Message(), "Задействован нанокод телепортации");
  EXPECT_NE(Hero.NanocodeLooks[0].Identified, 0);
  EXPECT_EQ(BackpackSlot(1).Item, 0);
}

TEST_F(InventoryTest, DroppingPutsTheWholeStackDown) {
  Put(1, kPistol, 7);
  Put(2, kTyre, 3);
  Hero.InfraredGlasses = 1;
  Put(3, kInfraredGlasses);
  LevelMap.At(10, 10).Item = kDiamond;
  Inventory("d2d2d{Esc}");
  EXPECT_EQ(LevelMap.At(10, 9).Item, kPistol);
  EXPECT_EQ(LevelMap.At(10, 9).ItemCount, 7);  // the rounds lie with the pistol
  EXPECT_EQ(LevelMap.At(10, 11).Item, kTyre);
  EXPECT_EQ(LevelMap.At(10, 11).ItemCount, 3);
  EXPECT_EQ(LevelMap.At(9, 10).Item, kInfraredGlasses);
  EXPECT_EQ(Hero.InfraredGlasses, 0);
  EXPECT_EQ(BackpackSlot(1).Item, 0);
}

TEST_F(InventoryTest, DroppingIsRefusedWithReasons) {
  struct Case {
    const char* name;
    bool paralysed, walledIn, empty;
    const char* message;
  };
  const Case cases[] = {
      {"Paralysed", true, false, false, "Вы парализованы!"},
      {"Nowhere", false, true, false, "Не могу выбросить это здесь"},
      {"Nothing", false, false, true, "Нечего бросать!"},
  };
  for (const Case& c : cases) {
    SetUp();
    Hero.Paralysis = c.paralysed ? 3 : 0;
    if (c.walledIn)
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) LevelMap.At(10 + dx, 10 + dy).Item = kDiamond;
    if (!c.empty) Put(1, kTyre);
    Inventory("d{Esc}");
    EXPECT_EQ(Message(), c.message) << c.name;
    EXPECT_EQ(BackpackSlot(1).Item, c.empty ? 0 : kTyre) << c.name;
  }
  // A trader's sale screen drops nothing.
  SetUp();
  Put(1, kTyre);
  Inventory("d{Esc}", InventoryMode::Sale);
  EXPECT_EQ(BackpackSlot(1).Item, kTyre);
}

TEST_F(InventoryTest, ThrowingLeavesTheScreenWithTheSlotToThrowFrom) {
  Put(1, kTyre);
  Put(2, kDiamond);
  const InventoryRequest request = Inventory("2D");
  EXPECT_EQ(request.action, InventoryAction::Throw);
  EXPECT_EQ(request.slot, 2);
  EXPECT_EQ(Inventory("22D{Esc}").action, InventoryAction::Close);  // an empty slot has nothing to throw
  EXPECT_EQ(Message(), "Нечего бросать!");
  EXPECT_EQ(Inventory("D{Esc}y", InventoryMode::Identify).action, InventoryAction::Close);
}

TEST_F(InventoryTest, TheNanocodeAsksBeforeLeaving) {
  Put(1, kTyre);
  StartConsole("i{Esc}n{Esc}y");
  InventoryScreen(InventoryMode::Identify);
  EXPECT_EQ(backend_->KeysLeft(), 0u);
  EXPECT_EQ(Message(), "Нанокод был использован. Вы действительно хотите выйти?(Y/N)");
}

// ---- The equipment screen ----

TEST_F(InventoryTest, TheEquipmentScreenListsTheElevenSlots) {
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 5;
  Put(1, kNineMm, 30);
  Put(2, kNineMm, 4);
  Hero.Equipment[kFeet] = 53;
  Hero.BraceletLooks[1].Appearance = 1;
  Hero.Equipment[kLeftBracelet] = 616;
  StartConsole("2{Esc}");
  EquipmentScreen();
  EXPECT_EQ(At(3, 3, 35), "Оружие: Пистолет Ярцева (5\\12) [34]");
  EXPECT_EQ(ScreenColors[2][2], kWhite);
  EXPECT_EQ(At(3, 4, 5), "Щит: ");
  EXPECT_EQ(ScreenColors[2][3], kLightRed);  // the marked line
  EXPECT_EQ(At(3, 11, 35), "На левой руке: Золотой технобраслет");
  EXPECT_EQ(At(3, 13, 7), "Обувь: ");
  EXPECT_NE(At(10, 13, 5), "     ");
  EXPECT_EQ(ScreenColors[0][0], kLightGrey);
}

TEST_F(InventoryTest, TakingOffReturnsTheItemWithItsRounds) {
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 5;
  Hero.Equipment[kRightBracelet] = kWeaknessBracelet;
  Put(1, kTyre);
  StartConsole("{Enter}2222222{Enter}{Esc}");
  EquipmentScreen();
  EXPECT_EQ(Hero.Equipment[kWeapon], 0);
  EXPECT_EQ(Hero.LoadedRounds, 0);
  EXPECT_EQ(BackpackSlot(1).Item, kPistol);  // sorted before the tyre on leaving
  EXPECT_EQ(BackpackSlot(1).Count, 5);
  EXPECT_EQ(Hero.Equipment[kRightBracelet], kWeaknessBracelet);
  EXPECT_EQ(Message(), "Браслет не поддается - вы не можете снять его");
}

TEST_F(InventoryTest, TakingOffIntoAFullBackpackIsRefused) {
  Hero.Equipment[kArmour] = kLeatherJacket;
  FillBackpack(kDiamond);
  StartConsole("2222{Enter}{Esc}");
  EquipmentScreen();
  EXPECT_EQ(Hero.Equipment[kArmour], kLeatherJacket);
  EXPECT_EQ(Message(), "Инвентарь переполнен!");
}

TEST_F(InventoryTest, DroppingFromTheHandsKeepsTheRoundsWithTheWeapon) {
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 5;
  StartConsole("d{Esc}");
  EquipmentScreen();
  EXPECT_EQ(LevelMap.At(10, 10).Item, kPistol);
  EXPECT_EQ(LevelMap.At(10, 10).ItemCount, 5);
  EXPECT_EQ(Hero.Equipment[kWeapon], 0);
  EXPECT_EQ(Hero.LoadedRounds, 0);
  // Into a wall nothing goes: the hero keeps it.
  Hero.Equipment[kHead] = 57;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) SetTile(10 + dx, 10 + dy, Terrain::Wall);
  StartConsole("222d{Esc}");
  EquipmentScreen();
  EXPECT_EQ(Hero.Equipment[kHead], 57);
  EXPECT_EQ(Message(), "Не могу выбросить это здесь");
}

// ---- Through the command loop ----

// The same hero on his feet at noon, playing keys as the player does.
class InventoryPlay : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    Hero.BannerMode = 0;  // the command loop raises it for the inventory itself
    Hero.Satiety = Hero.Energy = 65535;
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
    Hero.Age = 24, Hero.DeathAge = 70;
  }
  void Play(const std::string& keys) {
    StartConsole(keys);
    GotoXY(Hero.X, Hero.Y);
    RunCommandLoop();
  }
  static bool Logged(std::string_view utf8) {
    for (const auto& entry : Hero.MessageLog)
      if (entry.View() == cp1251::FromUtf8(utf8)) return true;
    return false;
  }
};

// Off the floor, on a road: the backpack's drop looks for open floor (north here), while a
// worn item dropped from the equipment falls at the hero's feet, where the hint line tells it.
TEST_F(InventoryPlay, ATakenOffItemFallsAtTheFeetWhateverTheGround) {
  SetTile(10, 10, Terrain::Road);
  Put(1, kTyre);
  Hero.Equipment[kHead] = 57;
  Play("id{Esc}C222d{Esc}");
  EXPECT_EQ(LevelMap.At(10, 9).Item, kTyre);
  EXPECT_EQ(LevelMap.At(10, 10).Item, 57);
  EXPECT_EQ(Hero.Equipment[kHead], 0);
  EXPECT_EQ(ScreenRow(53).rfind(FindItem(57).Name, 0), 0u) << Row(53);
}

// What an item used inside the inventory did stays in the history; a use that closes the
// screen leaves the message line framed under the map.
TEST_F(InventoryPlay, UsesInsideTheInventoryReachTheHistory) {
  Put(1, kCarrot);
  Put(2, kFirstNanocode);  // teleportation: the screen closes at once
  Play("i{Enter}2{Enter}");
  EXPECT_TRUE(Logged("Вы ничего не чувствуете"));  // a sated hero eats without a change
  EXPECT_TRUE(Logged("Задействован нанокод телепортации"));
  EXPECT_FALSE(Logged("h - информация о предмете")) << "a pointer to a key is no deed";
  EXPECT_EQ(ScreenRow(57), "|" + std::string(98, ' ') + "|");
  EXPECT_EQ(ScreenRow(55).substr(0, 3), "+--");
}

// ---- The targeting cursor ----

class AimTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    Hero.Hour = 12;
    Hero.BannerMode = 0;  // a throw flies over the map, after the inventory has closed
    BuildTrigTables();
    RefreshView(kWhite);
  }
  static void PlaceMonster(int x, int y, int number, int health) {
    LevelMap.At(x, y).Monster.Number = number;
    LevelMap.At(x, y).Monster.Health = health;
  }
  std::int32_t Aim(const std::string& keys) {
    StartConsole(keys);
    GotoXY(Hero.X, Hero.Y);
    return AimCursor(false);
  }
};

TEST_F(AimTest, TheCursorPicksACellInView) {
  struct Case {
    const char* name;
    std::string keys;
    std::int32_t result;
    const char* message;
  };
  const Case cases[] = {
      {"East", "66 ", PackPos(12, 10), nullptr},
      {"Cancelled", "6{Esc}", kAimCancelled, nullptr},
      {"OwnCell", " ", kAimRefused, "Эй, я пока еще не совсем дурак!"},
      {"OutOfViewIgnored", std::string(20, '8') + " ", PackPos(10, 2), nullptr},
      {"Townsman", "4 ", kAimRefused, "Я не собираюсь стрелять в них"},
  };
  for (const Case& c : cases) {
    SetUp();
    PlaceMonster(9, 10, 60003, 10);
    EXPECT_EQ(Aim(c.keys), c.result) << c.name;
    if (c.message) {
      EXPECT_EQ(Message(), c.message) << c.name;
    }
    EXPECT_EQ(ScreenChars[9][9], '@') << c.name;  // the hero is drawn again
    EXPECT_EQ((std::pair{WhereX(), WhereY()}), (std::pair{10, 10})) << c.name;
  }
}

TEST_F(AimTest, TheCursorStartsOnTheFirstHostileInViewAndFearRefuses) {
  PlaceMonster(14, 12, 6, 12);
  PlaceMonster(12, 12, 60003, 10);
  PlaceMonster(16, 11, 6, 12);
  EXPECT_EQ(Aim(" "), PackPos(16, 11));
  Hero.Fear = 2;
  EXPECT_EQ(Aim(" "), kAimRefused);
  EXPECT_EQ(Message(), "Ваши руки дрожат от страха, вы не можете прицелиться");
}

TEST_F(AimTest, LookingNamesWhatIsThere) {
  PlaceMonster(11, 10, 6, 12);
  LevelMap.At(10, 11).Item = kPistol;
  LevelMap.At(10, 11).ItemCount = 3;
  SetTile(9, 10, Terrain::Grass);
  const std::pair<const char*, const char*> cases[] = {
      {"6", "Пещерная крыса"}, {"2", "Пистолет Ярцева (3/12)"}, {"4", "Трава"}};
  for (auto [key, text] : cases) {
    StartConsole(key);  // the keys run out while the cursor rests on the cell
    EXPECT_THROW(AimCursor(true), console::WindowClosed);
    EXPECT_EQ(Row(53), text + std::string(100 - cp1251::FromUtf8(text).size(), ' ')) << key;
  }
  StartConsole("6{Enter}");
  EXPECT_EQ(AimCursor(true), 0);
}

// ---- Thrown items ----

TEST_F(AimTest, AThrownItemFliesUntilItsRangeOrAWallStopsIt) {
  struct Case {
    const char* name;
    int strength, item, targetX;
    MapPos landing;
  };
  const Case cases[] = {
      {"RangeRunsOut", 2, kTyre, 20, {12, 10}},  // range 20: two cells of weight 10
      {"OnPastTheTarget", 10, kDiamond, 11, {14, 10}},
      {"NoRangeAtAll", 0, kTyre, 15, {10, 10}},
  };
  for (const Case& c : cases) {
    SetUp();
    SetTile(15, 10, Terrain::Wall);
    Hero.Strength = c.strength;
    ThrowItem(c.item, 1, c.targetX, 10);
    EXPECT_EQ(LevelMap.At(c.landing.x, c.landing.y).Item, c.item) << c.name;
    EXPECT_EQ(LevelMap.At(c.landing.x, c.landing.y).ItemCount, 1) << c.name;
  }
}

TEST_F(AimTest, ThrownItemsBreakOnLandingOrWhereSomethingLies) {
  StartConsole("kkk");  // each further message waits for a key
  ThrowItem(kBottle, 1, 12, 10);
  EXPECT_EQ(Message(), "Предмет (Пустая бутылка) уничтожен");
  LevelMap.At(12, 12).Item = kTyre;
  SetTile(13, 13, Terrain::Wall);
  ThrowItem(kDiamond, 1, 13, 13);
  EXPECT_EQ(LevelMap.At(12, 12).Item, kTyre);
  EXPECT_EQ(Message(), "Предмет (Алмаз) уничтожен");
  ThrowItem(kPistol, 6, 10, 5);  // a weapon lies with its rounds
  int found = 0;
  for (int y = 1; y < 10; ++y)
    if (LevelMap.At(10, y).Item == kPistol) found = LevelMap.At(10, y).ItemCount;
  EXPECT_TRUE(found == 6 || Message() == "Предмет (Пистолет Ярцева) уничтожен");
}

TEST_F(AimTest, WindowsBreakOrStopTheItem) {
  SetTile(12, 10, Terrain::Window);
  ThrowItem(kDiamond, 1, 14, 10);
  EXPECT_TRUE(TileIs(12, 10, Terrain::Window_crashed));
  SetTile(10, 12, Terrain::Window);
  LevelMap.At(10, 12).Flags |= kFlagUnbreakableWindow;
  ThrowItem(kTyre, 1, 10, 14);
  EXPECT_TRUE(TileIs(10, 12, Terrain::Window));
  EXPECT_EQ(LevelMap.At(10, 11).Item, kTyre);
}

TEST_F(AimTest, AThrownItemWoundsTheCreatureItHits) {
  struct Case {
    const char* name;
    int monster, health, item;
    int wantHealth;
    const char* message;
  };
  // Strength 10: range 100, 90 after the first cell. Grey mushroom and bat: base protection 1.
  const Case cases[] = {
      {"Wounded", 1, 5, kTyre, 3, "Серый гриб был ранен на 2 единицы"},
      {"Killed", 4, 2, kTyre, 0, "Летучая мышь была ранена на 2 единицы и убита"},
      {"WeightlessCoins", 1, 50, kFewCoins, 32, "Серый гриб был ранен на 18 единиц"},
  };
  for (const Case& c : cases) {
    SetUp();
    Hero.Accuracy = 240;  // never misses
    StartConsole("kkk");  // for the messages of a death, each after a key
    PlaceMonster(12, 10, c.monster, c.health);
    ThrowItem(c.item, 1, 12, 10);
    EXPECT_EQ(LevelMap.At(12, 10).Monster.Health, c.wantHealth) << c.name;
    EXPECT_EQ(Log(0), c.message) << c.name;
    EXPECT_EQ(LevelMap.At(11, 10).Item, c.item) << c.name;
  }
  SetUp();
  PlaceMonster(12, 10, 60003, 10);
  ThrowItem(kTyre, 1, 14, 10);
  EXPECT_EQ(LevelMap.At(11, 10).Item, kTyre);  // a townsman stops it unhurt
  EXPECT_EQ(LevelMap.At(12, 10).Monster.Health, 10);
}

TEST_F(AimTest, ThrowingFromTheBackpackTakesOnePiece) {
  Put(1, kPistol, 4);
  Put(2, kTyre, 2);
  StartConsole("6 ");
  ThrowFromBackpack(2);
  EXPECT_EQ(BackpackSlot(2).Count, 1);
  StartConsole("6 ");
  ThrowFromBackpack(1);
  EXPECT_EQ(BackpackSlot(1).Item, kTyre);  // the pistol went whole, and the backpack closed up
  StartConsole("{Esc}");
  ThrowFromBackpack(1);
  EXPECT_EQ(BackpackSlot(1).Count, 1);  // cancelled: kept
}

TEST(Wording, CountEndings) {
  const std::pair<int, const char*> cases[] = {{1, "у"},  {3, "ы"},  {5, ""},   {11, ""}, {12, ""}, {14, ""},
                                               {21, "у"}, {22, "ы"}, {111, ""}, {0, ""},  {-1, ""}};
  for (auto [n, ending] : cases) EXPECT_EQ(cp1251::ToUtf8(CountEnding(n)), ending) << n;
}

// ---- A run through the hamlet ----

// The trader's shop in the hamlet: the hero stands inside at (64, 18), its north wall is
// row 12, and the floor between is clear.
class HamletRun : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    CopyShippedLevels({"soya"});
    ClearGameRecords();
    Hero.Location.Assign("soya");
    LoadLevel();
    Hero.X = 64, Hero.Y = 18;
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 4, Hero.Hour = 12;
    Hero.Health = Hero.MaxHealth = 50;
    Hero.Satiety = Hero.Energy = 65535;
    Hero.Capacity = 300;
    Hero.Strength = 10;
    Hero.WeaponPrimitive = 5;
    Hero.ViewRadius = 8;
    Hero.Glyph = '@';
    Hero.Color = kGreen;
    Hero.DisplayColor = kWhite;
    InventoryScroll = {};
    SeedRandom(7);
    BuildTrigTables();
  }
  void Play(const std::string& keys) {
    StartConsole(keys);
    RefreshView(kWhite);
    RunCommandLoop();
  }
  TempFolder folder_{"inventory"};
};

TEST_F(HamletRun, WieldDropAndThrowAtTheWall) {
  BackpackSlot(1) = {kDiamond, 1, 0, {}};
  BackpackSlot(5) = {kTyre, 2, 0, {}};
  BackpackSlot(9) = {kPaperKnife, 1, 0, {}};
  // Open: knife, tyres, diamond. Wield the knife, drop the tyres, throw the diamond north.
  Play("i{Enter}2d2D8 C");
  EXPECT_EQ(Hero.Equipment[kWeapon], kPaperKnife);
  EXPECT_EQ(LevelMap.At(64, 18).Item, kTyre);
  EXPECT_EQ(LevelMap.At(64, 18).ItemCount, 2);
  EXPECT_EQ(LevelMap.At(64, 13).Item, kDiamond);  // past the target, stopped by the wall
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(BackpackSlot(slot).Item, 0) << slot;
  EXPECT_EQ(cp1251::ToUtf8(ScreenRow(3).substr(2, 24)), "Оружие: Канцелярский нож");
  EXPECT_EQ((std::pair{Hero.X, Hero.Y}), (std::pair{64, 18}));
}

TEST_F(HamletRun, TheStatusBarNamesTheWeaponInHand) {
  Hero.Equipment[kWeapon] = kPistol;
  Hero.LoadedRounds = 3;
  BackpackSlot(1) = {kNineMm, 25, 0, {}};
  Play("g");
  EXPECT_EQ(cp1251::ToUtf8(ScreenRow(52).substr(0, 36)), "В руках: Пистолет Ярцева (3\\12) [25]");
  EXPECT_EQ(ScreenColors[0][51], kLightGrey);
}

}  // namespace
