/*
 * Skill numbers are 1-based: skill 1 reads kSkillRows[0], Strength.
 */
#include "hero/skill_table.h"

std::int32_t& SkillValue(int skill) { return Hero.*kSkillRows[skill - 1].field; }
