// Experience, levels and free skill points. Kills and dialogue scripts give experience
// through AddExperience, never by changing the hero's points directly: it is where a level
// is noticed.
#pragma once

#include <cstdint>

// The hero earns points (a script may take some away); one level at most is gained.
void AddExperience(std::int64_t points);
// One level, when the experience has passed the threshold.
void CheckLevelUp();
void LevelUp();
// The threshold of the next level from the hero's experience and level: half the
// experience (past 15000, all but 10000) plus a step that grows with the level, plus
// three draws. A new hero at level 1 with no experience gets his first threshold from it.
std::int32_t NextThreshold();
// What a level brings: more for a clever hero.
int SkillPointsPerLevel(int intellect);
