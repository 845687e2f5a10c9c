// A saved hero record with mutated numbers, loaded and played for a few hundred random
// keys. The load may refuse it; a hero it takes must play on without undefined behaviour,
// and what the game saves of him at the end must load again.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/backends/headless.h"
#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/save_index.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/shipped_levels.h"
#include "tests/fuzz/targets.h"
#include "tests/new_game.h"
#include "world/hero_limits.h"
#include "world/random.h"
#include "world/records.h"

namespace fs = std::filesystem;

namespace {

const std::string kHeroName("Тест"_cp);

// The saved game every iteration starts from: the hero in the hamlet, one step in; its
// files by path, and the hero's slot folder among them.
std::map<std::string, std::vector<char>> gBaseSave;
std::string gSlot;

// The runs of int32 fields in the record, first and last field of each.
struct FieldRun {
  std::size_t first, last;
};
constexpr FieldRun kFieldRuns[] = {
    {offsetof(THero, Health), offsetof(THero, Age)},
    {offsetof(THero, OverlandX), offsetof(THero, OverlandY)},
    {offsetof(THero, X), offsetof(THero, Y)},
    {offsetof(THero, ScoutX), offsetof(THero, ViewRadius)},
    {offsetof(THero, SkillPoints), offsetof(THero, SkillPoints)},
    {offsetof(THero, Capacity), offsetof(THero, DisplayColor)},
    {offsetof(THero, Depth), offsetof(THero, Depth)},
    {offsetof(THero, DeepestDepth), offsetof(THero, DungeonParameter)},
    {offsetof(THero, LoadedRounds), offsetof(THero, WeaponPsi)},
    {offsetof(THero, Satiety), offsetof(THero, Energy)},
    {offsetof(THero, ResistBlindness), offsetof(THero, Invisibility)},
    {offsetof(THero, Equipment), offsetof(THero, LeftBraceletCurse)},
    {offsetof(THero, PortalCountdown), offsetof(THero, PortalCountdown)},
};

// The ends of what the game gives a hero, and a step past them, where the rules are
// allowed to multiply: the loader must refuse the one and the rules bear the other.
constexpr std::int32_t kLegalEnds[] = {kSkillBound, 2 * kSkillBound, kCounterBound, kHealthBound,
                                       kMoneyBound, kFullBody,       kPieceBound,   1000};

std::int32_t HeroValue() {
  if (Chance(50)) return BoundaryValue();
  const std::int32_t end = kLegalEnds[RandomIndex(std::size(kLegalEnds))];
  const std::int32_t value = Chance(10) ? end + 1 : end;
  return Chance(50) ? value : -value;
}

std::size_t FieldOffset() {
  if (Chance(20)) {
    const std::size_t slot = RandomIndex(kBackpackSlots);
    return offsetof(THero, Backpack) + slot * sizeof(TBackpackSlot) + (Chance(50) ? 0 : offsetof(TBackpackSlot, Count));
  }
  const FieldRun& run = kFieldRuns[RandomIndex(std::size(kFieldRuns))];
  return run.first + 4 * RandomIndex((run.last - run.first) / 4 + 1);
}

void MutateHeroRecord(std::vector<char>& record) {
  for (int count = 1 + Random(8); count > 0; --count) {
    const int kind = Random(10);
    if (kind == 0) FlipBit(record);
    else if (kind == 1) SetRandomByte(record);
    else PutInt32(record, FieldOffset(), HeroValue());
  }
}

void WriteSave(const std::vector<char>& heroRecord) {
  fs::remove_all("data/save");
  fs::remove_all("data/levels");
  fs::create_directories("data/levels");
  WriteLevels(ShippedLevels().size(), {});
  for (const auto& [name, bytes] : gBaseSave) {
    fs::create_directories(fs::path(name).parent_path());
    WriteFileAtomically(name, bytes, Durability::Snapshot);
  }
  WriteFileAtomically(gSlot + "save.dat", CompressBytes(heroRecord), Durability::Snapshot);
}

int LoadAndPlay(const std::string& keys, std::uint64_t seed) {
  console::HeadlessBackend backend(keys);
  ClearGameRecords();
  AttachConsole(&backend, {});
  FormCreate();
  StartOptions start;
  start.Seed = seed;
  start.Path = StartOptions::Path::LoadGame;
  start.HeroName = kHeroName;
  const int code = PlayToEnd(start);
  AttachConsole(nullptr, {});
  return code;
}

// What the game saved when the keys ran out must be a hero it loads again.
void CheckSavedAgain(const std::vector<char>& written) {
  // A death without /keepsaves takes the save with it.
  const std::string file = gSlot + "save.dat";
  if (!fs::is_regular_file(file)) return;
  const std::vector<char> packed = ReadWholeFile(file);
  if (packed == CompressBytes(written)) return;  // refused at the load, or never saved again
  const std::vector<char> saved = DecompressBytes(packed, sizeof(THero));
  THero record;
  std::memcpy(&record, saved.data(), sizeof record);
  if (const std::string_view field = FieldOutOfRange(record); !field.empty())
    throw Finding("the game saved a hero its own load refuses: the " + std::string(field) + " out of range");
}

}  // namespace

void PrepareHeroTarget() {
  ShippedLevels();
  EnterScratchFolder("hero");
  WriteLevels(ShippedLevels().size(), {});
  console::HeadlessBackend backend("3>4");
  PlayNewGameOn(backend, 1);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator("data/save"))
    if (entry.is_regular_file()) gBaseSave[entry.path().string()] = ReadWholeFile(entry.path().string());
  gSlot = FindSlotOf(kHeroName);
}

void RunHeroOnce(bool replay) {
  std::vector<char> record = DecompressBytes(gBaseSave.at(gSlot + "save.dat"), sizeof(THero));
  MutateHeroRecord(record);
  const std::string keys = RandomPlayKeys("");
  const auto seed = static_cast<std::uint64_t>(Random(1 << 30));
  WriteSave(record);
  if (replay) {
    KeepScratchFolder();
    std::printf("mutated hero: %ssave.dat in %s\ngame: --headless --seed %llu --load Тест --keys '%s'\n", gSlot.c_str(),
                fs::current_path().c_str(), static_cast<unsigned long long>(seed), KeysAsScript(keys).c_str());
  }
  std::fflush(stdout);
  LoadAndPlay(keys, seed);
  CheckSavedAgain(record);
}
