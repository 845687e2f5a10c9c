/*
 * Keeps a text screen as shadow arrays of characters, colours and backgrounds, and mirrors every
 * cell write onto each attached picture. The cursor, the colours, the focus cell and a backup of
 * the cells under a pop-up are shared file-level state. AttachConsole must run before any drawing
 * or key reading, since both go through the backend and the pictures it stores. Keys reach the
 * console through DeliverKey while ReadInput pumps the backend's messages. ReadKey turns mouse
 * events into keys, and ConReadLine builds line entry on ReadKey. A tap, once set, is told of each
 * key read, each busy check and each pause.
 */
#include "console/console.h"

#include <algorithm>
#include <optional>

#include "console/cp1251.h"
#include "console/mouse.h"

// The first index is the column and the second the row, both zero-based here while the public
// calls use one-based cells.
std::array<std::array<char, kConsoleRows>, kConsoleColumns> ScreenChars;
std::array<std::array<std::int32_t, kConsoleRows>, kConsoleColumns> ScreenColors;
std::array<std::array<std::int32_t, kConsoleRows>, kConsoleColumns> ScreenBackgrounds;
std::uint8_t LastKey = 0;
bool KeyReady = false;
bool LastKeyNamed = false;

namespace {

// The backup covers rows 1..58 only, and ForBackupCells clips every save and restore to them.
constexpr int kBackupRows = 58;

console::Backend* gBackend = nullptr;
console::KeyTap* gTap = nullptr;
// The looks for outside input since the game last read a key (see console::ScriptItem).
std::uint32_t gLooks = 0;
std::vector<console::Picture*> gPictures;
int gCursorX = 1, gCursorY = 1;
std::int32_t gTextColor = kWhite;
std::int32_t gBackground = kBlack;
std::optional<FocusCell> gFocus;

// The backup of the cells under a pop-up; valid once the first save was made.
bool gBackupMade = false;
std::array<std::array<char, kBackupRows>, kConsoleColumns> gBackupChars;
std::array<std::array<std::int32_t, kBackupRows>, kConsoleColumns> gBackupColors;
std::array<std::array<std::int32_t, kBackupRows>, kConsoleColumns> gBackupBackgrounds;

bool InGrid(int column, int row) {
  return column >= 1 && column <= kConsoleColumns && row >= 1 && row <= kConsoleRows;
}

// Stores a character in the shadow buffers and draws it; pixelTop is the glyph's top row.
void PutCell(int column, int row, char ch, std::int32_t color, int pixelTop) {
  // A cell outside the grid is dropped from both the arrays and the pictures, but ConWrite still
  // moves the cursor past it.
  if (!InGrid(column, row)) return;
  ScreenChars[column - 1][row - 1] = ch;
  ScreenColors[column - 1][row - 1] = color;
  ScreenBackgrounds[column - 1][row - 1] = gBackground;
  // The pixel x comes from the column: column 3 starts at 2 * kCellWidth + 1.
  for (console::Picture* picture : gPictures)
    picture->DrawGlyph((column - 1) * console::kCellWidth + 1, pixelTop, static_cast<std::uint8_t>(ch),
                       color, gBackground);
}

// Text written at the cursor sits one pixel lower than a character put with ConPutChar on the same
// row. Row 2 gives kCellHeight + 1 here and kCellHeight below.
int WrittenTop(int row) { return (row - 1) * console::kCellHeight + 1; }
int PutCharTop(int row) { return (row - 1) * console::kCellHeight; }

void FillAll(int left, int top, int right, int bottom) {
  for (console::Picture* picture : gPictures) picture->FillRect(left, top, right, bottom, gBackground);
}

void BlankRows(int firstRow, int lastRow) {
  for (int c = 0; c < kConsoleColumns; ++c)
    for (int r = firstRow - 1; r < lastRow; ++r) {
      ScreenChars[c][r] = ' ';
      ScreenColors[c][r] = gTextColor;
      ScreenBackgrounds[c][r] = gBackground;
    }
}

// Cell ranges of a region save, clipped to the backup's 100 x 58 cells.
template <typename Fn>
void ForBackupCells(int firstColumn, int firstRow, int lastColumn, int lastRow, Fn fn) {
  for (int c = std::max(firstColumn, 1); c <= std::min(lastColumn, kConsoleColumns); ++c)
    for (int r = std::max(firstRow, 1); r <= std::min(lastRow, kBackupRows); ++r) fn(c - 1, r - 1);
}

}  // namespace

void AttachConsole(console::Backend* backend, std::vector<console::Picture*> pictures) {
  gBackend = backend;
  gPictures = std::move(pictures);
  gCursorX = gCursorY = 1;
  gBackupMade = false;
  gFocus.reset();
  // A key left pending from an earlier backend is forgotten, so it is not read on the new one.
  KeyReady = false;
  LastKey = 0;
  LastKeyNamed = false;
}

void FormCreate() {
  gTextColor = kWhite;
  gBackground = kBlack;
  ClrScr();
}

void ConWrite(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    PutCell(gCursorX + static_cast<int>(i), gCursorY, text[i], gTextColor, WrittenTop(gCursorY));
  // The cursor moves by the whole length and never wraps to the next row.
  gCursorX += static_cast<int>(text.size());
}

void ConWriteLn(std::string_view text) {
  ConWrite(text);
  ConNewLine();
}

void ConNewLine() {
  gCursorX = 1;
  ++gCursorY;
}

void ConPutChar(int column, int row, char ch) { PutCell(column, row, ch, gTextColor, PutCharTop(row)); }

void ConPutCharColor(int column, int row, char ch, std::int32_t color) {
  PutCell(column, row, ch, color, PutCharTop(row));
}

void GotoXY(int column, int row) {
  gCursorX = column;
  gCursorY = row;
}

int WhereX() { return gCursorX; }
int WhereY() { return gCursorY; }
void TextColor(std::int32_t color) { gTextColor = color; }
void TextBackground(std::int32_t color) { gBackground = color; }
std::int32_t CurrentTextColor() { return gTextColor; }

void ClrScr() {
  // The focus and the mouse keys belonged to the old screen's content, so they are cleared along
  // with it.
  gFocus.reset();
  FillAll(0, 0, console::kPictureWidth, console::kPictureHeight);
  BlankRows(1, kConsoleRows);
  GotoXY(1, 1);
  ForgetMouseKeys();
}

void ClearLowerArea() {
  // The picture is cleared from pixel row 559 down, which matches the cells from row 51 on.
  FillAll(1, 559, console::kPictureWidth, console::kPictureHeight);
  BlankRows(51, kConsoleRows);
}

void SaveScreenRegion(int left, int top, int right, int bottom, int firstColumn, int firstRow,
                      int lastColumn, int lastRow) {
  for (console::Picture* picture : gPictures) picture->SaveRegion(left, top, right, bottom);
  ForBackupCells(firstColumn, firstRow, lastColumn, lastRow, [](int c, int r) {
    gBackupChars[c][r] = ScreenChars[c][r];
    gBackupColors[c][r] = ScreenColors[c][r];
    gBackupBackgrounds[c][r] = ScreenBackgrounds[c][r];
  });
  gBackupMade = true;
}

void RestoreScreenRegion(int left, int top, int right, int bottom, int firstColumn, int firstRow,
                         int lastColumn, int lastRow) {
  // A restore made before any save leaves both the pictures and the cells untouched.
  if (!gBackupMade) return;
  for (console::Picture* picture : gPictures) picture->RestoreRegion(left, top, right, bottom);
  ForBackupCells(firstColumn, firstRow, lastColumn, lastRow, [](int c, int r) {
    ScreenChars[c][r] = gBackupChars[c][r];
    ScreenColors[c][r] = gBackupColors[c][r];
    ScreenBackgrounds[c][r] = gBackupBackgrounds[c][r];
  });
}

void SetFocusCell(int column, int row) {
  if (InGrid(column, row)) gFocus = FocusCell{column, row};
}

std::optional<FocusCell> CurrentFocusCell() { return gFocus; }

void DeliverKey(std::uint8_t key) {
  LastKey = key;
  LastKeyNamed = false;
  KeyReady = true;
}

void DeliverNamedKey(std::uint8_t key) {
  DeliverKey(key);
  // The named flag is set after DeliverKey, because DeliverKey clears it.
  LastKeyNamed = true;
}

std::uint8_t ReadInput() {
  if (gTap) gTap->BeforeKey();
  // KeyReady is cleared before the wait, so only a key delivered during this pump ends it. gLooks
  // is then zeroed, so the look numbers count from this read.
  KeyReady = false;
  while (!KeyReady) gBackend->PumpMessages(true);
  gLooks = 0;
  if (gTap) gTap->KeyRead(console::InputItem());
  return LastKey;
}

void TapKeys(console::KeyTap* tap) { gTap = tap; }

// A mouse event counts only where the screen gave it a key; a click on a row is a choice,
// not typing, so text entry passes it over like a named key.
std::uint8_t ReadKey() {
  for (;;) {
    const std::uint8_t key = ReadInput();
    // A mouse event that MouseAsKey gives no key is skipped, and the loop waits again. A mapped
    // one is marked named, so ConReadLine passes it over.
    if (key != kMouseKey) return key;
    if (const std::optional<std::uint8_t> meant = MouseAsKey(LastMouse)) {
      LastKeyNamed = true;
      return *meant;
    }
  }
}

// The pointer only passing over the picture is no key pressed.
bool KeyPressed() {
  // The backend and the tap receive the same look number, so their reports of one busy check can
  // be matched.
  const std::uint32_t look = ++gLooks;
  const bool pressed =
      gBackend->TakeBusyKey(look) || (KeyReady && !(LastKey == kMouseKey && LastMouse.action == MouseAction::Hover));
  if (pressed && gTap) gTap->KeyWhileBusy(look);
  return pressed;
}

namespace {

// The caret stands where the next letter goes while a line waits for it.
void ShowCaret(bool shown) {
  const int column = WhereX();
  ConWrite(shown ? "_" : " ");
  GotoXY(column, WhereY());
}

}  // namespace

std::string ConReadLine(int maxLength, std::string_view typed) {
  // A maxLength of 0 means no limit. Otherwise the text given in advance is cut to maxLength.
  std::string text(maxLength == 0 ? typed : typed.substr(0, static_cast<std::size_t>(maxLength)));
  ConWrite(text);
  for (;;) {
    ShowCaret(true);
    const std::uint8_t key = ReadKey();
    if (LastKeyNamed) continue;  // an arrow is not the digit it moves like
    if (key == kKeyBackspace) {
      if (text.empty()) continue;
      // The caret is erased at its old place, then the cursor steps back so that the next caret
      // covers the removed letter.
      ShowCaret(false);
      GotoXY(WhereX() - 1, WhereY());
      text.pop_back();
    } else if (key == kKeyEnter || key == kKeyEsc) {
      ShowCaret(false);
      ConNewLine();
      // Esc returns an empty string, the same as Enter on an empty line.
      return key == kKeyEnter ? text : std::string();
    } else if (maxLength == 0 || static_cast<int>(text.size()) < maxLength) {
      text.push_back(static_cast<char>(key));
      ConWrite(std::string_view(&text.back(), 1));
    }
  }
}

// A pause is a look too: the window may close in it.
void Delay(int milliseconds) {
  const std::uint32_t look = ++gLooks;
  try {
    if (gBackend->EndsWhileBusy(look)) throw console::WindowClosed{};
    gBackend->Sleep(milliseconds);
  } catch (const console::WindowClosed&) {
    // The tap hears of the end whether the backend reported it before the sleep or the sleep
    // threw, and the exception then goes on.
    if (gTap) gTap->EndedWhileBusy(look);
    throw;
  }
}

void RefreshScreen() { gBackend->Present(); }

std::string ScreenRow(int row) {
  std::string text(kConsoleColumns, ' ');
  for (int c = 0; c < kConsoleColumns; ++c) text[c] = ScreenChars[c][row - 1];
  return text;
}
