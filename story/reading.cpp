#include "story/reading.h"

#include "catalogue/locations.h"
#include "console/console.h"
#include "world/records.h"

void ShowSpotCaption() {
  const Tlocation* spot = FindLocation(Hero.Location.View(), Hero.X, Hero.Y);
  if (!spot) return;
  TextColor(kWhite);
  GotoXY(1, 53);
  ConWrite(spot->Caption);
}
