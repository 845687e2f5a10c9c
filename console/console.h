// The text console: 100 columns by 60 rows of code page 1251 glyphs drawn on the window's
// picture, with shadow buffers of what each cell holds, a cursor, two colours and a
// one-key mailbox. One console per program; plain procedures over module state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/picture.h"

inline constexpr int kConsoleColumns = 100;
inline constexpr int kConsoleRows = 60;

// The colours of the game's texts, 0x00BBGGRR.
inline constexpr std::int32_t kBlack = 0x000000;
inline constexpr std::int32_t kWhite = 0xFFFFFF;
inline constexpr std::int32_t kLightGrey = 0x9D9D9D;
inline constexpr std::int32_t kDarkGrey = 0x454545;
inline constexpr std::int32_t kYellow = 0x00FFFF;
inline constexpr std::int32_t kRed = 0x0000FF;
inline constexpr std::int32_t kLightRed = 0x8080FF;
inline constexpr std::int32_t kGreen = 0x40FF00;
inline constexpr std::int32_t kDarkGreen = 0x008000;
inline constexpr std::int32_t kBrown = 0x005CB9;
inline constexpr std::int32_t kCyan = 0xE8E800;
inline constexpr std::int32_t kAqua = 0xFFFF00;
inline constexpr std::int32_t kBlue = 0xFF0000;
inline constexpr std::int32_t kLightBlue = 0xFF8000;
inline constexpr std::int32_t kMagenta = 0xFF00FF;
inline constexpr std::int32_t kPink = 0xFF80FF;

inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeyBackspace = 8;

// Shadow buffers, indexed [column - 1][row - 1]: the 60 rows of column 1 come first.
extern std::array<std::array<char, kConsoleRows>, kConsoleColumns> ScreenChars;
extern std::array<std::array<std::int32_t, kConsoleRows>, kConsoleColumns> ScreenColors;
// Each cell's background, for back ends that draw cells rather than the picture.
extern std::array<std::array<std::int32_t, kConsoleRows>, kConsoleColumns> ScreenBackgrounds;
extern std::uint8_t LastKey;
extern bool KeyReady;
// The last key came from a navigation or function key (an arrow as its digit, F1 as "?"):
// it moves and commands, but text entry ignores it.
extern bool LastKeyNamed;

// Start-up of the console: the backend that pumps messages and the pictures it draws on
// (none for a headless run that needs no picture). Then FormCreate's set-up.
void AttachConsole(console::Backend* backend, std::vector<console::Picture*> pictures);
void FormCreate();

void ConWrite(std::string_view text);
void ConWriteLn(std::string_view text);
void ConNewLine();
void ConPutChar(int column, int row, char ch);
void ConPutCharColor(int column, int row, char ch, std::int32_t color);
void GotoXY(int column, int row);
int WhereX();
int WhereY();
void TextColor(std::int32_t color);
void TextBackground(std::int32_t color);
std::int32_t CurrentTextColor();
void ClrScr();
void ClearLowerArea();
void SaveScreenRegion(int left, int top, int right, int bottom, int firstColumn, int firstRow,
                      int lastColumn, int lastRow);
void RestoreScreenRegion(int left, int top, int right, int bottom, int firstColumn, int firstRow,
                         int lastColumn, int lastRow);

// The cell the player's eye follows (the hero on the map), for back ends that can show
// only part of the console; a cleared screen has none.
struct FocusCell {
  int column = 0, row = 0;
};
void SetFocusCell(int column, int row);
std::optional<FocusCell> CurrentFocusCell();

// Keys. DeliverKey is the window's key handler: it fills the mailbox; DeliverNamedKey does
// the same for a navigation or function key.
void DeliverKey(std::uint8_t key);
void DeliverNamedKey(std::uint8_t key);
std::uint8_t ReadKey();
// The one tap on the keys the game reads (nullptr: none).
void TapKeys(console::KeyTap* tap);
bool KeyPressed();
// A line typed at the cursor (maxLength 0: no limit), Enter ends it and Esc gives ""; typed
// is what the player had typed already, shown and kept.
std::string ConReadLine(int maxLength, std::string_view typed = {});

// Timing: a pause that keeps the window alive; headless runs skip it.
void Delay(int milliseconds);
void RefreshScreen();

// Boxes drawn over the screen; they save nothing underneath.
void ShowBox(std::string_view text, std::int32_t color, bool waitForKey);
void ErrorBox(std::string_view text);
void InfoBox(std::string_view text);
[[noreturn]] void FatalError(std::string_view text);
std::string PromptBox(std::string_view prompt, int maxLength, std::string_view typed = {});

// The text of a row as the shadow buffer holds it (code page 1251), for reading back.
std::string ScreenRow(int row);
