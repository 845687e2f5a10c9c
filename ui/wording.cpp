/*
 * Concat appends each piece in order, with nothing placed between them.
 */
#include "ui/wording.h"

#include "console/cp1251.h"

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}


