#include "story/reading.h"

#include "app/records.h"
#include "catalogue/locations.h"
#include "console/console.h"

void ShowSpotCaption() {
  const Tlocation* spot = FindLocation(Hero.Location.View(), WhereX(), WhereY());
  if (!spot) return;
  const int savedX = WhereX(), savedY = WhereY();
  TextColor(kWhite);
  GotoXY(1, 53);
  ConWrite(spot->Caption);
  GotoXY(savedX, savedY);
}
