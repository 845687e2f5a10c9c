// Values the game would use as indices or sizes: teleporter and camera targets, cell
// light, floor message numbers and the arrival. They are checked in the finished record,
// however the source wrote them, and refused at the place in the source that wrote them.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <vector>

#include "world/records.h"

namespace levelc {

struct SourcePlace {
  int line = 0;  // 0: the source never wrote there
  int column = 0;
  auto operator<=>(const SourcePlace&) const = default;
};

// Where the source last wrote each byte of a level record. A source is read from the top
// and each line from the left, so the latest write is always the greatest place.
class WriteOrigins {
 public:
  explicit WriteOrigins(const TLevel& level);
  void Note(const void* field, std::size_t size, SourcePlace place);
  SourcePlace Of(const void* field, std::size_t size) const;

 private:
  std::size_t OffsetOf(const void* field) const;

  const TLevel& level_;
  std::vector<SourcePlace> places_;
};

// Throws SourceError at the earliest place in the source that wrote a value the game
// cannot use.
void CheckLevel(const TLevel& level, const WriteOrigins& origins, const std::string& fileName);

}  // namespace levelc
