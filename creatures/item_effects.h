// The item effects that strike, heal or call up monsters: quakes, the deadly wave, the
// summoning nanocodes. The items floor cannot reach the monsters, so these hand themselves
// to its dispatch once at start-up.
#pragma once

// A quake's blow to one cell: walls, doors and windows may fall, and whatever stands there
// is hurt by its own strength.
void QuakeCell(int x, int y);

// Hands every monster effect to the items' dispatch; called once before play.
void RegisterCreatureItemEffects();
