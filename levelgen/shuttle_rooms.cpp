/*
 * Fits features into the shuttle's rooms: a camera room lined with terminals that watch points in
 * the rooms, fenced pools of liquid, teleporter pads in pairs, and windows set into walls one cell
 * thick. Rooms are bounding boxes of floor, drawn at random. Each feature tries a bounded number
 * of draws and gives up quietly when nothing fits.
 */
#include "levelgen/shuttle_rooms.h"

#include <optional>

#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kPadSearches = 101;
// Draws of a camera's target before it settles for the camera room's own doorstep; a room
// has floor in most of its box, so this is never reached in practice.
constexpr int kTargetDraws = 10000;

// These are spans, not cell counts: a box x1..x1+5 has Width 5.
int Width(const Room& r) { return r.x2 - r.x1; }
int Height(const Room& r) { return r.y2 - r.y1; }
bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Only the first limit rooms can be drawn.
const Room& RandomRoom(const std::vector<Room>& rooms, int limit) {
  return rooms[static_cast<std::size_t>(Random(limit))];
}

// Rooms are matched by region because callers hold copies; only the first match is removed.
void RemoveRoom(std::vector<Room>& rooms, const Room& room) {
  for (auto it = rooms.begin(); it != rooms.end(); ++it)
    if (it->region == room.region) {
      rooms.erase(it);
      return;
    }
}

// Returns a random point of a random room's box, last column and row excluded, that is not wall.
// The camera room itself can be drawn.
MapPos CameraTarget(const std::vector<Room>& rooms, const Room& cameraRoom) {
  for (int i = 0; i < kTargetDraws; ++i) {
    const Room& r = RandomRoom(rooms, static_cast<int>(rooms.size()));
    const int x = r.x1 + Random(Width(r)), y = r.y1 + Random(Height(r));
    if (!TileIs(x, y, Terrain::Wall)) return {x, y};
  }
  return {cameraRoom.x1, cameraRoom.y1};
}

void PutCameraTerminal(int x, int y, MapPos target) {
  SetObject(x, y, Terrain::CameraTerminal);
  LevelMap.At(x, y).Link2 = PackPos(target.x, target.y);
}

// The ring one cell in from the box edge gets terminals and everything inside it turns to wall.
// The edge stays floor, and the ring's corners stay empty. With Width 5, columns x1+2..x1+3 carry
// two terminals above and two below.
void FitCameras(const std::vector<Room>& rooms, const Room& r) {
  for (int x = r.x1 + 2; x <= r.x2 - 2; ++x)
    for (int y = r.y1 + 2; y <= r.y2 - 2; ++y) SetTile(x, y, Terrain::Wall);
  for (int x = r.x1 + 2; x <= r.x2 - 2; ++x) {
    PutCameraTerminal(x, r.y1 + 1, CameraTarget(rooms, r));
    PutCameraTerminal(x, r.y2 - 1, CameraTarget(rooms, r));
  }
  for (int y = r.y1 + 2; y <= r.y2 - 2; ++y) {
    PutCameraTerminal(r.x1 + 1, y, CameraTarget(rooms, r));
    PutCameraTerminal(r.x2 - 1, y, CameraTarget(rooms, r));
  }
}

// Uses the same ring as the camera room: liquid inside, fences on the sides and Stolb at the four
// corners.
void FencePool(const Room& r, Terrain liquid) {
  for (int x = r.x1 + 2; x <= r.x2 - 2; ++x)
    for (int y = r.y1 + 2; y <= r.y2 - 2; ++y) SetTile(x, y, liquid);
  for (int x = r.x1 + 2; x <= r.x2 - 2; ++x) {
    SetTile(x, r.y1 + 1, Terrain::Fence_horizontal);
    SetTile(x, r.y2 - 1, Terrain::Fence_horizontal);
  }
  for (int y = r.y1 + 2; y <= r.y2 - 2; ++y) {
    SetTile(r.x1 + 1, y, Terrain::Fence);
    SetTile(r.x2 - 1, y, Terrain::Fence);
  }
  for (const MapPos c : {MapPos{r.x1 + 1, r.y1 + 1}, {r.x1 + 1, r.y2 - 1}, {r.x2 - 1, r.y1 + 1}, {r.x2 - 1, r.y2 - 1}})
    SetTile(c.x, c.y, Terrain::Stolb);
}

bool FloorOrWall(int x, int y) { return TileIs(x, y, Terrain::Floor) || TileIs(x, y, Terrain::Wall); }

// Requires all eight neighbours to be floor or wall, so no door or other tile sits next to a pad.
bool ClearAround(int x, int y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx != 0 || dy != 0) && !FloorOrWall(x + dx, y + dy)) return false;
  return true;
}

template <class Fits>
std::optional<Room> FindRoom(const std::vector<Room>& rooms, Fits&& fits) {
  for (int i = 0; i < kPadSearches; ++i) {
    const Room& r = RandomRoom(rooms, static_cast<int>(rooms.size()));
    if (fits(r)) return r;
  }
  return std::nullopt;
}

// x is drawn in x1+1..x2-2 and y alike, which is why callers ask for Width and Height of at least
// 4.
std::optional<MapPos> FindPadCell(const Room& r) {
  for (int i = 0; i < kPadSearches; ++i) {
    const int x = r.x1 + 1 + Random(Width(r) - 2), y = r.y1 + 1 + Random(Height(r) - 2);
    if (ClearAround(x, y)) return MapPos{x, y};
  }
  return std::nullopt;
}

// The side a pad is entered from must be open for two cells.
bool SideOpen(int x, int y, MapPos step) {
  if (step.y < 0 && y < 3) return false;
  if (step.x > 0 && x >= 98) return false;
  if (step.y > 0 && y >= 48) return false;
  if (step.x < 0 && x <= 2) return false;
  return !BlocksMoveAt(x + step.x, y + step.y) && !BlocksMoveAt(x + 2 * step.x, y + 2 * step.y);
}

// A teleporter pad fenced on all sides but one, with posts at the corners.
void MakePad(int x, int y, MapPos target) {
  MapPos open[4];
  int count = 0;
  for (const MapPos step : kOrthogonal)
    if (SideOpen(x, y, step)) open[count++] = step;
  // With no open side nothing is placed, not even the teleporter.
  if (count == 0) return;
  const MapPos entry = open[Random(count)];
  SetObject(x, y, Terrain::Teleportator);
  LevelMap.At(x, y).Link2 = PackPos(target.x, target.y);
  for (const MapPos d : {MapPos{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
    if (!BlocksMoveAt(x + d.x, y + d.y)) SetTile(x + d.x, y + d.y, Terrain::Stolb);
  for (const MapPos step : kOrthogonal)
    if (step != entry && !BlocksMoveAt(x + step.x, y + step.y))
      SetTile(x + step.x, y + step.y, step.y != 0 ? Terrain::Fence_horizontal : Terrain::Fence);
}

}  // namespace

void AddCameraRoom(std::vector<Room>& rooms) {
  // Goes ahead only when Random(10)+1 is even, 5 in 10. Then size+1 draws look for a box with
  // Width and Height in 3..7.
  if (rooms.empty() || (Random(10) + 1) % 2 != 0) return;
  const int draws = static_cast<int>(rooms.size()) + 1;
  for (int i = 0; i < draws; ++i) {
    const Room r = RandomRoom(rooms, static_cast<int>(rooms.size()));
    if (!Within(Width(r) - 3, 0, 4) || !Within(Height(r) - 3, 0, 4)) continue;
    FitCameras(rooms, r);
    RemoveRoom(rooms, r);
    return;
  }
}

void AddPool(std::vector<Room>& rooms) {
  // A pool comes 3 in 10. The liquid is chosen by (Random(10)+1) % 3: Empty 3 in 10, Water 4 in 10
  // and Poison 3 in 10.
  if (rooms.size() < 2 || (Random(10) + 1) % 3 != 0) return;
  static constexpr Terrain kLiquids[3] = {Terrain::Empty, Terrain::Water, Terrain::Poison};
  const Terrain liquid = kLiquids[(Random(10) + 1) % 3];
  const int count = static_cast<int>(rooms.size());
  // The last room of the list is never drawn.
  Room r = rooms.front();
  bool fits = false;
  for (int i = 0; i < count + 1 && !fits; ++i) {
    r = RandomRoom(rooms, count - 1);
    fits = Within(Width(r), 5, 25) && Within(Height(r), 5, 25);
  }
  // If no draw falls in 5..25, the last room drawn is still fenced when both sides are at least 5,
  // such as 30 by 10.
  if (!fits && (Width(r) < 5 || Height(r) < 5)) return;
  FencePool(r, liquid);
  RemoveRoom(rooms, r);
}

void AddTeleporters(std::vector<Room>& rooms) {
  if (rooms.size() < 2) return;
  // r is drawn before the searches and later decides whether the pads are one-way.
  const int r = Random(10);
  const auto source = FindRoom(rooms, [](const Room& c) { return Width(c) >= 4 && Height(c) >= 4; });
  if (!source) return;
  const auto from = FindPadCell(*source);
  if (!from) return;
  const auto destination = FindRoom(rooms, [&](const Room& c) {
    return c.region != source->region && Within(Width(c), 4, 20) && Within(Height(c), 4, 20);
  });
  if (!destination) return;
  const auto to = FindPadCell(*destination);
  // Both pad cells must not block movement.
  if (!to || BlocksMoveAt(from->x, from->y) || BlocksMoveAt(to->x, to->y)) return;
  MakePad(from->x, from->y, *to);
  // Three pads in ten are one-way.
  if ((r + 1) % 3 > 0) MakePad(to->x, to->y, *from);
  RemoveRoom(rooms, *source);
  RemoveRoom(rooms, *destination);
}

// Window spots are wall cells with exactly two orthogonal wall neighbours lying opposite each
// other, as in a dividing wall one cell thick. Between 1 and 15 are chosen, each spot at most
// once.
void AddWindows() {
  std::vector<MapPos> spots;
  for (int x = 2; x <= kMapWidth - 1; ++x)
    for (int y = 1; y <= kMapHeight - 1; ++y) {
      if (!TileIs(x, y, Terrain::Wall) || CountOrthogonal(x, y, Terrain::Wall) != 2) continue;
      const bool across = TileIs(x - 1, y, Terrain::Wall) && TileIs(x + 1, y, Terrain::Wall);
      const bool along = TileIs(x, y - 1, Terrain::Wall) && TileIs(x, y + 1, Terrain::Wall);
      if (across || along) spots.push_back({x, y});
    }
  for (int i = Random(15) + 1; i > 0 && !spots.empty(); --i) {
    const auto pick = spots.begin() + Random(static_cast<int>(spots.size()));
    SetTile(pick->x, pick->y, Terrain::Window);
    LevelMap.At(pick->x, pick->y).Flags |= kFlagUnbreakableWindow;
    spots.erase(pick);
  }
}
