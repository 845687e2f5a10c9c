/*
 * Runs the code-door minigame in stages that share the global Hacking record. HackCommand finds a
 * code-locked door on one of the four sides of the hero and calls HackDoor. HackDoor resets
 * Hacking, animates the signal capture, picks a key word and buries it in random bytes, then lets
 * the player scroll those bytes. Typing the word into the key panel reveals the stored code, and a
 * matching code clears the cell's DoorCode and sets Hacking.success. Esc leaves the door locked.
 */
#include "story/hacking.h"

#include <algorithm>
#include <optional>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "story/hacking_art.h"
#include "ui/messages.h"
#include "ui/targeting.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

THackState Hacking;

namespace {

constexpr int kSignalLength = 15;
constexpr int kSignalColumn = 12, kSignalRow = 19;
constexpr int kViewColumn = 43, kViewTop = 18, kViewRows = 13;
constexpr int kKeyColumn = 43, kKeyRow = 39;

// A door counts as code-locked while its DoorCode is nonzero; TryKey zeroes it to open the door.
// OnMap keeps off-map neighbours from being read.
bool CodeLocked(int x, int y) { return OnMap(x, y) && LevelMap.At(x, y).DoorCode != 0; }

// Random(2) chooses between a letter counted from 'A' and a digit, so the noise resembles a hex
// string.
char SignalCharacter() { return Random(2) == 0 ? static_cast<char>('A' + Random(6)) : static_cast<char>('0' + Random(10)); }

void WriteAt(int column, int row, std::string_view text, std::int32_t color) {
  GotoXY(column, row);
  TextColor(color);
  ConWrite(text);
}

// Only the animation of the captured string matters: the string itself is not used again.
void CaptureSignal() {
  std::array<bool, kSignalLength> captured{};
  // open holds the positions not yet captured; each pass scrambles only those, so captured
  // characters stay white.
  std::vector<int> open(kSignalLength);
  for (int i = 0; i < kSignalLength; ++i) open[static_cast<std::size_t>(i)] = i;
  while (!open.empty()) {
    for (int noise = Random(15) + 1; noise > 0; --noise) {
      const int position = open[static_cast<std::size_t>(Random(static_cast<int>(open.size())))];
      ConPutCharColor(kSignalColumn + position, kSignalRow, SignalCharacter(), kGreen);
    }
    Delay(40);
    // A position is fixed only when Random(10) % 5 is zero (draws 0 and 5), and the loop ends once
    // all fifteen are fixed.
    if (Random(10) % 5 == 0) {
      const auto pick = open.begin() + Random(static_cast<int>(open.size()));
      ConPutCharColor(kSignalColumn + *pick, kSignalRow, SignalCharacter(), kWhite);
      captured[static_cast<std::size_t>(*pick)] = true;
      open.erase(pick);
    }
    RefreshScreen();
  }
  // Rows 17 and 21 are the two text lines of the cracker's display, overwritten here with the
  // result.
  WriteAt(7, 17, "     Строка получена     "_cp, kDarkGrey);
  WriteAt(7, 21, "         Успех!          "_cp, kAqua);
}

// Bytes, now and then a run of letters to mislead the eye, and the key word somewhere.
std::vector<std::uint8_t> BuildRom(std::string_view keyWord) {
  const int length = Random(896) + 128;
  std::vector<std::uint8_t> rom(static_cast<std::size_t>(length));
  for (int at = 0; at < length;) {
    // Random(100) % 80 is zero only for draws 0 and 80, so about one byte in fifty starts a run of
    // 1 to 16 letters instead of a single random byte.
    if (Random(100) % 80 != 0) {
      rom[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(Random(221) + 35);
      continue;
    }
    for (int letters = Random(16) + 1; letters > 0 && at < length; --letters)
      rom[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(Random(2) == 0 ? Random(25) + 65 : Random(25) + 97);
  }
  // The word overwrites whatever bytes were there; its start is drawn below the length less its
  // size, so the whole word fits inside the rom.
  const int place = Random(length - static_cast<int>(keyWord.size()));
  std::copy(keyWord.begin(), keyWord.end(), rom.begin() + place);
  return rom;
}

void ReadRom() {
  DrawRomPanel(kLightGrey);
  WriteAt(48, 18, "Получение содержимого ПЗУ - чипа"_cp, kGreen);
  // The counter is only animation: BuildRom has already filled every cell.
  const std::string total = std::to_string(Hacking.rom.size());
  for (std::size_t cell = 1; cell <= Hacking.rom.size(); ++cell) {
    WriteAt(55, 20, std::string("Ячейка "_cp) + std::to_string(cell) + " из " + total, kGreen);
    RefreshScreen();
    Delay(5);
  }
}

std::string ViewRow(int row) {
  std::string numbers, letters;
  for (int i = 0; i < 8; ++i) {
    // Each view row shows eight cells, so row r covers indices 8r to 8r + 7.
    const std::size_t at = static_cast<std::size_t>(row * 8 + i);
    const int byte = at < Hacking.rom.size() ? Hacking.rom[at] : 0;
    const std::string digits = std::to_string(byte);
    // Numbers are zero-padded to three digits, so 7 shows as 007 and 200 as 200.
    numbers += " " + std::string(3 - digits.size(), '0') + digits;
    // Zero, which also stands in for cells past the rom's end, prints as '.'; any other byte is
    // shown as its own character.
    letters += byte == 0 ? '.' : static_cast<char>(byte);
  }
  return numbers + " " + letters;
}

void DrawView(int first, std::int32_t color) {
  DrawRomPanel(kLightGrey);
  for (int row = 0; row < kViewRows; ++row) WriteAt(kViewColumn, kViewTop + row, ViewRow(first + row), color);
}

void Pause(std::string_view word, int dots, int milliseconds) {
  // Clears the 51-column line before writing, then adds a dot after each delay, so three dots at
  // 400 ms take 1.2 seconds.
  WriteAt(kKeyColumn, kKeyRow, std::string(51, ' '), kWhite);
  WriteAt(kKeyColumn, kKeyRow, word, kYellow);
  for (int dot = 0; dot < dots; ++dot) {
    RefreshScreen();
    Delay(milliseconds);
    ConWrite(".");
  }
}

// True when the lock took the code the chip gave away.
bool TryKey(const std::string& answer) {
  Pause("Расшифровка"_cp, 3, 400);
  WriteAt(kKeyColumn, kKeyRow, std::string(51, ' '), kWhite);
  // The comparison is exact, so the word must be typed with the same capitals.
  const std::int32_t revealed = answer == Hacking.keyWord ? Hacking.code : Random(2147483647);
  WriteAt(kKeyColumn, kKeyRow, "Получен код: "_cp, kGreen);
  WriteAt(WhereX(), kKeyRow, std::to_string(revealed), kWhite);
  RefreshScreen();
  Delay(1200);
  Pause("Проверка"_cp, 3, 300);
  WriteAt(kKeyColumn, kKeyRow, std::string(51, ' '), kWhite);
  // A wrong word gives a random code, which by pure chance may still be the right one.
  const bool right = revealed == Hacking.code;
  // Zeroing DoorCode is what opens the door, since CodeLocked no longer counts the cell.
  if (right) LevelMap.At(Hacking.x, Hacking.y).DoorCode = 0;
  WriteAt(kKeyColumn, kKeyRow, right ? "Код верен!"_cp : "Ошибка - введенный код неверен!"_cp, right ? kGreen : kLightRed);
  // Waits for a key so the verdict stays readable before the caller redraws.
  ReadKey();
  return right;
}

// The key entry under the byte view: true when the door gave in.
bool EnterKey(int first) {
  DrawView(first, kDarkGrey);
  DrawKeyPanel(kWhite);
  WriteAt(kKeyColumn, kKeyRow, "Введите ключ: "_cp, kGreen);
  TextColor(kLightRed);
  // The reply is read in light red beside the prompt, with 34 passed as its limit.
  const std::string answer = ConReadLine(34);
  // An empty line skips the check and counts as a failure, returning the player to the byte view.
  if (!answer.empty() && TryKey(answer)) return true;
  // Dimming the key panel shows it is no longer active; BrowseRom then redraws the bytes in white.
  DrawKeyPanel(kDarkGrey);
  return false;
}

void BrowseRom() {
  // The row count rounds up: a rom of 130 bytes needs (130 + 7) / 8 = 17 rows.
  const int rows = static_cast<int>((Hacking.rom.size() + 7) / 8);
  int first = 0;
  for (;;) {
    DrawView(first, kWhite);
    RefreshScreen();
    const std::uint8_t key = ReadCommandKey();
    if (key == '2' && first < rows) ++first;
    else if (key == '8' && first > 0) --first;
    else if (key == 'i' && EnterKey(first)) {
      Hacking.success = true;
      return;
    } else if (key == kKeyEsc) {
      return;
    }
  }
}

std::optional<MapPos> AskDirection() {
  AddMessage("В каком направлении?"_cp, MessageKind::Notice, false, true);
  for (;;) {
    const std::uint8_t key = ReadKey();
    if (key == kKeyEsc) return std::nullopt;
    const std::optional<MapPos> step = KeyDirection(static_cast<char>(key));
    // Directions toward a cell that is not code-locked are ignored and the prompt keeps waiting;
    // only Esc gives up.
    if (step && CodeLocked(Hero.X + step->x, Hero.Y + step->y)) return step;
  }
}

}  // namespace

bool HackCommand() {
  constexpr MapPos kSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  std::vector<MapPos> locked;
  // Only the four orthogonal neighbours are considered here.
  for (const MapPos side : kSides)
    if (CodeLocked(Hero.X + side.x, Hero.Y + side.y)) locked.push_back(side);
  if (locked.empty()) {
    AddMessage("Поблизости нет запертых дверей"_cp, MessageKind::Plain);
    return false;
  }
  // When only one side is locked, it is taken without asking.
  const std::optional<MapPos> step = locked.size() > 1 ? AskDirection() : locked.front();
  if (!step) return false;
  HackDoor(Hero.X + step->x, Hero.Y + step->y);
  return true;
}

void HackDoor(int x, int y) {
  // The record is reset first, with the cell's code copied in and success false, so a new attempt
  // never inherits the last one's result.
  Hacking = {x, y, LevelMap.At(x, y).DoorCode, {}, {}, false};
  ClrScr();
  DrawCrackerPanel(kLightGrey);
  CaptureSignal();
  // The key word must be chosen before BuildRom, which hides it in the bytes.
  Hacking.keyWord = std::string(kLockKeyWords[static_cast<std::size_t>(Random(3))]);
  Hacking.rom = BuildRom(Hacking.keyWord);
  ReadRom();
  BrowseRom();
  ClrScr();
}
