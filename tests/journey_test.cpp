// Whole journeys through the shipped world, played by the pilot: the valley from the start to
// Jack's village and down into the dark below it, and a cave found by looking around in the
// mountains. The ambushes of the valley come as they come; the hero shrugs them off.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/cp1251.h"
#include "tests/pilot.h"
#include "tests/shipped_world.h"
#include "tests/temp_folder.h"
#include "ui/targeting.h"
#include "world/map.h"
#include "world/position.h"
#include "world/records.h"

namespace {

class Journey : public ::testing::Test {
 protected:
  void SetUp() override { CopyShippedWorld(); }
  // Long journeys are about the way, not the fights on it.
  static Stage Toughen() {
    return Do([] { Hero.Health = Hero.MaxHealth = 100000; });
  }
  TempFolder folder_{"journey"};
};

constexpr MapPos kVillageGate{93, 33};  // on the valley
constexpr MapPos kDescent{77, 3};       // in the village
constexpr MapPos kTrader{65, 16};       // in his shop north of the square

TEST_F(Journey, FromTheStartToTheVillageAndDownIntoTheDark) {
  bool sawHamlet = false;
  std::string traderAsked;
  Pilot pilot;
  pilot.Then("toughen", Toughen())
      .Then("into the hamlet", TravelTo(4, 4))
      .Then("enter the hamlet", Press(">"))
      .Then("in the hamlet", Do([&] { sawHamlet = Hero.Location == "soya"; }))
      .Then("leave the hamlet", WalkTo(99, 22))
      .Then("back to the valley", Press("<"))
      .Then("along the road", TravelTo(kVillageGate.x, kVillageGate.y))
      .Then("enter the village", Press(">"))
      .Then("to the shop", WalkNextTo(kTrader.x, kTrader.y))
      .Then("talk to the trader", Bump(kTrader.x, kTrader.y))
      .Then("the trader's menu", Do([&] { traderAsked = ScreenRow(1); }))
      .Then("out of the shop", Press("{Esc}"))
      .Then("to the descent", WalkTo(kDescent.x, kDescent.y))
      .Then("down", Press(">"));
  ASSERT_EQ(pilot.Fly(3), "") << "after " << pilot.KeysPressed() << " keys at " << Hero.Location.Str() << " " << Hero.X
                              << "," << Hero.Y;
  std::printf("The journey key by key: %d keys\n", pilot.KeysPressed());
  EXPECT_TRUE(sawHamlet);
  EXPECT_EQ(cp1251::ToUtf8(traderAsked).find("Что тебе нужно, путник?"), 1u) << cp1251::ToUtf8(traderAsked);
  EXPECT_EQ(Hero.Location.Str(), "gogo");
  EXPECT_EQ(LevelMap.Title.View(), "Спуск в темноту"_cp);
}

// The comforts' way along the valley: runs along the road, at each fork the branch nearer
// the village by road; an ambush is left by travelling to its edge.
class RoadRunner {
 public:
  explicit RoadRunner(MapPos goal) : goal_(goal) {}
  std::string operator()() {
    if (Hero.Location == "random") return LeaveAmbush();
    if (Hero.Location != "main" || (MapPos{Hero.X, Hero.Y}) == goal_) return "";
    return "{S-" + std::string(1, NextOnRoad()) + "}";
  }

 private:
  static bool OnRoad(int x, int y) {
    return TileIs(x, y, Terrain::Road) || TileIs(x, y, Terrain::WoodBridge) || TileIs(x, y, Terrain::Entrace);
  }
  // The first step of the way to the goal that keeps to the road as soon as it can.
  char NextOnRoad() const {
    std::array<std::array<int, kMapHeight + 2>, kMapWidth + 2> distance{};
    std::deque<MapPos> queue{goal_};
    distance[static_cast<std::size_t>(goal_.x)][static_cast<std::size_t>(goal_.y)] = 1;
    while (!queue.empty()) {
      const MapPos at = queue.front();
      queue.pop_front();
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int x = at.x + dx, y = at.y + dy;
          if (!OnMap(x, y) || !OnRoad(x, y)) continue;
          int& d = distance[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
          if (d != 0) continue;
          d = distance[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)] + 1;
          queue.push_back({x, y});
        }
    }
    int best = 0;
    char key = '6';
    for (const char candidate : std::string("12346789")) {
      const std::optional<MapPos> step = KeyDirection(candidate);
      const int d = distance[static_cast<std::size_t>(Hero.X + step->x)][static_cast<std::size_t>(Hero.Y + step->y)];
      if (d != 0 && (best == 0 || d < best)) best = d, key = candidate;
    }
    return key;
  }
  static std::string LeaveAmbush() { return TileIs(Hero.X, Hero.Y, Terrain::Global_exit) ? "<" : "t<"; }
  MapPos goal_;
};

// Explores until the cell that `wanted` accepts is known, then travels there with a click.
Stage ClickWhenKnown(std::function<std::optional<MapPos>()> wanted) {
  return [wanted] {
    const std::optional<MapPos> at = wanted();
    if (!at) return std::string("o");
    if (*at == (MapPos{Hero.X, Hero.Y})) return std::string();
    return "{Click:" + std::to_string(at->x) + "," + std::to_string(at->y) + "}";
  };
}

std::optional<MapPos> KnownBeside(MapPos target) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = target.x + dx, y = target.y + dy;
      if ((dx != 0 || dy != 0) && KnownCell(x, y) && !BlocksMoveAt(x, y) && !CreatureAt(x, y)) return MapPos{x, y};
    }
  return std::nullopt;
}

TEST_F(Journey, TheSameJourneyWithTheComfortsTakesAFractionOfTheKeys) {
  std::string traderAsked;
  RoadRunner road(kVillageGate);
  Pilot pilot;
  pilot.Then("toughen", Toughen())
      .Then("into the hamlet", Press("3>"))
      .Then("back to the valley", Press("<"))
      .Then("along the road", std::ref(road))
      .Then("enter the village", Press(">"))
      .Then("to the shop", ClickWhenKnown([] { return KnownBeside(kTrader); }))
      .Then("talk to the trader", Bump(kTrader.x, kTrader.y))
      .Then("the trader's menu", Do([&] { traderAsked = ScreenRow(1); }))
      .Then("out of the shop", Press("{Esc}"))
      .Then("to the descent", ClickWhenKnown([]() -> std::optional<MapPos> {
              if (!KnownCell(kDescent.x, kDescent.y)) return std::nullopt;
              return kDescent;
            }))
      .Then("down", Press(">"));
  ASSERT_EQ(pilot.Fly(3), "") << "after " << pilot.KeysPressed() << " keys at " << Hero.Location.Str() << " " << Hero.X
                              << "," << Hero.Y;
  EXPECT_EQ(cp1251::ToUtf8(traderAsked).find("Что тебе нужно, путник?"), 1u) << cp1251::ToUtf8(traderAsked);
  EXPECT_EQ(Hero.Location.Str(), "gogo");
  RecordProperty("keys", pilot.KeysPressed());
  std::printf("The journey with the comforts: %d keys\n", pilot.KeysPressed());
  // A quarter of the 270 keys the same journey takes key by key: each ambush costs "t<" to
  // its edge, round the foes, "<" there and a run to set off again.
  EXPECT_LE(pilot.KeysPressed(), 270 / 4);
}

// Looks around at the spot until an encounter shows a cave it can reach, then goes down.
// Each new look needs a step away and back, or the same encounter opens again.
class CaveSeeker {
 public:
  CaveSeeker(MapPos spot, MapPos aside) : spot_(spot), aside_(aside) {}
  int Looks() const { return looks_; }
  std::string operator()() {
    if (Hero.Depth > 0) return "";
    if (Hero.Location == "random") return InEncounter();
    const MapPos here{Hero.X, Hero.Y};
    if (walkOn_ && here == aside_) walkOn_ = false;
    if (walkOn_) return StepTowards(aside_.x, aside_.y);
    if (here != spot_) return StepTowards(spot_.x, spot_.y);
    ++looks_;
    return ">";
  }

 private:
  std::string InEncounter() {
    walkOn_ = true;
    if (TileIs(Hero.X, Hero.Y, Terrain::PrisonDown)) return ">";
    try {
      return StepToNearest([](int x, int y) { return TileIs(x, y, Terrain::PrisonDown); }, "a cave");
    } catch (const std::runtime_error&) {
      return LeaveEncounter();
    }
  }
  MapPos spot_, aside_;
  bool walkOn_ = false;
  int looks_ = 0;
};

// Beside the start the valley's wall of mountains stands west and north of (2, 2).
TEST_F(Journey, LookingAroundInTheMountainsFindsACave) {
  CaveSeeker seeker({2, 2}, {3, 2});
  Pilot pilot;
  pilot.Then("toughen", Toughen())
      .Then("look for a cave", std::ref(seeker))
      .Then("in the cave", Do([] {
              EXPECT_EQ(Hero.Location.Str(), "prison1");
              EXPECT_EQ(LevelMap.Title.View(), "Пещера в скале"_cp);
              EXPECT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonUp));
            }))
      .Then("back up", Press("<"));
  ASSERT_EQ(pilot.Fly(5), "") << "after " << seeker.Looks() << " looks";
  EXPECT_EQ(Hero.Location.Str(), "random");
  EXPECT_TRUE(TileIs(Hero.X, Hero.Y, Terrain::PrisonDown));
  const MapPos overland{Hero.OverlandX, Hero.OverlandY};
  EXPECT_TRUE(overland == (MapPos{2, 2}) || overland == (MapPos{3, 2})) << overland.x << "," << overland.y;
}

}  // namespace
