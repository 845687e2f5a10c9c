// The shipped levels that the record and stream targets start from, read once from the
// game folder, and the scratch folder where their mutated files are written.
#pragma once

#include <string>
#include <vector>

struct ShippedLevel {
  std::string Location;
  std::vector<char> Packed;  // the ".lev.dat" file as shipped
  std::vector<char> Record;  // unpacked: one whole level record
};

// The valley, then the hamlet.
const std::vector<ShippedLevel>& ShippedLevels();
// Moves into a fresh folder with data/levels for the rest of the run.
void EnterScratchFolder(const std::string& tag);
// Leaves the scratch folder on disk at the end, for a replay to look into.
void KeepScratchFolder();
// Writes the shipped levels, the one given replaced by a mutated record.
void WriteLevels(std::size_t mutated, const std::vector<char>& record);
