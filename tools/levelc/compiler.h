// Reading a level source into a level record.
#pragma once

#include <string>
#include <string_view>

#include "tools/levelc/level_checks.h"
#include "world/records.h"

namespace levelc {

// Fills the record from a source, refusing faults of form and numbers outside the field
// they go into, and notes where each byte came from. The values the game would use as
// indices are left to CheckLevel, so that a broken level can still be decompiled.
void ReadLevelSource(std::string_view text, const std::string& fileName, TLevel& level, WriteOrigins& origins);

}  // namespace levelc
