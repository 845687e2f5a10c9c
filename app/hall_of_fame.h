// The hall of fame: one line for each ended life in the state folder's scores.txt, the table
// `mirrorgate --scores` prints, and the rank and best ten the game-over screen shows. A life
// ends in death, the one end the game has; quitting and closing leave the hero alive and
// add nothing.
//
// A line (UTF-8, fields split by tabs): score, name, experience level, how the life ended,
// the deepest place, the date it ended (YYYY-MM-DD). The score measures what the life
// achieved, never how long it lasted (a day passes with every few steps in the valley):
//   experience points + 500 x the deepest dungeon level reached + 10 x the creatures killed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kScoresFile = "scores.txt";

struct ScoreLine {
  std::int64_t Score = 0;
  std::string Name, Level, End, Deepest, Date;  // UTF-8
};

std::int64_t HeroScore();
std::string EncodeScoreLine(const ScoreLine& line);
// False for a line that is not one of the game's. The fields come back printable: a
// control byte (an ESC would reach the terminal) or broken UTF-8 reads as '?'.
bool DecodeScoreLine(const std::string& text, ScoreLine& line);
// Every readable line of the scores file of an ended life, best first (an earlier line
// first among equals). Older games also wrote the living ("вышел", "окно закрыто"): those
// lines are passed over.
std::vector<ScoreLine> RankedScores();
// Adds the dead hero's line; returns his rank among all lines (1: the best), 0 when it
// could not be written.
int AddHeroScore();
// The table as `--scores` prints it: a header and one row a line, best first, at most
// `most` rows. The game-over screen leaves out the dates, so that a replay shows what the
// game showed whatever the day.
std::string ScoreTable(const std::vector<ScoreLine>& lines, std::size_t most, bool withDates = true);
