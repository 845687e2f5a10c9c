#include "app/hall_of_fame.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string_view>

#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/recording.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

// What a life achieved: each level of a dungeon the hero went down to, and each creature he
// killed beyond the experience it brought. Days survived count for nothing: a day passes
// with every few steps in the valley, and walking in circles is no deed.
constexpr std::int64_t kPointsPerLevelDown = 500;
constexpr std::int64_t kPointsPerKill = 10;

constexpr std::string_view kDeathWord = "погиб";
// Older games wrote a line for heroes who only quit or closed the window; they live on.
constexpr std::string_view kLivingEnds[] = {"вышел", "окно закрыто"};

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

// Anyone can edit the scores file: what it holds is shown only as far as it is text.
std::string Printable(std::string_view utf8) {
  std::string shown;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = cp1251::NextCodePoint(utf8, pos);
    const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (control || cp == 0xFFFD) shown += '?';
    else shown.append(utf8.substr(start, pos - start));
  }
  return shown;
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

bool Alive(const ScoreLine& line) {
  return std::find(std::begin(kLivingEnds), std::end(kLivingEnds), line.End) != std::end(kLivingEnds);
}

}  // namespace

std::int64_t HeroScore() {
  std::int64_t kills = 0;
  for (const auto& [name, count] : HeroChronicle.Kills) kills += count;
  return std::int64_t{Hero.Expa} + kPointsPerLevelDown * std::max(Hero.DeepestDepth, Hero.Depth) +
         kPointsPerKill * kills;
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
  line.Name = Printable(fields[1]), line.Level = Printable(fields[2]), line.End = Printable(fields[3]);
  line.Deepest = Printable(fields[4]), line.Date = Printable(fields[5]);
  return true;
}

std::vector<ScoreLine> RankedScores() {
  std::vector<ScoreLine> lines;
  for (const std::string& text : HallLines()) {
    ScoreLine line;
    if (DecodeScoreLine(text, line) && !Alive(line)) lines.push_back(line);
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const ScoreLine& a, const ScoreLine& b) { return a.Score > b.Score; });
  return lines;
}

int AddHeroScore() {
  ScoreLine line;
  line.Score = HeroScore();
  line.Name = cp1251::ToUtf8(Hero.Name.View());
  line.Level = std::to_string(Hero.Level);
  line.End = kDeathWord;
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
