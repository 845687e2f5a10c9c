// Sines and cosines of the 72 directions, 5 degrees apart, that the sight rays walk.
#pragma once

#include <array>

// Entry i (1..72) holds the value for i x 5 degrees; entry 0 is unused.
extern std::array<double, 73> SinTable;
extern std::array<double, 73> CosTable;

void BuildTrigTables();
