// Saved games: one slot folder per hero name under data/save, holding the hero record
// ("save.dat") and the level files of the run. A save is written whole into a folder
// beside the slot, flushed to disk, and swapped in by renames, so that at every instant
// the slot holds either the whole old save or the whole new one.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A save that could not be written; the slot keeps the previous one. what() is the
// player's message (code page 1251).
struct SaveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The slot of the hero's name, the save folder + "slotN/", or empty (see save_index.h).
std::string FindSlot();
std::string CreateSlot();
// The hero's slot folder and his lines of the index go.
void RemoveSlot();
// The saved game in the hero's slot goes; the slot and its index lines stay.
void ClearSlot();
// Only the slot's hero record goes: the dead cannot be loaded.
void DeleteSlotSave();
// True when the name has a slot with a hero record in it.
bool SaveExists(std::string_view name);

// Writes the current game into the hero's slot. Throws SaveError; the game in memory and
// the previous save are then as they were.
void SaveGame();
// Replaces the current game with the one in the hero's slot. A save that is missing or
// does not read back whole is refused with "Не могу открыть файл сохранения": with fatal
// through FatalError, else in an error box, and false comes back with the current game
// unchanged.
bool LoadGame(bool fatal);

// What the list of saved games shows of one: the hero, his experience level, the title of
// the place he stands in, the game's date there, and when the save was written.
struct SavedHeroSummary {
  std::string Name, Place;
  int Level = 0;
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0;
  std::int64_t SavedAt = 0;  // seconds since 1970
};
// The saved games that would load, in the order of the index; a broken index lists none.
std::vector<SavedHeroSummary> ListSavedGames();

// Every file of the folder that matches the mask is copied into the other folder,
// replacing a file of the same name (see MatchingFiles for the files passed over).
void CopyFiles(std::string_view mask, const std::string& from, const std::string& to);
// Each level as left since the start (".saz.dat") becomes the level as saved (".sav.dat").
void CommitLevelFiles();
// At start-up: a save cut off before its swap is dropped, one cut off in the middle of
// the swap is finished, and what a load or an index write left half done goes.
void RecoverSaves();

// For tests: called after each step of SaveGame, so a test can stop a save there as a
// crash would (by throwing something that is not a std::exception).
enum class SaveStep {
  SlotReady,
  LevelWritten,
  LevelsCommitted,
  FileStaged,
  HeroStaged,
  StagingFlushed,
  OldSetAside,
  NewInPlace,
  OldRemoved
};
extern std::function<void(SaveStep)> SaveStepHook;
