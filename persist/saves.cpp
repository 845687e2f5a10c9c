#include "persist/saves.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/level_files.h"
#include "persist/places.h"
#include "persist/recording.h"
#include "persist/save_index.h"
#include "persist/system_reason.h"
#include "world/chronicle.h"
#include "world/hero_limits.h"
#include "world/map.h"
#include "world/records.h"

namespace fs = std::filesystem;

std::function<void(SaveStep)> SaveStepHook;

namespace {

constexpr const char* kHeroFile = "save.dat";
constexpr const char* kRawHeroFile = "game.sav";
// The hero's tale beside his record: a save from before it simply has none.
constexpr const char* kChronicleFile = "chronicle.txt";
constexpr std::array<const char*, 4> kSavedMasks = {"*.saz.dat", "*.sav.dat", "prison*.*", "random.*"};
constexpr std::array<const char*, 4> kLoadedMasks = {"*.sav*", "*.saz*", "prison*.*", "random.*"};
// Where a load gathers the slot's levels before they replace the run's own, so that a load
// cut short by a full disk leaves the run's levels as they were. It is removed by its name
// without the last "/": through that a link would be followed and what it leads to emptied.
std::string IncomingName() { return LevelsFolder() + "incoming"; }
std::string IncomingFolder() { return IncomingName() + "/"; }

// A load refused; the reason is for tests and the programmer, the player sees one text.
struct SaveRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A load that would need room the disk does not have.
struct NoRoomToLoad {};

void Step(SaveStep step) {
  if (SaveStepHook) SaveStepHook(step);
}

std::string HeroName() { return Hero.Name.Str(); }

// ".../save/slot3/" -> ".../save/slot3"
std::string WithoutSlash(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error));
}

bool IsRealFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

void CopyOneFile(const std::string& from, const std::string& to, Durability durability) {
  WriteFileAtomically(to, ReadWholeFile(from), durability);
}

// A level name the game could have made: letters, digits and "_", which no path can hide in.
bool PlainLevelName(std::string_view name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  return !name.empty() && std::all_of(name.begin(), name.end(), plain);
}

// The index keeps one name a line.
bool StorableName(std::string_view name) {
  return name.find('\r') == std::string_view::npos && name.find('\n') == std::string_view::npos;
}

// ---- saving ----

void StageLevels(const std::string& staging) {
  std::set<std::string> staged;
  for (const char* mask : kSavedMasks)
    for (const std::string& name : MatchingFiles(LevelsFolder(), mask)) {
      if (!staged.insert(name).second) continue;
      CopyOneFile(LevelsFolder() + name, staging + name, Durability::Flushed);
      Step(SaveStep::FileStaged);
    }
}

void StageHero(const std::string& staging) {
  const char* bytes = reinterpret_cast<const char*>(&Hero);
  WriteFileAtomically(staging + kHeroFile, CompressBytes(std::vector<char>(bytes, bytes + sizeof(THero))));
  Step(SaveStep::HeroStaged);
}

void Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) throw FileError("cannot rename " + from + " to " + to, error.message(), error.value());
}

// The new save takes the slot's place by two renames; between them the old one waits
// beside it, and RecoverSaves finishes the swap if the game stops there.
void SwapIntoSlot(const std::string& slot, const std::string& staging) {
  const std::string aside = slot + ".old";
  fs::remove_all(aside);
  const bool hadSlot = IsRealFolder(slot);
  if (hadSlot) Rename(slot, aside);
  Step(SaveStep::OldSetAside);
  try {
    Rename(staging, slot);
  } catch (...) {
    if (hadSlot) Rename(aside, slot);
    throw;
  }
  Step(SaveStep::NewInPlace);
  SyncFolder(SaveFolder());
  fs::remove_all(aside);
  Step(SaveStep::OldRemoved);
}

void SaveWhole() {
  if (!StorableName(HeroName())) throw SaveError(std::string("Игра не сохранена: имя героя не годится для записи"_cp));
  const std::string slot = WithoutSlash(CreateSlot());
  RefuseLinkedFolder(slot);
  Step(SaveStep::SlotReady);
  // The level as it is: no date of leaving, no lifting of the gloom.
  WriteLevelFile(LevelFilePath(Hero.Location.Str(), ".saz"), Durability::Snapshot);
  Step(SaveStep::LevelWritten);
  CommitLevelFiles();
  Step(SaveStep::LevelsCommitted);
  const std::string staging = slot + ".new";
  fs::remove_all(staging);
  fs::create_directory(staging);
  try {
    StageLevels(staging + "/");
    StageHero(staging + "/");
    const std::string tale = EncodeChronicle(HeroChronicle);
    WriteFileAtomically(staging + "/" + kChronicleFile, std::vector<char>(tale.begin(), tale.end()));
    // The recording so far goes with the save, so that the two never disagree.
    if (CurrentRecording) WriteFileAtomically(staging + "/" + kSlotRecordingFile, EncodeRecording(*CurrentRecording));
    SyncFolder(staging);
    Step(SaveStep::StagingFlushed);
    SwapIntoSlot(slot, staging);
  } catch (const std::exception&) {
    std::error_code error;
    fs::remove_all(staging, error);
    throw;
  }
}

// ---- loading ----

struct SavedGame {
  std::unique_ptr<THero> hero = std::make_unique<THero>();
  TChronicle chronicle;
  std::vector<char> level;
  std::string slot;
};

void CheckHeroRecord(const THero& record, std::string_view name) {
  if (record.Name.View() != name) throw SaveRefused("the record is another hero's");
  if (!PlainLevelName(record.Location.View())) throw SaveRefused("the location is not a level name");
  if (record.Depth < 0 || (record.Depth > 0 && !PlainLevelName(record.ExpeditionSurface.View())))
    throw SaveRefused("the expedition's surface is not a level name");
  if (!OnMap(record.X, record.Y) || !OnMap(record.OverlandX, record.OverlandY))
    throw SaveRefused("the hero stands off the map");
  if (const std::string_view field = FieldOutOfRange(record); !field.empty())
    throw SaveRefused("the hero's " + std::string(field) + " lies outside what the game gives it");
}

void ReadHeroRecord(SavedGame& game, std::string_view name) {
  const std::string file = game.slot + kHeroFile;
  if (!IsRegularFile(file)) throw SaveRefused("no " + file);
  std::vector<char> raw;
  try {
    raw = DecompressBytes(ReadWholeFile(file), sizeof(THero));
  } catch (const std::exception& error) {
    throw SaveRefused(file + ": " + error.what());
  }
  if (raw.size() != sizeof(THero)) throw SaveRefused(file + " holds " + std::to_string(raw.size()) + " bytes");
  std::memcpy(game.hero.get(), raw.data(), sizeof(THero));
  CheckHeroRecord(*game.hero, name);
}

// The level the hero stands on must come back whole, and its pristine form must be there
// for the levels to come back as the game reads them.
void ReadCurrentLevel(SavedGame& game) {
  const std::string location = game.hero->Location.Str();
  const std::string saved = game.slot + location + ".sav.dat";
  if (!IsRegularFile(saved)) throw SaveRefused("no " + saved);
  // The encounter map's pristine level is kept unpacked.
  if (!LevelFileExists(game.slot + location + ".lev") && !LevelFileExists(PristineLevelPath(location)))
    throw SaveRefused("no pristine level " + location);
  try {
    game.level = UnpackLevelFile(saved);
  } catch (const LevelFileError& error) {
    throw SaveRefused(error.what());
  }
}

SavedGame ReadSave(std::string_view name) {
  SavedGame game;
  game.slot = FindSlotOf(name);
  if (game.slot.empty()) throw SaveRefused("no slot");
  if (!IsRealFolder(WithoutSlash(game.slot))) throw SaveRefused("no slot folder");
  ReadHeroRecord(game, name);
  ReadCurrentLevel(game);
  if (IsRegularFile(game.slot + kChronicleFile)) try {
      const std::vector<char> tale = ReadWholeFile(game.slot + kChronicleFile);
      game.chronicle = DecodeChronicle(std::string_view(tale.data(), tale.size()));
    } catch (const FileError&) {
      // The game loads all the same; only the tale of its past is lost.
    }
  return game;
}

bool OutOfSpace(const std::exception& error) {
  if (const auto* file = dynamic_cast<const FileError*>(&error)) return file->OutOfSpace();
  if (const auto* system = dynamic_cast<const fs::filesystem_error*>(&error))
    return system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT;
  return false;
}

std::vector<std::string> StageIncoming(const std::string& slot) {
  std::set<std::string> names;
  for (const char* mask : kLoadedMasks)
    for (const std::string& name : MatchingFiles(slot, mask))
      if (name != kRawHeroFile) names.insert(name);
  fs::remove_all(IncomingName());
  try {
    fs::create_directory(IncomingFolder());
    // Links where the disk allows them: the load then takes no room.
    for (const std::string& name : names) LinkOrCopyFile(slot + name, IncomingFolder() + name, Durability::Snapshot);
  } catch (const std::exception& error) {
    std::error_code ignored;
    fs::remove_all(IncomingName(), ignored);
    if (OutOfSpace(error)) throw NoRoomToLoad{};
    throw SaveRefused(error.what());
  }
  return {names.begin(), names.end()};
}

void EmptyMessageLog() {
  for (auto& entry : Hero.MessageLog) entry.length = 0;
  Hero.CurrentMessage.length = 0;
}

// From here on nothing is refused: the slot's levels replace the run's, the records the
// game in memory.
void InstallSave(const SavedGame& game, const std::vector<std::string>& staged) {
  for (const char* mask : kLoadedMasks) DeleteFiles(LevelsFolder(), mask);
  for (const std::string& name : staged) Rename(IncomingFolder() + name, LevelsFolder() + name);
  fs::remove_all(IncomingName());
  std::memcpy(&Hero, game.hero.get(), sizeof(THero));
  std::memcpy(&LevelMap, game.level.data(), sizeof(TLevel));
  HeroChronicle = game.chronicle;
  NoteLevelReplaced();
  ClrScr();
  EmptyMessageLog();
}

void RecoverSlot(const std::string& base) {
  const std::string slot = SaveFolder() + base;
  // Stopped between the two renames: the new save was whole before the old one moved.
  if (!IsRealFolder(slot) && IsRealFolder(slot + ".old"))
    Rename(IsRealFolder(slot + ".new") ? slot + ".new" : slot + ".old", slot);
  fs::remove_all(slot + ".new");
  fs::remove_all(slot + ".old");
}

}  // namespace

std::string FindSlot() { return FindSlotOf(HeroName()); }

std::string CreateSlot() { return CreateSlotOf(HeroName()); }

void RemoveSlot() {
  const std::string slot = FindSlot();
  if (!slot.empty()) fs::remove_all(WithoutSlash(slot));
  DropFromIndex(HeroName());
}

void ClearSlot() {
  const std::string slot = FindSlot();
  if (slot.empty()) return;
  for (const char* mask : {"*.sav*", "*.saz*", "prison*.*", "random.*", kSlotRecordingFile, kChronicleFile})
    DeleteFiles(slot, mask);
  DeleteSlotSave();
}

void DeleteSlotSave() {
  const std::string slot = FindSlot();
  if (slot.empty()) return;
  RefuseLinkedFolder(slot);
  fs::remove(slot + kHeroFile);
}

bool SaveExists(std::string_view name) {
  const std::string slot = FindSlotOf(name);
  return !slot.empty() && IsRegularFile(slot + kHeroFile);
}

namespace {

void SaveOrSayWhy() {
  try {
    SaveWhole();
  } catch (const SaveError&) {
    throw;
  } catch (const SaveIndexError& error) {
    throw SaveError(error.what());
  } catch (const FileError& error) {
    throw SaveError(std::string("Игра не сохранена: "_cp) + error.Told());
  } catch (const LevelFileError& error) {
    throw SaveError(std::string("Игра не сохранена: "_cp) + error.what());
  } catch (const fs::filesystem_error& error) {
    throw SaveError(std::string("Игра не сохранена: "_cp) + PlayerReason(error.code().value()));
  } catch (const std::exception& error) {
    throw SaveError(std::string("Игра не сохранена: "_cp) + error.what());
  }
}

// The hero record as a save keeps it, whether or not the save then goes through.
void ReadyHeroForSave() {
  // The position is the hero's own; on the valley it is the overland position a load
  // puts him back on.
  if (Hero.Location == "main") {
    Hero.OverlandX = Hero.X;
    Hero.OverlandY = Hero.Y;
  }
  Hero.DeepestDepth = std::max(Hero.DeepestDepth, Hero.Depth);
}

}  // namespace

// Whether a save went through changes what the game does next, so a recording keeps it.
void SaveGame() {
  ReadyHeroForSave();
  const WriteOutcome outcome = WitnessedWrite([] {
    try {
      SaveOrSayWhy();
    } catch (const SaveError& error) {
      return WriteOutcome{false, error.what()};
    }
    return WriteOutcome{};
  });
  if (!outcome.Written) throw SaveError(outcome.Text);
}

namespace {

SavedHeroSummary SummaryOf(const SavedGame& game) {
  const THero& hero = *game.hero;
  SavedHeroSummary summary;
  summary.Name = hero.Name.Str();
  summary.Level = hero.Level;
  summary.Year = hero.Year, summary.Month = hero.Month, summary.Day = hero.Day;
  summary.Hour = hero.Hour, summary.Minute = hero.Minute;
  ShortString<255> title{};
  if (game.level.size() >= offsetof(TLevel, Title) + sizeof title) {
    std::memcpy(&title, game.level.data() + offsetof(TLevel, Title), sizeof title);
    summary.Place = title.Str();
  }
  struct stat info {};
  if (::stat((game.slot + kHeroFile).c_str(), &info) == 0) summary.SavedAt = info.st_mtime;
  return summary;
}

}  // namespace

std::vector<SavedHeroSummary> ListSavedGames() {
  std::vector<SavedHeroSummary> list;
  std::vector<std::string> names;
  try {
    names = IndexedNames();
  } catch (const std::exception&) {
    return list;
  }
  for (const std::string& name : names) {
    try {
      list.push_back(SummaryOf(ReadSave(name)));
    } catch (const std::exception&) {
      // A save that would be refused on loading is not offered.
    }
  }
  return list;
}

bool LoadGame(bool fatal) {
  std::string refusal(std::string_view("Не могу открыть файл сохранения"_cp));
  try {
    const SavedGame game = ReadSave(HeroName());
    InstallSave(game, StageIncoming(game.slot));
    return true;
  } catch (const SaveIndexError& error) {
    refusal = error.what();
  } catch (const NoRoomToLoad&) {
    refusal = "Не хватает места на диске для загрузки игры"_cp;
  } catch (const SaveRefused&) {
  } catch (const FileError&) {
  } catch (const fs::filesystem_error&) {
  }
  if (fatal) FatalError(refusal);
  ErrorBox(refusal);
  return false;
}

void CopyFiles(std::string_view mask, const std::string& from, const std::string& to) {
  for (const std::string& name : MatchingFiles(from, mask)) CopyOneFile(from + name, to + name, Durability::Flushed);
}

void CommitLevelFiles() {
  constexpr std::string_view kLeft = ".saz.dat";
  for (const std::string& name : MatchingFiles(LevelsFolder(), "*.saz.dat"))
    Rename(LevelsFolder() + name, LevelsFolder() + name.substr(0, name.size() - kLeft.size()) + ".sav.dat");
}

void RecoverSaves() {
  std::set<std::string> bases;
  std::error_code error;
  if (IsRealFolder(SaveFolder()))
    for (const fs::directory_entry& entry : fs::directory_iterator(SaveFolder(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() < 4) continue;
      const std::string base = name.substr(0, name.size() - 4);
      if ((name.ends_with(".new") || name.ends_with(".old")) && IsSlotFolderName(base)) bases.insert(base);
    }
  for (const std::string& base : bases) RecoverSlot(base);
  fs::remove(SaveIndexFile() + ".tmp", error);
  fs::remove_all(IncomingName(), error);
}
