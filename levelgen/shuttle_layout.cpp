#include <algorithm>
#include <vector>

#include "levelgen/laboratory.h"
#include "levelgen/layout.h"
#include "levelgen/shuttle_rooms.h"
#include "world/map.h"
#include "world/random.h"

namespace {

constexpr std::int32_t kAutomaticDoorFlags = kFlagSelfClosingDoor | kFlagAutomaticDoor;

// Two doors side by side would jam each other: the second doorway stays an open gap.
void PutDoorway(int x, int y) {
  if (CountOrthogonal(x, y, Terrain::Door) > 0) {
    SetTile(x, y, Terrain::Floor);
    return;
  }
  SetTile(x, y, Terrain::Door);
  LevelMap.At(x, y).Flags |= kAutomaticDoorFlags;
}

// Rooms in the order their regions are first met column by column, each its floor's box.
std::vector<Room> CollectRooms(int regions) {
  std::vector<Room> rooms;
  std::vector<int> slot(static_cast<std::size_t>(regions), -1);
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      if (!GroundIs(x, y, Terrain::Floor)) continue;
      const std::int32_t region = Work(x, y);
      if (region < 0 || region >= regions) continue;
      int& index = slot[static_cast<std::size_t>(region)];
      if (index < 0) {
        index = static_cast<int>(rooms.size());
        rooms.push_back({x, y, x, y, region});
      }
      Room& room = rooms[static_cast<std::size_t>(index)];
      room.x1 = std::min(room.x1, x), room.x2 = std::max(room.x2, x);
      room.y1 = std::min(room.y1, y), room.y2 = std::max(room.y2, y);
    }
  return rooms;
}

}  // namespace

void DivideRooms(int x1, int x2, int y1, int y2, int minArea, int minH, int minW) {
  int f = x2 - x1, g = y2 - y1;
  if (f % 2 != 0 && Random(2) == 1) --f;
  if (g % 2 != 0 && Random(2) == 1) --g;
  if (f < minW || g < minH || f > kMapWidth || g > kMapHeight) return;
  // Each cut leaves both halves strictly smaller, so the division ends.
  if (f >= 4 * g) {
    const int t = f / 2;
    if (g * t < minArea) return;
    const int x = x1 + Random(t - minW) + t;
    for (int y = y1; y < y2; ++y) SetTile(x, y, Terrain::Wall);
    PutDoorway(x, y1 + Random(g - 1) + 1);
    DivideRooms(x1, x, y1, y2, minArea, minH, minW);
    DivideRooms(x, x2, y1, y2, minArea, minH, minW);
  } else {
    const int t = g / 2;
    if (f * t < minArea) return;
    const int y = y1 + Random(t - minH) + t;
    for (int x = x1; x < x2; ++x) SetTile(x, y, Terrain::Wall);
    PutDoorway(x1 + Random(f - 1) + 1, y);
    DivideRooms(x1, x2, y1, y, minArea, minH, minW);
    DivideRooms(x1, x2, y, y2, minArea, minH, minW);
  }
}

void ShuttleLayout(std::string_view title) {
  BlankLevelMap(Terrain::Wall);
  SetWorkEverywhere(kSolidWall);
  SetGeneratedHeader(title);
  const int a = Random(10), b = Random(10);
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      const bool hull = x >= a + 2 && x <= 98 - a && y >= b + 2 && y <= 48 - b;
      SetTile(x, y, hull ? Terrain::Floor : Terrain::Wall);
    }
  SetWorkEverywhere(0);
  DivideRooms(a + 2, 99 - a, b + 2, 49 - b, 100, 2, 2);
  std::vector<Room> rooms = CollectRooms(LabelRegions());
  AddCameraRoom(rooms);
  for (int i = Random(10) + 1; i > 0; --i) AddPool(rooms);
  for (int i = Random(3) + 1; i > 0; --i) AddTeleporters(rooms);
  AddWindows();
  // The region numbers were scratch: left in the cells, the word they share is read as a
  // lock's key card and a staircase's link.
  SetWorkEverywhere(0);
}
