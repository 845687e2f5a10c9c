// The character sheet: who the hero is, what he can and what ails him, on one screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Draws the sheet, waits for a key and clears the screen; the cursor comes back where it
// was. The carried weight comes from the backpack, which lives on a floor above.
void CharacterSheet(std::int64_t carriedWeight);
// " год. ", " года. " or " лет. " after an age.
std::string_view YearsWord(int age);
// The sheet's lists as lines of text (code page 1251), for the tale of a game: every
// skill with its value, what ails the hero, and the implants built into him.
std::vector<std::string> SheetSkillLines();
std::vector<std::string> SheetConditionLines();
std::vector<std::string> SheetImplantLines();
