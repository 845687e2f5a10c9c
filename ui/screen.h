// The game screen: the map view from sight and memory (rows 1..50), the status bar
// (rows 51..58) and the game-over screen. The hero stands where his record says.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "world/position.h"

// Thrown when the game is over: the game-over screen is up, and the top of the game waits
// for the key that ends it (or, with "/keepsaves", loads the last save).
struct GameEnded {};

void PutCell(int column, int row, std::int32_t color, char ch);
void DrawScreenFrame(std::int32_t color, int k);
// A creature that a cell in view shows: hidden ones show only to infrared eyes.
bool ShowsCreature(int x, int y);
// A creature the hero sees now: awake, in his view, and shown there.
bool HeroSeesCreature(int x, int y);
// colour white stands for each thing's natural colour.
void DrawCell(int x, int y, std::int32_t color);
void DrawRememberedCell(int x, int y);
void RedrawAll();
void DrawOverlandMemory();
void RedrawAround(int x, int y);
struct ViewOptions {
  bool monstersAct = true;  // the monsters get their turn after this command
  bool drawHero = true;     // else the cell under him is drawn
  bool newPass = true;      // forget what was seen before
  std::optional<MapPos> from;  // where the eyes are: the hero's cell unless a camera's

  // A look that lets no time pass for the monsters.
  static ViewOptions Still() {
    ViewOptions options;
    options.monstersAct = false;
    return options;
  }
  // The view of a camera: the hero stays where he is and is not drawn.
  static ViewOptions Camera(MapPos at) {
    ViewOptions options = Still();
    options.drawHero = false;
    options.from = at;
    return options;
  }
};
// What the hero sees now, drawn; the sun's shadows and the view radius of lit cells follow.
void RefreshView(std::int32_t color, ViewOptions options = {});
// Set by a view refresh that lets the monsters act; the command loop gives them their turn.
extern bool MonstersOwedTurn;
// The map as seen from a camera or a far cell, with the status bar, the hero in his own
// cell and the hint that a key returns; the caller waits for that key.
void ShowRemoteView(MapPos at);
void RefreshViewNear();
int TimeOfDay();
std::int32_t RememberedColour();
void DrawStatusBar();
// Rows 55..58: the frame, the previous message and the current one, which the player has now
// seen: the next message takes its place without waiting for a key.
void DrawMessageLines();
// Row 54 at once, for a condition that begins in the middle of a turn (unless a banner or
// other text holds the row).
void RefreshConditionLine();
// On the hint line: what lies on the hero's cell; nothing on an empty cell.
void ItemLookText();
void ClearConditionLine();
[[noreturn]] void GameOver(std::string_view text);
// Health at zero or below: the hero dies (the game-over screen), or his drone does and the
// view goes back to him.
void SettleZeroHealth();
