/*
 * Picks text from the place tables: a random phrase for two villager numbers, and a cell's floor
 * message, which is wiped from the cell when it is marked once-only.
 */
#include "world/places.h"

#include "catalogue/locations.h"
#include "world/random.h"
#include "world/records.h"

std::string_view VillagePhrase(int creature) {
  if (creature == 60003) return VillagePhrases1[Random(5)];
  if (creature == 60005) return VillagePhrases2[Random(5)];
  return {};
}

std::string_view FloorMessage(TMapCell& cell) {
  int number = cell.FloorMessage;
  if (number & kFloorMessageOnce) {
    number &= ~kFloorMessageOnce;
    cell.FloorMessage = 0;
  }
  // Zero, or a number past the end of the table, gives empty text.
  return number >= 1 && number <= static_cast<int>(FloorMessages.size()) ? FloorMessages[number - 1]
                                                                          : std::string_view();
}
