// The game screen: the map view from sight and memory (rows 1..50), the status bar
// (rows 51..58) and the game-over screen. The console cursor stands on the hero.
#pragma once

#include <cstdint>
#include <string_view>

// Thrown when the game is over for good: the program ends without another word.
struct GameEnded {};

void PutCell(int column, int row, std::int32_t color, char ch);
void DrawScreenFrame(std::int32_t color, int k);
// colour white stands for each thing's natural colour.
void DrawCell(int x, int y, std::int32_t color);
void DrawRememberedCell(int x, int y);
void RedrawAll();
void DrawOverlandMemory();
void RedrawAround(int x, int y);
void RefreshView(std::int32_t color, bool monstersAct, bool drawHero, bool newPass);
void RefreshViewNear();
int TimeOfDay();
std::int32_t RememberedColour();
void DrawStatusBar();
void ClearConditionLine();
[[noreturn]] void GameOver(std::string_view text);
