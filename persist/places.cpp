#include "persist/places.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "console/cp1251.h"

namespace fs = std::filesystem;

namespace {

GameFolders current{"data/", "data/", "", true};

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

bool WritableFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// The shipped data lies beside the installed program as PREFIX/bin and PREFIX/share, so a
// prefix moved elsewhere still finds it; the prefix the build was made for is the fallback.
std::string InstalledDataFolder(const FolderClues& clues) {
  const fs::path beside = fs::path(clues.ExecutableFolder) / ".." / "share" / "mirrorgate";
  std::error_code error;
  if (!clues.ExecutableFolder.empty() && fs::is_directory(beside, error))
    return WithSlash(beside.lexically_normal().string());
  return WithSlash(MG_INSTALLED_DATA_DIR);
}

// Relative XDG folders are to be ignored, as if unset.
std::string PlayerStateFolder(const FolderClues& clues) {
  if (!clues.XdgDataHome.empty() && clues.XdgDataHome.front() == '/')
    return WithSlash(clues.XdgDataHome) + "mirrorgate/";
  if (!clues.Home.empty()) return WithSlash(clues.Home) + ".local/share/mirrorgate/";
  throw NoStateFolder("no home folder to keep the games in: set HOME or give --state-dir");
}

// The folder beside the program, named relative to the working folder when it is the
// working folder itself (as the game has always named it).
GameFolders PortableFolders(const FolderClues& clues) {
  if (clues.ProgramFolder.empty() || SameFolder(clues.ProgramFolder, clues.WorkingFolder))
    return {"data/", "data/", "", true};
  const std::string game = WithSlash(clues.ProgramFolder);
  return {game + "data/", game + "data/", game, true};
}

std::string ProgramFolderOf(const std::string& argv0) {
  // A program started through PATH is named without a folder; its file tells where it lies.
  if (argv0.find('/') == std::string::npos) return {};
  return fs::path(argv0).parent_path().empty() ? "." : fs::path(argv0).parent_path().string();
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) throw std::runtime_error("cannot make the folder " + path + ": " + error.message());
}

}  // namespace

const GameFolders& CurrentGameFolders() { return current; }
void SetGameFolders(const GameFolders& folders) { current = folders; }

std::string DataPath(std::string_view relative) { return current.Data + std::string(relative); }
std::string StatePath(std::string_view relative) { return current.State + std::string(relative); }
std::string SnapshotPath(std::string_view fileName) { return current.Snapshots + std::string(fileName); }

std::string LevelsFolder() { return StatePath("levels/"); }
std::string ShippedLevelsFolder() { return DataPath("levels/"); }
std::string SaveFolder() { return StatePath("save/"); }
std::string SaveIndexFile() { return StatePath("save/saves.dat"); }
std::string LockFile() { return StatePath("mirrorgate.lock"); }
std::string TempFilesFolder() { return StatePath("temp/"); }
std::string SpeechFile(int creature) { return DataPath("speak/" + std::to_string(creature) + ".txt"); }
std::string ReadableFile(int inscription) { return DataPath("read/" + std::to_string(inscription) + ".txt"); }

namespace {

// In portable mode the game's folders are "data", with the folders parted by `separator`;
// elsewhere the whole path, the home folder written "~".
std::string NamedForThePlayer(const std::string& path, char separator) {
  std::string shown = path;
  const std::string home = EnvironmentValue("HOME");
  if (home.size() > 1 && shown.starts_with(WithSlash(home))) shown = "~/" + shown.substr(WithSlash(home).size());
  if (current.Portable) {
    for (const std::string& folder : {current.State, current.Data}) {
      if (!path.starts_with(folder)) continue;
      shown = "data/" + path.substr(folder.size());
      std::replace(shown.begin(), shown.end(), '/', separator);
      break;
    }
  }
  // A hero's name in a file name is Russian like the message it goes into.
  return cp1251::Representable(shown) ? cp1251::FromUtf8(shown) : shown;
}

}  // namespace

std::string ShownFileName(const std::string& path) { return NamedForThePlayer(path, '\\'); }
std::string SystemFileName(const std::string& path) { return NamedForThePlayer(path, '/'); }

FolderClues CluesOfThisProcess(const std::string& argv0, const std::string& dataDir, const std::string& stateDir) {
  FolderClues clues;
  clues.DataDir = dataDir;
  clues.StateDir = stateDir;
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) clues.ExecutableFolder = executable.parent_path().string();
  clues.ProgramFolder = ProgramFolderOf(argv0);
  if (clues.ProgramFolder.empty()) clues.ProgramFolder = clues.ExecutableFolder;
  clues.WorkingFolder = fs::current_path(error).string();
  clues.XdgDataHome = EnvironmentValue("XDG_DATA_HOME");
  clues.Home = EnvironmentValue("HOME");
  return clues;
}

GameFolders ChooseGameFolders(const FolderClues& clues) {
  const std::string beside = (clues.ProgramFolder.empty() ? std::string(".") : clues.ProgramFolder) + "/data";
  const bool portable = WritableFolder(beside);
  if (portable && clues.DataDir.empty() && clues.StateDir.empty()) return PortableFolders(clues);
  GameFolders folders;
  folders.Portable = false;
  const GameFolders game = portable ? PortableFolders(clues) : GameFolders{};
  folders.Data = !clues.DataDir.empty() ? WithSlash(clues.DataDir) : portable ? game.Data : InstalledDataFolder(clues);
  folders.State = !clues.StateDir.empty() ? WithSlash(clues.StateDir)
                  : portable              ? game.State
                                          : PlayerStateFolder(clues);
  folders.Snapshots = folders.State + "snapshots/";
  return folders;
}

void PrepareStateFolder(const GameFolders& folders) {
  for (const char* folder : {"save/", "levels/", "temp/"}) MakeFolder(folders.State + folder);
  const std::string index = folders.State + "save/saves.dat";
  std::error_code error;
  if (fs::exists(fs::symlink_status(index, error))) return;
  if (!std::ofstream(index, std::ios::binary)) throw std::runtime_error("cannot make the save index " + index);
}
