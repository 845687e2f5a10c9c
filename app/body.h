// The hero's body and the clock: one turn of body status per command, the calendar's
// carry-over with the daily disease and the birthday, fainting and sleep.
#pragma once

void BodyTurn();
void NormaliseClock();
void Faint();
void Sleep();
