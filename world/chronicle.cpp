/*
 * Records the hero's chronicle during play and converts it to and from the one-fact-per-line text
 * a save holds. The Note functions write straight into the global HeroChronicle. EncodeChronicle
 * writes a T line, an H line, one K line per kill and one P line per place. DecodeChronicle reads
 * these back through DecodeLine into a fresh chronicle, not the global one.
 */
#include "world/chronicle.h"

#include <algorithm>
#include <charconv>

#include "console/cp1251.h"
#include "world/records.h"

TChronicle HeroChronicle;

void NoteHarm(Harm harm, std::string_view by) {
  HeroChronicle.LastHarm = harm;
  HeroChronicle.HarmedBy = by;
}

// operator[] starts an unseen name at zero, so a first kill counts 1.
void NoteKill(std::string_view creature) { ++HeroChronicle.Kills[std::string(creature)]; }

void NotePlace(std::string_view title) {
  std::vector<std::string>& places = HeroChronicle.Places;
  // Empty titles and titles already listed are skipped, which keeps Places in order of first
  // entry.
  if (!title.empty() && std::find(places.begin(), places.end(), title) == places.end()) places.emplace_back(title);
}

void NoteTurn() { ++HeroChronicle.Turns; }

std::string HeroPlaceName() {
  std::string name = LevelMap.Title.Str();
  if (name.empty()) name = Hero.Location.Str();
  // At depth 3 the title gets ", глубина 3" appended; depth 0 or below adds nothing.
  if (Hero.Depth > 0) name += std::string(", глубина "_cp) + std::to_string(Hero.Depth);
  return name;
}

namespace {

// One fact a line: a letter, a blank, then the fact.
constexpr char kTurnsLine = 'T', kHarmLine = 'H', kKillLine = 'K', kPlaceLine = 'P';

bool ReadNumber(std::string_view text, std::uint64_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars reads only the leading digits, so "3 Name" yields 3. A fact that starts with no
  // digit fails.
  return error == std::errc() && end != text.data();
}

void DecodeLine(TChronicle& chronicle, char kind, std::string_view fact) {
  std::uint64_t number = 0;
  const std::size_t blank = fact.find(' ');
  switch (kind) {
    case kTurnsLine:
      if (ReadNumber(fact, number)) chronicle.Turns = number;
      break;
    case kHarmLine:
      // Numbers past the last Harm value are dropped rather than cast into the enum.
      if (ReadNumber(fact, number) && number <= static_cast<std::uint64_t>(Harm::OldAge)) {
        chronicle.LastHarm = static_cast<Harm>(number);
        chronicle.HarmedBy = blank == std::string_view::npos ? "" : std::string(fact.substr(blank + 1));
      }
      break;
    case kKillLine:
      // The count sits before the first blank and the name is everything after it, so a name may
      // contain blanks. Counts of a billion or more are skipped so the value fits an int.
      if (blank != std::string_view::npos && ReadNumber(fact.substr(0, blank), number) && number < 1000000000)
        chronicle.Kills[std::string(fact.substr(blank + 1))] = static_cast<int>(number);
      break;
    case kPlaceLine:
      chronicle.Places.emplace_back(fact);
      break;
    default:
      break;
  }
}

}  // namespace

std::string EncodeChronicle(const TChronicle& chronicle) {
  std::string text;
  const auto line = [&](char kind, const std::string& fact) { text += std::string{kind, ' '} + fact + "\n"; };
  line(kTurnsLine, std::to_string(chronicle.Turns));
  line(kHarmLine, std::to_string(static_cast<int>(chronicle.LastHarm)) + " " + chronicle.HarmedBy);
  for (const auto& [name, count] : chronicle.Kills) line(kKillLine, std::to_string(count) + " " + name);
  for (const std::string& place : chronicle.Places) line(kPlaceLine, place);
  return text;
}

TChronicle DecodeChronicle(std::string_view text) {
  TChronicle chronicle;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // A last line with no newline runs to the end of the text, and capping the cut at the size
    // empties the text, which ends the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Lines shorter than two characters, or without a blank after the letter, are skipped.
    if (line.size() >= 2 && line[1] == ' ') DecodeLine(chronicle, line[0], line.substr(2));
  }
  return chronicle;
}
