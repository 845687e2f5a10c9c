/*
 * Keeps the save index, a text file of line pairs (a hero's name, then the slot folder), and
 * answers which slot belongs to which hero. Reading splits the file into lines, taking CRLF or
 * bare LF, and pairs them up, throwing SaveIndexError when a line is left over. Every change
 * rebuilds the whole file, replaces it atomically and syncs the save folder. CreateSlotOf gives a
 * new name the lowest slot number that neither the disk nor the index uses, and DropFromIndex
 * rewrites the file without that name's pairs.
 */
#include "persist/save_index.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "console/cp1251.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/places.h"

namespace fs = std::filesystem;

namespace {

// Written after every line; reading accepts this or a bare '\n'.
constexpr std::string_view kLineEnd = "\r\n";

struct SlotPair {
  std::string name, folder;
};

std::vector<char> IndexBytes() {
  std::error_code error;
  // A missing index reads as no pairs. symlink_status counts a dangling link as present, so
  // ReadWholeFile reports it.
  if (!fs::exists(fs::symlink_status(SaveIndexFile(), error))) return {};
  return ReadWholeFile(SaveIndexFile());
}

// The lines of the index; a last line without its line end counts as a line too.
std::vector<std::string> SplitLines(const std::vector<char>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c != '\n') {
      line.push_back(c);
      continue;
    }
    // "a\r\nb" gives {"a", "b"}; an empty line in the middle stays as a line, which keeps the
    // pairing aligned.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<SlotPair> Pairs(const std::vector<std::string>& lines) {
  // An odd count means one name has no folder.
  if (lines.size() % 2 != 0) throw SaveIndexError();
  std::vector<SlotPair> pairs;
  for (std::size_t i = 0; i < lines.size(); i += 2) pairs.push_back({lines[i], lines[i + 1]});
  return pairs;
}

std::vector<SlotPair> ReadPairs() { return Pairs(SplitLines(IndexBytes())); }

std::string SlotPath(std::string_view folder) { return SaveFolder() + std::string(folder) + "/"; }

std::string SlotFolder(int number) { return "slot" + std::to_string(number); }

// A number is free when neither the disk nor the index knows it: a slot whose folder was
// lost must not be handed to a second hero, who would overwrite the first one's saves.
bool SlotNumberTaken(int number, const std::set<std::string>& named) {
  const std::string folder = SlotFolder(number);
  std::error_code error;
  const std::string base = SaveFolder() + folder;
  // Leftover .new and .old folders also hold a number.
  for (const std::string& path : {base, base + ".new", base + ".old"})
    if (fs::exists(fs::symlink_status(path, error))) return true;
  return named.count(folder) != 0;
}

void WriteIndex(const std::vector<char>& bytes) {
  WriteFileAtomically(SaveIndexFile(), bytes);
  // Syncs the folder holding the renamed index after the atomic replace.
  SyncFolder(SaveFolder());
}

void AppendLine(std::vector<char>& bytes, std::string_view line) {
  bytes.insert(bytes.end(), line.begin(), line.end());
  bytes.insert(bytes.end(), kLineEnd.begin(), kLineEnd.end());
}

}  // namespace

SaveIndexError::SaveIndexError()
    : std::runtime_error(std::string("Ошибка в структуре файла \""_cp) + ShownFileName(SaveIndexFile()) + "\".") {}

bool IsSlotFolderName(std::string_view folder) {
  if (!folder.starts_with("slot")) return false;
  const std::string_view digits = folder.substr(4);
  // "slot" plus one to seven digits, with no leading zero: "slot0" and "slot12" pass, while
  // "slot01", "slot" and "slotx" fail. Seven digits keep stoi within int.
  if (digits.empty() || digits.size() > 7 || (digits.size() > 1 && digits[0] == '0')) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return std::stoi(std::string(digits)) <= kLastSlotNumber;
}

std::vector<std::string> IndexedNames() {
  std::vector<std::string> names;
  for (const SlotPair& pair : ReadPairs())
    if (std::find(names.begin(), names.end(), pair.name) == names.end()) names.push_back(pair.name);
  return names;
}

std::string FindSlotOf(std::string_view name) {
  // Pair by pair, as the index is read: a damage after the name's pair goes unnoticed.
  const std::vector<std::string> lines = SplitLines(IndexBytes());
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    // An odd trailing line is noticed only when the search reaches it.
    if (i + 1 >= lines.size()) throw SaveIndexError();
    if (lines[i] != name) continue;
    if (!IsSlotFolderName(lines[i + 1])) throw SaveIndexError();
    return SlotPath(lines[i + 1]);
  }
  return {};
}

std::string CreateSlotOf(std::string_view name) {
  if (std::string found = FindSlotOf(name); !found.empty()) return found;
  std::vector<char> bytes = IndexBytes();
  std::set<std::string> named;
  for (const SlotPair& pair : Pairs(SplitLines(bytes))) named.insert(pair.folder);
  int number = 0;
  while (number <= kLastSlotNumber && SlotNumberTaken(number, named)) ++number;
  if (number > kLastSlotNumber) throw std::runtime_error(std::string("нет свободного номера для папки сохранения в "_cp) + SaveFolder());
  const std::string folder = SlotFolder(number);
  // The folder is made and synced before the index names it.
  fs::create_directories(SaveFolder() + folder);
  SyncFolder(SaveFolder());
  // When the file lacks a final line end, one is added first, so the new name does not join the
  // last line.
  if (!bytes.empty() && bytes.back() != '\n') bytes.insert(bytes.end(), kLineEnd.begin(), kLineEnd.end());
  AppendLine(bytes, name);
  AppendLine(bytes, folder);
  WriteIndex(bytes);
  return SlotPath(folder);
}

void DropFromIndex(std::string_view name) {
  const std::vector<SlotPair> pairs = ReadPairs();
  std::vector<char> bytes;
  bool dropped = false;
  // Drops every pair with this name; when none matched, the file is left as it was.
  for (const SlotPair& pair : pairs) {
    if (pair.name == name) {
      dropped = true;
      continue;
    }
    AppendLine(bytes, pair.name);
    AppendLine(bytes, pair.folder);
  }
  if (dropped) WriteIndex(bytes);
}
