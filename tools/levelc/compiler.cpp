/*
 * Compiles the text source of a level into a TLevel record. Run zeroes the level, then reads the
 * source line by line through Reader and sends each line's first word to a directive handler. The
 * legend, picture and cells handlers read further lines themselves, up to their "end". Every byte
 * written is recorded in WriteOrigins along with the source line and column it came from.
 * CompileLevelSource then hands the level and those origins to CheckLevel. Errors are reported
 * through reader_.Fail at the column of the offending token, or at column 1 for whole-line
 * problems.
 */
#include "tools/levelc/compiler.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "catalogue/terrain.h"
#include "console/cp1251.h"
#include "tools/levelc/cell_fields.h"
#include "tools/levelc/level_source.h"
#include "tools/levelc/source_reader.h"
#include "tools/levelc/terrain_look.h"
#include "world/extended_date.h"

namespace levelc {

namespace {

// The limits are held as long long so they can serve as Number's bounds, which for hex bits must
// reach 4294967295.
constexpr long long kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr long long kUint32Max = std::numeric_limits<std::uint32_t>::max();

// One instance compiles one source. The legend and the set of directives already seen live only as
// long as that instance.
class Compiler {
 public:
  Compiler(std::string_view text, const std::string& file, TLevel& level, WriteOrigins& origins)
      : reader_(text, file), level_(level), origins_(origins) {}
  void Run();

 private:
  void Directive(const std::vector<Token>& tokens);
  std::int32_t Number(const std::vector<Token>& tokens, std::size_t index, long long low, long long high);
  std::int32_t Int32(const std::vector<Token>& tokens, std::size_t index);
  char GlyphValue(const Token& token);
  std::string Text(const std::vector<Token>& tokens, std::size_t index);
  void Once(const Token& directive);
  void ExpectCount(const std::vector<Token>& tokens, std::size_t count);
  void ReadArrival(const std::vector<Token>& tokens);
  void ReadLegend();
  void ReadPicture(bool objects);
  void ReadCells();
  void ReadCellLine(const std::vector<Token>& tokens);
  std::pair<int, int> Span(const Token& token, int high);
  void ApplyCellFields(const std::vector<Token>& tokens, std::uint8_t* cell);
  std::int32_t FieldValue(const std::vector<Token>& tokens, std::size_t i, const CellField& field, std::int32_t old);
  void ReadRaw(const std::vector<Token>& tokens);
  // The line is the reader's current line, so this must be called while the tokens being noted
  // still belong to that line.
  SourcePlace Place(int column) const { return {reader_.LineNumber(), column}; }

  Reader reader_;
  TLevel& level_;
  WriteOrigins& origins_;
  // Space starts out mapped to an empty look, so blank cells in a picture need no legend line.
  std::map<char32_t, Look> legend_ = {{U' ', Look{0, kNoLookColor}}};
  // Set as soon as a legend block starts, and checked by the picture directives.
  bool legendRead_ = false;
  // The directive words used so far, which Once consults so that each directive except "raw"
  // appears at most once.
  std::set<std::string> seen_;
};

void Compiler::Once(const Token& directive) {
  // insert reports false when the word is already in the set, so the second "title", for example,
  // fails at its own column.
  if (!seen_.insert(directive.text).second) reader_.Fail(directive.column, "\"" + directive.text + "\" is given twice");
}

void Compiler::ExpectCount(const std::vector<Token>& tokens, std::size_t count) {
  // The count includes the directive itself, so "arrival 5" against 3 fails at the "5" for needing
  // more values. tokens is never empty here because Directive is only called with at least one
  // token.
  if (tokens.size() < count) reader_.Fail(tokens.back().column, "\"" + tokens[0].text + "\" needs more values");
  if (tokens.size() > count) reader_.Fail(tokens[count].column, "unexpected \"" + tokens[count].text + "\"");
}

// The number as written goes into the message: a value too large to hold is not shown wrapped.
std::int32_t Compiler::Number(const std::vector<Token>& tokens, std::size_t index, long long low, long long high) {
  if (index >= tokens.size()) reader_.Fail(tokens.back().column, "a number is missing after \"" + tokens.back().text + "\"");
  const Token& token = tokens[index];
  if (token.kind != Token::Number) reader_.Fail(token.column, "a number is expected, not \"" + token.text + "\"");
  if (token.number < low || token.number > high)
    reader_.Fail(token.column, token.text + " is outside " + std::to_string(low) + ".." + std::to_string(high));
  // For hex bits the range runs up to 0xFFFFFFFF, and the cast keeps the low 32 bits, so
  // 0xFFFFFFFF is stored as -1.
  return static_cast<std::int32_t>(token.number);
}

// A 32-bit field: a signed number, or its bits in hex (colours are written 0x00BBGGRR);
// Number keeps the low 32 bits, which is the whole of them once the range holds.
std::int32_t Compiler::Int32(const std::vector<Token>& tokens, std::size_t index) {
  // Hex-bits tokens accept 0..0xFFFFFFFF, and any other number must fit a signed 32-bit value. So
  // both "-1" and "0xFFFFFFFF" give the same stored bits.
  if (index < tokens.size() && IsHexBits(tokens[index])) return Number(tokens, index, 0, kUint32Max);
  return Number(tokens, index, kInt32Min, kInt32Max);
}

char Compiler::GlyphValue(const Token& token) {
  if (token.kind == Token::Number) {
    if (token.number < 0 || token.number > 255) reader_.Fail(token.column, "a glyph is a byte, 0..255");
    // A number is taken as the glyph's byte directly, so 255 gives the char with bits 0xFF.
    return static_cast<char>(token.number);
  }
  if (token.kind != Token::Char || !cp1251::Representable(token.text))
    reader_.Fail(token.column, "a glyph is a number or a character of code page 1251 in quotes");
  // Code page 1251 has one byte per character, so the first converted byte is the character
  // itself.
  return cp1251::FromUtf8(token.text)[0];
}

std::string Compiler::Text(const std::vector<Token>& tokens, std::size_t index) {
  // The text must be the last token on the line.
  ExpectCount(tokens, index + 1);
  const Token& token = tokens[index];
  if (token.kind != Token::String) reader_.Fail(token.column, "a text in double quotes is expected");
  if (!cp1251::Representable(token.text)) reader_.Fail(token.column, "the text has characters outside code page 1251");
  const std::string converted = cp1251::FromUtf8(token.text);
  // The limit is measured after conversion, in code page 1251 bytes. So 200 Cyrillic letters,
  // which take 400 bytes in UTF-8, still pass.
  if (converted.size() > 255) reader_.Fail(token.column, "the text is longer than 255 characters");
  return converted;
}

void Compiler::Run() {
  // Zeroing first means any field the source never mentions stays 0, and flag and additive cell
  // fields OR onto a zero starting value.
  std::memset(&level_, 0, sizeof level_);
  while (!reader_.AtEnd()) {
    const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
    if (!tokens.empty()) Directive(tokens);
  }
  // The ground picture is the one required part. A missing ground is reported only after the whole
  // source has been read.
  if (!seen_.count("ground")) reader_.Fail(1, "the source has no ground picture");
}

void Compiler::Directive(const std::vector<Token>& tokens) {
  const Token& directive = tokens[0];
  const std::string& word = directive.text;
  if (directive.kind != Token::Word) reader_.Fail(directive.column, "a directive is expected, not \"" + word + "\"");
  // "raw" is exempt from the once rule, so a source may patch several byte ranges.
  if (word != "raw") Once(directive);
  if (word == "title") level_.Title.Assign(Text(tokens, 1));
  else if (word == "unused") level_.Unused.Assign(Text(tokens, 1));
  else if (word == "arrival") ReadArrival(tokens);
  else if (word == "lit" || word == "generated" || word == "gloom_a" || word == "gloom_b") {
    ExpectCount(tokens, 2);
    const auto value = static_cast<std::uint8_t>(Number(tokens, 1, 0, 255));
    (word == "lit" ? level_.Lit : word == "generated" ? level_.GeneratedMark : word == "gloom_a" ? level_.GloomA
                                                                                                  : level_.GloomB) = value;
  } else if (word == "left_date") {
    ExpectCount(tokens, 2);
    level_.LeftDate = EncodeExtended(Number(tokens, 1, 0, kInt32Max));
  } else if (word == "legend") {
    ExpectCount(tokens, 1);
    ReadLegend();
  } else if (word == "ground" || word == "objects") {
    ExpectCount(tokens, 1);
    // The picture rows are looked up in legend_, so the legend has to be read before any picture.
    if (!legendRead_) reader_.Fail(directive.column, "the legend must come before the pictures");
    ReadPicture(word == "objects");
  } else if (word == "cells") {
    ExpectCount(tokens, 1);
    ReadCells();
  } else if (word == "raw") {
    ReadRaw(tokens);
  } else {
    reader_.Fail(directive.column, "unknown directive \"" + word + "\"");
  }
}

void Compiler::ReadArrival(const std::vector<Token>& tokens) {
  ExpectCount(tokens, 3);
  level_.ArrivalX = Int32(tokens, 1);
  level_.ArrivalY = Int32(tokens, 2);
  // Each coordinate is noted with the column of its own token.
  origins_.Note(&level_.ArrivalX, sizeof level_.ArrivalX, Place(tokens[1].column));
  origins_.Note(&level_.ArrivalY, sizeof level_.ArrivalY, Place(tokens[2].column));
}

void Compiler::ReadLegend() {
  legendRead_ = true;
  for (;;) {
    // Running out of lines inside the block fails at column 1, since there is no token to point
    // at.
    if (reader_.AtEnd()) reader_.Fail(1, "the legend has no \"end\"");
    const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
    if (tokens.empty()) continue;
    if (tokens[0].kind == Token::Word && tokens[0].text == "end") return;
    if (tokens[0].kind != Token::Char) reader_.Fail(tokens[0].column, "a legend line starts with a character in quotes");
    std::size_t pos = 0;
    // The legend key is the first code point of the quoted character, and it is compared against
    // the code points of the picture rows.
    const char32_t symbol = cp1251::NextCodePoint(tokens[0].text, pos);
    if (tokens.size() < 2) reader_.Fail(tokens[0].column, "the character needs a terrain name");
    Look look;
    // The "look" form gives a glyph and a colour directly, for example "'.' look 46 7". Any other
    // form names a terrain and takes that terrain's glyph and colour.
    if (tokens[1].kind == Token::Word && tokens[1].text == "look") {
      ExpectCount(tokens, 4);
      look = {GlyphValue(tokens[2]), Int32(tokens, 3)};
    } else {
      ExpectCount(tokens, 2);
      const int row = FindKletByName(tokens[1].text);
      // A row of 0 is how a failed terrain lookup is signalled.
      if (row == 0) reader_.Fail(tokens[1].column, "unknown terrain \"" + tokens[1].text + "\"");
      look = {KletTypes[row].Glyph, KletTypes[row].Color};
    }
    // Space is exempt from the duplicate check, so the source may replace the built-in blank
    // entry.
    if (symbol != U' ' && legend_.count(symbol))
      reader_.Fail(tokens[0].column, "'" + tokens[0].text + "' is in the legend twice");
    legend_[symbol] = look;
  }
}

void Compiler::ReadPicture(bool objects) {
  for (int y = 1; y <= kMapHeight; ++y) {
    if (reader_.AtEnd()) reader_.Fail(1, "the picture has " + std::to_string(y - 1) + " rows, not 50");
    const std::string_view line = reader_.NextLine();
    // The length is the line's width in columns, so a multi-byte UTF-8 character counts as one
    // column.
    const int length = ColumnOf(line, line.size()) - 1;
    if (line == "end") reader_.Fail(1, "the picture has " + std::to_string(y - 1) + " rows, not 50");
    // The length test comes first, so front() and back() are only read from a line that has
    // kMapWidth + 2 columns and so is not empty. The failure column is capped at the row's
    // expected width.
    if (length != kMapWidth + 2 || line.front() != '|' || line.back() != '|')
      reader_.Fail(std::min(length, kMapWidth + 2),
                   "a picture row is 100 cells between two '|'; this one is " + std::to_string(length) + " characters");
    // pos starts at 1 to skip the opening '|'. The cell at x therefore sits in column x + 1.
    std::size_t pos = 1;
    for (int x = 1; x <= kMapWidth; ++x) {
      const char32_t symbol = cp1251::NextCodePoint(line, pos);
      const auto found = legend_.find(symbol);
      if (found == legend_.end()) reader_.Fail(x + 1, "'" + Symbol(symbol) + "' is not in the legend");
      TMapCell& cell = level_.At(x, y);
      // Only the chosen layer of the cell is written, so the ground and objects pictures do not
      // overwrite each other.
      char& glyph = objects ? cell.Object : cell.Ground;
      std::int32_t& color = objects ? cell.ObjectColor : cell.GroundColor;
      glyph = found->second.glyph;
      color = found->second.color;
      origins_.Note(&glyph, sizeof glyph, Place(x + 1));
      origins_.Note(&color, sizeof color, Place(x + 1));
    }
  }
  if (reader_.AtEnd()) reader_.Fail(1, "the picture has no \"end\"");
  const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
  // Exactly one token, "end", must follow the last row. A 51st picture row lands here and fails.
  if (tokens.size() != 1 || tokens[0].text != "end") reader_.Fail(1, "the picture has more than 50 rows or no \"end\"");
}

void Compiler::ReadCells() {
  for (;;) {
    if (reader_.AtEnd()) reader_.Fail(1, "the cells have no \"end\"");
    const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
    if (tokens.empty()) continue;
    if (tokens[0].kind == Token::Word && tokens[0].text == "end") return;
    ReadCellLine(tokens);
  }
}

// A coordinate or a range "from-to" of them, as in "10-20 5 roofed".
std::pair<int, int> Compiler::Span(const Token& token, int high) {
  // The search starts at 1 so a leading minus belongs to the number: "-5" parses as -5 and then
  // fails the range test, where it would otherwise be taken as a range with an empty start.
  const std::size_t dash = token.text.find('-', 1);
  const auto low = ParseInteger(token.text.substr(0, dash));
  // With no dash the whole text is parsed and the range is a single position: "7" gives (7, 7),
  // "10-20" gives (10, 20), and "20-10" fails.
  const auto top = dash == std::string::npos ? low : ParseInteger(token.text.substr(dash + 1));
  if (!low || !top || *low < 1 || *top > high || *low > *top)
    reader_.Fail(token.column, "a cell position is 1.." + std::to_string(high) + " or a range of such, not \"" +
                                   token.text + "\"");
  return {static_cast<int>(*low), static_cast<int>(*top)};
}

void Compiler::ReadCellLine(const std::vector<Token>& tokens) {
  if (tokens.size() < 2) reader_.Fail(tokens[0].column, "a cell line starts with its x and y");
  const auto [x1, x2] = Span(tokens[0], kMapWidth);
  const auto [y1, y2] = Span(tokens[1], kMapHeight);
  // Each line is applied to every cell of the rectangle, and the tokens are parsed again for each
  // cell. A bad value therefore fails at the first cell, before later cells are touched.
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) ApplyCellFields(tokens, CellBytes(level_, x, y));
}

void Compiler::ApplyCellFields(const std::vector<Token>& tokens, std::uint8_t* cell) {
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    const Token& name = tokens[i];
    const CellField* field = FindCellField(name.text);
    if (!field) reader_.Fail(name.column, "unknown cell field \"" + name.text + "\"");
    // The old value is read first so that flags and additive fields combine with what is already
    // in the cell.
    WriteField(cell, *field, FieldValue(tokens, i, *field, ReadField(cell, *field)));
    // The number of value tokens that follow the name: none for a flag, one for a value, and x and
    // y for a position. The origin points at the first value, or at the name for a flag. With "3 4
    // roofed light 5", roofed consumes nothing and light consumes "5".
    const std::size_t values = field->form == CellField::Flag ? 0 : field->form == CellField::Value ? 1 : 2;
    origins_.Note(cell + field->offset, field->size, Place(tokens[values == 0 ? i : i + 1].column));
    i += values;
  }
}

std::int32_t Compiler::FieldValue(const std::vector<Token>& tokens, std::size_t i, const CellField& field,
                                  std::int32_t old) {
  // The flag's bit is ORed in and never cleared, so naming a flag twice is harmless.
  if (field.form == CellField::Flag) return old | field.flag;
  if (field.form == CellField::Position) {
    const int x = Number(tokens, i + 1, 0, 255);
    const int y = Number(tokens, i + 2, 0, 255);
    return PackPos(x, y);
  }
  // One-byte fields and monster_glyph also accept a quoted character, such as "monster_glyph 'g'".
  // A number given to monster_glyph falls through to the 32-bit read below.
  if (field.size == 1 || field.name == "monster_glyph") {
    if (i + 1 >= tokens.size()) reader_.Fail(tokens[i].column, "\"" + tokens[i].text + "\" needs a value");
    if (tokens[i + 1].kind == Token::Char) return static_cast<std::uint8_t>(GlyphValue(tokens[i + 1]));
    if (field.size == 1) return Number(tokens, i + 1, 0, 255);
  }
  const std::int32_t value = Int32(tokens, i + 1);
  // Additive fields OR the new bits into the old ones. So "flags 0x10" on a cell that already has
  // roofed keeps the roofed bit as well.
  return field.adds ? old | value : value;
}

void Compiler::ReadRaw(const std::vector<Token>& tokens) {
  ExpectCount(tokens, 3);
  // The offset is checked against the record's size here. The byte count is checked below, once
  // the hex length is known.
  const auto offset = static_cast<std::size_t>(Number(tokens, 1, 0, sizeof(TLevel) - 1));
  const std::string& hex = tokens[2].text;
  if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    reader_.Fail(tokens[2].column, "raw bytes are pairs of hex digits");
  if (offset + hex.size() / 2 > sizeof(TLevel)) reader_.Fail(tokens[2].column, "the bytes run past the level's end");
  auto* bytes = reinterpret_cast<std::uint8_t*>(&level_);
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes[offset + i / 2] = static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16));
  // Raw bytes overwrite whatever earlier directives wrote there, and later directives overwrite
  // them in turn, so the position of "raw" in the source decides which value wins.
  origins_.Note(bytes + offset, hex.size() / 2, Place(tokens[2].column));
}

}  // namespace

// A temporary Compiler reads the whole text into level and records every write in origins.
void ReadLevelSource(std::string_view text, const std::string& fileName, TLevel& level, WriteOrigins& origins) {
  Compiler(text, fileName, level, origins).Run();
}

}  // namespace levelc

void CompileLevelSource(std::string_view text, const std::string& fileName, TLevel& level) {
  // The origins are bound to this level before reading, and they are passed with the level to
  // CheckLevel once the whole source has been read.
  levelc::WriteOrigins origins(level);
  levelc::ReadLevelSource(text, fileName, level, origins);
  levelc::CheckLevel(level, origins, fileName);
}
