// The level file reader on mutated streams: cut, spliced, with blocks doubled or bytes
// changed, and now and then a mutated record of any size packed afresh. The reader may
// refuse only with LevelFileError, the unpacker only with ArcError or OversizeError.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "persist/arc.h"
#include "persist/level_files.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/shipped_levels.h"
#include "tests/fuzz/targets.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Packing costs far more than unpacking: most streams start from the shipped files.
std::vector<char> BaseStream(const std::vector<char>& other) {
  const ShippedLevel& level = ShippedLevels()[RandomIndex(ShippedLevels().size())];
  if (!Chance(10)) return level.Packed;
  std::vector<char> record = level.Record;
  for (int count = 1 + Random(4); count > 0; --count) MutateBytes(record, other);
  return CompressBytes(record);
}

std::size_t RandomLimit() {
  switch (Random(4)) {
    case 0: return kNoLimit;
    case 1: return sizeof(TLevel) + RandomIndex(3) - 1;
    default: return RandomIndex(2 * sizeof(TLevel));
  }
}

void Unpack(const std::vector<char>& stream) {
  const std::size_t limit = RandomLimit();
  try {
    const std::vector<char> raw = DecompressBytes(stream, limit);
    if (raw.size() > limit)
      throw Finding("unpacked " + std::to_string(raw.size()) + " bytes past the limit of " + std::to_string(limit));
  } catch (const ArcError&) {
  } catch (const OversizeError&) {
  }
}

void Load(const std::vector<char>& stream) {
  const std::string path = LevelFilePath("main", ".lev") + ".dat";
  WriteFileAtomically(path, stream, Durability::Snapshot);
  ClearGameRecords();
  Hero.Location.Assign("main");
  try {
    LoadLevel();
  } catch (const LevelFileError&) {
  }
}

}  // namespace

void PrepareStreamTarget() {
  ShippedLevels();
  EnterScratchFolder("stream");
}

void RunStreamOnce(bool replay) {
  const std::vector<char>& other = ShippedLevels()[RandomIndex(ShippedLevels().size())].Packed;
  std::vector<char> stream = BaseStream(other);
  for (int count = 1 + Random(4); count > 0; --count) MutateBytes(stream, other);
  const bool load = Chance(50);
  if (replay) {
    KeepScratchFolder();
    WriteFileAtomically("stream.bz2", stream);
    std::printf("stream of %zu bytes in %s/stream.bz2, %s\n", stream.size(), std::filesystem::current_path().c_str(),
                load ? "loaded as the valley's level file" : "unpacked");
    std::fflush(stdout);
  }
  if (load) Load(stream);
  else Unpack(stream);
}
