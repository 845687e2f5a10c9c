// The hero's body and the clock: one turn of body status per command, the calendar's
// carry-over with the daily disease and the birthday, fainting and sleep.
#pragma once

#include <string>

void BodyTurn();
void NormaliseClock();
void Faint();
void Sleep();
// "1 февраля 2286 г." and "01:13.59", in code page 1251.
std::string DateText();
std::string TimeText();
