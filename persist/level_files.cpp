#include "persist/level_files.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/places.h"
#include "persist/recording.h"
#include "world/calendar.h"
#include "world/extended_date.h"
#include "world/random.h"
#include "world/records.h"
#include "world/map.h"

namespace {

std::string CurrentLocation() { return Hero.Location.Str(); }

// The encounter map is the one level the game writes unpacked (StoreLevel); a raw file
// of any other place is not the game's, and is never read as that place.
bool KeptUnpacked(const std::string& location) { return location == "random"; }

std::string loadedFile;

[[noreturn]] void DamagedLevel(const std::string& file, const std::string& reason) {
  throw LevelFileError(std::string("Файл уровня поврежден: "_cp) + file + " (" + reason + ")");
}

void CheckWhole(const std::string& file, const std::vector<char>& raw) {
  if (raw.size() != sizeof(TLevel))
    DamagedLevel(file, std::to_string(raw.size()) + " bytes instead of " + std::to_string(sizeof(TLevel)));
}

// Only a whole record replaces the level in memory.
void AcceptRecord(const std::string& file, const std::vector<char>& raw) {
  CheckWhole(file, raw);
  std::memcpy(&LevelMap, raw.data(), sizeof(TLevel));
  NoteLevelReplaced();
}

void ReadPackedLevel(const std::string& path) {
  const std::string file = path + ".dat";
  AcceptRecord(file, UnpackLevelFile(file));
  loadedFile = file;
}

// A level kept raw (without ".dat") is read as it is, if it has the record's size.
bool ReadRawLevel(const std::string& path) {
  std::vector<char> raw;
  try {
    raw = ReadWholeFile(path);
  } catch (const FileError&) {
    return false;
  }
  AcceptRecord(path, raw);
  loadedFile = path;
  return true;
}

// The packed form if there is one, else the encounter's raw one; false when neither opens.
bool ReadLevelVariant(const std::string& location, const std::string& path) {
  if (PackedExists(path)) {
    ReadPackedLevel(path);
    return true;
  }
  return KeptUnpacked(location) && ReadRawLevel(path);
}

bool StoredLevelExists(const std::string& location, const std::string& path) {
  std::error_code error;
  return PackedExists(path) || (KeptUnpacked(location) && std::filesystem::is_regular_file(path, error));
}

}  // namespace

std::vector<char> UnpackLevelFile(const std::string& file) {
  std::vector<char> raw;
  try {
    raw = DecompressBytes(ReadWholeFile(file), sizeof(TLevel));
  } catch (const ArcError& error) {
    DamagedLevel(file, error.what());
  } catch (const OversizeError& error) {
    DamagedLevel(file, error.what());
  } catch (const FileError& error) {
    throw LevelFileError(std::string("Не могу прочитать файл "_cp) + file + " (" + error.Told() + ")");
  }
  CheckWhole(file, raw);
  return raw;
}

const std::string& LoadedLevelFile() { return loadedFile; }

[[noreturn]] void LevelIsDamaged(const std::string& reason) { DamagedLevel(loadedFile, reason); }

std::string LevelFilePath(const std::string& location, const char* kind) { return LevelsFolder() + location + kind; }

std::string ShippedLevelPath(const std::string& location) { return ShippedLevelsFolder() + location + ".lev"; }

std::string PristineLevelPath(const std::string& location) {
  const std::string run = LevelFilePath(location, ".lev");
  return StoredLevelExists(location, run) ? run : ShippedLevelPath(location);
}

void StoreLevel(const std::string& path, LevelForm form, Durability durability) {
  const std::string file = form == LevelForm::Packed ? path + ".dat" : path;
  // Whether the level was stored decides whether the hero moves, so a recording keeps it.
  const WriteOutcome outcome = WitnessedWrite([&] {
    try {
      if (form == LevelForm::Packed) {
        WriteLevelFile(path, durability);
      } else {
        const char* bytes = reinterpret_cast<const char*>(&LevelMap);
        WriteFileAtomically(file, std::vector<char>(bytes, bytes + sizeof(TLevel)), durability);
      }
    } catch (const FileError& error) {
      return WriteOutcome{false, error.Told()};
    }
    return WriteOutcome{};
  });
  if (!outcome.Written)
    throw LevelStoreError(std::string("Не могу записать файл "_cp) + file + " (" + outcome.Text + ")", outcome.Text);
}

bool LevelFileExists(const std::string& path) {
  std::error_code error;
  return PackedExists(path) || std::filesystem::is_regular_file(path, error);
}

void WriteLevelFile(const std::string& path, Durability durability) {
  const char* bytes = reinterpret_cast<const char*>(&LevelMap);
  WriteFileAtomically(path + ".dat", CompressBytes(std::vector<char>(bytes, bytes + sizeof(TLevel))), durability);
}

namespace {

[[noreturn]] void LevelNotFound(const std::string& name) {
  throw LevelFileError(std::string("Файл уровня не найден! "_cp) + PristineLevelPath(name) + ".dat");
}

}  // namespace

void LoadLevel() {
  const std::string name = CurrentLocation();
  for (const char* kind : {".saz", ".sav", ".lev"}) {
    const std::string path = LevelFilePath(name, kind);
    if (PackedExists(path)) {
      ReadPackedLevel(path);
      return;
    }
  }
  if (KeptUnpacked(name) && ReadRawLevel(LevelFilePath(name, ".lev"))) return;
  const std::string shipped = ShippedLevelPath(name);
  if (!PackedExists(shipped)) LevelNotFound(name);
  ReadPackedLevel(shipped);
}

void LoadPristineLevel(const std::string& location) {
  const std::string path = PristineLevelPath(location);
  if (!PackedExists(path)) LevelNotFound(location);
  ReadPackedLevel(path);
}

void ReloadCurrentLevel() {
  const std::string name = CurrentLocation();
  if (!ReadLevelVariant(name, PristineLevelPath(name)))
    throw LevelFileError(std::string("Не могу открыть файл "_cp) + ShownFileName(PristineLevelPath(name)));
  if (!ReadLevelVariant(name, LevelFilePath(name, ".saz"))) ReadLevelVariant(name, LevelFilePath(name, ".sav"));
}

namespace {

void StampLeaving() {
  LevelMap.LeftDate = EncodeExtended(DaysSince1899(Hero.Year, Hero.Month, Hero.Day));
  if (Hero.Depth > Hero.DeepestDepth) Hero.DeepestDepth = Hero.Depth;
  // A gloomy level brightens now and then between visits.
  if (LevelMap.GloomB && Random(10) > 6) LevelMap.GloomB = 0;
}

void RemoveLevelFile(const std::string& file) {
  std::error_code error;
  if (!std::filesystem::remove(file, error) && error)
    throw LevelFileError(std::string("Не могу удалить файл "_cp) + file + " (" + error.message() + ")");
}

}  // namespace

void SaveCurrentLevel() {
  StampLeaving();
  StoreLevel(LevelFilePath(CurrentLocation(), ".saz"), LevelForm::Packed, Durability::Snapshot);
}

void SaveDungeonLevel() {
  StoreLevel(LevelFilePath(CurrentLocation(), ".lev"), LevelForm::Packed, Durability::Flushed);
}

void LeaveDungeonLevel() {
  StampLeaving();
  const std::string name = CurrentLocation();
  StoreLevel(LevelFilePath(name, ".lev"), LevelForm::Packed, Durability::Flushed);
  // The ".lev" file now holds the level as left; a copy from an earlier step down or an
  // earlier save would be read before it on the way back.
  RemoveLevelFile(LevelFilePath(name, ".saz") + ".dat");
  RemoveLevelFile(LevelFilePath(name, ".sav") + ".dat");
}
