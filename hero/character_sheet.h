// The character sheet: who the hero is, what he can and what ails him, on one screen.
#pragma once

#include <cstdint>
#include <string_view>

// Draws the sheet, waits for a key and clears the screen; the cursor comes back where it
// was. The carried weight comes from the backpack, which lives on a floor above.
void CharacterSheet(std::int64_t carriedWeight);
// " год. ", " года. " or " лет. " after an age.
std::string_view YearsWord(int age);
