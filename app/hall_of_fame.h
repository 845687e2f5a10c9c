// The hall of fame: one line for each ended game in the state folder's scores.txt, the table
// `mirrorgate --scores` prints, and the rank and best ten the game-over screen shows.
//
// A line (UTF-8, fields split by tabs): score, name, experience level, how the game ended,
// the deepest place, the date it ended (YYYY-MM-DD). The score is
//   experience points + 500 x the deepest dungeon level reached + 10 x the days survived.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/morgue.h"

inline constexpr const char* kScoresFile = "scores.txt";

struct ScoreLine {
  std::int64_t Score = 0;
  std::string Name, Level, End, Deepest, Date;  // UTF-8
};

std::int64_t HeroScore();
std::string EncodeScoreLine(const ScoreLine& line);
// False for a line that is not one of the game's.
bool DecodeScoreLine(const std::string& text, ScoreLine& line);
// Every readable line of the scores file, best first (an earlier line first among equals).
std::vector<ScoreLine> RankedScores();
// Adds the hero's line; returns his rank among all lines (1: the best), 0 when it could not
// be written.
int AddHeroScore(GameEnd end);
// The table as `--scores` prints it: a header and one row a line, best first, at most
// `most` rows. The game-over screen leaves out the dates, so that a replay shows what the
// game showed whatever the day.
std::string ScoreTable(const std::vector<ScoreLine>& lines, std::size_t most, bool withDates = true);
