// Moving between maps: the map left is stored in its level file before the next is read.
#pragma once

void EnterLocation();
void RevealOutdoors();
void LeaveLocation();
void EnterFromOverland();
void EnterInner();
void GoDown();
void GoUp();
