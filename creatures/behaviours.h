// The behaviour models: what a monster does on its turn, chosen by its row's Intellect.
#pragma once

// The monster standing at (x, y) takes its turn.
void RunBehaviour(int x, int y);
