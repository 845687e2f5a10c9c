// Encounters on the overland map: looking around, or being ambushed, builds a map of the
// country around the hero's cell. It is kept as "random" until he walks on.
#pragma once

// What the overland cell and its four neighbours make of the encounter map, with the
// amounts of each landscape drawn once for the encounter.
struct EncounterSurroundings {
  int X = 0, Y = 0;
  // Indexed by EncounterSide: west, east, north, south.
  bool MountainSide[4] = {};
  bool WaterSide[4] = {};
  bool RoadSide[4] = {};
  int Swamp = 0, Ponds = 0, Trees = 0, Ground = 0;
};

// Reads the overland map in memory around (x, y) and draws the landscape amounts.
EncounterSurroundings ReadSurroundings(int x, int y);

// Builds the encounter map in memory over the overland map and puts the hero on it; an
// ambush adds a ruined house, roadside finds and monsters. Nothing is stored or drawn.
void BuildEncounterMap(const EncounterSurroundings& around, bool looking);

// ">" off an entrance (looking) or the ambush draw of an overland turn: reopens the
// encounter of this spot if the hero has not walked on, else stores the overland map,
// builds a new encounter, writes it as data/levels/random.lev and shows it. When a level
// file cannot be written the look is called off with a message, and the hero stays on
// the valley as he was.
void EnterEncounter(int x, int y, bool looking);

// The monster numbers an ambush draws from, lo + Random(hi - lo + 1); a band with hi
// below lo gives lo alone.
struct MonsterBand {
  int lo, hi;
};
MonsterBand AmbushBand(int heroLevel);

// Whether the end of an overland turn starts an ambush: about one turn in twenty.
bool AmbushDraw();
