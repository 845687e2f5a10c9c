/*
 * Checks what the drawing code leaves on the console: the framed message line, the 46-entry log
 * and its history screen, banner and hint messages, the status bar, and the colours of map and
 * remembered cells. Each test sets the hero and level by hand, calls a drawing or message routine,
 * then reads the screen back. ScreenRow takes a 1-based row, while ScreenChars and ScreenColors
 * are indexed column first and from zero. Tests that need keys start the console with a key
 * script, and a wait with no keys left throws WindowClosed.
 */
#include <gtest/gtest.h>

#include "console/cp1251.h"
#include "tests/command_loop.h"
#include "tests/console_fixture.h"
#include "tests/level_fixture.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/records.h"

namespace {

// Each test starts on a blank level with the hero at (10, 10), on 1 February 2286 at 01:13, with a
// maximum health of 50; current health is left to each test.
class ScreenTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    BlankLevel();
    Hero.X = Hero.Y = 10;
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 1, Hero.Minute = 13;
    Hero.MaxHealth = 50;
  }
};

TEST_F(ScreenTest, AMessageFillsTheLineInsideItsFrame) {
  const std::string text(78, 'a');
  AddMessage(text, MessageKind::Warning);
  // The row is 100 wide: frame, blank, 78 letters, 19 blanks and the closing frame.
  EXPECT_EQ(ScreenRow(57), "| " + text + std::string(19, ' ') + "|");
  // Column 3 holds the text in warning yellow, while the frame at column 1 stays light grey.
  EXPECT_EQ(ScreenColors[2][56], kYellow);
  EXPECT_EQ(ScreenColors[0][56], kLightGrey);
  EXPECT_EQ(Hero.MessageLog[0].View(), text);
  AddMessage(std::string(90, 'b'), MessageKind::Plain, false, true);  // cut in the log, whole on screen
  EXPECT_EQ(Hero.MessageLog[1].length, 78);
  EXPECT_EQ(ScreenRow(57).substr(2, 90), std::string(90, 'b'));
}

TEST_F(ScreenTest, TheSecondMessageWaitsForAKey) {
  StartConsole("k");
  AddMessage("first", MessageKind::Plain);
  AddMessage("second", MessageKind::Plain);
  // The single key is spent on the second message's wait.
  EXPECT_EQ(backend_->KeysLeft(), 0u);
  EXPECT_THROW(AddMessage("third", MessageKind::Plain), console::WindowClosed);  // no key left to wait for
  // With the fourth argument set, the message is shown with no wait, so it passes even with no
  // keys left.
  AddMessage("fourth", MessageKind::Plain, false, true);
  EXPECT_NE(ScreenRow(57).find("fourth"), std::string::npos);
}

TEST_F(ScreenTest, TheLogKeepsTheLast46) {
  // 47 messages into 46 slots: m1 drops out and the rest shift down by one.
  for (int i = 1; i <= 47; ++i) AddMessage("m" + std::to_string(i), MessageKind::Plain, false, true);
  EXPECT_EQ(Hero.MessageLog[0].View(), "m2");
  EXPECT_EQ(Hero.MessageLog[45].View(), "m47");
  StartConsole("k");
  ShowMessageHistory();
  // The history lists the log from row 3 to row 48, oldest first, two columns in from the frame.
  EXPECT_EQ(ScreenRow(3).substr(2, 2), "m2");
  EXPECT_EQ(ScreenRow(48).substr(2, 3), "m47");
  EXPECT_NE(ScreenRow(1).find("Последние сообщения"_cp), std::string::npos);
}

TEST_F(ScreenTest, BannerMessagesAreNeitherLoggedNorOnTheMessageLine) {
  Hero.BannerMode = 1;
  AddMessage("  look here  ", MessageKind::Plain);
  EXPECT_EQ(Hero.MessageLog[0].length, 0);
  // In banner mode row 51 is bracketed at both ends and holds the text, so the message line stays
  // blank.
  EXPECT_EQ(ScreenChars[0][50], '[');
  EXPECT_EQ(ScreenChars[99][50], ']');
  EXPECT_EQ(ScreenRow(51).find("look here"), 1u + (100 - 9) / 2 - 2);
  EXPECT_EQ(ScreenRow(57), std::string(100, ' '));
}

TEST_F(ScreenTest, HintsGoToTheirOwnLine) {
  AddMessage("hint", MessageKind::Hint);
  EXPECT_EQ(ScreenRow(53).substr(0, 5), "hint ");
  // A hint fills only row 53; it becomes neither the current message nor a log entry.
  EXPECT_EQ(Hero.CurrentMessage.length, 0);
  EXPECT_EQ(Hero.MessageLog[0].length, 0);
}

// What lies on a cell is told on the hint line; a step off it clears the line, even when
// the text began with a blank (an unknown item shows only its count).
TEST_F(ScreenTest, TheHintLineClearsAfterAStepOff) {
  Hero.Satiety = Hero.Energy = 65535;
  Hero.Health = 50;
  Hero.Location.Assign("cellar");
  LevelMap.At(10, 10).Item = 9999;
  LevelMap.At(10, 10).ItemCount = 2;
  // Each play restarts the console with new keys, puts the cursor on the hero and runs the command
  // loop on them.
  const auto play = [this](const std::string& keys) {
    StartConsole(keys);
    GotoXY(Hero.X, Hero.Y);
    RunCommandLoop();
  };
  play("g");
  ASSERT_EQ(ScreenRow(53).substr(0, 4), " (2)");
  // Key 6 moves the hero to (11, 10), and the hint row must then be wholly blank.
  play("g6");
  ASSERT_EQ(Hero.X, 11);
  EXPECT_EQ(ScreenRow(53).find_first_not_of(' '), std::string::npos) << ScreenRow(53);
}

TEST_F(ScreenTest, HealthIsRightAlignedAndColoured) {
  struct Case {
    int health;
    std::string shown;
    std::int32_t color;
  };
  // Against a maximum of 50, 5 shows red, 10 yellow, 30 dark green and 60, above the maximum,
  // cyan; 1000 fills all four places of the right-aligned field.
  for (const Case& c : {Case{5, "   5", kRed}, Case{60, "  60", kCyan}, Case{30, "  30", kDarkGreen},
                        Case{10, "  10", kYellow}, Case{1000, "1000", kDarkGreen}}) {
    Hero.Health = c.health;
    Hero.MaxHealth = c.health == 1000 ? 1000 : 50;
    DrawStatusBar();
    EXPECT_EQ(ScreenRow(51).substr(66, 13), std::string("Здоровье:"_cp) + c.shown) << c.health;
    // Index 78 is the field's last digit, which carries the colour.
    EXPECT_EQ(ScreenColors[78][50], c.color) << c.health;
  }
}

TEST_F(ScreenTest, StatusBarShowsTheDayAndConditions) {
  Hero.Health = 10;
  Hero.Satiety = 500, Hero.Energy = 65535, Hero.Bleeding = 7, Hero.Paralysis = 1;
  LevelMap.Title.Assign("Cellar");
  DrawStatusBar();
  EXPECT_EQ(ScreenRow(51).substr(0, 7), "Cellar ");
  EXPECT_EQ(ScreenRow(52).substr(69, 24), std::string("1 февраля 2286 г. 01:13"_cp) + " ");
  EXPECT_EQ(ScreenRow(54).substr(12, 5), std::string("Голод"_cp));
  EXPECT_EQ(ScreenColors[12][53], kYellow);
  EXPECT_EQ(ScreenRow(54).substr(19, 12), std::string("Кровотечение"_cp));
  EXPECT_EQ(ScreenColors[19][53], kYellow);
  EXPECT_EQ(ScreenRow(54).substr(67, 7), std::string("Паралич"_cp));
  // Full energy leaves the tiredness slot empty.
  EXPECT_EQ(ScreenRow(54).substr(1, 9), std::string(9, ' '));  // not tired
  // Rows 55 and 58 are the top and bottom of the frame around the message lines.
  EXPECT_EQ(ScreenRow(55).substr(0, 2), "+-");
  EXPECT_EQ(ScreenRow(58).substr(98, 2), "-+");
}

TEST_F(ScreenTest, PreviousMessageMovesUpALine) {
  AddMessage("older", MessageKind::Plain, false, true);
  AddMessage("newer", MessageKind::Plain, false, true);
  DrawStatusBar();  // "newer" is current: the line above shows the one before it
  EXPECT_EQ(ScreenRow(56).substr(0, 8), "| older ");
  // A second draw moves the current message up too, leaving the line inside the frame blank.
  DrawStatusBar();
  EXPECT_EQ(ScreenRow(56).substr(0, 8), "| newer ");
  EXPECT_EQ(ScreenRow(57), "|" + std::string(98, ' ') + "|");
}

TEST_F(ScreenTest, MemoryColoursByDarkModeAndShadow) {
  LevelMap.Lit = 1;
  Hero.Hour = 12;
  TMapCell& cell = LevelMap.At(5, 5);
  cell.Remembered = '.';
  cell.InShadow = 1;
  Hero.DarkMode = 1;
  RedrawAll();
  EXPECT_EQ(ScreenColors[4][4], kDarkGrey);  // the full redraw keeps shadows visible
  // Drawing the single remembered cell in dark mode turns a shadowed memory black.
  DrawRememberedCell(5, 5);
  EXPECT_EQ(ScreenColors[4][4], kBlack);
  Hero.DarkMode = 0;
  cell.InShadow = 0;
  DrawRememberedCell(5, 5);
  EXPECT_EQ(ScreenColors[4][4], kLightGrey);
  // The level's GloomB flag dims an unshadowed memory to dark grey.
  LevelMap.GloomB = 1;
  DrawRememberedCell(5, 5);
  EXPECT_EQ(ScreenColors[4][4], kDarkGrey);
}

TEST_F(ScreenTest, CellsShowObjectsStainsAndTerrain) {
  SetObject(3, 3, Terrain::Corpse);
  SetStain(4, 4, true);
  SetTile(6, 6, Terrain::Land);
  DrawCell(3, 3, kWhite);
  DrawCell(4, 4, kWhite);
  DrawCell(6, 6, kRed);  // earth keeps its own colour whatever is asked
  // A cell with nothing set on it takes the colour passed in.
  DrawCell(7, 7, kBlue);
  EXPECT_EQ(ScreenChars[2][2], '&');
  // The corpse and the stain are both drawn red, though white was asked.
  EXPECT_EQ(ScreenColors[2][2], kRed);
  EXPECT_EQ(ScreenColors[3][3], kRed);
  EXPECT_EQ(ScreenColors[5][5], 0x454545);
  EXPECT_EQ(ScreenColors[6][6], kBlue);
  EXPECT_EQ(LevelMap.At(3, 3).Remembered, '.');  // a corpse is remembered as floor
  // SeenNow keeps the corpse glyph shown this turn.
  EXPECT_EQ(LevelMap.At(3, 3).SeenNow, '&');
}

}  // namespace
