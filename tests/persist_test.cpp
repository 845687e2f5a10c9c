/*
 * Tests the bzip2-based compression of byte buffers and files, and the level files built on it.
 * The compression tests check round trips, the header of an empty stream, that a cut stream gives
 * back a prefix without error while a corrupted one throws, a cap on output size, and that packed
 * files decode with the system bzip2 tool. LevelFilesTest starts each test from cleared records
 * with the hero in the town. Its StoreMarked writes a level whose cell (1, 1) carries a letter, so
 * a later load shows which file was read. The level tests cover lookup order, exact round trips,
 * gloom lifting on save, the error texts, and refusal of damaged or irregular files while the
 * loaded level is kept.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/level_files.h"
#include "tests/console_fixture.h"
#include "tests/temp_folder.h"
#include "world/extended_date.h"
#include "world/random.h"
#include "world/records.h"

namespace {

namespace fs = std::filesystem;

// Copies the characters without a terminator, so "abc" gives three bytes.
std::vector<char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The temporary stream is closed, and so flushed, at the end of the statement, so the file is
// complete before the next line reads it.
void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(Compression, RoundTripsAndEmptyStreams) {
  std::vector<char> record(620544);
  // 7 and 13 share no factor, so only every 13th index (0, 13, 26, ...) is non-zero, holding its
  // index truncated to a char; the rest stays zero.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>((i * 7) % 13 == 0 ? i : 0);
  EXPECT_EQ(DecompressBytes(CompressBytes(record)), record);
  const std::vector<char> empty = CompressBytes({});
  // Even empty input gets a full stream header: "BZh", then the block-size digit.
  EXPECT_EQ(std::string(empty.begin(), empty.begin() + 3), "BZh");
  EXPECT_EQ(empty[3], '9');
  EXPECT_TRUE(DecompressBytes(empty).empty());
}

TEST(Compression, CutShortStopsQuietlyAndCorruptIsAnError) {
  std::vector<char> raw;
  for (int block = 0; block < 3; ++block)  // three 900 000-byte blocks, so a cut keeps the first
    for (int i = 0; i < 900000; ++i) raw.push_back(static_cast<char>((i * block + i / 7) & 0xFF));
  std::vector<char> packed = CompressBytes(raw);
  // Keeps two thirds of the packed bytes; the decoder returns only what it decoded before the cut,
  // which must be a true prefix of the input.
  const std::vector<char> cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() * 2 / 3));
  const std::vector<char> partial = DecompressBytes(cut);
  EXPECT_LT(partial.size(), raw.size());
  EXPECT_TRUE(std::equal(partial.begin(), partial.end(), raw.begin()));

  // The second argument caps the output: one byte under the real size throws OversizeError, while
  // exactly the real size passes.
  EXPECT_THROW(DecompressBytes(packed, raw.size() - 1), OversizeError);
  EXPECT_EQ(DecompressBytes(packed, raw.size()), raw);

  // Flipping bits inside the first block must raise an error rather than give back wrong bytes.
  packed[20] ^= 0x55;
  EXPECT_THROW(DecompressBytes(packed), ArcError);
  try {
    // A valid magic followed by junk; the error text is "error " plus the code, and the code is
    // negative.
    DecompressBytes(Bytes("BZh9garbage garbage garbage"));
    FAIL() << "garbage decoded";
  } catch (const ArcError& error) {
    EXPECT_EQ(std::string(error.what()), "error " + std::to_string(error.Code));
    EXPECT_LT(error.Code, 0);
  }
}

TEST(Compression, FilesAreOrdinaryBzip2) {
  TempFolder folder("arc");
  WriteBytes("in.raw", Bytes("Mirrorgate"));
  CompressFile("in.raw", "in.raw.dat");
  // As the test expects, PackedExists(name) looks for name plus ".dat": "in.raw.dat" exists but
  // "in.dat" does not.
  EXPECT_FALSE(PackedExists("in"));
  EXPECT_TRUE(PackedExists("in.raw"));
  // Needs the bzip2 tool on the path; decoding with it shows the file is a plain bzip2 stream.
  ASSERT_EQ(std::system("bzip2 -dc in.raw.dat > plain.txt"), 0);
  DecompressFile("in.raw.dat", "out.raw");
  EXPECT_EQ(ReadWholeFile("plain.txt"), Bytes("Mirrorgate"));
  EXPECT_EQ(ReadWholeFile("out.raw"), Bytes("Mirrorgate"));
  // A missing source throws FileError and must leave no output file behind.
  EXPECT_THROW(CompressFile("missing", "x.dat"), FileError);
  EXPECT_FALSE(fs::exists("x.dat"));
}

class LevelFilesTest : public ConsoleTest {
 protected:
  // The date is fixed, so values the tests derive from it after a save stay the same on every run.
  void SetUp() override {
    ConsoleTest::SetUp();
    ClearGameRecords();
    Hero.Location.Assign("town");
    Hero.Year = 2286;
    Hero.Month = 2;
    Hero.Day = 1;
  }
  // A level file of the town whose cell (1, 1) carries a mark.
  static void StoreMarked(const char* kind, char mark) {
    // Clearing first makes the mark the only difference from a blank level.
    ClearGameRecords();
    LevelMap.At(1, 1).Ground = mark;
    WriteLevelFile(LevelFilePath("town", kind));
    // Clearing again leaves memory blank, so the mark can only come back by loading the file; the
    // location is set again after the clear.
    ClearGameRecords();
    Hero.Location.Assign("town");
  }
  // Constructed before SetUp runs and destroyed after the test.
  TempFolder folder_{"levels"};
};

// Files land at data/levels/town.<kind>.dat. LoadLevel prefers .saz over .sav over .lev, and
// removing each one in turn exposes the next.
TEST_F(LevelFilesTest, LookUpOrderPrefersTheLevelAsLeft) {
  StoreMarked(".lev", 'l');
  StoreMarked(".sav", 's');
  StoreMarked(".saz", 'z');
  LoadLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 'z');
  fs::remove("data/levels/town.saz.dat");
  LoadLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 's');
  fs::remove("data/levels/town.sav.dat");
  LoadLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 'l');
}

TEST_F(LevelFilesTest, StoredLevelReadsBackByteForByte) {
  // Writes a pattern into every 97th byte of the raw record, so a byte lost anywhere in the round
  // trip shows in the comparison.
  for (std::size_t i = 0; i < sizeof(TLevel); i += 97) reinterpret_cast<char*>(&LevelMap)[i] = static_cast<char>(i);
  // With no gloom the save has nothing to lift, so it cannot alter this byte and spoil the
  // comparison.
  LevelMap.GloomB = 0;
  Hero.Depth = 3;
  Hero.DeepestDepth = 1;
  SaveCurrentLevel();
  // Saving raises DeepestDepth to the current depth when that is deeper: 1 becomes 3.
  EXPECT_EQ(Hero.DeepestDepth, 3);
  EXPECT_EQ(DecodeExtended(LevelMap.LeftDate), 141017.0);
  std::vector<char> before(sizeof(TLevel));
  std::memcpy(before.data(), &LevelMap, sizeof(TLevel));
  std::memset(&LevelMap, 0, sizeof(TLevel));
  LoadLevel();
  EXPECT_EQ(std::memcmp(before.data(), &LevelMap, sizeof(TLevel)), 0);
  // After the save, no temporary file and no unpacked .saz file remain.
  EXPECT_FALSE(fs::exists("data/levels/town.saz.dat.tmp"));
  EXPECT_FALSE(fs::exists("data/levels/town.saz"));
}

TEST_F(LevelFilesTest, GloomLiftsAboutThreeTimesInTen) {
  SeedRandom(11);
  int cleared = 0;
  // Seed 11 makes the count repeatable. Four hundred saves at 0.3 give 120 expected, with a
  // deviation of sqrt(400 x 0.3 x 0.7) ≈ 9.2, so three deviations span about 92..148.
  for (int i = 0; i < 400; ++i) {
    LevelMap.GloomB = 1;
    SaveCurrentLevel();
    cleared += LevelMap.GloomB == 0;
  }
  EXPECT_GT(cleared, 90);  // 120 expected; the bounds are three deviations wide
  EXPECT_LT(cleared, 150);
}

// The level's error, for the fatal box the game shows at the top.
std::string LevelError(void (*action)()) {
  // Only LevelFileError is caught; any other exception still leaves the test.
  try {
    action();
  } catch (const LevelFileError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(LevelFilesTest, MissingLevelIsFatal) {
  // With no file at all, the message names the .lev.dat path, the last in the lookup order.
  EXPECT_EQ(LevelError(LoadLevel), "Файл уровня не найден! data/levels/town.lev.dat"_cp);
}

// The game writes only the encounter map unpacked: a raw file in another place's name is
// not read as that place, whether the place is entered or a saved game brings it back.
TEST_F(LevelFilesTest, OnlyTheEncounterIsReadUnpacked) {
  LevelMap.At(1, 1).Ground = 'r';
  // Unpacked town files, both .lev and .saz, and an unpacked encounter file.
  StoreLevel(LevelFilePath("town", ".lev"), LevelForm::Raw);
  StoreLevel(LevelFilePath("town", ".saz"), LevelForm::Raw);
  StoreLevel(LevelFilePath("random", ".lev"), LevelForm::Raw);
  ClearGameRecords();
  Hero.Location.Assign("town");
  // The raw town files are ignored: LoadLevel still reports the packed .lev missing, and
  // ReloadCurrentLevel reports its own backslash path.
  EXPECT_EQ(LevelError(LoadLevel), "Файл уровня не найден! data/levels/town.lev.dat"_cp);
  EXPECT_EQ(LevelError(ReloadCurrentLevel), "Не могу открыть файл data\\levels\\town.lev"_cp);
  StoreMarked(".lev", 'l');
  ReloadCurrentLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 'l');

  Hero.Location.Assign("random");
  // For the encounter, both loading and reloading read the raw file.
  LoadLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 'r');
  LevelMap.At(1, 1).Ground = 0;
  ReloadCurrentLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 'r');
}

// A folder or a pipe where a level file should be: a named refusal at once, never a wait.
TEST_F(LevelFilesTest, OnlyRegularFilesAreRead) {
  // A folder in place of the level file.
  fs::create_directory("data/levels/town.lev.dat");
  EXPECT_EQ(LevelError(LoadLevel), "Не могу прочитать файл data/levels/town.lev.dat (это не обычный файл)"_cp);
  fs::remove("data/levels/town.lev.dat");
  // Opening a FIFO for reading would block until a writer comes, so the file type must be refused
  // before it is opened.
  ASSERT_EQ(::mkfifo("data/levels/town.lev.dat", 0644), 0);
  EXPECT_EQ(LevelError(LoadLevel), "Не могу прочитать файл data/levels/town.lev.dat (это не обычный файл)"_cp);
  EXPECT_THROW(ReadWholeFile("data/levels"), FileError);
}

TEST_F(LevelFilesTest, WriteFailuresKeepTheReason) {
  fs::create_directory("data/levels/town.saz.dat");  // a folder stands where the file should go
  const std::string error = LevelError(SaveCurrentLevel);
  // The message starts with the path and an opening parenthesis; the reason follows inside.
  EXPECT_EQ(error.rfind("Не могу записать файл data/levels/town.saz.dat ("_cp, 0), 0u) << error;
  EXPECT_NE(error.find("на месте файла стоит папка)"_cp), std::string::npos) << error;
}

TEST_F(LevelFilesTest, DamagedFilesAreRefusedAndTheLevelKept) {
  struct Case {
    const char* name;
    std::vector<char> file;
  };
  // An all-zero record of exactly the level's size, packed; the truncated and corrupt cases are
  // cut from it.
  const std::vector<char> good = [] {
    std::vector<char> record(sizeof(TLevel), 0);
    return CompressBytes(record);
  }();
  const std::vector<Case> cases = {
      {"WrongSize", CompressBytes(std::vector<char>(1000, 'x'))},
      {"Bomb", CompressBytes(std::vector<char>(20'000'000, 0))},  // a few kilobytes that unpack to 20 MB
      {"Truncated", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"Corrupt", [&] {
         std::vector<char> bad = good;
         bad[bad.size() / 2] ^= 0x5A;
         return bad;
       }()},
  };
  for (const Case& c : cases) {
    WriteBytes("data/levels/town.lev.dat", c.file);
    // The mark is set before each load, so a failed load is shown to have left the level
    // untouched.
    LevelMap.At(1, 1).Ground = 'q';
    const std::string error = LevelError(LoadLevel);
    EXPECT_EQ(LevelMap.At(1, 1).Ground, 'q') << c.name;
    EXPECT_NE(error.find("town.lev.dat"), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(LevelFilesTest, ReloadAfterARestoredGame) {
  // Nothing is stored yet, so the reload fails with its backslash path.
  EXPECT_EQ(LevelError(ReloadCurrentLevel), "Не могу открыть файл data\\levels\\town.lev"_cp);
  StoreMarked(".lev", 'l');
  ReloadCurrentLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 'l');
  StoreMarked(".sav", 's');
  ReloadCurrentLevel();
  EXPECT_EQ(LevelMap.At(1, 1).Ground, 's');
}

}  // namespace
