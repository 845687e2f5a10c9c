#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "persist/arc.h"
#include "tools/levelc/level_source.h"
#include "world/map.h"
#include "world/records.h"

namespace {

std::string Row(char fill) { return "|" + std::string(100, fill) + "|\n"; }

// A small valid source: walls around floor, one barrel, a few cell entries.
std::string SmallSource() {
  std::string text = "# a test room\ntitle \"Комната\"\narrival 5 6\nlit 1\ngloom_a 0\ngloom_b 1\n\nlegend\n'#' Wall\n"
                     "'.' Floor\n'0' Barrel\n'Ж' look 'Ж' 0x00ABCDEF\nend\nground\n";
  text += Row('#');
  for (int y = 2; y <= 49; ++y) text += "|#" + std::string(98, '.') + "#|\n";
  text += Row('#') + "end\nobjects\n";
  for (int y = 1; y <= 50; ++y) text += y == 3 ? "|  0Ж" + std::string(96, ' ') + "|\n" : Row(' ');
  text += "end\ncells\n3 3 item 12 count -4 roofed once message 1\n10-12 20-21 key 640 code 1234 target 7 8\nend\n";
  return text;
}

std::unique_ptr<TLevel> CompileText(const std::string& text) {
  auto level = std::make_unique<TLevel>();
  CompileLevelSource(text, "room.level", *level);
  return level;
}

TEST(LevelSource, CompilesPicturesFieldsAndEntries) {
  const auto level = CompileText(SmallSource());
  EXPECT_EQ(level->Title.View(), "\xCA\xEE\xEC\xED\xE0\xF2\xE0");  // "Комната" in code page 1251
  EXPECT_EQ(level->ArrivalX, 5);
  EXPECT_EQ(level->GloomB, 1);
  ClearGameRecords();
  std::memcpy(&LevelMap, level.get(), sizeof(TLevel));
  EXPECT_TRUE(TileIs(1, 1, Terrain::Wall));
  EXPECT_TRUE(TileIs(2, 2, Terrain::Floor));
  EXPECT_TRUE(TileIs(3, 3, Terrain::Barrel));
  EXPECT_TRUE(GroundIs(3, 3, Terrain::Floor));
  EXPECT_EQ(LevelMap.At(4, 3).Object, '\xC6');
  EXPECT_EQ(LevelMap.At(4, 3).ObjectColor, 0x00ABCDEF);
  EXPECT_EQ(LevelMap.At(3, 3).Item, 12);
  EXPECT_EQ(LevelMap.At(3, 3).ItemCount, -4);
  EXPECT_EQ(LevelMap.At(3, 3).Flags, kFlagRoofed);
  EXPECT_EQ(LevelMap.At(3, 3).FloorMessage, 0x8001);
  for (int x = 10; x <= 12; ++x)
    for (int y = 20; y <= 21; ++y) {
      EXPECT_EQ(LevelMap.At(x, y).Link1, 640);
      EXPECT_EQ(LevelMap.At(x, y).DoorCode, 1234);
      EXPECT_EQ(LevelMap.At(x, y).Link2, PackPos(7, 8));
    }
  EXPECT_EQ(LevelMap.At(13, 20).DoorCode, 0);
}

struct BadSource {
  const char* name;
  std::string from, to;  // a replacement in the small source
  std::string where;     // the expected "file:line:column: " start of the error
  std::string says;
};

class LevelSourceErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(LevelSourceErrors, NameTheLineAndColumn) {
  const BadSource& bad = GetParam();
  std::string text = SmallSource();
  const std::size_t at = text.find(bad.from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, bad.from.size(), bad.to);
  try {
    CompileText(text);
    FAIL() << "no error";
  } catch (const SourceError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.substr(0, bad.where.size()), bad.where) << message;
    EXPECT_NE(message.find(bad.says), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSourceErrors,
    ::testing::Values(
        BadSource{"UnknownTerrain", "'0' Barrel", "'0' Barel", "room.level:11:5: ", "unknown terrain \"Barel\""},
        BadSource{"NotInLegend", "|#....", "|#..x.", "room.level:16:5: ", "'x' is not in the legend"},
        BadSource{"ShortRow", "|#" + std::string(98, '.') + "#|\n|#", "|#" + std::string(97, '.') + "#|\n|#",
                  "room.level:16:101: ", "this one is 101 characters"},
        BadSource{"MissingRow", Row('#') + "end\nobjects", "end\nobjects", "room.level:64:1: ", "49 rows, not 50"},
        BadSource{"UnknownDirective", "lit 1", "bright 1", "room.level:4:1: ", "unknown directive \"bright\""},
        BadSource{"Twice", "gloom_b 1", "lit 1", "room.level:6:1: ", "given twice"},
        BadSource{"BadNumber", "arrival 5 6", "arrival 5 six", "room.level:3:11: ", "a number is expected"},
        BadSource{"CellOffMap", "3 3 item", "3 51 item", "room.level:119:3: ", "1..50"},
        BadSource{"UnknownField", "count -4", "cnt -4", "room.level:119:13: ", "unknown cell field \"cnt\""},
        BadSource{"OpenQuote", "\"Комната\"", "\"Комната", "room.level:2:7: ", "no closing quote"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A level as the game writes it: monsters, scent, noise, memory, stains and odd bytes.
std::unique_ptr<TLevel> GameWrittenLevel() {
  auto level = CompileText(SmallSource());
  unsigned seed = 7;
  auto next = [&seed] { return seed = seed * 1103515245 + 12345; };
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      TMapCell& cell = level->At(x, y);
      cell.Remembered = static_cast<char>(next() % 3 ? cell.Ground : 0);
      cell.Scent = static_cast<std::int32_t>(next() % 50);
      cell.ScentSource = next() % 5 == 0 ? -1 : 0;
      cell.Noise = static_cast<std::int32_t>(next() % 7);
      cell.Light = static_cast<std::int32_t>(next() % 3);
      cell.InShadow = next() % 2;
      if (next() % 40 == 0) {
        cell.Monster = {static_cast<std::int32_t>(next() % 100 + 1), 30, 'r', 5, 12, PackPos(x, y), 1, 7, {0, 0}, 3};
        cell.Flags |= kFlagBlood | 0x20000;
      }
      cell.Pad1[1] = next() % 17 == 0 ? 0x7F : 0;  // stray padding from some old build
    }
  level->Title.chars[200] = 'Z';  // bytes behind a string's length
  level->LeftDate = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  return level;
}

TEST(LevelSource, DecompiledLevelsCompileToTheSameBytes) {
  for (const auto& level : {CompileText(SmallSource()), GameWrittenLevel()}) {
    const std::string source = DecompileLevel(*level);
    const auto again = CompileText(source);
    EXPECT_EQ(std::memcmp(level.get(), again.get(), sizeof(TLevel)), 0);
  }
}

std::string ShellOutput(const std::string& command, int& code) {
  const std::string out = "levelc_out.txt";
  const int status = std::system((command + " >" + out + " 2>&1").c_str());
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream file(out);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The shipped levels, compiled by the build into the game folder, round-trip through
// the tool itself, and a source with an error yields no level file.
TEST(LevelCompiler, ShippedLevelsRoundTripAndBadSourcesAreRefused) {
  const std::string levelc = MG_LEVELC;
  for (const char* name : {"main", "soya"}) {
    const std::string shipped = std::string(MG_GAME_DIR) + "/data/levels/" + name + ".lev.dat";
    const std::vector<char> raw = DecompressBytes(ReadWholeFile(shipped));
    ASSERT_EQ(raw.size(), sizeof(TLevel)) << name;
    int code = 0;
    ShellOutput(levelc + " decompile " + shipped + " again.level && " + levelc + " compile again.level again.dat",
                code);
    ASSERT_EQ(code, 0) << name;
    EXPECT_EQ(DecompressBytes(ReadWholeFile("again.dat")), raw) << name;
  }
  std::string text = SmallSource();
  text.replace(text.find("'0' Barrel"), 10, "'0' Barel");
  std::ofstream("bad.level") << text;
  int code = 0;
  const std::string said = ShellOutput(levelc + " compile bad.level bad.lev.dat", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("bad.level:11:5: unknown terrain"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists("bad.lev.dat"));
  for (const char* f : {"again.level", "again.dat", "bad.level", "levelc_out.txt"}) std::filesystem::remove(f);
}

}  // namespace
