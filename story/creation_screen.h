// Character creation: the new hero's starting points spread over the sixteen skills.
#pragma once

// Hands the hero `points` free points and lets the player spend them; "S" starts the game,
// Esc leaves the rest for later.
void CreationScreen(int points);
