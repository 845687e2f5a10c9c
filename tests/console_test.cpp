/*
 * Tests drive the console through the ConsoleTest fixture on the headless backend: text, colour
 * and cursor in the 100 by 60 cell screen, saved regions, key scripts, line editing, boxes,
 * prompts, fatal errors, text dumps and glyph pixels. SetUp starts each test on an empty script,
 * and tests that need keys call StartConsole again, which replaces the backend. Once the scripted
 * keys run out, a read throws console::WindowClosed, which several tests rely on.
 */
#include <gtest/gtest.h>

#include "console/cp1251.h"
#include "console/dump.h"
#include "console/picture.h"
#include "tests/console_fixture.h"

namespace {

// Writing at column 98 fills columns 98 to 100 and leaves the cursor at 101, one past the last
// column; an empty write leaves it there.
TEST_F(ConsoleTest, WriteStoresCharactersAndColourAndMovesTheCursor) {
  TextColor(kYellow);
  GotoXY(98, 5);
  ConWrite("abc");
  EXPECT_EQ(WhereX(), 101);
  EXPECT_EQ(WhereY(), 5);
  EXPECT_EQ(CharAt(98, 5), 'a');
  EXPECT_EQ(CharAt(100, 5), 'c');
  EXPECT_EQ(ColorAt(99, 5), kYellow);
  ConWrite("");
  EXPECT_EQ(WhereX(), 101);
}

// Row 60 is the last row, yet WriteLn from it goes on to row 61 instead of scrolling, so row 60
// keeps its text.
TEST_F(ConsoleTest, WriteLnGoesToTheNextRowWithoutScrolling) {
  GotoXY(10, 59);
  ConWriteLn("x");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 60);
  EXPECT_EQ(CharAt(10, 59), 'x');
  ConWriteLn("row sixty");
  EXPECT_EQ(WhereY(), 61);
  EXPECT_EQ(ScreenRow(60).substr(0, 9), "row sixty");
}

// The cursor was never moved from the SetUp position, so column 1 shows ConPutCharColor leaves it
// alone.
TEST_F(ConsoleTest, PutCharColorRestoresTheTextColour) {
  TextColor(kWhite);
  ConPutCharColor(4, 4, '#', kBrown);
  EXPECT_EQ(ColorAt(4, 4), kBrown);
  EXPECT_EQ(CurrentTextColor(), kWhite);
  EXPECT_EQ(WhereX(), 1);
}

TEST_F(ConsoleTest, ClrScrBlanksEveryCellInTheTextColour) {
  GotoXY(50, 30);
  ConWrite("junk");
  TextColor(kLightGrey);
  ClrScr();
  for (int c = 1; c <= 100; ++c)
    for (int r = 1; r <= 60; ++r) {
      ASSERT_EQ(CharAt(c, r), ' ');
      ASSERT_EQ(ColorAt(c, r), kLightGrey);
    }
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

// ScreenRow strings start at column 1 at index 0, so substr(59, 6) reads from column 60.
TEST_F(ConsoleTest, RegionRestoreBringsBackWhatWasSaved) {
  GotoXY(60, 10);
  ConWrite("before");
  RestoreScreenRegion(401, 0, 802, 649, 50, 1, 100, 58);  // nothing saved yet: no change
  EXPECT_EQ(ScreenRow(10).substr(59, 6), "before");
  SaveScreenRegion(401, 0, 802, 649, 50, 1, 100, 58);
  GotoXY(60, 10);
  ConWrite("after!");
  GotoXY(60, 59);
  ConWrite("below");  // row 59 lies outside the backup
  RestoreScreenRegion(401, 0, 802, 649, 50, 1, 100, 58);
  EXPECT_EQ(ScreenRow(10).substr(59, 6), "before");
  EXPECT_EQ(ScreenRow(59).substr(59, 5), "below");
}

// A newline yields no key, "{{" yields one literal brace, and Cyrillic comes out in its _cp form;
// unknown names and characters outside that form throw.
TEST_F(ConsoleTest, KeyScriptNamesAndCyrillic) {
  EXPECT_EQ(console::ParseKeyScript("a{Enter}{Esc}{BS}{{\nЖ"),
            std::string("a\r\x1b\b{") + std::string("Ж"_cp));
  EXPECT_THROW(console::ParseKeyScript("{Tab}"), std::invalid_argument);
  EXPECT_THROW(console::ParseKeyScript("☺"), std::invalid_argument);
}

// maxLength is 0 in the cases that read a whole line; echoed is what row 7 must show afterwards.
struct ReadLineCase {
  const char* name;
  std::string keys;
  int maxLength;
  std::string result;
  std::string echoed;
};

class ReadLineTest : public ConsoleTest, public ::testing::WithParamInterface<ReadLineCase> {};

TEST_P(ReadLineTest, EditsAndEchoes) {
  const ReadLineCase& c = GetParam();
  StartConsole(c.keys);
  GotoXY(5, 7);
  EXPECT_EQ(ConReadLine(c.maxLength), cp1251::FromUtf8(c.result));
  // The echo starts at column 5 and is padded with blanks to 12 cells, so letters taken back by
  // Backspace must be erased on screen too. Whichever key ends the read, Esc included, the cursor
  // goes to column 1 of the next row.
  EXPECT_EQ(ScreenRow(7).substr(4, 12), cp1251::FromUtf8(c.echoed) + std::string(12 - cp1251::FromUtf8(c.echoed).size(), ' '));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLineTest,
    ::testing::Values(ReadLineCase{"Plain", "Иван{Enter}", 0, "Иван", "Иван"},
                      ReadLineCase{"NinthCharacterRefused", "123456789{Enter}", 8, "12345678", "12345678"},
                      ReadLineCase{"EscGivesEmpty", "abc{Esc}", 0, "", "abc"},
                      ReadLineCase{"BackspaceAtStartIgnored", "{BS}{BS}ab{BS}c{Enter}", 0, "ac", "ac"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// KeyPressed reports the delivered 'q', but ReadKey returns only the scripted keys, then throws
// once they run out.
TEST_F(ConsoleTest, KeyPressedBeforeReadIsDiscarded) {
  StartConsole("xy");
  DeliverKey('q');  // arrives while nothing waits
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(ReadKey(), 'y');
  EXPECT_THROW(ReadKey(), console::WindowClosed);
}

// A 5-letter text makes a box 9 cells wide whose border starts at column 45 on row 25. The margin
// one cell beyond the border takes the box colour, and the single scripted key is consumed.
TEST_F(ConsoleTest, ShowBoxGeometry) {
  StartConsole("k");
  GotoXY(7, 9);
  ShowBox("Hello", kYellow, true);  // L = 5: W = 9, X = 45, Y = 25
  EXPECT_EQ(ScreenRow(25).substr(44, 9), "+=======+");
  EXPECT_EQ(ScreenRow(26).substr(44, 9), "|       |");
  EXPECT_EQ(ScreenRow(28).substr(44, 9), "| Hello |");
  EXPECT_EQ(ScreenRow(31).substr(44, 9), "+=======+");
  EXPECT_EQ(ColorAt(44, 24), kYellow);  // margin corner
  EXPECT_EQ(ColorAt(54, 32), kYellow);
  EXPECT_EQ(ColorAt(55, 32), kWhite);   // outside the margin
  EXPECT_EQ(WhereX(), 7);
  EXPECT_EQ(WhereY(), 9);
  EXPECT_EQ(backend_->KeysLeft(), 0u);
}

// The border runs 14 cells from column 43. In the second run the script ends after Backspace, so
// the throw leaves the caret visible after the remaining "4".
TEST_F(ConsoleTest, PromptBoxReadsTheAnswerInsideTheBox) {
  StartConsole("42{Enter}");
  EXPECT_EQ(PromptBox("Code:", 4), "42");  // W = 5 + 4 + 5 = 14, X = 43, Y = 26
  EXPECT_EQ(ScreenRow(26).substr(42, 14), "+============+");
  EXPECT_EQ(ScreenRow(28).substr(42, 14), "| Code: 42   |");
  EXPECT_EQ(ColorAt(51, 28), kWhite);  // the answer as bright as the prompt
  EXPECT_EQ(ColorAt(45, 28), kWhite);
  // While it waits, a caret stands where the next letter goes; Backspace takes it back.
  StartConsole("42{BS}");
  EXPECT_THROW(PromptBox("Code:", 4), console::WindowClosed);
  EXPECT_EQ(ScreenRow(28).substr(42, 14), "| Code: 4_   |");
}

// With one key scripted, FatalError shows its message in light red and then throws FatalEnd.
TEST_F(ConsoleTest, FatalErrorShowsItsBoxAndEnds) {
  StartConsole("k");
  EXPECT_THROW(FatalError("boom"), console::FatalEnd);
  EXPECT_NE(ScreenRow(28).find(std::string("Критическая ошибка: boom"_cp)), std::string::npos);
  EXPECT_EQ(ColorAt(50, 28), kLightRed);
}

// The longest box the game shows: a damaged level file of a location with a 255-letter name.
TEST_F(ConsoleTest, LongBoxesWrapInsideTheScreen) {
  StartConsole("k");
  const std::string name(255, 'x');
  const std::string text = std::string("Файл уровня поврежден: data/levels/"_cp) + name + ".saz.dat (1000 bytes instead of 620544)";
  EXPECT_THROW(FatalError(text), console::FatalEnd);
  std::string shown;
  int borders = 0;
  // Each non-blank row is either a '+' border or a '|' side. The text between the sides is joined
  // with spaces, so counting 255 'x' proves the wrapped name was not cut.
  for (int row = 1; row <= 58; ++row) {
    const std::string line = ScreenRow(row);
    const std::size_t left = line.find_first_not_of(' ');
    if (left == std::string::npos) continue;
    EXPECT_GE(left, 1u) << "the left margin stays on screen, row " << row;
    EXPECT_LE(line.find_last_not_of(' '), 98u) << "the right margin stays on screen, row " << row;
    if (line[left] == '+') ++borders;
    else shown += line.substr(left + 2, line.find_last_not_of(" |") - left - 1) + " ";
  }
  EXPECT_EQ(borders, 2);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 'x'), 255) << "the file's name is whole";
  EXPECT_NE(shown.find("620544)"), std::string::npos);
  // Past fifty lines the box ends in an ellipsis instead of running off the screen.
  StartConsole("k");
  // 92 times 60 letters is far more than fifty lines of box, so row 53 ends in "y..." and row 54
  // still has its side at column 2.
  ShowBox(std::string(92 * 60, 'y'), kWhite, true);
  EXPECT_EQ(ScreenRow(54).substr(0, 2), " |");
  EXPECT_NE(ScreenRow(53).find("y..."), std::string::npos);
}

// The newline at (1,1) dumps as a blank. "Здоровье:" is eight two-byte letters and a colon, 17
// bytes of UTF-8.
TEST_F(ConsoleTest, ScreenDumpIsSixtyUtf8Lines) {
  ConPutChar(1, 1, '\n');
  GotoXY(1, 2);
  ConWrite("Здоровье:"_cp);
  const std::string dump = console::ScreenDumpText();
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 60);
  EXPECT_EQ(dump.substr(0, 101), std::string(100, ' ') + "\n");
  EXPECT_EQ(dump.substr(101, 17), "Здоровье:");
  const std::string colors = console::ColorDumpText();
  // Each cell's colour is six hex digits and a separator, and the newline takes the last
  // separator's place, at 100 * 7 - 1 = 699.
  EXPECT_EQ(colors.substr(0, 14), "FFFFFF FFFFFF ");
  EXPECT_EQ(colors.find('\n'), 100u * 7 - 1);
}

// A font whose every glyph is a full block: pixel placement without a real font.
class BlockGlyphs : public console::GlyphSource {
 public:
  // A space has no mask and draws only background; every other character fills its whole 8 by 11
  // pixel cell.
  const std::uint8_t* Mask(std::uint8_t ch) override { return ch == ' ' ? nullptr : mask_.data(); }

 private:
  std::vector<std::uint8_t> mask_ = std::vector<std::uint8_t>(8 * 11, 255);
};

TEST_F(ConsoleTest, PictureCellsSitAtTheirPixelOrigins) {
  BlockGlyphs glyphs;
  console::Picture picture(console::kPictureWidth, console::kPictureHeight, &glyphs);
  StartConsole("", {&picture});
  TextBackground(kDarkGrey);
  ClrScr();
  // Pixels (0,0) and (801,648) are the picture's opposite corners, both filled by ClrScr.
  EXPECT_EQ(picture.PixelAt(0, 0), 0x454545u);
  EXPECT_EQ(picture.PixelAt(801, 648), 0x454545u);
  TextColor(kRed);  // 0x0000FF is red: pixel 0xFF0000
  GotoXY(2, 2);
  ConWrite("#");
  EXPECT_EQ(picture.PixelAt(9, 12), 0xFF0000u);   // (2-1)*8+1, (2-1)*11+1
  EXPECT_EQ(picture.PixelAt(9, 11), 0x454545u);
  // Column 4 starts at pixel (4-1)*8+1 = 25, but ConPutChar draws from pixel row 11 instead of 12.
  ConPutChar(4, 2, '#');  // one pixel higher
  EXPECT_EQ(picture.PixelAt(25, 11), 0xFF0000u);
  EXPECT_EQ(picture.PixelAt(25, 22), 0x454545u);
}

}  // namespace
