// The hero's steps inside a location and the map features they meet: secret doors,
// windows, statues, chests, pushing, doors that close behind him, automatic doors, digging.
#pragma once

bool BumpSpecial(int dx, int dy);
void WalkStep(int dx, int dy);
bool CanWade(int x, int y);
int CountClosableDoors(int x, int y);
bool CanCloseAt(int x, int y);
void CloseDoor(int dx, int dy);
// The "j" command: the one door near, or the one the player points at.
void CloseDoorCommand();
void AutomaticDoors();
int CountHeaps(int x, int y);
void Dig(int dx, int dy);
// The "k" command once the shovel is known to be carried.
void DigCommand();

