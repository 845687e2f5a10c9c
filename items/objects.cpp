#include "items/objects.h"

#include <array>
#include <string_view>

#include "catalogue/terrain.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/map.h"
#include "world/places.h"
#include "world/records.h"

namespace {

struct LeverToggle {
  Terrain from, to;
  std::string_view message;
};

// The first row whose terrain the target holds decides.
constexpr std::array<LeverToggle, 8> kLeverToggles = {{
    {Terrain::Wall, Terrain::Floor, "Проход открыт"_cp},
    {Terrain::Floor, Terrain::Wall, "Проход закрыт"_cp},
    {Terrain::Water, Terrain::Floor_water, "Мостик поднят"_cp},
    {Terrain::Floor_water, Terrain::Water, "Мостик опущен"_cp},
    {Terrain::Blood, Terrain::Floor_blood, "Мостик поднят"_cp},
    {Terrain::Floor_blood, Terrain::Blood, "Мостик опущен"_cp},
    {Terrain::Door, Terrain::Door_open, "Дверь открыта"_cp},
    {Terrain::Door_open, Terrain::Door, "Дверь закрыта"_cp},
}};

// Toggles the target cell; the message said, or empty when it holds nothing a lever moves.
std::string_view ToggleTarget(int x, int y) {
  for (const LeverToggle& toggle : kLeverToggles)
    if (TileIs(x, y, toggle.from)) {
      SetTile(x, y, toggle.to);
      return toggle.message;
    }
  return {};
}

// The player sees the far cell change when he knows it; the view then comes back to him.
void ShowFromAfar(int x, int y, std::string_view message) {
  if (LevelMap.At(x, y).Remembered == 0) {
    AddMessage(message, MessageKind::Plain);
    return;
  }
  RedrawAll();
  RefreshView(kWhite, ViewOptions::Camera({x, y}));
  AddMessage(message, MessageKind::Plain);
  ReadKey();
  RedrawAll();
}

void SayVillagerPhrase(int creature) {
  ClrScr();
  TextColor(kWhite);
  ConWrite(VillagePhrase(creature));
  ReadKey();
}

}  // namespace

void PullLever() {
  const std::int32_t target = LevelMap.At(Hero.X, Hero.Y).Link2;
  const int x = target / 256, y = target % 256;
  // A lever wired to nowhere (or off the map) only clicks.
  if (target >= 256 && y > 0 && OnMap(x, y)) {
    const std::string_view message = ToggleTarget(x, y);
    if (!message.empty()) ShowFromAfar(x, y, message);
  }
  SetObject(Hero.X, Hero.Y, ObjectIs(Hero.X, Hero.Y, Terrain::Richag) ? Terrain::Richag_2 : Terrain::Richag);
  RefreshView(Hero.DisplayColor);
}

void Talk(int dx, int dy) {
  const int creature = LevelMap.At(Hero.X + dx, Hero.Y + dy).Monster.Number;
  // The trader (60001) and the scripted speakers (60010, 64000) open their own screens
  // once trade and dialogue exist; until then they keep silent, like other townsfolk.
  SayVillagerPhrase(creature);
  ClrScr();
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}
