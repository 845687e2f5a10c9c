/*
 * Checks the location catalogue through its lookups. FindLocation finds a passage by place and
 * exact map coordinates, with its caption and target. FindSpecLevel gives the kind of a dungeon
 * level by place, depth and entrance, and DungeonName gives the name of an entrance. VillagePhrase
 * draws a villager's lines from the seeded random source, and FloorMessage reads a cell's message,
 * clearing it when the once flag is set.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalogue/locations.h"
#include "console/cp1251.h"
#include "world/places.h"
#include "world/random.h"
#include "world/records.h"

namespace {

TEST(Locations, PassagesAndDungeons) {
  const Tlocation* hamlet = FindLocation("main", 4, 4);
  ASSERT_NE(hamlet, nullptr);
  EXPECT_EQ(hamlet->Caption, "Деревушка на дороге"_cp);
  EXPECT_EQ(hamlet->Target, "soya");
  EXPECT_EQ(hamlet->TargetX, 99);
  EXPECT_EQ(hamlet->TargetY, 22);
  // The cell next to the hamlet has no passage, so lookups match exact coordinates only.
  EXPECT_EQ(FindLocation("main", 4, 5), nullptr);
  ASSERT_NE(FindSpecLevel("village", 1, 12, 6), nullptr);
  EXPECT_EQ(FindSpecLevel("village", 1, 12, 6)->Kind, "shuttle");
  // Below the shuttle the complex shows each other kind once, then mines all the way down.
  const char* const deeper[] = {"mine", "cave", "labyrinth", "prison", "vault"};
  for (int depth = 2; depth <= 6; ++depth) {
    ASSERT_NE(FindSpecLevel("village", depth, 12, 6), nullptr) << depth;
    EXPECT_EQ(FindSpecLevel("village", depth, 12, 6)->Kind, deeper[depth - 2]);
  }
  // No level is listed at depth 7, nor at depth 2 under (77, 3), so both give null.
  EXPECT_EQ(FindSpecLevel("village", 7, 12, 6), nullptr);
  EXPECT_EQ(FindSpecLevel("village", 2, 77, 3), nullptr);
  const Tlocation* village = FindLocation("main", 93, 33);
  ASSERT_NE(village, nullptr);
  EXPECT_EQ(village->Target, "village");
  // The ladder of the dark place climbs back to the descent it came down by.
  const Tlocation* ladder = FindLocation("gogo", 75, 2);
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->Caption, "Подъем в деревню"_cp);
  EXPECT_EQ(ladder->Target, "village");
  EXPECT_EQ((std::pair{ladder->TargetX, ladder->TargetY}), (std::pair{77, 3}));
  EXPECT_EQ(Locations[0].Place, "main");
  EXPECT_EQ(Locations[1].Target, "gogo");
  EXPECT_EQ(DungeonName("village", 12, 6), "Заброшенный подземный комплекс"_cp);
  // An entrance with no dungeon gives an empty name rather than failing.
  EXPECT_EQ(DungeonName("prison1", 12, 6), "");
  EXPECT_EQ(DungeonName("random", 40, 40), "Пещера в скале"_cp);
}

TEST(Locations, VillagersSayTheirOwnPhrases) {
  // With seed 3, the 200 draws reach all five phrases of villager 60005.
  SeedRandom(3);
  std::set<std::string_view> said;
  for (int i = 0; i < 200; ++i) said.insert(VillagePhrase(60005));
  EXPECT_EQ(said.size(), 5u);
  EXPECT_TRUE(said.count("Посмотри на меня. Джек отправил меня в это подземелье, и я просто чудом унес    ноги оттуда."_cp));
  // Villager 60004 has no phrases and gets an empty one.
  EXPECT_EQ(VillagePhrase(60004), "");
}

TEST(Locations, FloorMessagesOnceAndAlways) {
  TMapCell cell{};
  cell.FloorMessage = 1;
  EXPECT_EQ(FloorMessage(cell), "Взрывоопасная бочка и пистолет с одним патроном..."_cp);
  // Without the once flag, the message stays for the next visit.
  EXPECT_EQ(cell.FloorMessage, 1);
  cell.FloorMessage = 1 | kFloorMessageOnce;
  EXPECT_EQ(FloorMessage(cell), "Взрывоопасная бочка и пистолет с одним патроном..."_cp);
  // With the flag, the read clears the whole field to zero.
  EXPECT_EQ(cell.FloorMessage, 0);
  cell.FloorMessage = 7;
  // Message 7 has no text, so nothing is shown.
  EXPECT_EQ(FloorMessage(cell), "");
}

}  // namespace
