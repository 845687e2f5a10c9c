#include "tests/fuzz/shipped_levels.h"

#include <cstring>
#include <memory>

#include "persist/arc.h"
#include "persist/level_files.h"
#include "tests/temp_folder.h"
#include "world/records.h"

const std::vector<ShippedLevel>& ShippedLevels() {
  static const std::vector<ShippedLevel> levels = [] {
    std::vector<ShippedLevel> read;
    for (const char* location : {"main", "soya"}) {
      ShippedLevel level{location, ReadWholeFile(std::string(MG_GAME_DIR) + "/data/levels/" + location + ".lev.dat"), {}};
      level.Record = DecompressBytes(level.Packed, sizeof(TLevel));
      read.push_back(std::move(level));
    }
    return read;
  }();
  return levels;
}

namespace {

// Lives to the end of the run; the folder goes when the program ends normally.
std::unique_ptr<TempFolder> gScratch;

}  // namespace

void EnterScratchFolder(const std::string& tag) { gScratch = std::make_unique<TempFolder>("fuzz_" + tag); }

void KeepScratchFolder() {
  if (gScratch) gScratch->Keep();
}

void WriteLevels(std::size_t mutated, const std::vector<char>& record) {
  const std::vector<ShippedLevel>& levels = ShippedLevels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string path = LevelFilePath(levels[i].Location, ".lev");
    if (i != mutated) {
      WriteFileAtomically(path + ".dat", levels[i].Packed, Durability::Snapshot);
      continue;
    }
    // Through the game's own writer, as a level change would store it.
    std::memcpy(&LevelMap, record.data(), sizeof(TLevel));
    WriteLevelFile(path, Durability::Snapshot);
  }
}
