// Tests that play keys through the game's own command loop on a level they have set up.
#pragma once

#include <string>

#include "app/turn.h"
#include "console/console.h"
#include "tests/console_fixture.h"
#include "world/records.h"

// Takes the player's turns until the scripted keys run out.
inline void RunCommandLoop() {
  try {
    while (PlayerTurn()) {
    }
  } catch (const console::WindowClosed&) {
  }
}

class CommandLoopTest : public ConsoleTest {
 protected:
  // Plays the keys from the hero's cell until they run out.
  void Keys(const std::string& script) {
    StartConsole(script);
    GotoXY(Hero.X, Hero.Y);
    RunCommandLoop();
  }
};
