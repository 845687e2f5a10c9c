// Locked doors: magnetic locks that take a key card, and code locks.
#pragma once

// The hero bumps the door at his position + (dx, dy). True when the bump was a door's
// (opened or not): the hero does not step this turn.
bool OpenDoor(int dx, int dy);
