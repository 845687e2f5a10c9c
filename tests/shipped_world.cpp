/*
 * Copies shipped level files and the readable-text and speech folders from the game folder's data
 * into the working folder's data folder, overwriting what is there, and sets up the hero before
 * loading the level of a named location from those copies.
 */
#include "tests/shipped_world.h"

#include <filesystem>
#include <string>

#include "persist/level_files.h"
#include "world/records.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGameData = fs::path(MG_GAME_DIR) / "data";

void CopyLevel(const fs::path& from) {
  // copy_file creates no folders, so data/levels must already exist, and a failed copy throws.
  fs::copy_file(from, fs::path("data/levels") / from.filename(), fs::copy_options::overwrite_existing);
}

}  // namespace

void CopyShippedLevels(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) CopyLevel(kGameData / "levels" / (std::string(name) + ".lev.dat"));
}

void CopyShippedWorld() {
  // Only files ending in .lev.dat are copied; anything else in the levels folder is skipped.
  for (const auto& entry : fs::directory_iterator(kGameData / "levels"))
    if (entry.path().string().ends_with(".lev.dat")) CopyLevel(entry.path());
  for (const char* texts : {"read", "speak"})
    fs::copy(kGameData / texts, fs::path("data") / texts,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void StandInShippedPlace(std::string_view location, int hour) {
  // Records are cleared first so nothing set by an earlier test reaches the level load.
  ClearGameRecords();
  Hero.Year = 2286, Hero.Month = 2, Hero.Day = 1, Hero.Hour = hour;
  Hero.ViewRadius = 8;
  Hero.Health = Hero.MaxHealth = 50;
  Hero.Satiety = Hero.Energy = 65535;
  Hero.Location.Assign(location);
  LoadLevel();
}
