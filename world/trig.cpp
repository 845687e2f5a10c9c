#include "world/trig.h"

#include <cmath>

std::array<double, 73> SinTable{};
std::array<double, 73> CosTable{};

void BuildTrigTables() {
  // The game's own value of pi, so that rays fall on the same cells as they always have.
  constexpr double kPi = 3.1415926535;
  for (int i = 1; i <= 72; ++i) {
    SinTable[i] = std::sin(2.0 * i / 72.0 * kPi);
    CosTable[i] = std::cos(2.0 * i / 72.0 * kPi);
  }
}
