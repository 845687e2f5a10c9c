/*
 * Turns a level record back into source text: header directives, a legend, the ground and objects
 * pictures, and a cells section of per-cell fields in which neighbouring equal entries share one x
 * range. AssignSymbols picks one picture character per distinct look from usage counts, and the
 * legend and both pictures all use that one map. The text written so far is then read back with
 * ReadLevelSource into a second record without CheckLevel. WriteRawDifferences compares that
 * record with the input and appends a raw line for each run of bytes that still differ.
 */
#include "tools/levelc/level_source.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "catalogue/items.h"
#include "catalogue/locations.h"
#include "catalogue/terrain.h"
#include "console/cp1251.h"
#include "tools/levelc/cell_fields.h"
#include "tools/levelc/compiler.h"
#include "tools/levelc/source_reader.h"
#include "tools/levelc/terrain_look.h"
#include "world/extended_date.h"

namespace levelc {

namespace {

// Converts to UTF-8 first, then puts a backslash before each double quote and backslash. For
// example, a title He said "hi" becomes "He said \"hi\"".
std::string Quoted(std::string_view cp1251Text) {
  std::string out = "\"";
  for (char c : cp1251::ToUtf8(cp1251Text)) {
    if (c == '"' || c == '\\') out += '\\';
    // A control character would break the line; the raw bytes below restore it.
    out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return out + "\"";
}

// Prints the unsigned bit pattern as eight upper-case hex digits, so -1 gives 0xFFFFFFFF.
std::string Hex(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<std::uint32_t>(value));
  return text;
}

// Picture characters for the looks a level uses: a terrain's own glyph where it is
// printable and no commoner look has taken it, else the next free character of a pool.
// Blank stays the empty look.
std::map<Look, char32_t> AssignSymbols(const std::map<Look, int>& uses) {
  // Most used looks come first. stable_sort keeps the map's Look order among equal counts, so the
  // same level always gets the same symbols.
  std::vector<std::pair<Look, int>> ordered(uses.begin(), uses.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

  // Space is reserved for the empty look {0, kNoLookColor} even if the level lacks it, so no other
  // look is drawn blank.
  std::set<char32_t> used = {U' '};
  std::map<Look, char32_t> symbols;
  symbols[Look{0, kNoLookColor}] = U' ';
  for (const auto& [look, count] : ordered) {
    const char32_t own = static_cast<unsigned char>(look.glyph);
    // A look keeps its own glyph only if that glyph is printable ASCII, is not the single quote
    // that closes a legend character, and no more used look holds it already. Of two looks with
    // the same glyph but different colours, the commoner keeps the glyph and the other goes to the
    // pool.
    if (symbols.count(look) || own <= 0x20 || own >= 0x7F || own == '\'' || used.count(own)) continue;
    symbols[look] = own;
    used.insert(own);
  }
  // The pool is ASCII letters, digits and punctuation, followed by the code points from U'А'
  // through U'я' in order.
  std::u32string pool = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$%&*+-/<=>?@^_~;:,.()[]{}";
  for (char32_t c = U'А'; c <= U'я'; ++c) pool += c;
  // The second pass gives each remaining look the first pool character not yet used, and throws
  // once the pool is exhausted.
  for (const auto& [look, count] : ordered) {
    if (symbols.count(look)) continue;
    const auto free = std::find_if(pool.begin(), pool.end(), [&](char32_t c) { return !used.count(c); });
    if (free == pool.end()) throw std::runtime_error("the level uses more terrain looks than a legend can name");
    symbols[look] = *free;
    used.insert(*free);
  }
  return symbols;
}

void WriteLegend(std::ostringstream& out, const std::map<Look, char32_t>& symbols) {
  out << "legend\n";
  std::vector<std::pair<char32_t, Look>> lines;
  for (const auto& [look, symbol] : symbols)
    if (symbol != U' ') lines.push_back({symbol, look});
  // In table order, looks of no terrain last.
  auto order = [](const Look& look) {
    const int row = FindKletByLook(look.glyph, look.color);
    // Looks that FindKletByLook does not find (row 0) get kKletTypeCount + 1 so they sort after
    // every table row, and the look itself breaks ties among them.
    return std::pair{row == 0 ? kKletTypeCount + 1 : row, look};
  };
  std::sort(lines.begin(), lines.end(), [&](const auto& a, const auto& b) { return order(a.second) < order(b.second); });
  for (const auto& [symbol, look] : lines) {
    out << "'" << Symbol(symbol) << "' ";
    const int row = FindKletByLook(look.glyph, look.color);
    if (row != 0) out << KletTypes[row].CodeName << "\n";
    else out << "look " << static_cast<int>(static_cast<unsigned char>(look.glyph)) << " " << Hex(look.color) << "\n";
  }
  out << "end\n\n";
}

void WritePicture(std::ostringstream& out, const TLevel& level, bool objects,
                  const std::map<Look, char32_t>& symbols) {
  out << (objects ? "objects\n" : "ground\n");
  for (int y = 1; y <= kMapHeight; ++y) {
    out << '|';
    for (int x = 1; x <= kMapWidth; ++x) {
      const TMapCell& cell = level.At(x, y);
      const Look look = objects ? Look{cell.Object, cell.ObjectColor} : Look{cell.Ground, cell.GroundColor};
      out << Symbol(symbols.at(look));
    }
    out << "|\n";
  }
  out << "end\n\n";
}

// The entries of one cell for every field the pictures do not show, or "" when none.
std::string CellEntry(const std::uint8_t* cell) {
  std::string entry;
  // Only canonical names are written, so aliases that share an offset appear once.
  for (const CellField& field : CellFields) {
    if (!field.canonical) continue;
    const std::int32_t value = ReadField(cell, field);
    if (field.form == CellField::Flag) {
      if (value & field.flag) entry += " " + std::string(field.name);
    } else if (field.name == "flags") {
      // The flags field writes only the bits that no named flag covers. The named bits are already
      // written by their own flag entries.
      const std::int32_t other = value & ~NamedFlagBits();
      if (other) entry += " flags " + std::to_string(other);
    } else if (field.name == "message") {
      // The once bit is left out of the number, because the once flag entry writes it. For
      // example, 3 | kFloorMessageOnce gives " message 3".
      if (value & ~kFloorMessageOnce) entry += " message " + std::to_string(value & ~kFloorMessageOnce);
    } else if (value != 0) {
      entry += " " + std::string(field.name) + " " + std::to_string(value);
    }
  }
  return entry;
}

// An item is named for the reader of the source: "  # Столовый нож".
std::string ItemComment(const std::uint8_t* cell) {
  std::int32_t item = 0;
  // The cell is raw bytes, so Item is read by its offset with memcpy. An item for which FindItem
  // has no name adds nothing.
  std::memcpy(&item, cell + offsetof(TMapCell, Item), sizeof item);
  const std::string_view name = FindItem(item).Name;
  return name.empty() ? "" : "  # " + cp1251::ToUtf8(name);
}

// Raw lines for every byte the named parts did not reproduce.
void WriteRawDifferences(std::ostringstream& out, const TLevel& wanted, const TLevel& made) {
  const auto* a = reinterpret_cast<const std::uint8_t*>(&wanted);
  const auto* b = reinterpret_cast<const std::uint8_t*>(&made);
  std::size_t i = 0;
  bool any = false;
  while (i < sizeof(TLevel)) {
    if (a[i] == b[i]) {
      ++i;
      continue;
    }
    // A run of differing bytes, bridging short stretches of equal ones.
    std::size_t end = i + 1, lastDiff = i;
    while (end < sizeof(TLevel) && end - lastDiff <= 8 && end - i < 64) {
      if (a[end] != b[end]) lastDiff = end;
      ++end;
    }
    if (!any) out << "\n# Bytes that nothing above describes.\n";
    any = true;
    out << "raw " << i << " ";
    char hex[3];
    for (std::size_t k = i; k <= lastDiff; ++k) {
      std::snprintf(hex, sizeof hex, "%02x", a[k]);
      out << hex;
    }
    out << "\n";
    // The equal bytes after a run are skipped at the top of the loop.
    i = lastDiff + 1;
  }
}

std::string Decompile(const TLevel& level) {
  std::ostringstream out;
  out << "title " << Quoted(level.Title.View()) << "\n";
  // unused and generated are written only when non-zero. lit and the two gloom values are always
  // written.
  if (level.Unused.length != 0) out << "unused " << Quoted(level.Unused.View()) << "\n";
  out << "arrival " << level.ArrivalX << " " << level.ArrivalY << "\n";
  out << "lit " << int{level.Lit} << "\n";
  if (level.GeneratedMark) out << "generated " << int{level.GeneratedMark} << "\n";
  out << "gloom_a " << int{level.GloomA} << "\n";
  out << "gloom_b " << int{level.GloomB} << "\n";
  const double leftDate = DecodeExtended(level.LeftDate);
  // Only a positive whole date that fits int32 can be written as left_date. Any other stored date
  // is left for the raw lines to restore.
  if (leftDate > 0 && leftDate <= INT32_MAX && leftDate == static_cast<std::int32_t>(leftDate))
    out << "left_date " << static_cast<std::int32_t>(leftDate) << "\n";
  out << "\n";

  // Ground and object looks are counted together over the whole map, so one symbol serves the same
  // look in both pictures.
  std::map<Look, int> uses;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      ++uses[{level.At(x, y).Ground, level.At(x, y).GroundColor}];
      ++uses[{level.At(x, y).Object, level.At(x, y).ObjectColor}];
    }
  const std::map<Look, char32_t> symbols = AssignSymbols(uses);
  WriteLegend(out, symbols);
  WritePicture(out, level, false, symbols);
  WritePicture(out, level, true, symbols);

  // Row by row, neighbours with the same entry joined into a range.
  std::string cells;
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth;) {
      const std::string entry = CellEntry(CellBytes(level, x, y));
      int last = x;
      while (!entry.empty() && last < kMapWidth && CellEntry(CellBytes(level, last + 1, y)) == entry) ++last;
      if (!entry.empty())
        cells += (last > x ? std::to_string(x) + "-" + std::to_string(last) : std::to_string(x)) + " " +
                 std::to_string(y) + entry + ItemComment(CellBytes(level, x, y)) + "\n";
      x = last + 1;
    }
  if (!cells.empty()) out << "cells\n" << cells << "end\n";

  // The named parts alone, unchecked: a level the game could not use still gets its
  // source, and compiling that source then names the faulty line.
  const auto made = std::make_unique<TLevel>();
  WriteOrigins origins(*made);
  ReadLevelSource(out.str(), "(decompiled)", *made, origins);
  // Only the text before the raw lines was compiled, so these lines describe exactly the bytes
  // that the text above leaves wrong.
  WriteRawDifferences(out, level, *made);
  return out.str();
}

}  // namespace

}  // namespace levelc

std::string DecompileLevel(const TLevel& level) { return levelc::Decompile(level); }
