// Calendar arithmetic of the game's clock.
#pragma once

// Days from 30 December 1899 to the given date of the Gregorian calendar: the day count
// the level files store as the date the hero last left a level.
int DaysSince1899(int year, int month, int day);
bool IsLeapYear(int year);
