// The save index: pairs of lines naming each hero's slot folder.
#include "persist/save_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/cp1251.h"
#include "persist/places.h"
#include "persist/saves.h"
#include "tests/temp_folder.h"
#include "world/records.h"

namespace {

namespace fs = std::filesystem;

class SaveIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(SaveFolder()); }
  static void WriteIndex(const std::string& text) { std::ofstream(SaveIndexFile(), std::ios::binary) << text; }
  static std::string Index() {
    std::ifstream file(SaveIndexFile(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  TempFolder folder_{"save_index"};
};

TEST_F(SaveIndexTest, FirstSaveTakesTheFirstFreeNumber) {
  WriteIndex("B\r\nslot0\r\nC\r\nslot2\r\n");
  EXPECT_EQ(CreateSlotOf("A"), "data/save/slot1/");
  EXPECT_TRUE(fs::is_directory("data/save/slot1"));
  EXPECT_EQ(Index(), "B\r\nslot0\r\nC\r\nslot2\r\nA\r\nslot1\r\n");
  // Asked again, the slot is found rather than made.
  EXPECT_EQ(CreateSlotOf("A"), "data/save/slot1/");
  EXPECT_EQ(Index(), "B\r\nslot0\r\nC\r\nslot2\r\nA\r\nslot1\r\n");
}

// A folder on disk or a line of the index keeps a number taken, and a last line without
// its line end is finished before the new pair.
TEST_F(SaveIndexTest, NumbersTakenOnDiskOrInTheIndexAreSkipped) {
  fs::create_directories("data/save/slot0");
  fs::create_directories("data/save/slot2.new");
  WriteIndex("B\nslot1");
  EXPECT_EQ(CreateSlotOf("A"), "data/save/slot3/");
  EXPECT_EQ(Index(), "B\nslot1\r\nA\r\nslot3\r\n");
  EXPECT_EQ(FindSlotOf("B"), "data/save/slot1/");
}

TEST_F(SaveIndexTest, MissingIndexHoldsNoSlotAndIsMadeByTheFirstSave) {
  EXPECT_EQ(FindSlotOf("A"), "");
  EXPECT_EQ(CreateSlotOf("Тест"_cp), "data/save/slot0/");
  EXPECT_EQ(Index(), std::string("Тест"_cp) + "\r\nslot0\r\n");
}

TEST_F(SaveIndexTest, NamesAreComparedByteForByte) {
  WriteIndex("anna\r\nslot0\r\nAnna\r\nslot1\r\n");
  EXPECT_EQ(FindSlotOf("Anna"), "data/save/slot1/");
  EXPECT_EQ(FindSlotOf("ANNA"), "");
}

TEST_F(SaveIndexTest, TwoPairsOfOneNameTheFirstCountsAndRemovalDropsBoth) {
  fs::create_directories("data/save/slot0");
  fs::create_directories("data/save/slot1");
  std::ofstream("data/save/slot0/save.dat") << "x";
  WriteIndex("A\r\nslot0\r\nB\r\nslot2\r\nA\r\nslot1\r\n");
  Hero.Name.Assign("A");
  EXPECT_EQ(FindSlot(), "data/save/slot0/");
  RemoveSlot();
  EXPECT_FALSE(fs::exists("data/save/slot0"));
  EXPECT_TRUE(fs::exists("data/save/slot1"));
  EXPECT_EQ(Index(), "B\r\nslot2\r\n");
}

// Damage is reported where the reading meets it; a folder line that names no slot counts
// as damage, so no index can send the game outside data/save.
TEST_F(SaveIndexTest, DamagedIndexes) {
  struct Case {
    const char* index;
    const char* name;
    const char* slot;  // nullptr: the damage is reported
  };
  for (const Case& c : {
           Case{"A\r\nslot0\r\nB", "B", nullptr},
           Case{"A\r\nslot0\r\nB", "A", "data/save/slot0/"},  // found before the damage
           Case{"A\r\n", "A", nullptr}, Case{"\r\n", "A", nullptr}, Case{"A\r\n../../etc\r\n", "A", nullptr},
           Case{"A\r\nslot01\r\n", "A", nullptr}, Case{"A\r\nslot-1\r\n", "A", nullptr},
           Case{"A\r\nslot\r\n", "A", nullptr}, Case{"A\r\nslot1000001\r\n", "A", nullptr},
           Case{"A\r\nslot0/../..\r\n", "A", nullptr}, Case{"A\r\nslot1000000\r\n", "A", "data/save/slot1000000/"},
           Case{"X\r\n../../etc\r\nA\r\nslot4\r\n", "A", "data/save/slot4/"},  // only the pair used is read
       }) {
    WriteIndex(c.index);
    if (c.slot) {
      EXPECT_EQ(FindSlotOf(c.name), c.slot) << c.index;
    } else {
      try {
        FindSlotOf(c.name);
        ADD_FAILURE() << "no damage found in " << c.index;
      } catch (const SaveIndexError& error) {
        EXPECT_EQ(cp1251::ToUtf8(error.what()), "Ошибка в структуре файла \"data\\save\\saves.dat\".");
      }
    }
  }
  WriteIndex("A\r\nslot0\r\nB");
  EXPECT_THROW(CreateSlotOf("C"), SaveIndexError);
  EXPECT_THROW(DropFromIndex("A"), SaveIndexError);
  EXPECT_EQ(Index(), "A\r\nslot0\r\nB");
}

}  // namespace
