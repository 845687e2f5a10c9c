// Where the game keeps what. Two folders:
// - the data folder holds what the game ships (the prepared levels, conversation scripts,
//   readable texts) and is only ever read;
// - the state folder holds everything the game writes: the save index and the slots, the
//   run's level files, temporary files, the lock that keeps one game per folder, and
//   whatever else a player's games leave behind (a feature that keeps its own files makes a
//   subfolder of it through StatePath, such as StatePath("morgue/")).
// Portable: both are the writable data/ beside the game, as in build/game; snapshots go to
// the folder that holds it. Installed: the data folder is PREFIX/share/mirrorgate, read-only
// and shared, and the state folder is the player's own $XDG_DATA_HOME/mirrorgate, so every
// user of a machine keeps his own heroes.
// Everything below answers from the folders set last; until the game sets them they are the
// portable data/ of the working folder.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct GameFolders {
  std::string Data;       // the data folder, ending in '/'
  std::string State;      // the state folder, ending in '/'
  std::string Snapshots;  // the snapshots' folder, ending in '/'; empty: the working folder
  // Both folders are the game's own data/: messages name its files as they always have.
  bool Portable = true;
};

const GameFolders& CurrentGameFolders();
void SetGameFolders(const GameFolders& folders);

// A file or folder (ending in '/') of each place, given relative to it, such as "speak/".
std::string DataPath(std::string_view relative);
std::string StatePath(std::string_view relative);
std::string SnapshotPath(std::string_view fileName);

// The run's level files (written and read) and the shipped ones (read only).
std::string LevelsFolder();
std::string ShippedLevelsFolder();
// The slot folders and the save index, "save/saves.dat".
std::string SaveFolder();
std::string SaveIndexFile();
// The lock file held while a game runs.
std::string LockFile();
// Temporary files of the game.
std::string TempFilesFolder();
// A creature's conversation script and the text of a readable inscription.
std::string SpeechFile(int creature);
std::string ReadableFile(int inscription);

// How the player's messages name a file of the state or data folder (code page 1251): in
// portable mode as the game always did, "data\save\saves.dat"; else the whole path, the
// home folder written "~".
std::string ShownFileName(const std::string& path);
// How the player finds a file the game wrote for him to read (code page 1251 where it can
// be): as ShownFileName names it, with the system's own '/' between folders,
// "data/morgue/Тест-2286-02-01-0113.txt".
std::string SystemFileName(const std::string& path);

// What the game is told on its command line and finds around it when it chooses its
// folders.
struct FolderClues {
  std::string DataDir, StateDir;  // --data-dir, --state-dir; empty when not given
  std::string ProgramFolder;      // the folder of the program as started (argv[0])
  std::string ExecutableFolder;   // the folder of the program's file, links followed
  std::string WorkingFolder;
  std::string XdgDataHome, Home;  // the environment; empty when unset
};
// Thrown when no state folder can be found (no home, no --state-dir).
struct NoStateFolder : std::runtime_error {
  using std::runtime_error::runtime_error;
};
FolderClues CluesOfThisProcess(const std::string& argv0, const std::string& dataDir, const std::string& stateDir);
// The folders the game plays in: portable when the program's folder holds a writable data/,
// else installed; --data-dir and --state-dir replace either.
GameFolders ChooseGameFolders(const FolderClues& clues);
// Makes a state folder the game has not made before ready to play in: save/ with an empty
// index, levels/ and temp/. Throws std::runtime_error naming what cannot be made.
void PrepareStateFolder(const GameFolders& folders);
