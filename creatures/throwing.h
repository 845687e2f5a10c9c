// Throwing an item from the backpack: it flies along a line, may break a window or wound a
// creature, and lands, or breaks when it lands.
#pragma once

// The player aims; one piece of backpack slot 1..100 (a magazine weapon whole, with its
// rounds) leaves the backpack and flies. Cancelling keeps it. The backpack is compacted.
void ThrowFromBackpack(int slot);
// The flight from the hero towards (targetX, targetY), which is not his own cell. rounds:
// what a magazine weapon holds, lying on its landing cell with it.
void ThrowItem(int number, int rounds, int targetX, int targetY);
