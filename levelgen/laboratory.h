// The laboratory layouts: walls and floors of the mine, the cave and the shuttle before the
// dungeon generator furnishes them, and the wall division the encounter maps also use.
#pragma once

#include <string_view>

// Small rooms of four shapes joined by wandering corridors.
void MineLayout();
// Large rooms joined by tunnels until every region reaches every other, doors at the mouths.
void CaveLayout();
// A hull cut into rooms by walls with automatic doors, with a camera room, fenced pools,
// teleporter pads and windows; sets the level header and title too.
void ShuttleLayout(std::string_view title);
// Cuts the rectangle x1..x2-1, y1..y2-1 into rooms by straight walls, each with a doorway.
void DivideRooms(int x1, int x2, int y1, int y2, int minArea, int minH, int minW);
// Tunnels the cave's regions together (the regions must be labelled and carry edges).
void ConnectRegions();
void DigTunnel(int ax, int ay, int bx, int by, bool straight);
