// What usable items do: the shared operations, every use procedure of the catalogue on a
// prepared hero and level, technobracelets and their curses, implants, the nanocodes'
// screens, and the effects played through the command loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/turn.h"
#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/item_effects.h"
#include "items/backpack.h"
#include "items/inventory_screen.h"
#include "items/item_effects.h"
#include "items/item_procs.h"
#include "items/skills.h"
#include "tests/effects_fixture.h"
#include "ui/screen.h"
#include "world/backpack.h"
#include "world/item_names.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// ---- The shared operations ----

TEST_F(EffectsTest, HealStopsAtTheMaximumAndSaysHowFar) {
  struct Case {
    int health, n, want;
    const char* said;
  };
  // Each case is the starting health, the amount healed, the health expected and the last message.
  // The worked rows are these: 40+10 lands at 50 and the hero feels better. 95+5 lands exactly on
  // the maximum of 100 and still only feels better. 95+6 would pass the maximum, so it is cut to
  // 100 and says he is fully healthy. At 100 nothing is said at all.
  for (const Case& c : {Case{40, 10, 50, "Вы чувствуете себя лучше"}, Case{95, 5, 100, "Вы чувствуете себя лучше"},
                        Case{95, 6, 100, "Вы полностью здоровы"}, Case{100, 5, 100, ""}}) {
    // Prepare restarts the console and rebuilds the hero for every case, so LastSaid sees only
    // this case's heal.
    Prepare();
    Hero.Health = c.health;
    Heal(c.n);
    EXPECT_EQ(Hero.Health, c.want) << c.health << "+" << c.n;
    EXPECT_EQ(LastSaid(), c.said) << c.health << "+" << c.n;
  }
}

TEST_F(EffectsTest, StopBleedingAndEnergize) {
  struct Case {
    int bleeding, n, want;
    const char* said;
  };
  // Bleeding 5 less 2 leaves 3 and the hero keeps bleeding. Less 5 reaches 0 and the bleeding
  // stops. With no bleeding to start with, nothing is said.
  for (const Case& c : {Case{5, 2, 3, "Вы продолжаете истекать кровью"},
                        Case{5, 5, 0, "Кровотечение из раны прекратилось"}, Case{0, 5, 0, ""}}) {
    Prepare();
    Hero.Bleeding = c.bleeding;
    StopBleeding(c.n);
    EXPECT_EQ(Hero.Bleeding, c.want);
    EXPECT_EQ(LastSaid(), c.said);
  }
  Prepare();
  Hero.Energy = 60000;
  // 60000 + 20000 would be 80000; energy is capped at 65535, and the message still comes.
  Energize(20000);
  EXPECT_EQ(Hero.Energy, 65535);
  EXPECT_EQ(LastSaid(), "Вы чувствуете прилив энергии");
}

TEST_F(EffectsTest, FeedAndEatByTheSatietyReached) {
  struct Case {
    bool eat;
    int satiety, n, want;
    const char* said;
  };
  // Feed picks its message by the satiety reached. 499 is still starving, 999 is very hungry, 9999
  // still feels hunger, 10000 is where hunger subsides, and 60000 is full. Feed also clamps at
  // 65535: 65000+535 lands on it and 65000+536 is cut to it. Already at 65535, Feed says nothing.
  // Eat fills 65529 up to the cap. From 65530 upward Eat changes nothing and says nothing is felt.
  const Case cases[] = {
      {false, 0, 499, 499, "Вы по-прежнему умираете от голода"},
      {false, 0, 999, 999, "Вы все еще чувствуете себя очень голодным"},
      {false, 0, 9999, 9999, "Чувство голода все еще дает о себе знать"},
      {false, 0, 10000, 10000, "Чувство голода утихло"},
      {false, 0, 60000, 60000, "Вы чувствуете себя сытым"},
      {false, 65000, 535, 65535, "Вы чувствуете себя сытым"},
      {false, 65000, 536, 65535, "Вы чувствуете себя сытым"},
      {false, 65535, 100, 65535, ""},
      {true, 65529, 100, 65535, "Вы чувствуете себя сытым"},
      {true, 65530, 100, 65530, "Вы ничего не чувствуете"},
      {true, 65534, 100, 65534, "Вы ничего не чувствуете"},
      {true, 65535, 100, 65535, "Вы ничего не чувствуете"},
  };
  for (const Case& c : cases) {
    Prepare();
    Hero.Satiety = c.satiety;
    if (c.eat)
      Eat(c.n);
    else
      Feed(c.n);
    EXPECT_EQ(Hero.Satiety, c.want) << c.satiety << "+" << c.n;
    EXPECT_EQ(LastSaid(), c.said) << c.satiety << "+" << c.n;
  }
}

TEST_F(EffectsTest, StatusAttackIsResistedOnlyAboveItsStrength) {
  std::int32_t counter = 3;
  // A strength of 30 is resisted: the counter stays at 3 and the second message is shown.
  StatusAttack(counter, 30, "hit", "resisted");
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(LastSaid(), "resisted");
  // A strength of 0 hits. The counter then rises by 20 to 29, so it ends at 23 to 32.
  StatusAttack(counter, 0, "hit", "resisted");
  EXPECT_GE(counter, 23);
  EXPECT_LE(counter, 32);
  EXPECT_EQ(LastSaid(), "hit");
}

TEST_F(EffectsTest, FreeCellsAreSeenWalkableEmptyAndNotTheHeros) {
  // Two hundred draws over the prepared level. Each cell drawn must be walkable, free of
  // creatures, remembered and not the hero's own.
  for (int i = 0; i < 200; ++i) {
    const std::optional<MapPos> at = RandomFreeCell();
    ASSERT_TRUE(at);
    EXPECT_FALSE(BlocksMoveAt(at->x, at->y));
    EXPECT_FALSE(CreatureAt(at->x, at->y));
    EXPECT_NE(LevelMap.At(at->x, at->y).Remembered, 0);
    EXPECT_FALSE(at->x == Hero.X && at->y == Hero.Y);
  }
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) LevelMap.At(x, y).Remembered = 0;
  EXPECT_FALSE(RandomFreeCell());
  // The neighbours: none on the map's outer ring, none when every one holds an item.
  Hero.X = 1;
  EXPECT_FALSE(FreeNeighbour());
  Hero.X = 10;
  for (int x = 9; x <= 11; ++x)
    for (int y = 9; y <= 11; ++y) LevelMap.At(x, y).Item = kTyre;
  // With the hero at (10, 10), tyres fill all nine cells from (9, 9) to (11, 11). Emptying (11,
  // 11) then leaves it as the only neighbour found.
  EXPECT_FALSE(FreeNeighbour());
  LevelMap.At(11, 11).Item = 0;
  EXPECT_EQ(FreeNeighbour(), (MapPos{11, 11}));
}

// ---- Every use procedure of the catalogue ----

struct UseCase {
  // The catalogue number whose use procedure is called.
  int number;
  const char* said;  // a message the use leaves in the log; empty for none to check
  // Checked after the use against the state Prepare left.
  std::function<bool()> changed;
};

std::vector<UseCase> UseCases() {
  // Prepare sets satiety to 300, so fed(n) passes only when the food added exactly n.
  auto fed = [](int n) { return [n] { return Hero.Satiety == 300 + n; }; };
  // A quake shakes walls, doors and windows; the ant out on the floor is not touched.
  auto antUntouched = [] { return Ant().Health == 5; };
  // Rows 647 and 648 act on the paper knife and on bracelet 615 that the test gives every case.
  // 666 expects bleeding to drop from 5 to exactly 4. For kNanoScout, the body keeps 1 health, the
  // scout holds the 40 the hero had, and the scout's X is the start column 10.
  return {
      {401, "Вы утолили жажду", [] { return Carries(kEmptyBottle); }},
      {402, "Вы по-прежнему умираете от голода", fed(50)},
      {403, "Вы по-прежнему умираете от голода", fed(100)},
      {404, "Чувство голода все еще дает о себе знать", fed(5000)},
      {405, "Вы все еще чувствуете себя очень голодным", fed(500)},
      {406, "Вы по-прежнему умираете от голода", fed(100)},
      {407, "Вы по-прежнему умираете от голода", fed(100)},
      {408, "Чувство голода утихло", fed(20000)},
      {409, "Чувство голода все еще дает о себе знать", fed(1000)},
      {410, "Чувство голода все еще дает о себе знать", fed(1000)},
      {411, "Вы чувствуете себя лучше", [] { return Hero.Health > 40 && Hero.Bleeding < 5; }},
      {412, "Вы чувствуете себя лучше", [] { return Hero.Health > 40 && Hero.Satiety >= 800; }},
      {413, "Вы чувствуете себя лучше", [] { return Hero.Satiety >= 500 && Carries(kEmptyBottle); }},
      {414, "Вы чувствуете прилив энергии", [] { return Hero.Energy >= 16000 && Hero.Health >= 47; }},
      {415, "Вы чувствуете себя лучше", [] { return Hero.Health >= 65 && Hero.Bleeding <= 3; }},
      {416, "", [] { return Hero.Health >= 90 && Hero.Bleeding == 0; }},
      {417, "Вы полностью здоровы", [] { return Hero.Health == 100 && Hero.Bleeding == 0; }},
      {641, "", HeroMoved},
      {642, "", [] { return LevelMap.At(kLyingItem.x, kLyingItem.y).Item == 0 && ItemBesideHero(kTyre); }},
      {643, "Лестница вниз создана", [] { return TileIs(kStart.x, kStart.y, Terrain::PrisonDown); }},
      {644, "", AnyItemBesideHero},
      {645, "Слышны далекие стоны и завывания...", [] { return Ant().Number == 0; }},
      {646, "", [] { return LevelMap.At(kUnseenCell.x, kUnseenCell.y).Remembered != 0; }},
      {647, "Предмет исчез в снопе искр...", [] { return Hero.Equipment[kWeapon] == 0 && !Hero.NanocodeMode; }},
      {648, " технобраслет силы (Повышает силу на 10 единиц)", [] { return IsIdentified(615); }},
      {649, "", [] { return HeroMoved() && std::abs(Hero.X - kStart.x) <= 10 && std::abs(Hero.Y - kStart.y) <= 10; }},
      {650, "", [] { return LevelMap.At(kDoorCell.x, kDoorCell.y).Remembered == '*'; }},
      {651, "", [] { return LevelMap.At(kStairsCell.x, kStairsCell.y).Remembered == '<'; }},
      {652, "", [] { return Ant().Number == 0; }},
      {653, "Воздух вокруг сгущается, приобретая зеленоватый оттенок...",
       [] { return Hero.PortalCountdown >= 8 && Hero.PortalCountdown <= 17; }},
      {654, "Вы чувствуете дрожание земли под ногами...", antUntouched},
      {655, "Слышен нарастающий гул...", antUntouched},
      {656, "Слышен нарастающий гул...", antUntouched},
      {657, "Вы парализованы!", [] { return Hero.Paralysis >= 20; }},
      {658, "Вы контужены!", [] { return Hero.Concussion >= 20; }},
      {659, "Краски мира бледнеют перед глазами...", [] { return Hero.Blindness >= 20; }},
      {660, "Звон в ушах заглушает все окружающие звуки...", [] { return Hero.Deafness >= 20; }},
      {661, "Беспричинный страх окутывает душу...", [] { return Hero.Fear >= 20; }},
      {662, "Полупрозрачные картины перед глазами все больше похожи на реальность...",
       [] { return Creatures(1) >= 1; }},
      {663, "Монстры вокруг просто пышут здоровьем...", [] { return Ant().Health == GetMonster(kAnt).Health; }},
      {664, "Вы чувствуете чье-то присутствие рядом...", [] { return Creatures() == 2; }},
      {665, "Вы чувствуете чье-то присутствие рядом...", [] { return Creatures() == 2; }},
      {666, "Вы чувствуете себя лучше", [] { return Hero.Health > 40 && Hero.Bleeding == 4; }},
      {667, "Ваши очертания становятся все более расплывчатыми...", [] { return Hero.Invisibility >= 5; }},
      {kNanoScout, "",
       [] { return Hero.ScoutMode && Hero.Health == 1 && Hero.ScoutHealth == 40 && Hero.ScoutX == 10; }},
  };
}

TEST_F(EffectsTest, EveryUseProcedureOfTheCatalogueDoesWhatItsRowSays) {
  std::set<int> used;
  // Every catalogue item with a use procedure counts, except implants, which have their own test.
  for (const Titem& item : Items)
    if (item.OnUse != ItemProc::None && !IsImplant(item.Number)) used.insert(item.Number);
  std::set<int> tested;
  for (const UseCase& c : UseCases()) {
    tested.insert(c.number);
    // The nanocodes' screens get their keys: the weapon destroyed, the bracelet named.
    Prepare(c.number == 647 || c.number == 648 ? "{Enter}" : "");
    Hero.Equipment[kWeapon] = kPaperKnife;
    Hero.Backpack[0] = TBackpackSlot{615, 1, 0, {}};
    // Fresh from Prepare, so the row's check sees this use alone.
    Use(c.number, 2);
    EXPECT_TRUE(c.changed()) << c.number;
    // An empty message means the row checks no message.
    if (*c.said) {
      EXPECT_TRUE(Said(c.said)) << c.number << " said " << LastSaid();
    }
  }
  // The two sets must match. A use procedure without a row fails here, and so does a row for an
  // item that has none.
  EXPECT_EQ(used, tested);
}

TEST_F(EffectsTest, ImplantsRaiseTheirLineOnceTheTierBelowIsIn) {
  constexpr std::int32_t THero::*kLines[] = {&THero::Strength,    &THero::Intellect,       &THero::ProtectBase,
                                             &THero::ProtectFire, &THero::ProtectElectric, &THero::ProtectPsi,
                                             &THero::Focus,       &THero::Endurance,       &THero::Accuracy};
  for (int number = kFirstImplant; number <= kLastImplant; ++number) {
    // Each implant's place is its number minus 68, and the line it raises repeats every nine
    // places. Places 1 and 10 both raise Strength.
    const int place = number - 68;
    std::int32_t THero::*field = kLines[(place - 1) % 9];
    Prepare();
    ASSERT_EQ(FindItem(number).OnUse, ItemProc::InstallImplant);
    Use(number, 5, place);
    if (place > 9) {
      EXPECT_EQ(Hero.*field, (field == &THero::Strength ? 8 : 0)) << number;
      EXPECT_EQ(LastSaid(), "Не установлен имплантант, необходимый для установки данного имплантанта");
      // The flag array is indexed from place 1 at 0, so place - 10 is the tier below.
      Hero.ImplantInstalled[place - 10] = 1;
      Use(number, 5, place);
    }
    // Once in, each implant adds 5: Strength goes from 8 to 13, and the others from 0 to 5.
    EXPECT_EQ(Hero.*field, (field == &THero::Strength ? 13 : 5)) << number;
    EXPECT_TRUE(Hero.ImplantInstalled[place - 1]) << number;
    EXPECT_EQ(LastSaid().rfind("Установлено!", 0), 0u) << number;
  }
  // The backpack does not ask whether it is in already.
  Use(kFirstImplant, 5, 1);
  Use(kFirstImplant, 5, 1);
  // Both installs count: 8 + 5 + 5 = 18.
  EXPECT_EQ(Hero.Strength, 18);
}

// ---- Technobracelets ----

TEST_F(EffectsTest, BraceletsAddTheirTenWhileWornAndInfravisionWhileOn) {
  for (int number = kFirstBracelet; number <= 628; ++number) {
    if (number == kTeleportBracelet) continue;
    Prepare();
    // A whole copy of the hero. memcmp then demands that wearing changes some byte and that
    // removing restores every byte.
    const THero before = Hero;
    CallItemProc(number, ItemSlot::OnWear, 0, 1);
    EXPECT_NE(std::memcmp(&before, &Hero, sizeof Hero), 0) << number;
    CallItemProc(number, ItemSlot::OnRemove, 0, 1);
    EXPECT_EQ(std::memcmp(&before, &Hero, sizeof Hero), 0) << number;
  }
  Prepare();
  Hero.Strength = 8;
  CallItemProc(615, ItemSlot::OnWear, 0, 1);
  // Bracelet 615 adds its ten: 8 becomes 18.
  EXPECT_EQ(Hero.Strength, 18);
  CallItemProc(629, ItemSlot::OnWear, 0, 2);
  EXPECT_TRUE(Hero.Infravision);
  CallItemProc(629, ItemSlot::OnRemove, 0, 2);
  EXPECT_FALSE(Hero.Infravision);
  CallItemProc(kTeleportBracelet, ItemSlot::OnWear, 0, 1);
  EXPECT_TRUE(HeroMoved());
}

TEST_F(EffectsTest, ACurseTakesTenOrAllButOneAndGivesItBackOnce) {
  struct Case {
    int value, left, stored;
  };
  // Each case gives the strength before, the strength left and the amount stored. 12 loses 10 and
  // keeps 2. 5 keeps 1 and stores 4. 1 has nothing to give. A negative strength ends at 0 with
  // nothing stored.
  for (const Case& c :
       {Case{5, 1, 4}, Case{12, 2, 10}, Case{11, 1, 10}, Case{1, 1, 0}, Case{0, 0, 0}, Case{-3, 0, 0}}) {
    Prepare();
    Hero.Strength = c.value;
    // Hand 2 stores the taken amount in the left hand's record, and the right one stays 0.
    CallItemProc(630, ItemSlot::OnWear, 0, 2);
    EXPECT_EQ(Hero.Strength, c.left) << c.value;
    EXPECT_EQ(Hero.LeftBraceletCurse, c.stored) << c.value;
    EXPECT_EQ(Hero.RightBraceletCurse, 0);
    CallItemProc(630, ItemSlot::OnRemove, 0, 2);
    // The second removal finds nothing stored, so only the first gives strength back.
    CallItemProc(630, ItemSlot::OnRemove, 0, 2);
    EXPECT_EQ(Hero.Strength, c.left + c.stored) << c.value;
  }
  // Without a hand the curse does nothing either way.
  Prepare();
  Hero.Luck = 20;
  CallItemProc(631, ItemSlot::OnWear, 0, 0);
  EXPECT_EQ(Hero.Luck, 20);
}

TEST_F(EffectsTest, AnnihilatingACursedBraceletLiftsItsCurse) {
  Prepare("2222222{Enter}");  // down to the right hand
  Hero.Strength = 5;
  Hero.Equipment[kRightBracelet] = 630;
  // Hand 1 is the right hand. Strength 5 keeps 1, and the curse holds the other 4 until the
  // bracelet is destroyed.
  CallItemProc(630, ItemSlot::OnWear, 0, 1);
  ASSERT_EQ(Hero.Strength, 1);
  Use(647);
  EXPECT_EQ(Hero.Equipment[kRightBracelet], 0);
  EXPECT_EQ(Hero.Strength, 5);
}

// ---- Nanocodes ----

TEST_F(EffectsTest, TeleportsWithNowhereToGoLeaveTheHeroWhereHeIs) {
  // Walls everywhere but the start cell leave both teleports with no target.
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (x != kStart.x || y != kStart.y) SetTile(x, y, Terrain::Wall);
  for (const int number : {641, 649}) {
    Use(number);
    EXPECT_FALSE(HeroMoved()) << number;
    EXPECT_EQ(LastSaid(), "Ничего не происходит - похоже, перенестись просто некуда");
  }
}

TEST_F(EffectsTest, TheSmallTeleportFromACornerStaysInTheClippedSquare) {
  for (int i = 0; i < 100; ++i) {
    // From (2, 2) the ten-cell square is clipped by the map's edge. Every landing lies within (12,
    // 12) and never in a blocking cell.
    Hero.X = Hero.Y = 2;
    Use(649);
    EXPECT_LE(Hero.X, 12);
    EXPECT_LE(Hero.Y, 12);
    EXPECT_FALSE(BlocksMoveAt(Hero.X, Hero.Y));
  }
}

TEST_F(EffectsTest, NanocodesThatFindNoRoomSaySoAndChangeNothing) {
  // On column 1 the hero stands on the outer ring, where FreeNeighbour finds nothing. Neither
  // nanocode can place anything, and the tyre stays where it lies.
  Hero.X = 1;
  Use(644);
  Use(642);
  EXPECT_EQ(LastSaid(), "Программа дала сбой - похоже, рядом просто нет свободного места");
  EXPECT_EQ(LevelMap.At(kLyingItem.x, kLyingItem.y).Item, kTyre);
  Hero.X = kStart.x;
  LevelMap.At(kLyingItem.x, kLyingItem.y).Item = 0;
  Use(642);
  EXPECT_EQ(LastSaid(), "Ничего не происходит - похоже, в округе нет предметов");
  // Stairs need a clear cell and a level left below.
  Hero.Depth = 5;
  Use(643);
  EXPECT_EQ(LastSaid(), "Сбой в программе: создание лестницы невозможно");
  EXPECT_FALSE(TileIs(kStart.x, kStart.y, Terrain::PrisonDown));
}

TEST_F(EffectsTest, TheTownPortalOutsideADungeonGivesItselfBack) {
  Hero.Depth = 0;
  Hero.Backpack[3] = TBackpackSlot{};
  // Outside a dungeon the nanocode is put back into the emptied slot 3, with a count of 1, and no
  // countdown starts.
  Use(kTownPortalNanocode, 4);
  EXPECT_EQ(LastSaid(), "Этот нанокод работает только в подземельях!");
  EXPECT_EQ(Hero.Backpack[3].Item, kTownPortalNanocode);
  EXPECT_EQ(Hero.Backpack[3].Count, 1);
  EXPECT_EQ(Hero.PortalCountdown, 0);
}

TEST_F(EffectsTest, AConjuredNumberWithoutARowIsStillPutDown) {
  // Up to 399 seeds are tried until one conjures a number that has no catalogue row. Such a number
  // is laid down as coins, and the test returns at the first one. Every number drawn lies in 1–416
  // or 606–664.
  for (int seed = 1; seed < 400; ++seed) {
    Prepare();
    SeedRandom(static_cast<std::uint64_t>(seed));
    Use(644);
    for (int x = 9; x <= 11; ++x)
      for (int y = 9; y <= 11; ++y)
        if (const int number = LevelMap.At(x, y).Item; number != 0) {
          EXPECT_TRUE((number >= 1 && number <= 416) || (number >= 606 && number <= 664)) << number;
          if (FindItem(number).Number == 0) {
            EXPECT_EQ(ItemKind(number), ikCoins);
            return;
          }
        }
  }
  FAIL() << "no draw without a row";
}

TEST_F(EffectsTest, EachKillingNanocodeSparesItsOwnKind) {
  constexpr int kMachine = 31;     // not a living creature
  constexpr int kTownsman = 60002;  // living, and never an enemy
  struct Case {
    int nanocode;
    bool antDies, machineDies, townsmanDies;
  };
  // 645 spares only the non-living machine. 652 spares only the townsman, who is never an enemy.
  for (const Case& c : {Case{645, true, false, true}, Case{652, true, true, false}}) {
    Prepare();
    SummonMonster(40, 20, kMachine, 0, 0);
    SummonMonster(60, 20, kTownsman, 0, 0);
    Use(c.nanocode);
    EXPECT_EQ(!CreatureAt(kMonsterCell.x, kMonsterCell.y), c.antDies) << c.nanocode;
    EXPECT_EQ(!CreatureAt(40, 20), c.machineDies) << c.nanocode;
    EXPECT_EQ(!CreatureAt(60, 20), c.townsmanDies) << c.nanocode;
  }
}

// The global quake hurts what stands in a doorway it shakes, never what stands in the open.
TEST_F(EffectsTest, QuakesHurtOnlyWhatStandsInTheShakenCells) {
  Prepare();
  SetTile(40, 20, Terrain::Door_open);
  SummonMonster(40, 20, kAnt, 0, 0);
  // Health 500 lets the hurt show without the ant in the doorway dying.
  LevelMap.At(40, 20).Monster.Health = 500;
  Use(656);
  EXPECT_LT(LevelMap.At(40, 20).Monster.Health, 500);
  EXPECT_EQ(Ant().Health, 5);
}

TEST_F(EffectsTest, QuakesNeverBreakTheHerosCellAndCrackWindows) {
  SetTile(kStart.x, kStart.y, Terrain::Door);
  SetTile(11, 10, Terrain::Window);
  // The hero's own cell is never broken, even when it is a door.
  QuakeCell(kStart.x, kStart.y);
  EXPECT_TRUE(TileIs(kStart.x, kStart.y, Terrain::Door));
  QuakeCell(11, 10);
  EXPECT_FALSE(TileIs(11, 10, Terrain::Window));
  // Cells off the map are called only to show the calls return.
  QuakeCell(0, 0);
  QuakeCell(kMapWidth + 1, 5);
  // The global quake leaves the outer ring standing.
  Use(656);
  for (int x = 1; x <= kMapWidth; ++x) {
    EXPECT_TRUE(TileIs(x, 1, Terrain::Wall));
    EXPECT_TRUE(TileIs(x, kMapHeight, Terrain::Wall));
  }
}

TEST_F(EffectsTest, IdentificationNamesOnlyWhatIsDisguised) {
  // Nothing to identify: the screen stays open until the keys run out.
  Prepare("2{Enter}");
  Hero.BannerMode = 1;  // as the command loop opens the screens
  Hero.Backpack[0] = TBackpackSlot{kTyre, 1, 0, {}};
  Hero.Backpack[1] = TBackpackSlot{666, 1, 0, {}};
  MarkIdentified(666);
  // Keys "2{Enter}" choose the already identified item 666. The screen then stays open, and the
  // console throws once the keys run out.
  EXPECT_THROW(Use(kIdentifyNanocode), console::WindowClosed);
  EXPECT_EQ(LastSaid(), "Этот предмет не нуждается в идентификации");
  // Nanocode mode is off again after the refusal.
  EXPECT_FALSE(Hero.NanocodeMode);
  // The backpack is sorted first: the nanocode, then the tyre.
  Prepare("2{Enter}8{Enter}");
  Hero.BannerMode = 1;
  Hero.Backpack[0] = TBackpackSlot{kTyre, 1, 0, {}};
  Hero.Backpack[2] = TBackpackSlot{650, 1, 0, {}};
  // Keys "2{Enter}8{Enter}" pick item 650 from the sorted backpack. Once it is identified, its
  // full name and description become the last message.
  Use(kIdentifyNanocode);
  EXPECT_TRUE(IsIdentified(650));
  EXPECT_EQ(LastSaid(), "Нанокод поиска дверей (Показывает все двери на уровне.)");
}

}  // namespace
