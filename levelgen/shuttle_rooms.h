// What the shuttle fits into its rooms once the hull is divided. Each feature takes the
// rooms it uses out of the list, so no two share a room.
#pragma once

#include <vector>

#include "levelgen/layout.h"

void AddCameraRoom(std::vector<Room>& rooms);
void AddPool(std::vector<Room>& rooms);
void AddTeleporters(std::vector<Room>& rooms);
void AddWindows();
