#include "ui/screen.h"

#include <algorithm>

#include "console/console.h"
#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "world/map.h"
#include "world/records.h"
#include "world/item_names.h"
#include "world/sight.h"

namespace {

bool InMapView(int x, int y) { return x >= 1 && x <= kMapWidth && y >= 1 && y <= kMapHeight; }

bool TrapVisible(const TMapCell& cell) { return (cell.Flags & kFlagHidden) && cell.Link2 <= Hero.Focus; }

// The colour of a remembered cell on this level, before dark mode and shadows.
std::int32_t MemoryColour(const TMapCell& cell, bool darkModeWins) {
  if (darkModeWins && Hero.DarkMode) return kBlack;
  if (!LevelMap.Lit || cell.InShadow) return kDarkGrey;
  return RememberedColour();
}

}  // namespace

bool ShowsCreature(int x, int y) {
  if (!CreatureAt(x, y)) return false;
  const TMonster& monster = GetMonster(LevelMap.At(x, y).Monster.Number);
  return HasAttr(monster.Attrz, kAttrVisible) || Hero.InfraredGlasses || Hero.Infravision;
}

bool HeroSeesCreature(int x, int y) {
  return OnMap(x, y) && !Hero.Asleep && LevelMap.At(x, y).SeenNow != 0 && ShowsCreature(x, y);
}

void PutCell(int column, int row, std::int32_t color, char ch) {
  if (column < 1 || column > kConsoleColumns || row < 1 || row > kConsoleRows) return;
  TextColor(color);
  ConPutChar(column, row, ch);
}

void DrawScreenFrame(std::int32_t color, int k) {
  const int bottom = 58 - k;
  for (int x = 2; x <= 99; ++x) {
    PutCell(x, 1, color, '=');
    PutCell(x, bottom, color, '=');
  }
  for (int y = 2; y <= 57 - k; ++y) {
    PutCell(1, y, color, '|');
    PutCell(100, y, color, '|');
  }
  for (auto [x, y] : {std::pair{1, 1}, std::pair{100, 1}, std::pair{1, bottom}, std::pair{100, bottom}})
    PutCell(x, y, color, '+');
}

void DrawCell(int x, int y, std::int32_t color) {
  if (!InMapView(x, y)) return;
  MarkSeen(x, y);
  const TMapCell& cell = LevelMap.At(x, y);
  const bool natural = color == kWhite;
  if (ShowsCreature(x, y)) {
    const std::int32_t own = GetMonster(cell.Monster.Number).CharColor;
    PutCell(x, y, natural ? own : color, static_cast<char>(cell.Monster.Glyph & 0xFF));
  } else if (cell.Object != 0) {
    const std::int32_t own = TrapVisible(cell) ? kYellow : IsStained(x, y) ? kRed : cell.ObjectColor;
    PutCell(x, y, natural ? own : color, cell.Object);
  } else if (TileIs(x, y, Terrain::Land) || TileIs(x, y, Terrain::WallGround)) {
    PutCell(x, y, cell.GroundColor, cell.Ground);
  } else if (cell.Item != 0) {
    PutCell(x, y, natural ? ItemMapColor(x, y) : color, static_cast<char>(FindItem(cell.Item).Glyph));
  } else {
    const std::int32_t own = IsStained(x, y) ? kRed : TrapVisible(cell) ? kYellow : cell.GroundColor;
    PutCell(x, y, natural ? own : color, cell.Ground);
  }
}

void DrawRememberedCell(int x, int y) {
  if (!InMapView(x, y)) return;
  const TMapCell& cell = LevelMap.At(x, y);
  if (cell.Remembered == 0) {
    PutCell(x, y, kBlack, ' ');
    return;
  }
  PutCell(x, y, MemoryColour(cell, true), IsRemembered(x, y) ? cell.Remembered : FloorGlyph());
}

void RedrawAll() {
  ClrScr();
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      TMapCell& cell = LevelMap.At(x, y);
      if (cell.Remembered != 0) {
        // Here a cell in shadow stays dark grey even in dark mode.
        const std::int32_t colour = cell.InShadow ? kDarkGrey : MemoryColour(cell, true);
        PutCell(x, y, colour, IsRemembered(x, y) ? cell.Remembered : FloorGlyph());
      }
      cell.SeenNow = 0;
    }
}

// Each cell as a view pass draws it out of sight, so that redrawing the valley after a box
// or a screen changes no shade that a step would not; unseen cells are blanked, which
// also wipes whatever the box left over them.
void DrawOverlandMemory() {
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      LevelMap.At(x, y).SeenNow = 0;
      DrawRememberedCell(x, y);
    }
}

void RedrawAround(int x, int y) {
  const int r = std::clamp(Hero.ViewRadius, 0, kMaxViewRadius);
  ComputeSight({x, y}, r);
  // The rays reach at most one cell past the radius; the margin holds what they left.
  for (int cy = std::max(y - r - 2, 1); cy <= y + r + 2; ++cy)
    for (int cx = std::max(x - r - 2, 1); cx <= x + r + 2; ++cx) {
      if (!InMapView(cx, cy)) continue;
      const char seen = LevelMap.At(cx, cy).SeenNow;
      if (seen == 0 || seen == ' ') DrawRememberedCell(cx, cy);
      else DrawCell(cx, cy, kWhite);
    }
}

int TimeOfDay() {
  const int h = Hero.Hour;
  if (h >= 5 && h <= 9) return 1;
  if (h >= 10 && h <= 16) return 2;
  if (h >= 17 && h <= 22) return 3;
  if (h == 23 || (h >= 0 && h <= 4)) return 4;
  return 0;
}

std::int32_t RememberedColour() {
  switch (TimeOfDay()) {
    case 1:
    case 2:
    case 3: return LevelMap.GloomA || LevelMap.GloomB ? kDarkGrey : kLightGrey;
    case 4: return kDarkGrey;
    default: return kBlack;
  }
}

bool MonstersOwedTurn = false;

void SettleZeroHealth() {
  if (Hero.Health > 0) return;
  if (!Hero.ScoutMode) GameOver("В Ы    У Б И Т Ы . . ."_cp);
  // The drone is destroyed: back to the hero where he stood.
  Hero.ScoutMode = 0;
  Hero.Health = Hero.ScoutHealth;
  Hero.X = Hero.ScoutX;
  Hero.Y = Hero.ScoutY;
  Hero.ScoutHealth = Hero.ScoutX = Hero.ScoutY = 0;
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}

void RefreshView(std::int32_t color, ViewOptions options) {
  if (Hero.Location == "main") {
    Hero.Invisibility = 0;
    Hero.ScoutMode = 0;
  }
  if (Hero.Health <= 0) {
    SettleZeroHealth();
    options.from.reset();
  }
  const MapPos at = options.from.value_or(MapPos{Hero.X, Hero.Y});
  if (options.newPass) ForgetSeen();
  if (Hero.InfraredGlasses) color = kRed;
  const int radius = Hero.ViewRadius;
  if (Hero.Blindness > 0) Hero.ViewRadius = 1;
  RedrawAround(at.x, at.y);
  Hero.ViewRadius = radius;
  if (LevelMap.Lit && Hero.Hour != Hero.DaylightHour) {
    Hero.DaylightHour = Hero.Hour;
    ComputeShadows(Hero.Hour);
  }
  if (OnMap(at.x, at.y) && LevelMap.At(at.x, at.y).Light > 0)
    Hero.ViewRadius = std::min(LevelMap.At(at.x, at.y).Light, kMaxViewRadius);
  if (options.drawHero) {
    const std::int32_t own = Hero.Invisibility > 0 || Hero.ScoutMode ? kWhite : Hero.Color;
    PutCell(at.x, at.y, color != kWhite ? color : own, Hero.Glyph);
  } else {
    DrawCell(at.x, at.y, color);
  }
  SetFocusCell(at.x, at.y);
  if (options.monstersAct) MonstersOwedTurn = true;
}

void ShowRemoteView(MapPos at) {
  RedrawAll();
  RefreshView(kWhite, ViewOptions::Camera(at));
  DrawStatusBar();
  // Where the hero stands is shown as well: the far view is his to leave.
  PutCell(Hero.X, Hero.Y, Hero.Invisibility > 0 || Hero.ScoutMode ? kWhite : Hero.Color, Hero.Glyph);
  AddMessage("Нажмите любую клавишу, чтобы вернуться"_cp, MessageKind::Hint);
  GotoXY(Hero.X, Hero.Y);
}

void RefreshViewNear() {
  const int radius = Hero.ViewRadius;
  Hero.ViewRadius = 2;
  RefreshView(kWhite);
  Hero.ViewRadius = radius;
}

void ClearConditionLine() {
  if (ScreenChars[0][53] == ' ') return;
  GotoXY(1, 54);
  ConWrite(std::string(100, ' '));
}

void GameOver(std::string_view text) {
  ClrScr();
  TextColor(kYellow);
  // Centred on the left half; a text as wide as that half still starts on the screen.
  GotoXY(std::max(1, (50 - static_cast<int>(text.size())) / 2), 25);
  ConWrite(text);
  // The key is awaited where the game ends, after what a death does to the saves.
  throw GameEnded{};
}
