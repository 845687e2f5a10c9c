/*
 * Lists saved heroes in fixed-width columns inside the frame and lets the player pick one, type a
 * name or leave. ChooseSavedGame formats at most kMostShown summaries with LineOf, adds a last
 * line for typing a name, and draws the list with DrawList. Moving the choice redraws only the two
 * lines that change. The result is an index into the saves, or the count of saves for a typed
 * name, possibly carrying its first letter, or an empty choice on Esc.
 */
#include "story/load_list.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "console/console.h"
#include "console/cp1251.h"
#include "story/inside_frame.h"
#include "ui/messages.h"
#include "world/calendar.h"

namespace {

constexpr int kTitleRow = 6, kFirstRow = 10, kColumn = 5;
// The rows inside the frame hold this many saves; more are not offered.
constexpr int kMostShown = 44;

// The text cut or padded to the width.
std::string Column(std::string text, std::size_t width) {
  // resize both cuts and pads, so "Ann" at width 5 becomes "Ann  " and a longer text loses its
  // tail.
  text.resize(width, ' ');
  return text;
}

// Only the last two decimal digits are kept: 7 gives 07 and 123 gives 23.
std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)}; }

std::string GameDate(const SavedHeroSummary& save) {
  return std::to_string(save.Day) + " " + std::string(MonthName(save.Month)) + std::to_string(save.Year) + " " +
         TwoDigits(save.Hour) + ":" + TwoDigits(save.Minute);
}

std::string SavedAt(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  char text[32] = "";
  // If the conversion fails, the text stays empty and the column is left blank.
  if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return text;
}

// The widths 12, 5, 30 and 23 match the headings DrawList writes, so each field lines up under its
// title.
std::string LineOf(const SavedHeroSummary& save) {
  return Column(save.Name, 12) + Column(std::to_string(save.Level), 5) + Column(save.Place, 30) +
         Column(GameDate(save), 23) + SavedAt(save.SavedAt);
}

void DrawLine(const std::string& text, int line, bool selected) {
  GotoXY(kColumn - 2, kFirstRow + line);
  TextColor(selected ? kWhite : kLightGrey);
  ConWrite(selected ? "> " : "  ");
  ConWrite(text);
}

void DrawList(const std::vector<std::string>& lines) {
  ClearInsideFrame();
  KeyHint("8/2 или стрелки - выбор, Enter - загрузить, буква - ввести имя, Esc - назад"_cp);
  TextColor(kWhite);
  GotoXY(kColumn, kTitleRow);
  ConWrite("Сохраненные игры"_cp);
  TextColor(kLightGrey);
  GotoXY(kColumn, kFirstRow - 2);
  ConWrite(Column(std::string("Имя"_cp), 12) + Column(std::string("Ур."_cp), 5) + Column(std::string("Место"_cp), 30) +
           Column(std::string("Дата в игре"_cp), 23) + std::string("Сохранено"_cp));
  // The first line starts selected, matching selected = 0 in ChooseSavedGame.
  for (std::size_t line = 0; line < lines.size(); ++line) DrawLine(lines[line], static_cast<int>(line), line == 0);
}

// A typed letter or sign (in either layout) begins a name; the digits stay the list's keys
// (8 and 2 move the choice, as the arrows do), and a blank begins no name.
bool BeginsAName(std::uint8_t key) { return !LastKeyNamed && key > ' ' && key != 0x7F && !(key >= '0' && key <= '9'); }

}  // namespace

SavedGameChoice ChooseSavedGame(const std::vector<SavedHeroSummary>& saves) {
  const int shown = std::min(static_cast<int>(saves.size()), kMostShown);
  std::vector<std::string> lines;
  for (int i = 0; i < shown; ++i) lines.push_back(LineOf(saves[static_cast<std::size_t>(i)]));
  lines.push_back(std::string("Ввести имя вручную..."_cp));
  DrawList(lines);
  // A typed name is reported as the full count of saves, not the shown count: with 50 saves, 44
  // are listed, the typing line is index 44, and choosing it returns 50, one past every save.
  const int typedLine = static_cast<int>(saves.size());
  int selected = 0;
  const int count = static_cast<int>(lines.size());
  for (;;) {
    const std::uint8_t key = ReadKey();
    // Esc gives the empty choice, with its fields at their defaults.
    if (key == kKeyEsc) return {};
    if (key == kKeyEnter) return {selected == count - 1 ? typedLine : selected, {}};
    // The typed key becomes the name's first character, so name entry can continue from it.
    if (BeginsAName(key)) return {typedLine, std::string(1, static_cast<char>(key))};
    const int previous = selected;
    if (key == '8') selected = (selected + count - 1) % count;
    if (key == '2') selected = (selected + 1) % count;
    // Only the old and new lines are redrawn, so the rest of the list is not rewritten on every
    // key.
    DrawLine(lines[static_cast<std::size_t>(previous)], previous, false);
    DrawLine(lines[static_cast<std::size_t>(selected)], selected, true);
  }
}
