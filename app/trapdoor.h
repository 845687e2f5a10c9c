// A trapdoor drops the hero to the level below, as the level's first staircase down leads.
#pragma once

#include "creatures/traps.h"

// Finishes what a trap began: after a trapdoor the hero goes down.
void FinishTrap(TrapOutcome outcome);
