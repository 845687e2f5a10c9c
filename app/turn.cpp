#include "app/turn.h"

#include "app/records.h"
#include "console/console.h"

bool PlayerTurn() {
  // Between commands the cursor rests on the hero.
  GotoXY(Hero.X, Hero.Y);
  ReadKey();
  return true;
}
