// The rooms and corridors of a prison or vault as rectangles: x..x+w by y..y+h. Furnishing
// takes its points from them.
#pragma once

#include <vector>

#include "world/position.h"

struct Segment {
  int x, y, w, h;
};

// Emptied when a prison or vault level starts.
extern std::vector<Segment> SegmentList;

// A point of a segment: its last column and row are never chosen.
MapPos PointIn(const Segment& segment);
// A point of a random segment of the list.
MapPos PointInSegments();
