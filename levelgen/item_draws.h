// The item numbers the dungeon builders draw: families whose tops grow with the depth, the
// nano items, gems by depth and luck, and the rare find of seasoned heroes.
#pragma once

#include <optional>

#include "catalogue/items.h"

int MeleeWeaponDraw();
int RangedWeaponDraw();
int WearableDraw();
int FoodDraw();
int MedicineDraw();
int JunkDraw();
int PickNanoItem();
// Gems run from 1500 up to this top, which grows with the depth and the hero's luck.
int GemTop();
// A gem of the mine and cave: the top itself is never drawn.
int BuriedGemDraw();
// Bones and debris: the prison has one kind more than the mine.
int DebrisDraw(bool prison);
// Only a hero above experience level 10 finds these, more often the luckier he is.
std::optional<int> RareFindDraw();
// How many arms the level gets; supplies are three times as many draws.
int ItemDrawCount();

// The only ammunition lying about in dungeons.
inline constexpr int kArrows = kFirstAmmo;
inline constexpr int kLastJunk = kEmptyBottle;
