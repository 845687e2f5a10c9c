// Files at rest are plain bzip2 streams (block size 9), readable by any bzip2 tool.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// A failure of the bzip2 library: the text is "error" and its (negative) code.
struct ArcError : std::runtime_error {
  explicit ArcError(int code) : std::runtime_error("error " + std::to_string(code)), Code(code) {}
  int Code;
};

// A file that cannot be opened, created, read or written; the text names the file and
// Reason says why ("No space left on device", "not a regular file"); Code is the system's
// error number where there is one.
struct FileError : std::runtime_error {
  FileError(const std::string& what, std::string reason, int code = 0)
      : std::runtime_error(what + ": " + reason), Reason(std::move(reason)), Code(code) {}
  // The disk (or the player's share of it) is full.
  bool OutOfSpace() const;
  // Why, in the player's words (Russian, code page 1251).
  std::string Told() const;
  std::string Reason;
  int Code;
};

// True when something lies at path + ".dat" (whether it can be read is the reader's question).
bool PackedExists(const std::string& path);

std::vector<char> CompressBytes(const std::vector<char>& raw);
// A stream that unpacks to more than its reader can hold: refused as soon as the output
// passes the limit, so a small file cannot make the game unpack gigabytes.
struct OversizeError : std::runtime_error {
  explicit OversizeError(std::size_t limit)
      : std::runtime_error("more than " + std::to_string(limit) + " bytes") {}
};

// Decodes a stream; a stream cut short yields what its sound part holds, without error.
// Throws ArcError on corrupt data and OversizeError past the limit.
std::vector<char> DecompressBytes(const std::vector<char>& packed, std::size_t limit = kNoLimit);

// The file forms, for whole files on disk.
void CompressFile(const std::string& source, const std::string& target);
void DecompressFile(const std::string& source, const std::string& target, std::size_t limit = kNoLimit);

// Whole-file reading of regular files only (a folder or a pipe in a file's place is
// refused at once, never waited on), and a write that never leaves a half-written file
// behind: the bytes go to a temporary name in the same folder, are flushed to disk, and
// replace the target by a rename.
std::vector<char> ReadWholeFile(const std::string& path);
// A text file's lines, without their line ends (CR LF or LF); a last empty line is dropped.
std::vector<std::string> ReadTextLines(const std::string& path);
// A snapshot that the next start deletes anyway skips the flush: a crash loses nothing
// the game would keep.
enum class Durability { Flushed, Snapshot };
void WriteFileAtomically(const std::string& path, const std::vector<char>& bytes,
                         Durability durability = Durability::Flushed);

// A second name for a file that the game never writes in place (every write replaces a
// file whole): a hard link, which takes no room on the disk, or a copy where links cannot
// be made (another disk, a file system without them). Throws FileError.
void LinkOrCopyFile(const std::string& from, const std::string& to, Durability durability);

// For tests of a full disk: the given number of further writes succeed, then each write
// fails as a full disk fails it (ENOSPC). A negative number lets every write through.
void FailWritesAfter(int writes);
// For tests of folders on two disks: hard links fail as they fail across disks (EXDEV).
void RefuseHardLinks(bool refuse);
