/*
 * Carries out the nanocodes: teleports, fetching or conjuring an item beside the hero, cutting
 * stairs down, revealing or marking the map, the town portal, five status attacks, and two
 * nanocodes that open a screen to pick an item. Most work straight on LevelMap and Hero. Those
 * that place an item ask FreeNeighbour first and stop with a message when it finds nothing. The
 * two screen nanocodes keep Hero.NanocodeMode raised through a scoped guard for exactly as long as
 * their screen runs.
 */
#include <vector>

#include "catalogue/items.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/equipment_screen.h"
#include "items/inventory_screen.h"
#include "items/item_effects.h"
#include "ui/messages.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The small teleport reaches this far from the hero each way.
constexpr int kShortTeleportReach = 10;
// How long RevealMap's flash stays on screen before Delay returns.
constexpr int kMapFlashMs = 200;

// The fetching nanocode leaves the quest items (418..600) where they are.
bool Fetchable(int number) { return number != 0 && (number < 418 || number > 600); }

// Shared by fetching and conjuring, both of which give up when FreeNeighbour finds no cell.
constexpr std::string_view kNoRoomNearby = "Программа дала сбой - похоже, рядом просто нет свободного места"_cp;

// Overwrites whatever the cell held. Callers pass cells from FreeNeighbour, which promises no item
// there.
void PutDown(MapPos at, int number, int count) {
  TMapCell& cell = LevelMap.At(at.x, at.y);
  cell.Item = number;
  cell.ItemCount = count;
}

// Visits every map cell with 1-based coordinates, one column at a time.
template <typename Visit>
void ForEachCell(Visit visit) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) visit(x, y);
}

// Remembered glyphs that stand out on the map until the hero sees the cell again.
void MarkRemembered(Terrain first, char firstMark, Terrain second, char secondMark) {
  // Cells of neither terrain keep what the hero already remembered of them.
  ForEachCell([&](int x, int y) {
    if (TileIs(x, y, first))
      LevelMap.At(x, y).Remembered = firstMark;
    else if (TileIs(x, y, second))
      LevelMap.At(x, y).Remembered = secondMark;
  });
}

// Fills the screen with the color, shows it for kMapFlashMs, then leaves it black and empty.
void FlashScreen(std::int32_t color) {
  TextBackground(color);
  ClrScr();
  RefreshScreen();
  Delay(kMapFlashMs);
  TextBackground(kBlack);
  ClrScr();
}

// The nanocode's screens run with the flag raised; it comes down however they are left, a
// closed window included, so that a game saved on closing never keeps it.
struct NanocodeModeRaised {
  NanocodeModeRaised() { Hero.NanocodeMode = 1; }
  // Copying is deleted, so only the one guard lowers the flag, once, when it goes out of scope.
  ~NanocodeModeRaised() { Hero.NanocodeMode = 0; }
  NanocodeModeRaised(const NanocodeModeRaised&) = delete;
  NanocodeModeRaised& operator=(const NanocodeModeRaised&) = delete;
};

}  // namespace

// The square is the whole map. TeleportWithin picks the cell, or tells the hero there is none.
void TeleportHero(int, int, int) { TeleportWithin(1, 1, kMapWidth, kMapHeight); }

// A 21 by 21 square centred on the hero. Near an edge it reaches past the map; for example, a hero
// at (5, 30) passes -5..15 by 20..40 unchanged.
void ShortTeleport(int, int, int) {
  TeleportWithin(Hero.X - kShortTeleportReach, Hero.Y - kShortTeleportReach, Hero.X + kShortTeleportReach,
                 Hero.Y + kShortTeleportReach);
}

// The destination is found before the search, so with no room nothing moves. One cell holding a
// fetchable item is drawn at random, its whole stack moves beside the hero, and the source cell is
// emptied.
void FetchItem(int, int, int) {
  const std::optional<MapPos> to = FreeNeighbour();
  if (!to) return AddMessage(kNoRoomNearby, MessageKind::Plain);
  std::vector<MapPos> lying;
  ForEachCell([&](int x, int y) {
    if (Fetchable(LevelMap.At(x, y).Item)) lying.push_back({x, y});
  });
  if (lying.empty()) return AddMessage("Ничего не происходит - похоже, в округе нет предметов"_cp, MessageKind::Plain);
  const MapPos from = lying[static_cast<std::size_t>(Random(static_cast<int>(lying.size())))];
  TMapCell& source = LevelMap.At(from.x, from.y);
  PutDown(*to, source.Item, source.ItemCount);
  source.Item = 0;
  source.ItemCount = 0;
}

// The hero's cell must be walkable and hold no object and no item, and Depth must be below
// DungeonLevels. Otherwise the map is left as it is and the failure is told.
void CreateStairs(int, int, int) {
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  const bool clear = !BlocksMoveAt(Hero.X, Hero.Y) && here.Object == 0 && here.Item == 0;
  if (!clear || Hero.Depth >= Hero.DungeonLevels)
    return AddMessage("Сбой в программе: создание лестницы невозможно"_cp, MessageKind::Plain);
  SetTile(Hero.X, Hero.Y, Terrain::PrisonDown);
  AddMessage("Лестница вниз создана"_cp, MessageKind::Plain);
}

// Half the draws are ammunition, coins and the magic families; the rest anything up to the
// food. A number with no row of its own lies there all the same and is worth coins.
void ConjureItem(int, int, int) {
  const std::optional<MapPos> to = FreeNeighbour();
  if (!to) return AddMessage(kNoRoomNearby, MessageKind::Plain);
  // The parity of r picks between the two ranges described above.
  const int r = Random(10) + 1;
  // Random indexes lying in FetchItem, so it yields 0..n-1. The ranges are therefore kFirstAmmo
  // onwards for 59 numbers, or 1..416.
  const int number = r % 2 == 1 ? Random(59) + kFirstAmmo : Random(416) + 1;
  PutDown(*to, number, 1);
}

// Every cell, seen or not, gets its RememberedGlyph after the grey flash.
void RevealMap(int, int, int) {
  FlashScreen(kDarkGrey);
  ForEachCell([](int x, int y) { LevelMap.At(x, y).Remembered = RememberedGlyph(x, y); });
}

// Closed doors are marked '*' and open ones '%'; stairs down are marked '>' and stairs up '<'.
void FindDoors(int, int, int) { MarkRemembered(Terrain::Door, '*', Terrain::Door_open, '%'); }
void FindStairs(int, int, int) { MarkRemembered(Terrain::PrisonDown, '>', Terrain::PrisonUp, '<'); }

// In a dungeon (Depth above 0) it sets the countdown to 8..17 and the nanocode stays spent. On the
// surface it is refused and the nanocode comes back: into its own slot when that slot is empty or
// already holds the portal nanocode, otherwise through AddToBackpack. A slot outside
// 1..kBackpackSlots gets nothing back.
void OpenTownPortal(int slot, int, int) {
  if (Hero.Depth > 0) {
    AddMessage("Воздух вокруг сгущается, приобретая зеленоватый оттенок..."_cp, MessageKind::Plain);
    Hero.PortalCountdown = Random(10) + 8;
    return;
  }
  AddMessage("Этот нанокод работает только в подземельях!"_cp, MessageKind::Plain);
  if (slot < 1 || slot > kBackpackSlots) return;
  TBackpackSlot& back = BackpackSlot(slot);
  if (back.Item != 0 && back.Item != kTownPortalNanocode) {
    AddToBackpack(kTownPortalNanocode, 1);
    return;
  }
  back.Item = kTownPortalNanocode;
  ++back.Count;
}

// The guard lives until the screen returns, so NanocodeMode is 1 for the whole screen and 0
// afterwards.
void AnnihilateWorn(int, int, int) {
  const NanocodeModeRaised raised;
  EquipmentScreen(EquipmentMode::Annihilate);
}

void IdentifyCarried(int, int, int) {
  const NanocodeModeRaised raised;
  InventoryScreen(InventoryMode::Identify);
}

// Each of the five status attacks hands StatusAttack the hero's counter for that state, his
// resistance to it, and the lines for being hit and for resisting.
void ParalyseHero(int, int, int) {
  StatusAttack(Hero.Paralysis, Hero.ResistParalysis, "Вы парализованы!"_cp, "Вы сопротивляетесь параличу!"_cp);
}

void ConcussHero(int, int, int) {
  StatusAttack(Hero.Concussion, Hero.ResistConcussion, "Вы контужены!"_cp, "Вы сопротивляетесь контузии!"_cp);
}

void BlindHero(int, int, int) {
  StatusAttack(Hero.Blindness, Hero.ResistBlindness, "Краски мира бледнеют перед глазами..."_cp,
               "Вы сопротивляетесь слепоте!"_cp);
}

void DeafenHero(int, int, int) {
  StatusAttack(Hero.Deafness, Hero.ResistDeafness, "Звон в ушах заглушает все окружающие звуки..."_cp,
               "Вы сопротивляетесь глухоте"_cp);
}

void FrightenHero(int, int, int) {
  StatusAttack(Hero.Fear, Hero.ResistFear, "Беспричинный страх окутывает душу..."_cp, "Вы сопротивляетесь страху"_cp);
}
