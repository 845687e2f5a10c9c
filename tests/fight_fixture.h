// A walled floor level with the hero in it, lit for a fight: monsters are put beside him and
// keys are played through the command loop.
#pragma once

#include <string>

#include "app/turn.h"
#include "console/console.h"
#include "tests/command_loop.h"
#include "tests/level_fixture.h"
#include "ui/screen.h"
#include "world/live_monsters.h"
#include "world/random.h"
#include "world/records.h"
#include "world/trig.h"

class FightTest : public CommandLoopTest {
 protected:
  void SetUp() override {
    // Keys enough for every message that waits to be read.
    std::string enters;
    for (int i = 0; i < 400; ++i) enters += "{Enter}";
    StartConsole(enters);
    BuildTrigTables();
    BlankLevel();
    for (int x = 1; x <= kMapWidth; ++x) SetTile(x, 1, Terrain::Wall), SetTile(x, kMapHeight, Terrain::Wall);
    for (int y = 1; y <= kMapHeight; ++y) SetTile(1, y, Terrain::Wall), SetTile(kMapWidth, y, Terrain::Wall);
    Hero.Location.Assign("cellar");
    Hero.X = 20, Hero.Y = 20;
    Hero.Health = Hero.MaxHealth = 500;
    Hero.Satiety = Hero.Energy = 65535;
    Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = 12;
    Hero.Age = 24, Hero.DeathAge = 70;
    Hero.ViewRadius = 10;
    Hero.Glyph = '@';
    Hero.Strength = 10;
    SeedRandom(3);
    GotoXY(Hero.X, Hero.Y);
  }
  // A monster of the number with exactly this health, unarmed unless told.
  static void Put(int number, int x, int y, int health, int weapon = 0, int ammo = 0) {
    SummonMonster(x, y, number, weapon, ammo);
    LevelMap.At(x, y).Monster.Health = health;
  }
  // The view as it stands, without the monsters getting a turn.
  static void Look() { RefreshView(kWhite, ViewOptions::Still()); }
  // Everything the message log holds, in code page 1251.
  static std::string Log() {
    std::string all;
    for (const auto& entry : Hero.MessageLog) all += std::string(entry.View()) + "\n";
    return all;
  }
  static bool Logged(std::string_view text) { return Log().find(text) != std::string::npos; }
};
