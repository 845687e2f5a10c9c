#include "app/transitions.h"

#include <string>
#include <string_view>

#include "app/saving.h"
#include "catalogue/locations.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/senses.h"
#include "items/trade.h"
#include "levelgen/generator.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/level_files.h"
#include "persist/places.h"
#include "story/story_marks.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/calendar.h"
#include "world/extended_date.h"
#include "world/map.h"
#include "world/records.h"
#include "world/records_aside.h"
#include "world/sight.h"

namespace {

constexpr int kCorpseDays = 30;

std::string PrisonName(int depth) { return "prison" + std::to_string(depth); }

// Corpses left longer than a month are bones by now.
void AgeCorpses() {
  const double left = DecodeExtended(LevelMap.LeftDate);
  if (DaysSince1899(Hero.Year, Hero.Month, Hero.Day) - left <= kCorpseDays) return;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      if (ObjectIs(x, y, Terrain::Corpse)) SetObject(x, y, Terrain::Skeleton);
      else if (ObjectIs(x, y, Terrain::Corpse_examined)) SetObject(x, y, Terrain::Skeleton_examined);
    }
}

void DaylightOnArrival() {
  if (Hero.Hour >= 8 && Hero.Hour <= 21 && LevelMap.Lit) {
    ComputeShadows(Hero.Hour);
    RevealOutdoors();
  }
}

// Puts the hero on a cell of the level in memory; an arrival off the map means the level
// (or the stairs that led here) is damaged.
void PlaceHero(int x, int y) {
  if (!OnMap(x, y))
    LevelIsDamaged("the arrival " + std::to_string(x) + ", " + std::to_string(y) + " lies off the map");
  Hero.X = x;
  Hero.Y = y;
}

// Enters the place a passage of this map leads to and puts the hero at its arrival.
void EnterThrough(const Tlocation& passage, bool fromOverland) {
  SaveCurrentLevel();
  Hero.Location.Assign(passage.Target);
  EnterLocation();
  // A passage without an arrival of its own uses the level's arrival position.
  const bool ownArrival = passage.TargetX != 0 || passage.TargetY != 0;
  const int x = ownArrival ? passage.TargetX : LevelMap.ArrivalX;
  const int y = ownArrival ? passage.TargetY : LevelMap.ArrivalY;
  if (fromOverland && OnMap(x, y) && LevelMap.At(x, y).Light == 0) Hero.ViewRadius = 8;
  DaylightOnArrival();
  if (fromOverland) ClrScr();
  RedrawAll();
  PlaceHero(x, y);
  RefreshView(Hero.DisplayColor);
}

void EndExpedition() {
  DeleteFiles(LevelsFolder(), "prison*.*.dat");
  Hero.DeepestDepth = Hero.DungeonLevels = Hero.DungeonParameter = 0;
  SaveAndTell();
}

void LeaveToValley() {
  InfoBox("Выходим с локации..."_cp);
  SaveCurrentLevel();
  Hero.Location.Assign("main");
  ClrScr();
  EnterLocation();
  Hero.X = Hero.OverlandX;
  Hero.Y = Hero.OverlandY;
  DrawOverlandMemory();
  RefreshViewNear();
}

void Descend() {
  const std::string below = PrisonName(Hero.Depth + 1);
  InfoBox(std::string("Спускаемся на уровень "_cp) + std::to_string(Hero.Depth + 1) + "...");
  // The surface is kept as any place left is; a dungeon level as its level file alone.
  if (Hero.Depth == 0) {
    const TMapCell& stairs = LevelMap.At(Hero.X, Hero.Y);
    Hero.DungeonLevels = stairs.Link2;
    Hero.DungeonParameter = stairs.Link1;
    Hero.EntranceX = Hero.X;
    Hero.EntranceY = Hero.Y;
    Hero.ExpeditionSurface.Assign(Hero.Location.View());
    SaveCurrentLevel();
  } else {
    LeaveDungeonLevel();
  }
  NoteDescent(Hero.ExpeditionSurface.View(), Hero.Depth + 1);
  if (!PackedExists(PristineLevelPath(below))) {
    GenerateDungeonLevel(DungeonName(Hero.Location.View(), Hero.X, Hero.Y), true);
    return;
  }
  ++Hero.Depth;
  Hero.Location.Assign(below);
  EnterLocation();
  RedrawAll();
  PlaceHero(LevelMap.ArrivalX, LevelMap.ArrivalY);
  RefreshView(kWhite);
}

void Ascend() {
  // Where the stairs lead in the level above: refused before anything is stored.
  const std::int32_t link = LevelMap.At(Hero.X, Hero.Y).Link1;
  const int upX = PackedX(link), upY = PackedY(link);
  if (!OnMap(upX, upY))
    LevelIsDamaged("the stairs at " + std::to_string(Hero.X) + ", " + std::to_string(Hero.Y) + " lead off the map");
  InfoBox(Hero.Depth < 2 ? std::string("Поднимаемся наверх..."_cp)
                         : std::string("Поднимаемся на уровень "_cp) + std::to_string(Hero.Depth - 1) + "...");
  LevelMap.ArrivalX = Hero.X;
  LevelMap.ArrivalY = Hero.Y;
  LeaveDungeonLevel();
  --Hero.Depth;
  Hero.Location.Assign(Hero.Depth < 1 ? Hero.ExpeditionSurface.Str() : PrisonName(Hero.Depth));
  EnterLocation();
  RedrawAll();
  PlaceHero(upX, upY);
  RefreshView(kWhite);
}

// The portal opens back where the expedition went down; the dungeon behind it is gone, as
// when the hero climbs out himself.
void ReturnThroughPortal() {
  LeaveDungeonLevel();
  Hero.Depth = 0;
  Hero.Location.Assign(Hero.ExpeditionSurface.Str());
  EnterLocation();
  RedrawAll();
  PlaceHero(Hero.EntranceX, Hero.EntranceY);
  RefreshView(kWhite);
}

// A move whose level cannot be stored (a full disk) is refused and the game goes on: the
// hero and the level he stands on are put back as they were before it, and he is told why.
// Every map is stored before the next one is read, so a refusal finds the hero still on
// his own map; a store that went through before it wrote only that map. True when the
// hero has moved.
template <typename Move>
bool MoveOrStay(std::string_view refusal, Move move) {
  const RecordsAside before;
  try {
    move();
    return true;
  } catch (const LevelStoreError& error) {
    before.PutBack();
    TellWriteFailure(std::string(refusal) + error.what(), std::string(refusal) + error.Reason);
    return false;
  }
}

constexpr std::string_view kEnterRefused = "Не удалось войти: "_cp;

}  // namespace

void EnterLocation() {
  ClrScr();
  LoadLevel();
  AgeCorpses();
  RestockTraders();
}

void RevealOutdoors() {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (!IsRoofed(x, y)) LevelMap.At(x, y).Remembered = LevelMap.At(x, y).Ground;
}

void LeaveLocation() {
  if (MoveOrStay("Не удалось уйти: "_cp, LeaveToValley)) SaveAndTell();
}

void EnterFromOverland() {
  InfoBox("Входим в локацию..."_cp);
  if (Hero.Location != "main") return;
  const Tlocation* passage = FindLocation("main", Hero.X, Hero.Y);
  MoveOrStay(kEnterRefused, [passage] {
    Hero.OverlandX = Hero.X;
    Hero.OverlandY = Hero.Y;
    if (passage) EnterThrough(*passage, true);
  });
}

void EnterInner() {
  InfoBox("Входим в локацию..."_cp);
  const Tlocation* passage = FindLocation(Hero.Location.View(), Hero.X, Hero.Y);
  if (passage) MoveOrStay(kEnterRefused, [passage] { EnterThrough(*passage, false); });
}

void GoDown() { MoveOrStay("Не удалось спуститься: "_cp, Descend); }

void GoUp() {
  // Stairs up lead somewhere only inside a dungeon.
  if (Hero.Depth < 1) return;
  if (MoveOrStay("Не удалось подняться: "_cp, Ascend) && Hero.Depth == 0) EndExpedition();
}

void TownPortalTurn() {
  // The portal waits for the hero's mind to come back from the drone. A portal that cannot
  // take him (a full disk) is spent all the same.
  if (Hero.PortalCountdown <= 0 || Hero.ScoutMode) return;
  if (--Hero.PortalCountdown > 0 || Hero.Depth < 1) return;
  if (MoveOrStay("Портал не открылся: "_cp, ReturnThroughPortal)) EndExpedition();
}
