// Locked doors and the cracker's minigame; readable texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/backend.h"
#include "console/cp1251.h"
#include "story/hacking.h"
#include "story/locks.h"
#include "story/reading.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "tests/temp_folder.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kDoorX = 11, kDoorY = 10;

// The hero at (10, 10) with a door east of him.
class LocksTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
    Hero.X = Hero.Y = 10;
    Hero.ViewRadius = 8;
    Hero.Health = Hero.MaxHealth = 50;
    SetTile(kDoorX, kDoorY, Terrain::Door);
  }
  static TMapCell& Door() { return LevelMap.At(kDoorX, kDoorY); }
  static bool DoorOpen() { return TileIs(kDoorX, kDoorY, Terrain::Door_open); }
  static std::string MessageLine() { return cp1251::ToUtf8(ScreenRow(57)); }
  // Runs what needs keys; true when it wanted no more than it was given.
  bool With(const std::string& keys, void (*action)()) {
    StartConsole(keys);
    try {
      action();
      return true;
    } catch (const console::WindowClosed&) {
      return false;
    }
  }
};

TEST_F(LocksTest, ACodeLockTakesTheRightCodeOnly) {
  Door().DoorCode = 4711;
  ASSERT_TRUE(With("4712{Enter}k", [] { OpenDoor(1, 0); }));
  EXPECT_FALSE(DoorOpen());
  EXPECT_EQ(Door().DoorCode, 4711);
  ASSERT_TRUE(With("4711{Enter}k", [] { OpenDoor(1, 0); }));
  EXPECT_TRUE(DoorOpen());
  EXPECT_EQ(Door().DoorCode, 0);
}

TEST_F(LocksTest, KeyCardsOpenTheirLocks) {
  struct Case {
    int card;
    bool keptAfter;
  };
  for (const Case& c : {Case{429, false}, Case{433, true}}) {
    SetTile(kDoorX, kDoorY, Terrain::Door);
    Door().Link1 = c.card;
    Door().DoorCode = 55;
    Hero.Backpack[0] = {c.card, 1, 0, {}};
    // "Открыто" waits for a key while the last one still stands on the message line.
    ASSERT_TRUE(With("k", [] { OpenDoor(1, 0); }));
    EXPECT_TRUE(DoorOpen()) << "the card opens a door that also has a code";
    EXPECT_EQ(Door().Link1, 0);
    EXPECT_EQ(Hero.Backpack[0].Item != 0, c.keptAfter) << c.card;
  }
}

TEST_F(LocksTest, WithoutTheCardACodedDoorSaysNothing) {
  Door().Link1 = 431;
  Door().DoorCode = 55;
  ASSERT_TRUE(With("", [] { OpenDoor(1, 0); }));
  EXPECT_FALSE(DoorOpen());
  EXPECT_EQ(MessageLine().find("Закрыто"), std::string::npos);
  Door().DoorCode = 0;
  ASSERT_TRUE(With("", [] { OpenDoor(1, 0); }));
  EXPECT_NE(MessageLine().find("Закрыто на красный магнитный замок"), std::string::npos) << MessageLine();
}

TEST_F(LocksTest, OnlyOrthogonalDoorsCanBeHacked) {
  SetTile(kDoorX, kDoorY, Terrain::Floor);
  SetTile(11, 11, Terrain::Door);
  LevelMap.At(11, 11).DoorCode = 12;
  ASSERT_TRUE(With("", [] { EXPECT_FALSE(HackCommand()); }));
  EXPECT_NE(MessageLine().find("Поблизости нет запертых дверей"), std::string::npos) << MessageLine();
}

// The chip hides one of the key words; typed exactly, the lock gives up its code.
TEST_F(LocksTest, TheKeyWordOpensACodeDoor) {
  Door().DoorCode = 90210;
  SeedRandom(77);
  ASSERT_TRUE(With("22i{Enter}8{Esc}", [] { EXPECT_TRUE(HackCommand()); }));
  EXPECT_FALSE(Hacking.success);
  EXPECT_EQ(Door().DoorCode, 90210) << "looking costs nothing";
  const std::string word = Hacking.keyWord;
  EXPECT_NE(std::find(kLockKeyWords.begin(), kLockKeyWords.end(), word), kLockKeyWords.end());
  EXPECT_NE(std::search(Hacking.rom.begin(), Hacking.rom.end(), word.begin(), word.end()), Hacking.rom.end());
  EXPECT_GE(Hacking.rom.size(), 128u);
  EXPECT_LE(Hacking.rom.size(), 1023u);

  // The same draws again: a wrong word first (a random code, refused), then the right one.
  SeedRandom(77);
  ASSERT_TRUE(With("iwrong{Enter}ki" + word + "{Enter}k", [] { EXPECT_TRUE(HackCommand()); }));
  EXPECT_TRUE(Hacking.success);
  EXPECT_EQ(Door().DoorCode, 0);
  ASSERT_TRUE(With("", [] { OpenDoor(1, 0); }));
  EXPECT_TRUE(DoorOpen());
}

TEST_F(LocksTest, SeveralLockedDoorsAskForADirection) {
  Door().DoorCode = 1;
  SetTile(9, 10, Terrain::Door);
  LevelMap.At(9, 10).DoorCode = 2;
  // "8" has no locked door and is ignored; "4" picks the west door; Esc leaves the chip.
  ASSERT_TRUE(With("84{Esc}", [] { EXPECT_TRUE(HackCommand()); }));
  EXPECT_EQ(Hacking.x, 9);
  EXPECT_EQ(Hacking.code, 2);
  ASSERT_TRUE(With("{Esc}", [] { EXPECT_FALSE(HackCommand()); }));
}

class ReadingTest : public LocksTest {
 protected:
  void SetUp() override {
    LocksTest::SetUp();
    std::filesystem::create_directories("data/read");
    SetObject(10, 10, Terrain::Readable);
    LevelMap.At(10, 10).Link2 = 7;
  }
  TempFolder folder_{"reading"};
};

TEST_F(ReadingTest, ALongTextIsPagedThrough) {
  std::ofstream text("data/read/7.txt", std::ios::binary);
  for (int line = 1; line <= 70; ++line) text << "line " << line << "\r\n";
  text.close();
  ASSERT_FALSE(With("", ReadHere));
  EXPECT_EQ(ScreenRow(1).substr(0, 7), "line 1 ");
  EXPECT_EQ(ScreenRow(59).substr(0, 8), "line 59 ");
  EXPECT_NE(cp1251::ToUtf8(ScreenRow(60)).find("Дальше"), std::string::npos);
  ASSERT_FALSE(With(" ", ReadHere));
  EXPECT_EQ(ScreenRow(1).substr(0, 8), "line 60 ") << "the second page waits for its key";
  EXPECT_TRUE(With(" k", ReadHere));
  // The wheel turns the pages both ways; turned up on the first page, it stays there.
  ASSERT_FALSE(With("{WheelDown}{WheelUp}{WheelUp}", ReadHere));
  EXPECT_EQ(ScreenRow(1).substr(0, 7), "line 1 ");
  ASSERT_FALSE(With("{WheelDown}{WheelUp}{WheelDown}", ReadHere));
  EXPECT_EQ(ScreenRow(1).substr(0, 8), "line 60 ");
  EXPECT_TRUE(With("{WheelDown}{Click:5,5}{WheelDown}", ReadHere)) << "a click turns nothing";
}

TEST_F(ReadingTest, NothingToReadForAConcussedHeroOrAMissingText) {
  ASSERT_TRUE(With("", ReadHere));
  EXPECT_NE(MessageLine().find("Текст не разобрать"), std::string::npos) << MessageLine();
  std::ofstream("data/read/7.txt") << "note\n";
  Hero.Concussion = 3;
  ASSERT_TRUE(With("k", ReadHere));
  EXPECT_NE(MessageLine().find("Вы контужены!"), std::string::npos) << MessageLine();
}

}  // namespace
