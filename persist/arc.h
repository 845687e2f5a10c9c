// Files at rest are plain bzip2 streams (block size 9), readable by any bzip2 tool.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A failure of the bzip2 library: the text is "error" and its (negative) code.
struct ArcError : std::runtime_error {
  explicit ArcError(int code) : std::runtime_error("error " + std::to_string(code)), Code(code) {}
  int Code;
};

// A file that cannot be opened, created, read or written; the text names the file.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// True when path + ".dat" can be opened for reading.
bool PackedExists(const std::string& path);

std::vector<char> CompressBytes(const std::vector<char>& raw);
// Decodes a stream; a stream cut short yields what its sound part holds, without error.
// Throws ArcError on corrupt data.
std::vector<char> DecompressBytes(const std::vector<char>& packed);

// The file forms, for whole files on disk.
void CompressFile(const std::string& source, const std::string& target);
void DecompressFile(const std::string& source, const std::string& target);

// Whole-file reading and a write that never leaves a half-written file behind: the bytes
// go to a temporary name in the same folder, are flushed to disk, and replace the target
// by a rename.
std::vector<char> ReadWholeFile(const std::string& path);
void WriteFileAtomically(const std::string& path, const std::vector<char>& bytes);
