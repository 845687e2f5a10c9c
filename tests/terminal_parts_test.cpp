// The terminal's pieces that need no terminal: colours at each depth, where the console
// goes in terminals of every size, and keys as ncurses reports them.
#include <curses.h>
#include <gtest/gtest.h>

#include "console/backends/terminal_colors.h"
#include "console/backends/terminal_keys.h"
#include "console/backends/terminal_view.h"
#include "console/console.h"

namespace console {
namespace {

TEST(TerminalColors, EachDepthGivesItsNearestColour) {
  struct Case {
    std::int32_t game;
    TerminalDepth depth;
    int expected;
  };
  const Case cases[] = {
      {kRed, TerminalDepth::Direct, 0xFF0000},
      {kBrown, TerminalDepth::Direct, 0xB95C00},
      {kWhite, TerminalDepth::Palette256, 231},
      {kBlack, TerminalDepth::Palette256, 16},
      {kLightGrey, TerminalDepth::Palette256, 247},
      {kDarkGreen, TerminalDepth::Palette256, 28},
      {kRed, TerminalDepth::Basic16, 9},
      {kDarkGrey, TerminalDepth::Basic16, 8},
      {kYellow, TerminalDepth::Basic8, 11},
      {kBlack, TerminalDepth::Basic8, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalColor(c.game, c.depth), c.expected) << std::hex << c.game;
}

TEST(TerminalColors, TheDepthComesFromTheDescriptionAndTrueColourFromItsSibling) {
  EXPECT_EQ(ChooseTerminalDepth(0x1000000, false), TerminalDepth::Direct);
  EXPECT_EQ(ChooseTerminalDepth(256, true), TerminalDepth::Direct);
  EXPECT_EQ(ChooseTerminalDepth(256, false), TerminalDepth::Palette256);
  EXPECT_EQ(ChooseTerminalDepth(16, false), TerminalDepth::Basic16);
  EXPECT_EQ(ChooseTerminalDepth(8, false), TerminalDepth::Basic8);
  EXPECT_TRUE(ClaimsTrueColor("truecolor"));
  EXPECT_TRUE(ClaimsTrueColor("24bit"));
  EXPECT_FALSE(ClaimsTrueColor(nullptr));
  EXPECT_EQ(DirectColorVariant("xterm-256color"), "xterm-direct");
  EXPECT_EQ(DirectColorVariant("tmux-256color"), "tmux-direct");
  EXPECT_EQ(DirectColorVariant("xterm-direct"), "");
}

TEST(TerminalViewTest, ALargeTerminalShowsTheWholeConsoleCentred) {
  const TerminalView view(120, 70, ConsoleCell{50, 25});
  EXPECT_FALSE(view.TooSmall());
  ASSERT_TRUE(view.CellAt(10, 5));
  EXPECT_EQ(view.CellAt(10, 5)->column, 1);
  EXPECT_EQ(view.CellAt(10, 5)->row, 1);
  EXPECT_FALSE(view.CellAt(9, 5));
  EXPECT_EQ(view.PlaceOf({100, 60}), (std::pair{109, 64}));
}

TEST(TerminalViewTest, ASmallTerminalFollowsTheFocusAndKeepsTheLowerRows) {
  const TerminalView view(80, 24, ConsoleCell{90, 45});
  ASSERT_FALSE(view.TooSmall());
  // Fourteen map rows around the hero, clamped to the map's edge.
  EXPECT_EQ(view.CellAt(0, 0)->column, 21);
  EXPECT_EQ(view.CellAt(0, 0)->row, 37);
  EXPECT_EQ(view.PlaceOf({90, 45}), (std::pair{69, 8}));
  // The status bar and messages from the left edge at the bottom.
  EXPECT_EQ(view.CellAt(0, 14)->column, 1);
  EXPECT_EQ(view.CellAt(0, 14)->row, 51);
  EXPECT_EQ(view.PlaceOf({1, 60}), (std::pair{0, 23}));
  EXPECT_FALSE(view.PlaceOf({90, 20}));
  // Without a focus (menus, full-screen views) the top-left corner.
  EXPECT_EQ(TerminalView(80, 24, std::nullopt).CellAt(0, 0)->column, 1);
}

TEST(TerminalViewTest, BelowTheMinimumOnlyTheSizeItNeedsIsSaid) {
  const TerminalView view(79, 30, std::nullopt);
  EXPECT_TRUE(view.TooSmall());
  EXPECT_FALSE(view.CellAt(0, 0));
  EXPECT_NE(view.TooSmallText().find("80 x 24"), std::string::npos);
  EXPECT_TRUE(TerminalView(100, 23, std::nullopt).TooSmall());
}

TEST(TerminalKeys, KeysBecomeTheGameKeysTheWindowGives) {
  struct Case {
    bool isCode;
    std::uint32_t value;
    std::uint8_t key;
    bool named;
  };
  const Case cases[] = {
      {true, KEY_UP, '8', true},    {true, KEY_NPAGE, '3', true},    {true, KEY_F(1), '?', true},
      {true, KEY_A1, '7', false},   {true, KEY_BACKSPACE, 8, false}, {false, '\r', 13, false},
      {false, 0x7F, 8, false},      {false, 0x1B, 27, false},        {false, '6', '6', false},
      {false, 0x0444, 0xF4, false},  // "ф" typed in the Russian layout
  };
  for (const Case& c : cases) {
    const std::optional<GameKey> key = GameKeyFromTerminal(c.isCode, c.value);
    ASSERT_TRUE(key) << c.value;
    EXPECT_EQ(key->key, c.key) << c.value;
    EXPECT_EQ(key->named, c.named) << c.value;
  }
  const std::optional<GameKey> run = GameKeyFromTerminal(true, KEY_SLEFT);
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->run);  // Shift with an arrow runs
  EXPECT_EQ(run->key, '4');
  EXPECT_FALSE(GameKeyFromTerminal(false, 0x03));    // Ctrl+C is the signal's, not a key
  EXPECT_FALSE(GameKeyFromTerminal(false, 0x4E2D));  // outside the code page
  EXPECT_FALSE(GameKeyFromTerminal(true, KEY_F(5)));
}

// A large terminal shows the console whole and centred: its reports land on the cells shown
// there, as the window's pointer does.
TEST(TerminalKeys, MouseReportsBecomeTheWindowsMouseEvents) {
  const TerminalView view(120, 70, std::nullopt);
  const auto place = view.PlaceOf({12, 7});
  ASSERT_TRUE(place);
  struct Case {
    unsigned long buttons;
    MouseAction action;
  };
  const Case cases[] = {
      {BUTTON1_PRESSED, MouseAction::Click},         {BUTTON1_CLICKED, MouseAction::Click},
      {BUTTON3_PRESSED, MouseAction::RightClick},    {BUTTON4_PRESSED, MouseAction::WheelUp},
      {BUTTON5_PRESSED, MouseAction::WheelDown},     {REPORT_MOUSE_POSITION, MouseAction::Hover},
  };
  for (const Case& c : cases) {
    const std::optional<MouseEvent> event = MouseFromTerminal(c.buttons, place->first, place->second, view);
    ASSERT_TRUE(event) << c.buttons;
    EXPECT_EQ(*event, (MouseEvent{c.action, 12, 7})) << c.buttons;
  }
  EXPECT_FALSE(MouseFromTerminal(BUTTON1_RELEASED, place->first, place->second, view));  // the press was the click
  EXPECT_FALSE(MouseFromTerminal(BUTTON1_PRESSED, 0, 0, view));  // the margin round the console
}

}  // namespace
}  // namespace console
