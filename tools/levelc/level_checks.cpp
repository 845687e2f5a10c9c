/*
 * Records which source line and column last wrote each byte of a level record, and checks a
 * finished record for values the game uses as positions or indices: the arrival, teleporter and
 * camera targets, cell light and floor message numbers. Each check returns an optional Fault that
 * carries the source place to blame. CheckLevel collects the faults over the whole map and throws
 * at the earliest place, so the reported line does not depend on the loop order. WriteOrigins
 * works from addresses relative to the record it was built on, so Note and Of must be given fields
 * of that same record.
 */
#include "tools/levelc/level_checks.h"

#include <algorithm>
#include <optional>

#include "catalogue/locations.h"
#include "catalogue/terrain.h"
#include "tools/levelc/level_source.h"
#include "world/map.h"

namespace levelc {

WriteOrigins::WriteOrigins(const TLevel& level) : level_(level), places_(sizeof(TLevel)) {}

// This is the byte distance from the start of the tracked record, so field must point inside that
// record.
std::size_t WriteOrigins::OffsetOf(const void* field) const {
  return static_cast<std::size_t>(static_cast<const std::uint8_t*>(field) -
                                  reinterpret_cast<const std::uint8_t*>(&level_));
}

// Every byte of the field is stamped, and a later Note overwrites an earlier one.
void WriteOrigins::Note(const void* field, std::size_t size, SourcePlace place) {
  const auto first = places_.begin() + static_cast<std::ptrdiff_t>(OffsetOf(field));
  std::fill(first, first + static_cast<std::ptrdiff_t>(size), place);
}

SourcePlace WriteOrigins::Of(const void* field, std::size_t size) const {
  const auto first = places_.begin() + static_cast<std::ptrdiff_t>(OffsetOf(field));
  return *std::max_element(first, first + static_cast<std::ptrdiff_t>(size));
}

namespace {

struct Fault {
  SourcePlace place;
  std::string message;
};

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

const std::string kOffMap = "off the map (x 1.." + std::to_string(kMapWidth) + ", y 1.." + std::to_string(kMapHeight) + ")";

// The first place is preferred unless the source never wrote there.
SourcePlace EitherPlace(SourcePlace first, SourcePlace second) { return first.line != 0 ? first : second; }

bool ObjectIsA(const TMapCell& cell, Terrain type) {
  // Both the glyph and the colour must match the table entry for the object to count as that
  // terrain.
  return cell.Object == KletOf(type).Glyph && cell.ObjectColor == KletOf(type).Color;
}

// The game moves the hero or the view to a teleporter's or camera's target at once.
std::optional<Fault> CheckTarget(const TMapCell& cell, int x, int y, const WriteOrigins& origins) {
  for (Terrain type : {Terrain::Teleportator, Terrain::CameraTerminal}) {
    if (!ObjectIsA(cell, type) || OnMap(PackedX(cell.Link2), PackedY(cell.Link2))) continue;
    // The object is blamed on whichever of its glyph and colour was written later.
    const SourcePlace object = std::max(origins.Of(&cell.Object, sizeof cell.Object),
                                        origins.Of(&cell.ObjectColor, sizeof cell.ObjectColor));
    // If the source never wrote the target, the fault points at the line that placed the object.
    const SourcePlace place = EitherPlace(origins.Of(&cell.Link2, sizeof cell.Link2), object);
    const std::string what = "the " + std::string(KletOf(type).CodeName) + " at " + At(x, y);
    // A zero target is reported as missing rather than as an off-map position.
    if (cell.Link2 == 0) return Fault{place, what + " has no target"};
    return Fault{place, what + " leads to " + At(PackedX(cell.Link2), PackedY(cell.Link2)) + ", " + kOffMap};
  }
  return std::nullopt;
}

// A lit cell sets the hero's view radius, and the view is drawn no wider than the map.
std::optional<Fault> CheckLight(const TMapCell& cell, int x, int y, const WriteOrigins& origins) {
  if (cell.Light >= 0 && cell.Light <= kMaxViewRadius) return std::nullopt;
  return Fault{origins.Of(&cell.Light, sizeof cell.Light),
               "the light of " + At(x, y) + " is " + std::to_string(cell.Light) + "; a cell's light is 0.." +
                   std::to_string(kMaxViewRadius)};
}

std::optional<Fault> CheckFloorMessage(const TMapCell& cell, int x, int y, const WriteOrigins& origins) {
  if (cell.FloorMessage == 0) return std::nullopt;
  // The once bit is masked off before the range check. For example, 2 | kFloorMessageOnce is
  // checked as 2 against 1..count.
  const std::int32_t number = cell.FloorMessage & ~kFloorMessageOnce;
  const auto count = static_cast<std::int32_t>(FloorMessages.size());
  if (number >= 1 && number <= count) return std::nullopt;
  return Fault{origins.Of(&cell.FloorMessage, sizeof cell.FloorMessage),
               "the floor message of " + At(x, y) + " is " + std::to_string(number) + "; the game has messages 1.." +
                   std::to_string(count)};
}

// 0 0 is a level without an arrival of its own: its passages bring the hero in.
std::optional<Fault> CheckArrival(const TLevel& level, const WriteOrigins& origins) {
  const int x = level.ArrivalX, y = level.ArrivalY;
  if ((x == 0 && y == 0) || OnMap(x, y)) return std::nullopt;
  const SourcePlace placeX = origins.Of(&level.ArrivalX, sizeof level.ArrivalX);
  const SourcePlace placeY = origins.Of(&level.ArrivalY, sizeof level.ArrivalY);
  const bool xOff = x < 1 || x > kMapWidth;
  // The coordinate that is off the map is blamed first, with the other one as fallback. When only
  // y is off, y's place is the one reported.
  return Fault{xOff ? EitherPlace(placeX, placeY) : EitherPlace(placeY, placeX),
               "the arrival " + At(x, y) + " is " + kOffMap};
}

}  // namespace

void CheckLevel(const TLevel& level, const WriteOrigins& origins, const std::string& fileName) {
  std::vector<Fault> faults;
  auto add = [&faults](std::optional<Fault> fault) {
    if (fault) faults.push_back(std::move(*fault));
  };
  add(CheckArrival(level, origins));
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const TMapCell& cell = level.At(x, y);
      add(CheckTarget(cell, x, y, origins));
      add(CheckLight(cell, x, y, origins));
      add(CheckFloorMessage(cell, x, y, origins));
    }
  if (faults.empty()) return;
  const Fault& first = *std::min_element(faults.begin(), faults.end(),
                                         [](const Fault& a, const Fault& b) { return a.place < b.place; });
  throw SourceError(fileName, first.place.line, first.place.column, first.message);
}

}  // namespace levelc
