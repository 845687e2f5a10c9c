/*
 * Keeps the current level's segments and draws random points from one segment or from any of them.
 */
#include "levelgen/segments.h"

#include "world/random.h"

std::vector<Segment> SegmentList;

MapPos PointIn(const Segment& segment) { return {segment.x + Random(segment.w), segment.y + Random(segment.h)}; }

MapPos PointInSegments() {
  return PointIn(SegmentList[static_cast<std::size_t>(Random(static_cast<int>(SegmentList.size())))]);
}
