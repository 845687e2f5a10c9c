#include "story/reading.h"

#include "world/records.h"
#include "catalogue/locations.h"
#include "console/console.h"

void ShowSpotCaption() {
  const Tlocation* spot = FindLocation(Hero.Location.View(), Hero.X, Hero.Y);
  if (!spot) return;
  TextColor(kWhite);
  GotoXY(1, 53);
  ConWrite(spot->Caption);
}
