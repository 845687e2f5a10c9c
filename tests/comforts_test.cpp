// Run, travel, explore and the mouse, played through the command loop: each chosen step is
// the typed key's own, and each comfort stops where a player would want to look.
#include "app/comforts.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "console/backends/headless.h"
#include "console/command_keys.h"
#include "console/cp1251.h"
#include "console/mouse.h"
#include "items/backpack.h"
#include "levelgen/catalog.h"
#include "tests/command_loop.h"
#include "tests/level_fixture.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/screen.h"
#include "ui/targeting.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"
#include "world/trig.h"

namespace {

constexpr int kGreyMushroom = 1;  // stands where it grows
constexpr int kWater = 401;
constexpr int kArrows = 606;
// A seed whose draws bring no ambush on the few steps of a run along the valley's road.
constexpr std::uint64_t kSeedWithoutAmbush = 4;

// A hero in the rock at (10, 10), where an L of corridor runs east to (20, 10) and turns
// south to (20, 16).
class ComfortTest : public CommandLoopTest {
 protected:
  void SetUp() override {
    CommandLoopTest::SetUp();
    BuildTrigTables();
    Lay();
  }
  static void Lay() {
    StopComfort();
    BlankLevel(Terrain::Wall);
    HeroInACellar();
    Carve({10, 10}, {20, 10});
    Carve({20, 10}, {20, 16});
    SeedRandom(1);
  }
  // Floor along a row or a column.
  static void Carve(MapPos from, MapPos to) {
    for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x)
      for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) SetTile(x, y, Terrain::Floor);
  }
  static void PlaceMonster(int x, int y, int number) {
    LevelMap.At(x, y).Monster.Number = number;
    LevelMap.At(x, y).Monster.Health = 10;
  }
  // The hero looks around before the first key, as after any command.
  void Play(const std::string& keys) {
    StartConsole(keys);
    GotoXY(Hero.X, Hero.Y);
    RefreshView(kWhite, ViewOptions::Still());
    RunCommandLoop();
  }
  static MapPos Here() { return {Hero.X, Hero.Y}; }
  // Game seconds since noon of the first day, when every test starts.
  static long Seconds() { return (((Hero.Day - 1) * 24L + Hero.Hour - 12) * 60 + Hero.Minute) * 60 + Hero.Second; }
  static std::string Row(int row) { return cp1251::ToUtf8(ScreenRow(row)); }
};

std::string Repeat(char key, int times) { return std::string(static_cast<std::size_t>(times), key); }

TEST_F(ComfortTest, ARunFollowsTheCorridorToItsEndInTheTimeOfTypedSteps) {
  Play("{S-Right}");
  EXPECT_EQ(Here(), (MapPos{20, 16}));
  const std::array run{Seconds(), static_cast<long>(Hero.Satiety), static_cast<long>(Hero.Energy)};
  EXPECT_FALSE(ComfortRunning());

  Lay();
  Play(Repeat('6', 10) + Repeat('2', 6));
  ASSERT_EQ(Here(), (MapPos{20, 16}));
  EXPECT_EQ(run, (std::array{Seconds(), static_cast<long>(Hero.Satiety), static_cast<long>(Hero.Energy)}));
  EXPECT_EQ(run[0], 16);  // a second a step, nothing for the run key

  // The run key and a direction, as any keyboard types it, in the Russian layout too.
  Lay();
  Play("ц6");
  EXPECT_EQ(Here(), (MapPos{20, 16}));
}

TEST_F(ComfortTest, ARunStopsWhereSomethingIsWorthALook) {
  struct Case {
    const char* what;
    void (*change)();
    MapPos stop;
  };
  const Case cases[] = {
      {"a monster comes into view", [] { PlaceMonster(20, 15, kGreyMushroom); }, {20, 10}},
      {"an item", [] { LevelMap.At(15, 10).Item = kArrows, LevelMap.At(15, 10).ItemCount = 5; }, {15, 10}},
      {"a fork",
       [] {
         Carve({15, 6}, {15, 9});
       },
       {15, 10}},
      {"a door beside", [] { SetTile(16, 9, Terrain::Door); }, {15, 10}},
      {"the hero is hurt", [] { Hero.Bleeding = 3; }, {11, 10}},
  };
  for (const Case& c : cases) {
    Lay();
    c.change();
    Play("{S-Right}");
    EXPECT_EQ(Here(), c.stop) << c.what;
  }
}

// A way one cell wide that forks beside a diagonal step, as the valley's roads do: from the
// west it comes down to (15, 10), whence one branch goes east along row 10 and the other
// south down column 16. A run stops on the fork from whichever side it comes.
TEST_F(ComfortTest, ARunStopsWhereAWayForksBesideADiagonalStep) {
  struct Case {
    const char* from;
    MapPos start;
    const char* keys;
    MapPos stop;
  };
  const Case cases[] = {
      {"the west", {10, 9}, "w6", {16, 11}},
      {"the east", {22, 10}, "w4", {16, 10}},
      {"the south", {16, 16}, "w8", {16, 10}},
  };
  for (const Case& c : cases) {
    Lay();
    BlankLevel(Terrain::Wall);
    HeroInACellar();
    Carve({10, 9}, {14, 9});
    Carve({15, 10}, {22, 10});
    Carve({16, 11}, {16, 16});
    Hero.X = c.start.x, Hero.Y = c.start.y;
    Play(c.keys);
    EXPECT_EQ(Here(), c.stop) << "from " << c.from;
  }
}

// The valley as the hero would know it after walking it once: every cell remembered.
void KnowTheValley() {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) LevelMap.At(x, y).Remembered = RememberedGlyph(x, y);
}

// East of the hamlet the valley's road forks in the same way: coming down to (31, 9), it
// goes on east along row 9 and south by (32, 10) to (29, 30). A run stops on the fork
// from the west, the south and the east.
TEST_F(ComfortTest, ARunAlongTheValleysRoadStopsAtItsFork) {
  const TempFolder folder("road_fork");
  CopyShippedLevels({"main"});
  struct Case {
    MapPos start;
    const char* keys;
    MapPos stop;
  };
  const Case cases[] = {{{26, 8}, "w6", {32, 10}}, {{31, 13}, "w8", {32, 9}}, {{38, 9}, "w4", {32, 9}}};
  for (const Case& c : cases) {
    StandInShippedPlace("main", 12);
    KnowTheValley();
    Hero.X = c.start.x, Hero.Y = c.start.y;
    SeedRandom(kSeedWithoutAmbush);
    Play(c.keys);
    ASSERT_EQ(Hero.Location.Str(), "main") << "an ambush came first";
    EXPECT_EQ(Here(), c.stop) << "from " << c.start.x << "," << c.start.y;
  }
}

TEST_F(ComfortTest, AnyKeyStopsAComfortAndIsUsedUp) {
  // A key waiting in the mailbox before a chosen step, as the window delivers one.
  class KeyDuringRun : public console::Backend {
   public:
    void PumpMessages(bool wait) override {
      if (!wait) {
        if (++polls_ == 3) DeliverKey('g');
        return;
      }
      if (keys_.empty()) throw console::WindowClosed{};
      DeliverKey(keys_.front());
      keys_.pop_front();
    }
    void Present() override {}
    void Sleep(int) override { PumpMessages(false); }

   private:
    std::deque<std::uint8_t> keys_{'w', '6'};
    int polls_ = 0;
  } backend;
  AttachConsole(&backend, {});
  FormCreate();
  GotoXY(Hero.X, Hero.Y);
  RefreshView(kWhite, ViewOptions::Still());
  RunCommandLoop();
  EXPECT_EQ(Here(), (MapPos{13, 10}));  // the first step typed, two chosen, then the key
  EXPECT_EQ(Seconds(), 3);              // and the key itself did nothing
  EXPECT_FALSE(ComfortRunning());

  // A key script says where such a key comes.
  Lay();
  Play("w6{Busy}");
  EXPECT_EQ(Here(), (MapPos{11, 10}));
  EXPECT_EQ(Seconds(), 1);
}

TEST_F(ComfortTest, TravelGoesToTheCellTheCursorChooses) {
  Play("t" + Repeat('6', 6) + "{Enter}");
  EXPECT_EQ(Here(), (MapPos{16, 10}));
  // The cursor keeps to known cells: up into the rock only as far as the wall seen; a wall is
  // no place to go.
  Lay();
  Play("t66888{Enter}");
  EXPECT_EQ(Here(), (MapPos{10, 10}));
  EXPECT_NE(Row(57).find("Туда не пройти"), std::string::npos) << Row(57);
  // Esc chooses nothing and takes no time.
  Lay();
  Play("t666{Esc}");
  EXPECT_EQ(Here(), (MapPos{10, 10}));
  EXPECT_EQ(Seconds(), 0);
}

TEST_F(ComfortTest, TravelOpensDoorsOnTheWayAndSaysWhenNoWayLeads) {
  SetTile(13, 10, Terrain::Door);
  LevelMap.At(14, 10).Remembered = '.';  // seen before, beyond the door
  Play("{Click:14,10}");
  EXPECT_EQ(Here(), (MapPos{14, 10}));
  EXPECT_TRUE(TileIs(13, 10, Terrain::Door_open));

  Lay();
  SetTile(30, 30, Terrain::Floor);
  LevelMap.At(30, 30).Remembered = '.';
  Play("{Click:30,30}");
  EXPECT_EQ(Here(), (MapPos{10, 10}));
  EXPECT_NE(Row(57).find("Туда не пройти"), std::string::npos) << Row(57);
  EXPECT_EQ(Seconds(), 0);
}

// "t<" and "t>" take the nearest known way of their kind. A passage of a place is a "$"
// whichever way it leads: the dark place's ladder at (75, 2) climbs back to the village,
// whose own "$" at (77, 3) leads down into it. A way the hero knows but no known ground
// leads to is told apart from one he does not know.
TEST_F(ComfortTest, TravelToAWayOffTheMapTakesTheNearestOfItsKind) {
  struct Case {
    const char* what;
    const char* location;
    void (*lay)();
    const char* keys;
    MapPos stop;
    const char* message;  // on the message line, or nullptr
  };
  const auto ladder = [] {
    Carve({68, 2}, {74, 2});
    SetTile(75, 2, Terrain::Entrace);
    Hero.X = 68, Hero.Y = 2;
  };
  const auto wayDown = [] {
    Carve({70, 3}, {76, 3});
    SetTile(77, 3, Terrain::Entrace);
    Hero.X = 70, Hero.Y = 3;
  };
  const auto stairsBeyondAMushroom = [] {
    SetTile(16, 10, Terrain::PrisonUp);
    PlaceMonster(13, 10, kGreyMushroom);
  };
  const auto stairsMarkedOnly = [] {
    SetTile(30, 30, Terrain::PrisonUp);
    LevelMap.At(30, 30).Remembered = '<';  // as the stairs-finding device marks them
  };
  const Case cases[] = {
      {"the ladder out of the dark place", "gogo", ladder, "t<", {75, 2}, nullptr},
      {"the ladder is no way down", "gogo", ladder, "t>", {68, 2}, "Не знаю дороги вниз"},
      {"the way down into the dark place", "village", wayDown, "t>", {77, 3}, nullptr},
      {"the way down is no way up", "village", wayDown, "t<", {70, 3}, "Не знаю дороги наверх"},
      {"stairs past a creature in the only way", "cellar", stairsBeyondAMushroom, "t<", {10, 10}, "Туда не пройти"},
      {"stairs marked with no known way there", "cellar", stairsMarkedOnly, "t<", {10, 10}, "Туда не пройти"},
      {"no stairs known", "cellar", [] {}, "t<", {10, 10}, "Не знаю дороги наверх"},
  };
  for (const Case& c : cases) {
    Lay();
    Hero.Location.Assign(c.location);
    c.lay();
    Play(c.keys);
    EXPECT_EQ(Here(), c.stop) << c.what;
    if (c.message) {
      EXPECT_NE(Row(57).find(c.message), std::string::npos) << c.what << ": " << Row(57);
    }
  }
}

TEST_F(ComfortTest, TravelNeverStepsOnAKnownTrap) {
  Carve({10, 11}, {20, 11});  // a second lane beside the first
  SetTile(14, 10, Terrain::Trap);
  Play("{Click:18,10}");
  EXPECT_EQ(Here(), (MapPos{18, 10}));
  EXPECT_TRUE(TileIs(14, 10, Terrain::Trap));
  EXPECT_EQ(Hero.Health, 50);
}

TEST_F(ComfortTest, ExploreStopsWhenAMonsterComesIntoView) {
  PlaceMonster(20, 15, kGreyMushroom);
  Play("o");
  EXPECT_EQ(Here().x, 20);
  EXPECT_LE(Here().y, 11);  // round the corner, where the mushroom shows
  EXPECT_NE(LevelMap.At(20, 15).SeenNow, 0);
}

TEST_F(ComfortTest, ExploreSaysWhenNothingIsLeft) {
  Play("oo");
  EXPECT_NE(Row(57).find("Здесь больше нечего исследовать"), std::string::npos) << Row(57);
  for (int y = 10; y <= 16; ++y) EXPECT_NE(LevelMap.At(20, y).Remembered, 0) << y;
}

TEST_F(ComfortTest, TheMouseTravelsTellsAndExamines) {
  Play("{Click:17,10}");
  EXPECT_EQ(Here(), (MapPos{17, 10}));

  Lay();
  LevelMap.At(12, 10).Item = kWater, LevelMap.At(12, 10).ItemCount = 1;
  Play("{Hover:12,10}");
  EXPECT_EQ(ScreenRow(53).substr(0, LookText(12, 10).size()), LookText(12, 10));
  EXPECT_FALSE(LookText(12, 10).empty());
  Play("{Hover:60,30}");  // an unknown cell says nothing
  EXPECT_EQ(ScreenRow(53), std::string(kConsoleColumns, ' '));
  Play("{RClick:12,10}");
  EXPECT_NE(ScreenRow(57).find(LookText(12, 10)), std::string::npos);
  Play("{Click:50,55}{Hover:11,10}{WheelDown}");  // outside the map, or no key: no time
  EXPECT_EQ(Here(), (MapPos{10, 10}));
  EXPECT_EQ(Seconds(), 0);
}

// The history holds every kept message on its one page: turned up, the wheel opens it and
// has nothing further back to show; turned down, it comes back to the game. No time passes.
TEST_F(ComfortTest, TheWheelOpensTheHistoryAndGoesBackToTheGame) {
  Play("{WheelUp}{WheelUp}{WheelUp}");
  EXPECT_NE(Row(1).find("Последние сообщения"), std::string::npos) << Row(1);
  Play("{WheelUp}{WheelUp}{WheelDown}");
  EXPECT_EQ(Row(1).find("Последние сообщения"), std::string::npos) << Row(1);
  EXPECT_EQ(ScreenChars[Hero.X - 1][Hero.Y - 1], '@');
  EXPECT_EQ(Seconds(), 0);
}

TEST_F(ComfortTest, AClickInTheInventoryMarksItsRowAndASecondUsesIt) {
  ASSERT_TRUE(AddToBackpack(kArrows, 5));
  ASSERT_TRUE(AddToBackpack(kWater, 1));
  Play("i{Click:5,3}");
  EXPECT_EQ(cp1251::ToUtf8(ScreenRow(3)).substr(1, 4), ">2):");
  EXPECT_EQ(cp1251::ToUtf8(ScreenRow(2)).substr(1, 3), " 1)");
}

// An ambush's field of grass ringed by its way out, unseen beyond the hero's sight, and a rat
// that hunts him. The nearest edge lies south past the rat; the west edge is a little further.
TEST_F(ComfortTest, TheWayOutOfAnEncounterKeepsAheadOfTheFoes) {
  constexpr int kRat = 6;
  struct Case {
    const char* what;
    MapPos rat;
    bool leaves;  // to the west edge, untouched; else stopped after the first step
  };
  const Case cases[] = {
      {"a rat between the hero and the nearest edge", {15, 46}, true},
      {"a rat beside the hero", {16, 40}, false},
  };
  for (const Case& c : cases) {
    Lay();
    Hero.Location.Assign("random");
    for (int x = 1; x <= kMapWidth; ++x)
      for (int y = 1; y <= kMapHeight; ++y) {
        const bool edge = x == 2 || x == kMapWidth - 1 || y == 2 || y == kMapHeight - 1;
        SetTile(x, y, edge && OnMap(x, y) ? Terrain::Global_exit : Terrain::Grass);
      }
    Hero.X = 15, Hero.Y = 40;
    PlaceMonster(c.rat.x, c.rat.y, kRat);
    Hero.Health = Hero.MaxHealth = 1000;
    Play("t<   ");  // the spaces for the rat's blows, each told with a pause
    EXPECT_FALSE(ComfortRunning()) << c.what;
    if (c.leaves) {
      EXPECT_EQ(Here().x, 2) << c.what << " " << Here().y;
      EXPECT_EQ(Hero.Health, 1000) << c.what;
    } else {
      EXPECT_EQ(std::max(std::abs(Here().x - 15), std::abs(Here().y - 40)), 1) << c.what;
      EXPECT_LT(Hero.Health, 1000) << c.what;
    }
  }
}

class ValleyTravel : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedWorld(); }
  TempFolder folder_{"valley_travel"};
};

TEST_F(ValleyTravel, AClickFromTheHamletGoesToTheVillageAndAnAmbushStopsIt) {
  int ambushes = 0, clicks = 0;
  bool stoppedAtAmbush = true;
  const auto travel = [&]() -> std::string {
    if (Hero.Location == "random") {
      if (TileIs(Hero.X, Hero.Y, Terrain::Global_exit)) return "<";
      return "t<";
    }
    if (Hero.Location != "main" || (MapPos{Hero.X, Hero.Y}) == (MapPos{93, 33})) return "";
    ++clicks;
    return "{Click:93,33}";
  };
  const auto watchAmbush = [&, inAmbush = false]() mutable -> std::string {
    const bool now = Hero.Location == "random";
    if (now && !inAmbush) {
      ++ambushes;
      stoppedAtAmbush = stoppedAtAmbush && !ComfortRunning();
    }
    inAmbush = now;
    return travel();
  };
  Pilot pilot;
  pilot.Then("toughen", Do([] { Hero.Health = Hero.MaxHealth = 100000; }))
      .Then("know the valley", Do(KnowTheValley))
      .Then("to the hamlet's gate", Press("3"))
      .Then("to the village", watchAmbush);
  ASSERT_EQ(pilot.Fly(3), "") << Hero.Location.Str() << " " << Hero.X << "," << Hero.Y;
  EXPECT_EQ((MapPos{Hero.X, Hero.Y}), (MapPos{93, 33}));
  EXPECT_GE(ambushes, 1);
  EXPECT_TRUE(stoppedAtAmbush);
  EXPECT_EQ(clicks, ambushes + 1);  // one click, and one more after each ambush
}

TEST_F(ValleyTravel, TheKnownPlacesAreChosenByName) {
  std::string first, second, hint;
  Pilot pilot;
  pilot.Then("toughen", Do([] { Hero.Health = Hero.MaxHealth = 100000; }))
      .Then("know the valley", Do(KnowTheValley))
      .Then("ask", Press("3t"))
      .Then("the list", Do([&] {
              first = cp1251::ToUtf8(ScreenRow(2));
              second = cp1251::ToUtf8(ScreenRow(3));
              hint = cp1251::ToUtf8(ScreenRow(4));
            }))
      .Then("the village", Press("b"));
  ASSERT_EQ(pilot.Fly(5), "");
  EXPECT_EQ(first.find("a - Деревушка на дороге"), 2u) << first;
  EXPECT_EQ(second.find("b - Деревня у дороги"), 2u) << second;
  EXPECT_EQ(hint.find("Enter - выбрать клетку курсором"), 2u) << hint;
  // There, or stopped on the way by an ambush.
  EXPECT_TRUE(Hero.Location == "random" || (MapPos{Hero.X, Hero.Y}) == (MapPos{93, 33}))
      << Hero.Location.Str() << " " << Hero.X << "," << Hero.Y;
  EXPECT_NE((MapPos{Hero.OverlandX, Hero.OverlandY}), (MapPos{4, 4}));
}

// A generated level of each kind, emptied of its monsters and traps: explore goes on until
// every cell a known way reaches has been seen, and "t>" then finds the way down.
class ExploreKinds : public ComfortTest, public ::testing::WithParamInterface<const char*> {};

std::vector<bool> ReachableByFoot(MapPos from) {
  std::vector<bool> seen(kMapWidth * kMapHeight, false);
  const auto index = [](MapPos at) { return static_cast<std::size_t>((at.x - 1) * kMapHeight + at.y - 1); };
  const auto walkable = [](int x, int y) {
    if (x < 2 || x > kMapWidth - 1 || y < 2 || y > kMapHeight - 1) return false;
    if (TileIs(x, y, Terrain::Water) || TileIs(x, y, Terrain::Boloto) || TileIs(x, y, Terrain::Trap)) return false;
    const TMapCell& cell = LevelMap.At(x, y);
    if (TileIs(x, y, Terrain::Door)) return cell.DoorCode == 0 && cell.Link1 == 0;
    return !BlocksMoveAt(x, y);
  };
  std::deque<MapPos> queue{from};
  seen[index(from)] = true;
  while (!queue.empty()) {
    const MapPos at = queue.front();
    queue.pop_front();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const MapPos next{at.x + dx, at.y + dy};
        if (!walkable(next.x, next.y) || seen[index(next)]) continue;
        seen[index(next)] = true;
        queue.push_back(next);
      }
  }
  return seen;
}

TEST_P(ExploreKinds, SeesEveryReachableCellAndFindsTheWayDown) {
  ClearGameRecords();
  BuildCatalogLevel(11, GetParam(), 2);
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      TMapCell& cell = LevelMap.At(x, y);
      cell.Monster = {};
      cell.TrapKind = cell.TrapStrength = 0;
      cell.Remembered = 0;
    }
  Hero.Location.Assign("prison2");
  Hero.Depth = 2;
  Hero.Health = Hero.MaxHealth = 100000;
  Hero.Satiety = Hero.Energy = 65535;
  Hero.ViewRadius = 8;
  Hero.Glyph = '@';
  Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
  const MapPos start = Here();
  const std::vector<bool> reachable = ReachableByFoot(start);
  const long began = Seconds();
  int presses = 0;
  while (Row(57).find("Здесь больше нечего исследовать") == std::string::npos && presses < 300) {
    Play("o");
    ++presses;
  }
  ASSERT_LT(presses, 300) << "explore never ended";
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      if (!reachable[static_cast<std::size_t>((x - 1) * kMapHeight + y - 1)]) continue;
      EXPECT_NE(LevelMap.At(x, y).Remembered, 0) << GetParam() << " " << x << "," << y;
    }
  int cells = 0;
  for (const bool r : reachable) cells += r;
  EXPECT_LT(Seconds() - began, 4L * cells) << "steps per reachable cell";

  Play("t>");
  EXPECT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonDown)) << GetParam() << " at " << Hero.X << "," << Hero.Y;
}

INSTANTIATE_TEST_SUITE_P(EachKind, ExploreKinds,
                         ::testing::Values("mine", "cave", "labyrinth", "prison", "vault", "shuttle"));

}  // namespace
