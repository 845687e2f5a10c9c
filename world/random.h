// The game's one random generator. Every draw goes through Random, so a seed replays a game.
#pragma once

#include <cstdint>

void SeedRandom(std::uint64_t seed);
// A seed taken from the clock, for ordinary play.
std::uint64_t ClockSeed();
// A uniform draw from 0..n-1; 0 when n <= 0.
int Random(int n);
// The generator's whole state, for a recording to start a replay from and to check it by.
std::uint64_t RandomState();
void SetRandomState(std::uint64_t state);
