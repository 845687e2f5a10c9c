// What the hero works with his hands: levers that move a remote cell, and the people he
// talks to.
#pragma once

// The item on the hero's cell goes into his pack, or he is told why it does not.
void PickUp();
// The lever under the hero: its target cell toggles (a passage, a bridge, a door) and the
// lever flips.
void PullLever();
// The peaceful creature at the hero's position + (dx, dy); (0, 0) asks the creature a
// terminal on the hero's own cell stands for.
void Talk(int dx, int dy);
