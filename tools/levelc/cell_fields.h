// The per-cell fields of a level record by the names designers write, shared by the
// compiler and the decompiler so that both read a name the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "world/records.h"

namespace levelc {

struct CellField {
  enum Form { Flag, Value, Position };  // a flag word, a number, or x and y packed
  std::string_view name;
  std::size_t offset;      // in the cell record
  std::size_t size;        // 1 or 4 bytes
  Form form;
  std::int32_t flag;       // for flag words: the bits they add
  bool canonical;          // the name the decompiler writes
  bool adds;               // the value is added to the bits already there
};

extern const std::span<const CellField> CellFields;

// The field a designer names, or nullptr.
const CellField* FindCellField(std::string_view name);
// Every bit of the flags word that has a flag name of its own.
std::int32_t NamedFlagBits();

std::uint8_t* CellBytes(TLevel& level, int x, int y);
const std::uint8_t* CellBytes(const TLevel& level, int x, int y);
std::int32_t ReadField(const std::uint8_t* cell, const CellField& field);
void WriteField(std::uint8_t* cell, const CellField& field, std::int32_t value);

}  // namespace levelc
