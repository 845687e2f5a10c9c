// The ending of the Russian word after a count: "1 единицу", "3 единицы", "5 единиц".
#pragma once

#include <string_view>

#include "console/cp1251.h"

constexpr std::string_view CountEnding(int n) {
  if (n < 0) return {};
  const int tens = (n % 100) / 10, units = n % 10;
  if (tens == 1) return {};
  if (units == 1) return "у"_cp;
  if (units >= 2 && units <= 4) return "ы"_cp;
  return {};
}
