/*
 * Does the file chores of the game's folders. Wildcard masks decide which names DeleteFiles
 * removes and MatchingFiles lists, and a flock on a lock file keeps one game per folder.
 * State-folder paths go through StatePath. ClaimStateStem reserves a unique name by creating its
 * first file exclusively, and DropEmptyStateFile removes a claim never filled. AppendStateLine and
 * ReadStateLines share a file under exclusive and shared flocks, so a line appended by one process
 * is read whole by another.
 */
#include "persist/files.h"

#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/places.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

// Only the latest '*' is remembered; on a mismatch the mask restarts after it, and the star takes
// one more name character. For "ab.sav" against "*.sav", the star takes nothing and '.' fails on
// 'a'. It then takes "a", then "ab", and the rest matches.
bool MaskMatches(std::string_view name, std::string_view mask) {
  // Iterative wildcard match with one back-tracking point per '*'.
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

FolderBusy::FolderBusy(const std::string& lockPath)
    : std::runtime_error(std::string("Игра уже запущена из этой папки: две игры не могут делить одни сохранения"_cp)),
      LockPath(lockPath) {}

// Opened read-write and created when absent; the lock held on it, not the file's presence, marks a
// running game.
FolderLock::FolderLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
  if (fd_ < 0) throw std::runtime_error("cannot open the lock file " + path + ": " + std::strerror(errno));
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK rather than wait. errno is copied into
  // busy and reason before close can change it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    const std::string reason = std::strerror(errno);
    ::close(fd_);
    if (busy) throw FolderBusy(path);
    throw std::runtime_error("cannot lock " + path + ": " + reason);
  }
}

// Closing the file lets the lock go; the file itself stays for the next game.
FolderLock::~FolderLock() { ::close(fd_); }

namespace {

// A lone "/" stays. "saves//" becomes "saves", since a name ending in a slash would make
// symlink_status look at the folder the link leads to.
std::string WithoutLastSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

LinkedFolder::LinkedFolder(const std::string& folder)
    : std::runtime_error(std::string("Папка "_cp) + WithoutLastSlash(folder) +
                         std::string(" - символическая ссылка; игра не удаляет в ней файлы"_cp)) {}

void RefuseLinkedFolder(const std::string& folder) {
  std::error_code error;
  // An error from symlink_status leaves a status that is not a link, so a missing folder passes.
  if (fs::is_symlink(fs::symlink_status(WithoutLastSlash(folder), error))) throw LinkedFolder(folder);
}

void DeleteFiles(const std::string& folder, std::string_view mask) {
  RefuseLinkedFolder(folder);
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::file_status status = entry.symlink_status(error);
    // Links are removed as entries themselves, never followed; folders and other kinds of entry
    // stay.
    const bool deletable = fs::is_regular_file(status) || fs::is_symlink(status);
    if (!deletable || !MaskMatches(entry.path().filename().string(), mask)) continue;
    // remove returns false without an error for a name already gone, so a file deleted meanwhile
    // by another process passes silently.
    if (!fs::remove(entry.path(), error) && error)
      throw FileError("cannot delete " + entry.path().string(), error.message(), error.value());
  }
}

std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view mask) {
  std::vector<std::string> names;
  std::error_code error;
  // symlink_status makes a folder that is a link count as missing, so nothing is listed through
  // it.
  if (!fs::is_directory(fs::symlink_status(folder, error))) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, so is_symlink is checked as well.
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    if (name.ends_with(".tmp") || !MaskMatches(name, mask)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// When open fails, the error from open is reported; otherwise the fsync error.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int reason = errno;
    if (fd >= 0) ::close(fd);
    throw FileError("cannot flush the folder " + folder, std::strerror(reason), reason);
  }
  ::close(fd);
}

namespace {

void MakeFolderOf(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) throw FileError("cannot make the folder " + path.parent_path().string(), error.message(), error.value());
}

// The ".tmp" a file is written under before it takes its name.
constexpr std::size_t kWriteSuffixLength = 4;
// Stems tried before a claim gives up: far more tales than one name and minute can have.
constexpr int kMostStems = 10000;

// The text cut to at most `room` bytes, never inside a UTF-8 letter.
std::string_view CutAtLetter(std::string_view utf8, std::size_t room) {
  // Bytes of the form 10xxxxxx continue a letter, and stepping back over them puts the cut before
  // the letter's first byte. Cutting "aж" (61 D0 B6) at 2 gives "a".
  if (utf8.size() <= room) return utf8;
  while (room > 0 && (static_cast<unsigned char>(utf8[room]) & 0xC0) == 0x80) --room;
  return utf8.substr(0, room);
}

// False when something already lies at the path, links included.
bool CreateExclusively(const std::string& path) {
  // With O_CREAT and O_EXCL, any existing entry, a dangling link included, gives EEXIST; every
  // other failure throws.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return false;
  const int code = errno;
  throw FileError("cannot create " + path, std::strerror(code), code);
}

// symlink_status counts a dangling link as present.
bool StateFileExists(const std::string& relative) {
  std::error_code error;
  return fs::exists(fs::symlink_status(StatePath(relative), error));
}

// The file does not end with a line end: something wrote a last line without one.
bool EndsInsideALine(int fd) {
  struct stat info {};
  char last = '\n';
  // An empty or unreadable file counts as properly ended. pread reads the last byte without moving
  // the file offset.
  return ::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

}  // namespace

std::string WriteStateFile(const std::string& relative, const std::string& bytes) {
  const fs::path path = StatePath(relative);
  MakeFolderOf(path);
  WriteFileAtomically(path.string(), std::vector<char>(bytes.begin(), bytes.end()));
  return path.string();
}

std::string ClaimStateStem(const std::string& folder, std::string_view head, std::string_view tail,
                           const std::vector<std::string_view>& extensions) {
  // folder + "x" names a file inside the folder, so MakeFolderOf creates the folder itself.
  MakeFolderOf(StatePath(folder + "x"));
  std::size_t longestExtension = 0;
  for (const std::string_view extension : extensions) longestExtension = std::max(longestExtension, extension.size());
  for (int number = 1; number <= kMostStems; ++number) {
    const std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
    // With tail "_1" (2 bytes), suffix "-12" (3), longest extension ".dat" (4) and ".tmp" (4),
    // fixed is 13 and the head gets 242 of the 255 bytes.
    const std::size_t fixed = tail.size() + suffix.size() + longestExtension + kWriteSuffixLength;
    // A fixed part of 255 or more leaves the head no room, rather than wrapping the unsigned
    // subtraction.
    const std::size_t room = fixed < kLongestFileName ? kLongestFileName - fixed : 0;
    const std::string stem = folder + std::string(CutAtLetter(head, room)) + std::string(tail) + suffix;
    // extensions must not be empty: the file with the first one is the one actually created, and
    // it holds the claim.
    if (!CreateExclusively(StatePath(stem + std::string(extensions.front())))) continue;
    // Other extensions are only looked for, never created. A file left under one of them makes
    // this stem's claim file be removed, and the next number is tried.
    const bool othersFree = std::none_of(extensions.begin() + 1, extensions.end(), [&](std::string_view extension) {
      return StateFileExists(stem + std::string(extension));
    });
    if (othersFree) return stem;
    ::unlink(StatePath(stem + std::string(extensions.front())).c_str());
  }
  // Reached only after all 10000 stems are taken; reported as EEXIST.
  throw FileError("no free name in " + StatePath(folder) + " for " + std::string(head) + std::string(tail),
                  std::strerror(EEXIST), EEXIST);
}

void DropEmptyStateFile(const std::string& relative) {
  const std::string path = StatePath(relative);
  struct stat info {};
  // lstat keeps a link at the name from being followed; only an empty regular file is removed.
  if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) ::unlink(path.c_str());
}

void AppendStateLine(const std::string& relative, const std::string& line) {
  const std::string path = StatePath(relative);
  // Opened read-write rather than write-only, so EndsInsideALine can pread the last byte.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int code = errno;
    throw FileError("cannot open " + path, std::strerror(code), code);
  }
  // The lock keeps out readers and writers that lock too; O_APPEND alone already keeps
  // the single write whole at the end on a local file system.
  ::flock(fd, LOCK_EX);
  // The missing end goes out in the same write as the line, so a torn last line "ab" followed by
  // "cd" becomes "ab\ncd\n".
  const std::string whole = (EndsInsideALine(fd) ? "\n" : "") + line + "\n";
  const ssize_t written = ::write(fd, whole.data(), whole.size());
  // A short write with no errno is reported as a full disk; the code is used only when the write
  // was not whole.
  int code = written < 0 ? errno : ENOSPC;
  bool wholeWritten = written == static_cast<ssize_t>(whole.size());
  // The fsync runs while the lock is still held, so the line is on disk before another process can
  // append.
  if (wholeWritten && ::fsync(fd) != 0) {
    code = errno;
    wholeWritten = false;
  }
  ::close(fd);
  if (!wholeWritten) throw FileError("cannot add a line to " + path, std::strerror(code), code);
}

std::vector<std::string> ReadStateLines(const std::string& relative) {
  const std::string path = StatePath(relative);
  std::error_code error;
  // A missing file yields no lines rather than an error.
  if (!fs::exists(path, error)) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The shared lock sits on a separate descriptor and is held while ReadTextLines opens the file
  // again; AppendStateLine's LOCK_EX waits for it.
  if (fd >= 0) ::flock(fd, LOCK_SH);  // no half-written line is read
  std::vector<std::string> lines = ReadTextLines(path);
  if (fd >= 0) ::close(fd);
  return lines;
}
