/*
 * Runs the title screen. MainMenu draws the frame and the terminal scene once and saves the whole
 * screen, then loops: it draws the entry box with the selected entry in brackets and reads a key
 * or a click. A chosen entry goes through Choose. The new-game and load entries return an answer
 * that ends the menu. Help and credits draw over the screen and return nothing, so the saved
 * screen is put back and the loop redraws the box. Exit and Esc throw GameEnded.
 */
#include "story/main_menu.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/mouse.h"
#include "console/cp1251.h"
#include "story/help_screen.h"
#include "story/inside_frame.h"
#include "story/load_list.h"
#include "story/saved_choice.h"
#include "story/terminal_scene.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/records.h"

namespace {

// clang-format off
constexpr std::string_view kEntries[] = {
    "Новая игра"_cp,
    "Загрузить игру"_cp,
    "Помощь"_cp,
    "Об игре"_cp,
    "Выход"_cp,
};
// clang-format on
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));
// Entries count from 1, matching the rows kMenuTop + 1 + entry and the text kEntries[entry - 1].
// The order must follow kEntries.
enum Entry { kNewGameEntry = 1, kLoadGameEntry, kHelpEntry, kCreditsEntry, kExitEntry };
constexpr int kMenuTop = 24;
constexpr int kNameLength = 10;

// clang-format off
constexpr std::string_view kCredits[] = {
    "+======================================+",
    "                                      ",
    " В разработке игры принимали участие: "_cp,
    "                                      ",
    "          Программирование:           "_cp,
    "             sever_veter              ",
    "               knopka42               ",
    "                                      ",
    "              Дизайн:                 "_cp,
    "              lesnoy_kot              ",
    "               ryabina                ",
    "                                      ",
    "+======================================+",
};
// clang-format on
constexpr int kCreditsTop = 23;

// Integer division rounds down, so when the leftover width is odd the extra column falls on the
// right.
constexpr int Centred(std::size_t length) { return (kConsoleColumns - static_cast<int>(length)) / 2; }

constexpr std::size_t LongestEntry() {
  std::size_t longest = 0;
  for (std::string_view entry : kEntries) longest = std::max(longest, entry.size());
  return longest;
}

void DrawMenuBox() {
  // The box is six columns wider than the longest entry, so the bracketed selection, four columns
  // longer than its text, fits inside. "Загрузить игру" is 14 single bytes in cp1251: width 20,
  // left (92 - 14) / 2 = 39.
  const int width = static_cast<int>(LongestEntry()) + 6;
  const int left = (92 - static_cast<int>(LongestEntry())) / 2;
  TextColor(kBrown);
  const std::string border = "+" + std::string(static_cast<std::size_t>(width), '=') + "+";
  const std::string side = "|" + std::string(static_cast<std::size_t>(width), ' ') + "|";
  // A blank row above the first entry and below the last.
  const int bottom = kMenuTop + kEntryCount + 3;
  // With five entries, bottom is kMenuTop + 8. Row 24 is the border, 25 is blank, 26 to 30 hold
  // the entries, 31 is blank and 32 is the border.
  for (int row = kMenuTop; row <= bottom; ++row) {
    GotoXY(left, row);
    ConWrite(row == kMenuTop || row == bottom ? border : side);
  }
  TextColor(kLightGrey);
  for (int entry = 1; entry <= kEntryCount; ++entry) {
    GotoXY(Centred(kEntries[entry - 1].size()), kMenuTop + 1 + entry);
    ConWrite(kEntries[entry - 1]);
  }
}

void DrawSelected(int entry) {
  const std::string_view text = kEntries[entry - 1];
  // Starting two columns left of the plain text makes the brackets wrap it exactly. The previous
  // selection's brackets vanish because DrawMenuBox rewrites the side rows with blanks on every
  // pass of the loop.
  GotoXY(Centred(text.size()) - 2, kMenuTop + 1 + entry);
  TextColor(kWhite);
  ConWrite(Concat({"[ ", text, " ]"}));
}

void SaveWholeScreen() { SaveScreenRegion(0, 0, console::kPictureWidth, console::kPictureHeight, 1, 1, 100, 58); }
void RestoreWholeScreen() { RestoreScreenRegion(0, 0, console::kPictureWidth, console::kPictureHeight, 1, 1, 100, 58); }

// A name goes into the save index as a line of its own: keys that are no letters stay out.
// The box stands alone inside the frame, nothing of the menu or the terminal around it;
// what the player typed before it opened stands in it already.
std::string AskName(std::string_view prompt, std::string_view typed = {}) {
  ClearInsideFrame();
  std::string name = PromptBox(prompt, kNameLength, typed);
  // Bytes below 0x20 and DEL are dropped, while cp1251 letters above 0x7F stay. A name made only
  // of such keys becomes empty, which both callers treat as backing out.
  std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return name;
}

// The menu's answer when the entry ends it; nothing when it returns to the menu.
std::optional<bool> NewGameEntry() {
  const std::string name = AskName("Имя игрока (персонаж будет мужского пола):"_cp);
  if (name.empty()) return std::nullopt;
  // A name that already has a save goes forward only once the player accepts losing that save.
  if (SavedGameExists(name) && !ConfirmLosingSaves()) return std::nullopt;
  NameNewHero(name);
  return false;
}

// The saved heroes are offered as a list; a name can still be typed.
std::optional<bool> LoadGameEntry() {
  const std::vector<SavedHeroSummary> saves = ListSavedGames();
  const SavedGameChoice choice = saves.empty() ? SavedGameChoice{0, {}} : ChooseSavedGame(saves);
  if (choice.line < 0) return std::nullopt;
  // A line below saves.size() takes that listed name. A line equal to it opens the name box,
  // already holding the letters typed at the list.
  const std::string name = choice.line < static_cast<int>(saves.size())
                               ? saves[static_cast<std::size_t>(choice.line)].Name
                               : AskName("Имя игрока: "_cp, choice.typed);
  if (name.empty()) return std::nullopt;
  // Listed and typed names pass the same check against the save index.
  if (!SavedGameExists(name)) {
    ErrorBox(Concat({"Не могу найти сейвы для игрока "_cp, name}));
    return std::nullopt;
  }
  Hero.Name.Assign(name);
  return true;
}

void CreditsScreen() {
  ClearInsideFrame();
  // The two border lines are 40 columns; the others are 38, plus a bar on each side. Drawing a
  // border one column right of its own centre puts it in line with the bars, since Centred(40) + 1
  // equals Centred(38).
  for (int line = 1; line <= static_cast<int>(std::size(kCredits)); ++line) {
    const std::string_view text = kCredits[line - 1];
    const int row = kCreditsTop + line - 1;
    if (line == 1 || line == static_cast<int>(std::size(kCredits))) {
      GotoXY(Centred(text.size()) + 1, row);
      TextColor(kBrown);
      ConWrite(text);
      continue;
    }
    GotoXY(Centred(text.size()), row);
    TextColor(kBrown);
    ConWrite("|");
    // Lines holding a colon are headings and are drawn white.
    TextColor(text.find(':') != std::string_view::npos ? kWhite : kLightGrey);
    ConWrite(text);
    TextColor(kBrown);
    ConWrite("|");
  }
  ReadKey();
}

std::optional<bool> Choose(int entry) {
  switch (entry) {
    case kNewGameEntry: return NewGameEntry();
    case kLoadGameEntry: return LoadGameEntry();
    case kHelpEntry: HelpScreen(); break;
    case kCreditsEntry: CreditsScreen(); break;
    // Exit does not return to MainMenu's caller: GameEnded propagates out of the loop.
    case kExitEntry: throw GameEnded{};
    default: break;
  }
  return std::nullopt;
}

// Wraps one step past either end: 0 becomes kEntryCount and kEntryCount + 1 becomes 1.
int Wrapped(int entry) { return entry < 1 ? kEntryCount : entry > kEntryCount ? 1 : entry; }

}  // namespace

std::span<const std::string_view> CreditLines() { return kCredits; }

bool ConfirmLosingSaves() {
  ClrScr();
  TextColor(kLightRed);
  ConWrite("Все сохраненные данные будут потеряны! Продожить? (Y/N)"_cp);
  for (;;) {
    const std::uint8_t key = ReadCommandKey();
    // Enter counts as yes and Esc as no; any other key keeps waiting.
    if (key == kKeyEnter || key == 'y' || key == 'Y') return true;
    if (key == kKeyEsc || key == 'n' || key == 'N') return false;
  }
}

void NameNewHero(std::string_view name) {
  Hero.Name.Assign(name);
  // The name is stored before the saves are cleared; ClearPlayerSaves takes no name of its own.
  ClearPlayerSaves();
}

bool MainMenu() {
  TextColor(kWhite);
  ClrScr();
  DrawScreenFrame(kBrown, 0);
  TerminalIntro();
  KeyHint("8/2 или стрелки - выбор, Enter - выбрать, Esc - выход"_cp);
  // Saved once, after the frame and scene, so RestoreWholeScreen can undo help or credits without
  // playing the terminal scene again.
  SaveWholeScreen();
  int selected = 1;
  for (;;) {
    DrawMenuBox();
    DrawSelected(selected);
    const std::uint8_t key = CommandKey(ReadInput());
    // ClickedRow gives a screen row, and subtracting kMenuTop + 1 makes it an entry number: row 27
    // becomes entry 2. A row outside the box gives a number outside 1..kEntryCount.
    const int clicked = ClickedRow(key) - (kMenuTop + 1);
    if (clicked >= 1 && clicked <= kEntryCount) selected = clicked;
    if (key == '8') selected = Wrapped(selected - 1);
    if (key == '2') selected = Wrapped(selected + 1);
    if (key == kKeyEsc) throw GameEnded{};
    // A click on an entry chooses it at once, as Enter does. Any other key only moves the
    // selection or is ignored.
    if (key != kKeyEnter && (clicked < 1 || clicked > kEntryCount)) continue;
    // A value ends the menu: true to load, false for a new hero. No value means the entry came
    // back, so the screen is restored and the box drawn again.
    if (const std::optional<bool> load = Choose(selected)) return *load;
    RestoreWholeScreen();
  }
}
