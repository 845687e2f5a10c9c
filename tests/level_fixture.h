// A blank level for rule tests: both records cleared and every cell of one terrain.
#pragma once

#include "world/map.h"
#include "world/records.h"

inline void BlankLevel(Terrain terrain = Terrain::Floor) {
  ClearGameRecords();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) SetTile(x, y, terrain);
}

// A hero of 24 at noon of the first day, fed and rested, standing at (10, 10) of a cellar.
inline void HeroInACellar() {
  Hero.Location.Assign("cellar");
  Hero.X = Hero.Y = 10;
  Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
  Hero.Age = 24, Hero.DeathAge = 70, Hero.BirthMonth = 5, Hero.BirthDay = 5;
  Hero.Health = Hero.MaxHealth = 50;
  Hero.Satiety = Hero.Energy = 65535;
  Hero.ViewRadius = 8;
  Hero.Glyph = '@';
}
