/*
 * Lists, as lettered rows over the map, the places of the hero's current location whose cells he
 * knows, and reads one choice: a letter gives that place's cell, while Enter, Esc, < and > come
 * back as the key itself. Any other key is read past.
 */
#include "app/place_list.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/locations.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/mouse.h"
#include "ui/screen.h"
#include "ui/targeting.h"
#include "world/records.h"

namespace {

constexpr int kTopRow = 2, kColumn = 3;
constexpr std::size_t kWidth = 70;

std::vector<const Tlocation*> KnownPlaces() {
  std::vector<const Tlocation*> places;
  // At most 20 places are listed, so the letters run from a to t.
  for (const Tlocation& place : Locations)
    if (place.Place == Hero.Location.View() && !place.Caption.empty() && KnownCell(place.X, place.Y) &&
        places.size() < 20)
      places.push_back(&place);
  return places;
}

void WriteRow(int row, std::int32_t color, std::string_view text) {
  GotoXY(kColumn, row);
  TextColor(color);
  ConWrite(text);
  // Each row is padded with spaces to 70 columns to cover what stood there; longer text is written
  // whole.
  ConWrite(std::string(kWidth - std::min<std::size_t>(text.size(), kWidth), ' '));
}

void DrawList(const std::vector<const Tlocation*>& places) {
  for (std::size_t i = 0; i < places.size(); ++i) {
    const char letter = static_cast<char>('a' + i);
    WriteRow(kTopRow + static_cast<int>(i), kWhite, std::string(1, letter) + " - " + std::string(places[i]->Caption));
    SetRowKey(kTopRow + static_cast<int>(i), static_cast<std::uint8_t>(letter));
  }
  WriteRow(kTopRow + static_cast<int>(places.size()), kLightGrey,
           "Enter - выбрать клетку курсором, > < - к лестнице, Esc - отмена"_cp);
}

// The map comes back from what the hero knows and sees; no time passes.
void RedrawMap() {
  if (Hero.Location == "main")
    DrawOverlandMemory();
  else
    RedrawAll();
  RefreshView(Hero.DisplayColor, ViewOptions::Still());
}

}  // namespace

bool KnowsAPlace() { return !KnownPlaces().empty(); }

PlaceChoice ChoosePlace() {
  const std::vector<const Tlocation*> places = KnownPlaces();
  // The cursor is saved first and put back after the map is redrawn, so the caller's cursor stays
  // where it was.
  const int savedX = WhereX(), savedY = WhereY();
  DrawList(places);
  PlaceChoice choice;
  for (;;) {
    const char key = static_cast<char>(ReadCommandKey());
    const int index = key - 'a';
    if (index >= 0 && index < static_cast<int>(places.size())) {
      choice.place = MapPos{places[static_cast<std::size_t>(index)]->X, places[static_cast<std::size_t>(index)]->Y};
      break;
    }
    if (key == static_cast<char>(kKeyEnter) || key == static_cast<char>(kKeyEsc) || key == '<' || key == '>') {
      choice.key = key;
      break;
    }
  }
  // The row keys set while drawing are dropped before the map covers the list again.
  ForgetMouseKeys();
  RedrawMap();
  GotoXY(savedX, savedY);
  return choice;
}
