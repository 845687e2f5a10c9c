#include "app/hall_of_fame.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/start.h"
#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/recording.h"
#include "world/calendar.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

constexpr std::int64_t kPointsPerLevelDown = 500;
constexpr std::int64_t kPointsPerDay = 10;

std::string_view EndWord(GameEnd end) {
  switch (end) {
    case GameEnd::Died:
      return "погиб";
    case GameEnd::Quit:
      return "вышел";
    case GameEnd::Closed:
      return "окно закрыто";
    case GameEnd::StillPlaying:
      return "в игре";
  }
  return "";
}

std::string Today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

std::vector<std::string> SplitTabs(const std::string& text) {
  std::vector<std::string> fields(1);
  for (const char c : text) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// Tabs and line ends would split a name into fields and lines.
std::string Field(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string Padded(const std::string& utf8, std::size_t width) {
  std::size_t letters = 0;
  for (const char c : utf8) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return utf8 + std::string(width > letters ? width - letters : 1, ' ');
}

// Other games write the hall of fame: a recorded game keeps what it read, and its replay
// reads that and writes nothing, so that it shows what the game showed.
std::vector<std::string> HallLines() {
  if (ReplayedSession) return ReplayedSession->HallOfFame;
  std::vector<std::string> lines = ReadStateLines(kScoresFile);
  if (CurrentRecording) CurrentRecording->Sessions.back().HallOfFame = lines;
  return lines;
}

}  // namespace

std::int64_t HeroScore() {
  const int days = DaysSince1899(Hero.Year, Hero.Month, Hero.Day) - DaysSince1899(kStartYear, kStartMonth, kStartDay);
  return std::int64_t{Hero.Expa} + kPointsPerLevelDown * std::max(Hero.DeepestDepth, Hero.Depth) +
         kPointsPerDay * std::max(0, days);
}

std::string EncodeScoreLine(const ScoreLine& line) {
  return std::to_string(line.Score) + "\t" + Field(line.Name) + "\t" + Field(line.Level) + "\t" + Field(line.End) +
         "\t" + Field(line.Deepest) + "\t" + Field(line.Date);
}

bool DecodeScoreLine(const std::string& text, ScoreLine& line) {
  const std::vector<std::string> fields = SplitTabs(text);
  if (fields.size() != 6) return false;
  const std::string& score = fields[0];
  const auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), line.Score);
  if (error != std::errc() || end != score.data() + score.size()) return false;
  line.Name = fields[1], line.Level = fields[2], line.End = fields[3], line.Deepest = fields[4], line.Date = fields[5];
  return true;
}

std::vector<ScoreLine> RankedScores() {
  std::vector<ScoreLine> lines;
  for (const std::string& text : HallLines()) {
    ScoreLine line;
    if (DecodeScoreLine(text, line)) lines.push_back(line);
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const ScoreLine& a, const ScoreLine& b) { return a.Score > b.Score; });
  return lines;
}

int AddHeroScore(GameEnd end) {
  ScoreLine line;
  line.Score = HeroScore();
  line.Name = cp1251::ToUtf8(Hero.Name.View());
  line.Level = std::to_string(Hero.Level);
  line.End = EndWord(end);
  line.Deepest = "глубина " + std::to_string(std::max(Hero.DeepestDepth, Hero.Depth));
  line.Date = Today();
  try {
    if (!ReplayedSession) AppendStateLine(kScoresFile, EncodeScoreLine(line));
    const std::vector<ScoreLine> ranked = RankedScores();
    // Among equal scores the new line is the last: it ranks below the earlier ones.
    const auto better =
        std::count_if(ranked.begin(), ranked.end(), [&](const ScoreLine& l) { return l.Score >= line.Score; });
    return static_cast<int>(better);
  } catch (const FileError&) {
    return 0;
  }
}

std::string ScoreTable(const std::vector<ScoreLine>& lines, std::size_t most, bool withDates) {
  std::string table = Padded("#", 4) + Padded("Очки", 9) + Padded("Имя", 20) + Padded("Ур.", 5) + Padded("Конец", 14) +
                      Padded("Глубже всего", 14) + (withDates ? "Дата" : "") + "\n";
  for (std::size_t i = 0; i < lines.size() && i < most; ++i) {
    const ScoreLine& l = lines[i];
    table += Padded(std::to_string(i + 1), 4) + Padded(std::to_string(l.Score), 9) + Padded(l.Name, 20) +
             Padded(l.Level, 5) + Padded(l.End, 14) + Padded(l.Deepest, 14) + (withDates ? l.Date : "") + "\n";
  }
  return table;
}
