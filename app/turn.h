#pragma once

// One command of the player. False when the player has quit.
bool PlayerTurn();
