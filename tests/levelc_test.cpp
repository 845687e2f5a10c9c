#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "persist/arc.h"
#include "temp_folder.h"
#include "tools/levelc/level_source.h"
#include "world/map.h"
#include "world/records.h"

namespace {

// One picture line: 100 copies of the fill character between two bars, the width each picture row
// is given here.
std::string Row(char fill) { return "|" + std::string(100, fill) + "|\n"; }

// A small valid source: walls around floor, one barrel, a few cell entries.
std::string SmallSource() {
  // The sections come in order: header directives, a legend mapping each picture character to a
  // terrain (or, for 'Ж', a look glyph with a colour), the ground picture, the objects picture and
  // the cell entries. Each section after the directives closes with "end".
  std::string text = "# a test room\ntitle \"Комната\"\narrival 5 6\nlit 1\ngloom_a 0\ngloom_b 1\n\nlegend\n'#' Wall\n"
                     "'.' Floor\n'0' Barrel\n'Ж' look 'Ж' 0x00ABCDEF\nend\nground\n";
  text += Row('#');
  // Rows 2 to 49 have wall at both ends and floor inside, so with the two Row('#') lines the
  // ground picture has 50 rows.
  for (int y = 2; y <= 49; ++y) text += "|#" + std::string(98, '.') + "#|\n";
  text += Row('#') + "end\nobjects\n";
  // Only row 3 of the objects picture holds anything: two blanks put the barrel at (3, 3) and the
  // 'Ж' at (4, 3), and the blank rows leave the ground showing.
  for (int y = 1; y <= 50; ++y) text += y == 3 ? "|  0Ж" + std::string(96, ' ') + "|\n" : Row(' ');
  // "3 3" names one cell, while "10-12 20-21" is an inclusive rectangle, 3 columns by 2 rows,
  // whose cells all get the same key, code and target.
  text += "end\ncells\n3 3 item 12 count -4 roofed once message 1\n10-12 20-21 key 640 code 1234 target 7 8\nend\n";
  return text;
}

// Each call compiles into a fresh heap record. CompileLevelSource reports bad input by throwing
// SourceError, and "room.level" is the name those errors start with.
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
  // The tile queries read the global LevelMap, so the compiled record is copied over it byte for
  // byte and NoteLevelReplaced is called before any query.
  std::memcpy(&LevelMap, level.get(), sizeof(TLevel));
  NoteLevelReplaced();
  EXPECT_TRUE(TileIs(1, 1, Terrain::Wall));
  EXPECT_TRUE(TileIs(2, 2, Terrain::Floor));
  // The barrel comes from the objects picture and sits over the floor of the ground picture, so
  // TileIs sees the barrel while GroundIs still sees floor.
  EXPECT_TRUE(TileIs(3, 3, Terrain::Barrel));
  EXPECT_TRUE(GroundIs(3, 3, Terrain::Floor));
  EXPECT_EQ(LevelMap.At(4, 3).Object, '\xC6');
  EXPECT_EQ(LevelMap.At(4, 3).ObjectColor, 0x00ABCDEF);
  EXPECT_EQ(LevelMap.At(3, 3).Item, 12);
  EXPECT_EQ(LevelMap.At(3, 3).ItemCount, -4);
  EXPECT_EQ(LevelMap.At(3, 3).Flags, kFlagRoofed);
  // "once" and "message 1" share one field, giving 0x8001: the message number sits in the low bits
  // and "once" adds 0x8000.
  EXPECT_EQ(LevelMap.At(3, 3).FloorMessage, 0x8001);
  for (int x = 10; x <= 12; ++x)
    for (int y = 20; y <= 21; ++y) {
      EXPECT_EQ(LevelMap.At(x, y).Link1, 640);
      EXPECT_EQ(LevelMap.At(x, y).DoorCode, 1234);
      EXPECT_EQ(LevelMap.At(x, y).Link2, PackPos(7, 8));
    }
  // The rectangle stops at column 12, so its right-hand neighbour keeps a zero code.
  EXPECT_EQ(LevelMap.At(13, 20).DoorCode, 0);
}

struct Edit {
  std::string from, to;  // the first "from" of the small source becomes "to"
};

// Edits apply in order, each to the text the earlier ones left, and each replaces only the first
// match. A "from" that is absent throws, so a stale edit fails the test instead of quietly
// compiling the unchanged source.
std::string EditedSource(const std::vector<Edit>& edits) {
  std::string text = SmallSource();
  for (const Edit& edit : edits) {
    const std::size_t at = text.find(edit.from);
    if (at == std::string::npos) throw std::logic_error("the small source has no \"" + edit.from + "\"");
    text.replace(at, edit.from.size(), edit.to);
  }
  return text;
}

// A raw line after the cells (line 122 of the small source) and where its bytes start.
constexpr char kCellsEnd[] = "target 7 8\nend\n";
// Appends a raw line after the cells section; the line writes its hex bytes straight into the
// record at the given byte offset.
Edit RawAfterCells(std::size_t offset, const std::string& hex) {
  return {kCellsEnd, kCellsEnd + ("raw " + std::to_string(offset) + " " + hex + "\n")};
}
// Finds the column where a raw line's bytes start: "raw " is 4 characters, then the offset's
// digits, then a space. For offset 5 the bytes start at column 4 + 1 + 2 = 7.
std::string RawBytesAt(std::size_t offset) {
  return "room.level:122:" + std::to_string(std::string("raw ").size() + std::to_string(offset).size() + 2) + ": ";
}
// Gives the byte offset of a cell field in TLevel, taking the cells to open the record and to be
// stored column by column, kMapHeight cells to a column. Cell (3, 3) is therefore 2 * kMapHeight +
// 2 cells in.
std::size_t CellOffset(int x, int y, std::size_t field) {
  return ((x - 1) * kMapHeight + (y - 1)) * sizeof(TMapCell) + field;
}

struct BadSource {
  const char* name;
  std::vector<Edit> edits;
  std::string where;  // the expected "file:line:column: " start of the error
  std::string says;
};

class LevelSourceErrors : public ::testing::TestWithParam<BadSource> {};

// A case passes only if it gets a SourceError whose message starts with the expected position and
// contains the expected words somewhere. If nothing is thrown the test reaches FAIL, and any other
// exception type escapes the catch and fails the test too.
TEST_P(LevelSourceErrors, NameTheLineAndColumn) {
  const BadSource& bad = GetParam();
  try {
    CompileText(EditedSource(bad.edits));
    FAIL() << "no error";
  } catch (const SourceError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.substr(0, bad.where.size()), bad.where) << message;
    EXPECT_NE(message.find(bad.says), std::string::npos) << message;
  }
}

// The first group checks parsing. The numeric group checks that a value too large for its field is
// refused at the number's column rather than cut down. The last group checks values the game uses
// as indices or positions; for a value written through raw bytes, the error points at the raw
// line's bytes.
INSTANTIATE_TEST_SUITE_P(
    Level, LevelSourceErrors,
    ::testing::Values(
        BadSource{"UnknownTerrain", {{"'0' Barrel", "'0' Barel"}}, "room.level:11:5: ", "unknown terrain \"Barel\""},
        BadSource{"NotInLegend", {{"|#....", "|#..x."}}, "room.level:16:5: ", "'x' is not in the legend"},
        BadSource{"ShortRow", {{"|#" + std::string(98, '.') + "#|\n|#", "|#" + std::string(97, '.') + "#|\n|#"}},
                  "room.level:16:101: ", "this one is 101 characters"},
        BadSource{"MissingRow", {{Row('#') + "end\nobjects", "end\nobjects"}}, "room.level:64:1: ", "49 rows, not 50"},
        BadSource{"UnknownDirective", {{"lit 1", "bright 1"}}, "room.level:4:1: ", "unknown directive \"bright\""},
        BadSource{"Twice", {{"gloom_b 1", "lit 1"}}, "room.level:6:1: ", "given twice"},
        BadSource{"BadNumber", {{"arrival 5 6", "arrival 5 six"}}, "room.level:3:11: ", "a number is expected"},
        BadSource{"CellOffMap", {{"3 3 item", "3 51 item"}}, "room.level:119:3: ", "1..50"},
        BadSource{"UnknownField", {{"count -4", "cnt -4"}}, "room.level:119:13: ", "unknown cell field \"cnt\""},
        BadSource{"OpenQuote", {{"\"Комната\"", "\"Комната"}}, "room.level:2:7: ", "no closing quote"},
        // Numbers too large for their field, which once wrapped around.
        BadSource{"SixteenHexDigits", {{"arrival 5 6", "arrival 0xFFFFFFFFFFFFFFFF 6"}}, "room.level:3:9: ",
                  "0xFFFFFFFFFFFFFFFF is outside"},
        BadSource{"SeventeenHexDigits", {{"count -4", "count 0x1FFFFFFFFFFFFFFFF"}}, "room.level:119:19: ",
                  "is outside"},
        BadSource{"DecimalPastInt32", {{"item 12", "item 4294967295"}}, "room.level:119:10: ",
                  "4294967295 is outside -2147483648..2147483647"},
        BadSource{"TwentyDigits", {{"code 1234", "code 99999999999999999999"}}, "room.level:120:26: ", "is outside"},
        BadSource{"ColourPast32Bits", {{"0x00ABCDEF", "0x1FFFFFFFF"}}, "room.level:12:14: ", "is outside"},
        BadSource{"TargetPastAByte", {{"target 7 8", "target 7 256"}}, "room.level:120:40: ", "256 is outside 0..255"},
        BadSource{"ByteField", {{"count -4", "count -4 shadow 256"}}, "room.level:119:29: ", "256 is outside 0..255"},
        BadSource{"RawOffset", {{kCellsEnd, std::string(kCellsEnd) + "raw 18446744073709551617 00\n"}},
                  "room.level:122:5: ", "is outside 0..620543"},
        // Values the game would use as indices, however they are written.
        BadSource{"TeleporterWithoutTarget", {{"'0' Barrel", "'0' Teleportator"}}, "room.level:69:4: ",
                  "the Teleportator at 3 3 has no target"},
        BadSource{"CameraTargetOffMap", {{"'0' Barrel", "'0' CameraTerminal"}, {"3 3 item", "3 3 target 101 5 item"}},
                  "room.level:119:12: ", "the CameraTerminal at 3 3 leads to 101 5, off the map"},
        BadSource{"TargetClearedByRaw",
                  {{"'0' Barrel", "'0' Teleportator"}, {"3 3 item", "3 3 target 7 8 item"},
                   RawAfterCells(CellOffset(3, 3, offsetof(TMapCell, Link2)), "00000000")},
                  RawBytesAt(CellOffset(3, 3, offsetof(TMapCell, Link2))), "has no target"},
        BadSource{"LightPastViewRadius", {{"count -4", "count -4 light 101"}}, "room.level:119:28: ",
                  "the light of 3 3 is 101; a cell's light is 0..100"},
        BadSource{"NegativeLight", {{"key 640", "light -1 key 640"}}, "room.level:120:19: ", "the light of 10 20 is -1"},
        BadSource{"LightThroughRaw", {RawAfterCells(CellOffset(5, 5, offsetof(TMapCell, Light)), "65")},
                  RawBytesAt(CellOffset(5, 5, offsetof(TMapCell, Light))), "the light of 5 5 is 101"},
        BadSource{"NoSuchFloorMessage", {{"message 1", "message 2"}}, "room.level:119:42: ",
                  "the floor message of 3 3 is 2; the game has messages 1..1"},
        BadSource{"OnceWithoutMessage", {{"once message 1", "once"}}, "room.level:119:29: ",
                  "the floor message of 3 3 is 0"},
        BadSource{"ArrivalOffMap", {{"arrival 5 6", "arrival 5 51"}}, "room.level:3:11: ",
                  "the arrival 5 51 is off the map"},
        BadSource{"ArrivalHalfSet", {{"arrival 5 6", "arrival 0 6"}}, "room.level:3:9: ", "the arrival 0 6"},
        BadSource{"ArrivalThroughRaw", {RawAfterCells(offsetof(TLevel, ArrivalX), "65")},
                  RawBytesAt(offsetof(TLevel, ArrivalX)), "the arrival 101 6"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The range checks run on the record as it stands after every entry and raw line. So cell (5, 5),
// given light 200, passes once a later raw line rewrites its light to 5 as four little-endian
// bytes.
TEST(LevelSource, AcceptsIndexValuesInRangeAndTheFinalValueCounts) {
  const std::size_t light = CellOffset(5, 5, offsetof(TMapCell, Light));
  const auto level = CompileText(EditedSource({
      {"arrival 5 6", "arrival 0 0"},  // no arrival of its own
      {"'0' Barrel", "'0' Teleportator"},
      {"3 3 item", "3 3 target 100 50 light 100 flags 0xFFFFFFFF item"},
      {kCellsEnd, "target 7 8\n5 5 light 200\nend\nraw " + std::to_string(light) + " 05000000\n"},
  }));
  // (100, 50) is the far corner and is accepted as a target, and light 100 is the most a cell may
  // have.
  EXPECT_EQ(level->At(3, 3).Link2, PackPos(100, 50));
  EXPECT_EQ(level->At(3, 3).Light, kMaxViewRadius);
  // 0xFFFFFFFF fills all 32 bits of the signed flags field, which reads back as -1.
  EXPECT_EQ(level->At(3, 3).Flags, -1);
  EXPECT_EQ(level->At(5, 5).Light, 5);
}

// A level as the game writes it: monsters, scent, noise, memory, stains and odd bytes.
std::unique_ptr<TLevel> GameWrittenLevel() {
  auto level = CompileText(SmallSource());
  unsigned seed = 7;
  // A fixed linear congruential sequence from seed 7 makes the record the same on every run.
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
        // About one cell in 40 gets a monster, the blood flag and one more flag bit.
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
  // Both the plainly compiled level and the game-written one must come back byte for byte. memcmp
  // covers the whole record, so padding and the bytes behind string lengths count too.
  for (const auto& level : {CompileText(SmallSource()), GameWrittenLevel()}) {
    const std::string source = DecompileLevel(*level);
    const auto again = CompileText(source);
    EXPECT_EQ(std::memcmp(level.get(), again.get(), sizeof(TLevel)), 0);
  }
}

// Runs the command through the shell with stdout and stderr both sent to one file in the current
// folder, which each call overwrites. code gets the exit status, or -1 when the process did not
// exit normally.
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
  TempFolder here("levelc");
  const std::string levelc = MG_LEVELC;
  for (const char* name : {"main", "soya"}) {
    const std::string shipped = std::string(MG_GAME_DIR) + "/data/levels/" + name + ".lev.dat";
    // The shipped files are compressed, and only their decompressed bytes are compared, so a
    // difference in compression alone would not fail the test.
    const std::vector<char> raw = DecompressBytes(ReadWholeFile(shipped));
    ASSERT_EQ(raw.size(), sizeof(TLevel)) << name;
    int code = 0;
    ShellOutput(levelc + " decompile " + shipped + " again.level && " + levelc + " compile again.level again.dat",
                code);
    ASSERT_EQ(code, 0) << name;
    EXPECT_EQ(DecompressBytes(ReadWholeFile("again.dat")), raw) << name;
  }
  std::string text = SmallSource();
  // All 10 characters of "'0' Barrel" are replaced, so the legend names an unknown terrain at the
  // same place as in the UnknownTerrain case.
  text.replace(text.find("'0' Barrel"), 10, "'0' Barel");
  std::ofstream("bad.level") << text;
  int code = 0;
  const std::string said = ShellOutput(levelc + " compile bad.level bad.lev.dat", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("bad.level:11:5: unknown terrain"), std::string::npos) << said;
  // A refused source must leave no output file at all, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists("bad.lev.dat"));
}

TEST(LevelCompiler, CheckReportsEverySource) {
  TempFolder here("levelc");
  const std::string levelc = MG_LEVELC;
  std::ofstream("good.level") << SmallSource();
  std::ofstream("bad1.level") << EditedSource({{"'0' Barrel", "'0' Barel"}});
  std::ofstream("bad2.level") << EditedSource({{"message 1", "message 2"}});
  int code = 0;
  // check takes several sources and goes on past failures. It exits 1 if any source fails, names
  // each failing or missing file, and prints nothing for a good one.
  const std::string said = ShellOutput(levelc + " check bad1.level good.level missing.level bad2.level", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(said.find("bad1.level:11:5: unknown terrain"), std::string::npos) << said;
  EXPECT_NE(said.find("missing.level"), std::string::npos) << said;
  EXPECT_NE(said.find("bad2.level:119:42: the floor message"), std::string::npos) << said;
  EXPECT_EQ(said.find("good.level"), std::string::npos) << said;
  // The same good source listed twice still passes.
  ShellOutput(levelc + " check good.level good.level", code);
  EXPECT_EQ(code, 0);
}

// An output path that is a link keeps its link: the file it leads to gets the level.
TEST(LevelCompiler, OutputThroughALinkWritesWhereItLeads) {
  TempFolder here("levelc");
  namespace fs = std::filesystem;
  const std::string levelc = MG_LEVELC;
  const fs::path dir = "link_test";
  fs::create_directories(dir / "tree");
  std::ofstream(dir / "room.level") << SmallSource();
  std::ofstream(dir / "tree/old.dat") << "old";
  // existing.dat points at tree/old.dat, chain.dat at existing.dat, dangling.dat at a file not yet
  // made, folder.dat at a directory, and loop.dat at itself.
  fs::create_symlink("tree/old.dat", dir / "existing.dat");
  fs::create_symlink("existing.dat", dir / "chain.dat");
  fs::create_symlink("tree/new.dat", dir / "dangling.dat");
  fs::create_symlink("tree", dir / "folder.dat");
  fs::create_symlink("loop.dat", dir / "loop.dat");
  // The expected bytes are the in-memory compile of the same source, taken as the raw bytes of the
  // record.
  const auto raw = CompileText(SmallSource());
  const char* bytes = reinterpret_cast<const char*>(raw.get());
  const std::vector<char> level(bytes, bytes + sizeof(TLevel));

  struct Case {
    const char* output;
    const char* written;  // nullptr: refused
    const char* says;
  };
  // A chain of links is followed to its end, and a dangling link has its target created. A link to
  // a directory and a link to itself are refused with exit code 1.
  for (const Case& c : {Case{"chain.dat", "tree/old.dat", ""}, Case{"dangling.dat", "tree/new.dat", ""},
                        Case{"folder.dat", nullptr, "not a regular file"},
                        Case{"loop.dat", nullptr, "too many levels of symbolic links"}}) {
    int code = 0;
    const std::string said =
        ShellOutput(levelc + " compile " + (dir / "room.level").string() + " " + (dir / c.output).string(), code);
    // In every case the output path is still a link afterwards: the tool writes through it rather
    // than replacing the link.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / c.output))) << c.output;
    if (c.written) {
      EXPECT_EQ(code, 0) << c.output << ": " << said;
      EXPECT_EQ(DecompressBytes(ReadWholeFile((dir / c.written).string())), level) << c.output;
    } else {
      EXPECT_EQ(code, 1) << c.output;
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
  }
  // No temporary sibling of the written file is left behind.
  EXPECT_FALSE(fs::exists(dir / "tree/old.dat.tmp"));
}

}  // namespace
