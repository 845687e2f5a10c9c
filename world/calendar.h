// Calendar arithmetic of the game's clock.
#pragma once

#include <string>
#include <string_view>

// Days from 30 December 1899 to the given date of the Gregorian calendar: the day count
// the level files store as the date the hero last left a level.
int DaysSince1899(int year, int month, int day);
bool IsLeapYear(int year);
// The genitive month word with its trailing blank ("февраля "); no text outside 1..12.
std::string_view MonthName(int month);
// The hero's date and time: "1 февраля 2286 г." and "01:13.59", in code page 1251.
std::string DateText();
std::string TimeText();
