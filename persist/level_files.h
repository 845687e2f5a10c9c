// Levels at rest: every map the hero is not on lives in the levels folder of the state
// folder as a bzip2 stream of the whole level record. ".lev" is the pristine level (and a
// dungeon level's current state), ".saz" the level as left since the game started, ".sav" as
// in the last save. A prepared level the run has no ".lev" of is read from the shipped
// levels of the data folder.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "persist/arc.h"

// A level file that cannot be read or written; what() is the player's message (code page
// 1251). The game ends on it with the fatal box.
struct LevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A level that cannot be stored (a full disk, a folder in its file's place). The hero's
// move that stores it is refused and the game goes on: a full disk may stop a move, never
// end a game. what() names the file; Reason is why alone, short enough for the message line.
struct LevelStoreError : LevelFileError {
  LevelStoreError(const std::string& what, std::string reason) : LevelFileError(what), Reason(std::move(reason)) {}
  std::string Reason;
};

// The current location's level, from its ".saz", else ".sav", else ".lev" file, each packed;
// only the encounter map is read from a raw ".lev" too. None is "Файл уровня не найден!".
void LoadLevel();
// A level as shipped or built, whatever state the hero left it in ("Файл уровня не найден!"
// when there is none).
void LoadPristineLevel(const std::string& location);
// After a saved game has been restored: the pristine level, then the kept state over it.
void ReloadCurrentLevel();
// The level as the hero leaves it, dated today. Throws LevelStoreError.
void SaveCurrentLevel();
// A dungeon level, kept as its ".lev" file. Throws LevelStoreError.
void SaveDungeonLevel();
// A dungeon level the hero leaves, up or down: dated as SaveCurrentLevel dates it and kept
// as its ".lev" file alone, so that it is found again as it was left. Throws
// LevelStoreError when it cannot be stored (and then nothing is removed).
void LeaveDungeonLevel();

// The level record packed in a file (with its ".dat"), unpacked and checked to be whole;
// throws LevelFileError. The level in memory is not touched.
std::vector<char> UnpackLevelFile(const std::string& file);

// The file the level in memory was read from, for messages about it.
const std::string& LoadedLevelFile();
// Refuses the level in memory: "Файл уровня повреждён: <its file> (<reason>)".
[[noreturn]] void LevelIsDamaged(const std::string& reason);

// The run's file of a location and kind without ".dat": the levels folder + name + kind.
std::string LevelFilePath(const std::string& location, const char* kind);
// The shipped ".lev" of a location, without ".dat".
std::string ShippedLevelPath(const std::string& location);
// The pristine level of a location: the run's ".lev" when it has one, else the shipped one.
std::string PristineLevelPath(const std::string& location);
// Writes the level record to path + ".dat"; throws FileError.
void WriteLevelFile(const std::string& path, Durability durability = Durability::Flushed);
// Every level the game stores as the hero moves goes through here: the level in memory to
// path + ".dat" packed, or to path itself raw. The encounter map alone is kept raw: it is
// built on every look around and thrown away at the next step, so packing it would only
// slow the look. Throws LevelStoreError.
enum class LevelForm { Packed, Raw };
void StoreLevel(const std::string& path, LevelForm form, Durability durability = Durability::Flushed);
// Whether a level file exists at path, packed (with ".dat") or raw.
bool LevelFileExists(const std::string& path);
