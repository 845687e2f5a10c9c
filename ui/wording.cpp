#include "ui/wording.h"

#include "console/cp1251.h"

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string_view CountEnding(int n) {
  if (n < 0 || (n % 100) / 10 == 1) return {};
  const int units = n % 10;
  if (units == 1) return "у"_cp;
  if (units >= 2 && units <= 4) return "ы"_cp;
  return {};
}
