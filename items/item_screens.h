// What the inventory and equipment screens share: their frame split at column 50, the
// panel that tells about an item, and the questions and refusals both ask.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/items.h"

// Column of the bar between the list and the panel; lines of the list end before it.
inline constexpr int kSplitColumn = 50;
// No line of the panel passes this column.
inline constexpr int kPanelRightEdge = 97;

// Clears the screen and draws the frame down to row 51 with the bar in column 50.
void DrawSplitFrame(std::int32_t color);
// Blanks up to the bar (or to the frame when the cursor is past the bar).
void PadLine();
// Gold, health and the weight carried, at the foot of the right half; rewritten before every key.
void WriteTotals();
// Saves the empty right half once the frame stands, to wipe the panel with later.
void SaveRightHalf();
void ClearRightHalf();

// Writes text from (column, row), starting a new line at the column for each word that
// would pass column 97, without the blanks before it. Returns the last row written.
int WriteWrapped(std::string_view text, int column, int row);
// The item's particulars from the column: appearance name, damage or protection, the skill
// or the surgeon's price, weight, and its description once it is identified.
void DrawItemInfo(int number, int column);

// What the surgeon asks for putting the implant in: cheaper for a hero who trades well.
int ImplantCost(const Titem& item);

// "Вы парализованы!" when the hero is; true then.
bool RefusedAsParalysed();
// After a nanocode was used: whether the player really leaves the screen.
bool ConfirmLeavingAfterNanocode();
