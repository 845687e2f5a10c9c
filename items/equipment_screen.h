// The equipment screen: what the hero wears and holds, slot by slot, where he takes things
// off into the backpack or drops them. The annihilation nanocode picks from it too.
#pragma once

#include <string>
#include <vector>

enum class EquipmentMode {
  Normal,
  Annihilate,  // the annihilation nanocode picks a worn item to destroy
};

void EquipmentScreen(EquipmentMode mode = EquipmentMode::Normal);
// The screen's lines as text (code page 1251), slot by slot, each item by the name the
// hero knows it by.
std::vector<std::string> EquipmentLines();
