#include "app/morgue.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/start.h"
#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/dump.h"
#include "hero/character_sheet.h"
#include "items/equipment_screen.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/recording.h"
#include "ui/messages.h"
#include "world/calendar.h"
#include "world/chronicle.h"
#include "world/item_names.h"
#include "world/records.h"

namespace {

// clang-format off
// Harm             What the tale calls it
constexpr struct { Harm harm; std::string_view text; } kHarmTexts[] = {
    {Harm::None,     "неизвестно"},
    {Harm::Creature, "убит существом"},
    {Harm::Shot,     "застрелен"},
    {Harm::Bleeding, "истек кровью"},
    {Harm::Poison,   "яд"},
    {Harm::Disease,  "болезнь"},
    {Harm::Hunger,   "голод"},
    {Harm::Trap,     "ловушка"},
    {Harm::Blast,    "взрыв"},
    {Harm::OldAge,   "старость"},
};
// clang-format on

std::string_view EndText(GameEnd end) {
  switch (end) {
    case GameEnd::Died:
      return "смерть героя";
    case GameEnd::Quit:
      return "выход из игры";
    case GameEnd::Closed:
      return "окно закрыто";
    case GameEnd::StillPlaying:
      return "игра продолжается";
  }
  return "";
}

// The tale is built in UTF-8; the game's own texts come in code page 1251.
class Tale {
 public:
  void Line(std::string_view utf8 = {}) { text_ += std::string(utf8) + "\n"; }
  void Game(std::string_view cp) { Line(cp1251::ToUtf8(cp)); }
  void Section(std::string_view title, const std::vector<std::string>& lines) {
    Line();
    Line(title);
    if (lines.empty()) Line("  -");
    for (const std::string& line : lines) Line("  " + cp1251::ToUtf8(line));
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

int DaysPlayed() {
  return DaysSince1899(Hero.Year, Hero.Month, Hero.Day) - DaysSince1899(kStartYear, kStartMonth, kStartDay);
}

std::vector<std::string> BackpackLines() {
  std::vector<std::string> lines;
  for (const TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item != 0)
      lines.push_back(AppearanceName(slot.Item) + (slot.Count > 1 ? " x" + std::to_string(slot.Count) : std::string()));
  return lines;
}

std::vector<std::string> MessageLines() {
  std::vector<std::string> lines;
  for (const auto& message : Hero.MessageLog)
    if (message.length > 0) lines.push_back(message.Str());
  if (Hero.CurrentMessage.length > 0) lines.push_back(Hero.CurrentMessage.Str());
  return lines;
}

std::vector<std::string> KillLines() {
  std::vector<std::string> lines;
  for (const auto& [name, count] : HeroChronicle.Kills) lines.push_back(name + ": " + std::to_string(count));
  return lines;
}

void WriteWho(Tale& tale, GameEnd end) {
  tale.Line("Mirrorgate: " + cp1251::ToUtf8(Hero.Name.View()));
  tale.Line("Как кончилась игра: " + std::string(EndText(end)));
  if (end == GameEnd::Died) tale.Line("Причина смерти: " + CauseOfDeath());
  tale.Line("Место: " + cp1251::ToUtf8(HeroPlaceName()) + " [" + cp1251::ToUtf8(Hero.Location.View()) + "], глубина " +
            std::to_string(Hero.Depth) + ", клетка (" + std::to_string(Hero.X) + ", " + std::to_string(Hero.Y) + ")");
  tale.Line("Уровень опыта: " + std::to_string(Hero.Level) + ", опыт: " + std::to_string(Hero.Expa) +
            " (для следующего уровня: " + std::to_string(Hero.ExpaNeeded) + ")");
  tale.Line("Дата: " + cp1251::ToUtf8(DateText()) + " " + cp1251::ToUtf8(TimeText()) +
            ", возраст: " + std::to_string(Hero.Age));
  tale.Line("Прожито дней: " + std::to_string(DaysPlayed()) + ", ходов: " + std::to_string(HeroChronicle.Turns));
  tale.Line("Здоровье: " + std::to_string(Hero.Health) + " из " + std::to_string(Hero.MaxHealth));
}

// "Тест-2286-02-01-0113": the game's own date keeps a replay's tale where the game's was.
// The folder is the one thing a name may not hold: '/' (and '\\', the folder sign where
// the tales are read on another system) becomes '_', and the claim keeps apart the names
// that then meet.
std::string TaleStem() {
  std::string name = cp1251::ToUtf8(Hero.Name.View());
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  char date[32];
  std::snprintf(date, sizeof date, "-%04d-%02d-%02d-%02d%02d", Hero.Year, Hero.Month, Hero.Day, Hero.Hour, Hero.Minute);
  const std::string asked = name + date;
  if (HeroChronicle.TaleAsked != asked) {
    HeroChronicle.TaleStem = ClaimStateStem("morgue/", name, date, {".txt", ".mgr"});
    HeroChronicle.TaleAsked = asked;
  }
  return HeroChronicle.TaleStem;
}

}  // namespace

std::string CauseOfDeath() {
  std::string text;
  for (const auto& row : kHarmTexts)
    if (row.harm == HeroChronicle.LastHarm) text = row.text;
  if (!HeroChronicle.HarmedBy.empty()) text += " (" + cp1251::ToUtf8(HeroChronicle.HarmedBy) + ")";
  return text;
}

std::string TaleText(GameEnd end) {
  Tale tale;
  WriteWho(tale, end);
  tale.Section("Состояние:", SheetConditionLines());
  tale.Section("Навыки:", SheetSkillLines());
  tale.Section("Снаряжение:", EquipmentLines());
  tale.Section("Рюкзак:", BackpackLines());
  tale.Section("Импланты:", SheetImplantLines());
  tale.Section("Последние сообщения:", MessageLines());
  tale.Section("Убитые существа:", KillLines());
  tale.Section("Посещенные места:", HeroChronicle.Places);
  tale.Line("Самый глубокий уровень: " + std::to_string(std::max(Hero.DeepestDepth, Hero.Depth)));
  tale.Line();
  tale.Line("Экран:");
  return tale.Take() + console::ScreenDumpText();
}

namespace {

// The tale and, for the dead, the recording of his life, under a name of their own; returns
// the tale's path. Throws FileError.
std::string WriteTaleFiles(GameEnd end) {
  const std::string stem = TaleStem();
  try {
    // A dead hero's slot goes, and his recording with it: the tale keeps it.
    if (end == GameEnd::Died && CurrentRecording) {
      const std::vector<char> recording = EncodeRecording(*CurrentRecording);
      WriteStateFile(stem + ".mgr", std::string(recording.begin(), recording.end()));
    }
    return WriteStateFile(stem + ".txt", TaleText(end));
  } catch (const FileError&) {
    // The name claimed and never written goes back: the next tale claims afresh.
    DropEmptyStateFile(stem + ".txt");
    HeroChronicle.TaleAsked.clear();
    throw;
  }
}

}  // namespace

std::string WriteTale(GameEnd end) {
  // The tale's name is what the player reads, so a replay shows the one the game wrote.
  const WriteOutcome outcome = WitnessedWrite([&] {
    try {
      return WriteOutcome{true, WriteTaleFiles(end)};
    } catch (const FileError& error) {
      return WriteOutcome{false, std::string("Не могу записать повесть о герое: "_cp) + error.Told()};
    }
  });
  if (outcome.Written) return outcome.Text;
  AddMessage(outcome.Text, MessageKind::Alarm);
  return "";
}
