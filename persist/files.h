// File chores of the game's folders: deleting by masks.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A mask as the game writes them: '*' any run of characters, '?' any one character.
bool MaskMatches(std::string_view name, std::string_view mask);
// One game per folder: an advisory lock on a file of the state folder, held for as long as
// the object lives. A second game started in the same folder gets FolderBusy, whose what()
// is the player's message (code page 1251).
struct FolderBusy : std::runtime_error {
  explicit FolderBusy(const std::string& lockPath);
  std::string LockPath;
};
class FolderLock {
 public:
  // Throws FolderBusy when another game holds the lock, std::runtime_error when the lock
  // file cannot be made.
  explicit FolderLock(const std::string& path);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// A folder of the game that is a symbolic link: it may lead anywhere, so the game deletes
// nothing in it. what() is the player's message (code page 1251).
struct LinkedFolder : std::runtime_error {
  explicit LinkedFolder(const std::string& folder);
};
// Throws LinkedFolder when the folder (named with or without its last "/") is a link.
void RefuseLinkedFolder(const std::string& folder);
// Writes a file of the state folder (the path relative to it), making its folder first,
// whole or not at all. Returns the path written. Throws FileError.
std::string WriteStateFile(const std::string& relative, const std::string& bytes);
// The longest file name the file systems take, in bytes of its UTF-8 name.
inline constexpr std::size_t kLongestFileName = 255;
// Claims a stem for files of the state folder that must never replace earlier ones (a
// hero's tale and his recording): folder + head + tail, else with "-2", "-3" ... after the
// tail, the first stem for which no file with any of the extensions exists. The file with
// the first extension is made, empty, in one step that fails where a file is, so that a
// game claiming at the same moment takes another stem. The head is cut (never inside a
// letter) so that every name, with the ".tmp" of a write under way, stays within
// kLongestFileName. Returns the stem relative to the state folder. Throws FileError.
std::string ClaimStateStem(const std::string& folder, std::string_view head, std::string_view tail,
                           const std::vector<std::string_view>& extensions);
// Deletes a file of the state folder if it is still empty: a claimed name never written.
void DropEmptyStateFile(const std::string& relative);
// Appends one line to a file of the state folder in a single write, with O_APPEND and
// under an exclusive lock, so that games in other processes never lose or tear a line. A
// last line left without its end (by an editor, or a write cut short) is ended first.
// Throws FileError.
void AppendStateLine(const std::string& relative, const std::string& line);
// The lines of a file of the state folder; none when it is missing. Throws FileError.
std::vector<std::string> ReadStateLines(const std::string& relative);

// Deletes the files of a folder whose names match the mask; a missing folder holds none.
// A link matching the mask goes itself, never what it leads to. Throws LinkedFolder, and
// FileError naming a file that cannot be deleted.
void DeleteFiles(const std::string& folder, std::string_view mask);
// The names of the regular files of a folder that match the mask, sorted. Links and
// folders are passed over: nothing named in a save may lead out of the state folder. Names
// ending in ".tmp" are writes that never finished and are passed over too.
std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view mask);
// Flushes a folder's entries to disk, so that files created or renamed in it survive a
// power cut. Throws FileError.
void SyncFolder(const std::string& folder);
