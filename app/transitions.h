// Moving between maps: the map left is stored in its level file before the next is read.
// A move whose map cannot be stored (a full disk) is refused with the reason in an error
// box and on the message line; the hero and his map stay as they were, and play goes on.
#pragma once

void EnterLocation();
void RevealOutdoors();
void LeaveLocation();
void EnterFromOverland();
void EnterInner();
void GoDown();
void GoUp();
// The town portal's countdown, a step a turn; at its end the hero is back on the surface.
void TownPortalTurn();
