// Level sources: the text form in which designers draw prepared levels. A source holds
// the level fields, a legend from picture characters to terrain types, a 100 x 50 picture
// of the ground layer and one of the object layer, per-cell entries for what pictures
// cannot show, and raw bytes for anything else, so that every level record has a source.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "world/records.h"

struct SourceError : std::runtime_error {
  SourceError(const std::string& file, int line, int column, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message) {}
};

// Compiles a source (UTF-8) into a level record; throws SourceError naming the file,
// line and column of the first fault of form or range, or else of the earliest value the
// game could not use (a target off the map, a light past the view radius...).
void CompileLevelSource(std::string_view text, const std::string& fileName, TLevel& level);
// The source of a level record: compiling it gives the same bytes again.
std::string DecompileLevel(const TLevel& level);
