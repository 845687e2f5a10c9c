#include "persist/files.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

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

void DeleteFiles(const std::string& folder, std::string_view mask) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !MaskMatches(entry.path().filename().string(), mask)) continue;
    if (!fs::remove(entry.path(), error) && error)
      throw std::runtime_error("cannot delete " + entry.path().string() + ": " + error.message());
  }
}
