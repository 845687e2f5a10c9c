// Keys: commands in the Russian layout, the navigation keys and how text entry treats them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "console/backends/sdl_window_input.h"
#include "console/command_keys.h"
#include "console/cp1251.h"
#include "console/key_items.h"
#include "console/mouse.h"
#include "tests/console_fixture.h"

namespace {

struct KeyRow {
  const char* name;
  const char* russian;  // the letters of one row of keys, as typed in the Russian layout
  const char* latin;    // the same keys in QWERTY
};

class CommandKeyTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(CommandKeyTest, RussianLettersAreTheLatinKeysUnderThem) {
  const std::string russian = cp1251::FromUtf8(GetParam().russian);
  const std::string latin = GetParam().latin;
  ASSERT_EQ(russian.size(), latin.size());
  for (std::size_t i = 0; i < russian.size(); ++i)
    EXPECT_EQ(CommandKey(static_cast<std::uint8_t>(russian[i])), static_cast<std::uint8_t>(latin[i]))
        << cp1251::ToUtf8(russian.substr(i, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandKeyTest,
    ::testing::Values(KeyRow{"NumberRow", "ёЁ3№", "`~3#"},
                      KeyRow{"TopRow", "йцукенгшщзхъЙЦУКЕНГШЩЗХЪ", "qwertyuiop[]QWERTYUIOP{}"},
                      KeyRow{"HomeRow", "фывапролджэФЫВАПРОЛДЖЭ", "asdfghjkl;'ASDFGHJKL:\""},
                      KeyRow{"BottomRow", "ячсмитьбюЯЧСМИТЬБЮ", "zxcvbnm,.ZXCVBNM<>"},
                      KeyRow{"OtherKeysPassThrough", "qQ5?. \r\x1b", "qQ5?. \r\x1b"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ConsoleTest, ReadCommandKeyTranslatesWhileReadKeyKeepsCyrillic) {
  StartConsole("нн");
  EXPECT_EQ(ReadCommandKey(), 'y');
  EXPECT_EQ(ReadKey(), static_cast<std::uint8_t>("н"_cp[0]));
}

TEST_F(ConsoleTest, KeyScriptNamesTheNavigationKeys) {
  const std::string named = console::ParseKeyScript("{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{F1}{F11}x");
  std::string expected;  // each key after the mark of a named key; F11 is the window's alone
  for (char key : std::string("82467193?")) expected += {console::kNamedKeyMark, key};
  EXPECT_EQ(named, expected + "x");
  EXPECT_THROW(console::ParseKeyScript("{F2}"), std::invalid_argument);
  EXPECT_THROW(console::ParseKeyScript("{up}"), std::invalid_argument);
}

TEST_F(ConsoleTest, KeyScriptNamesRunsAndTheMouse) {
  const char mark = console::kNamedKeyMark;
  EXPECT_EQ(console::ParseKeyScript("{S-Left}{S-9}"), (std::string{'w', mark, '4', 'w', '9'}));
  EXPECT_EQ(console::ParseKeyScript("{Click:3,45}{RClick:100,60}{Hover:1,1}{WheelUp}"),
            (std::string{mark, 1, 3, 45, mark, 2, 100, 60, mark, 3, 1, 1, mark, 4, 1, 1}));
  EXPECT_EQ(console::ParseKeyScript("{Busy}"), (std::string{mark, 0}));
  for (const char* bad : {"{Click:0,4}", "{Click:101,1}", "{Click:4,61}", "{Click:4}", "{Hover:4,5", "{S-5}", "{RClick:a,1}"})
    EXPECT_THROW(console::ParseKeyScript(bad), std::invalid_argument) << bad;
}

// A recording holds what the game read in the same bytes a key script parses to.
TEST_F(ConsoleTest, ParsedKeysSplitIntoItemsAndBackIntoTheSameBytes) {
  using Kind = console::ScriptItem::Kind;
  const std::string keys = console::ParseKeyScript("a{Up}{Click:3,45}{Busy}{WheelDown}я");
  std::string again;
  std::vector<Kind> kinds;
  for (std::size_t pos = 0; pos < keys.size();) {
    const console::ScriptItem item = console::NextScriptItem(keys, pos);
    kinds.push_back(item.kind);
    again += console::ScriptItemBytes(item);
  }
  EXPECT_EQ(again, keys);
  EXPECT_EQ(kinds, (std::vector{Kind::Key, Kind::Named, Kind::Mouse, Kind::WhileBusy, Kind::Mouse, Kind::Key}));
  const char mark = console::kNamedKeyMark;
  for (const std::string& bad : {std::string{mark}, std::string{mark, 1, 3}, std::string{mark, 1, 0, 5},
                                 std::string{mark, 3, 5, 61}})
    EXPECT_THROW(console::ScriptQueue{bad}, std::invalid_argument);
}

TEST_F(ConsoleTest, ReadKeyPassesOverTheMouseUnlessTheScreenGaveItAKey) {
  StartConsole("{Hover:5,5}{Click:5,7}x{Click:5,7}{WheelDown}");
  EXPECT_EQ(ReadKey(), 'x');
  SetRowKey(7, 'b');
  SetWheelKeys(0, '2');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_TRUE(LastKeyNamed);  // a choice, not typing
  EXPECT_EQ(ReadKey(), '2');
  ClrScr();  // a new screen forgets them
  StartConsole("{Click:5,7}y");
  EXPECT_EQ(ReadInput(), kMouseKey);
  EXPECT_EQ(LastMouse, (MouseEvent{MouseAction::Click, 5, 7}));
  EXPECT_EQ(ReadKey(), 'y');
}

struct ShiftedKey {
  SDL_Keycode sym;
  Uint16 modifiers;
  char runs;  // the direction of the run, or 0 where the key types as it would anywhere
};

// Shift runs with the keys that only move; with the number row it types the sign ("#",
// "!", "(" ...), which the window takes from the text the keyboard's layout gives.
TEST(WindowInput, ShiftRunsWithTheMovingKeysAndTypesTheNumberRowsSigns) {
  // clang-format off
  constexpr ShiftedKey kKeys[] = {
      {SDLK_LEFT,   KMOD_LSHIFT,            '4'}, {SDLK_PAGEUP, KMOD_RSHIFT, '9'}, {SDLK_END, KMOD_LSHIFT, '1'},
      {SDLK_KP_9,   KMOD_RSHIFT | KMOD_NUM, '9'}, {SDLK_KP_2,   KMOD_LSHIFT, '2'},
      {SDLK_LEFT,   KMOD_NONE,              0},   {SDLK_KP_2,   KMOD_NUM,    0},
      {SDLK_1,      KMOD_LSHIFT,            0},   {SDLK_3,      KMOD_LSHIFT, 0},   {SDLK_9, KMOD_RSHIFT, 0},
      {SDLK_0,      KMOD_LSHIFT,            0},   {SDLK_5,      KMOD_LSHIFT, 0},
  };
  // clang-format on
  for (const ShiftedKey& key : kKeys)
    EXPECT_EQ(console::RunDirectionOf(key.sym, key.modifiers), key.runs) << SDL_GetKeyName(key.sym);
}

TEST(WindowInput, ThePointerFindsItsCell) {
  // The picture drawn twice its size, 10 pixels from the window's corner.
  const console::WindowRect picture{10, 10, 1604, 1298};
  int column = 0, row = 0;
  ASSERT_TRUE(console::ConsoleCellAt(10, 10, picture, column, row));
  EXPECT_EQ((std::pair{column, row}), (std::pair{1, 1}));
  ASSERT_TRUE(console::ConsoleCellAt(10 + 2 * 8 * 92 + 1, 10 + 2 * 11 * 32 + 1, picture, column, row));
  EXPECT_EQ((std::pair{column, row}), (std::pair{93, 33}));  // Jack's village on the valley's map
  ASSERT_TRUE(console::ConsoleCellAt(10 + 1603, 10 + 1297, picture, column, row));
  EXPECT_EQ((std::pair{column, row}), (std::pair{100, 59}));
  EXPECT_FALSE(console::ConsoleCellAt(9, 200, picture, column, row));
  EXPECT_FALSE(console::ConsoleCellAt(200, 10 + 1298, picture, column, row));
}

TEST_F(ConsoleTest, NavigationKeysMoveButTypeNothing) {
  StartConsole("{Up}{F1}8");
  EXPECT_EQ(ReadKey(), '8');
  EXPECT_TRUE(LastKeyNamed);
  EXPECT_EQ(ReadKey(), '?');
  EXPECT_EQ(ReadKey(), '8');
  EXPECT_FALSE(LastKeyNamed);

  StartConsole("1{Left}{PgDn}2{Enter}");
  GotoXY(1, 3);
  EXPECT_EQ(ConReadLine(0), "12");
  EXPECT_EQ(ScreenRow(3).substr(0, 3), "12 ");
}

}  // namespace
