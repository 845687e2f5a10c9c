#include "tools/levelc/level_source.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "catalogue/terrain.h"
#include "console/cp1251.h"
#include "world/extended_date.h"

namespace {

constexpr std::size_t kCellSize = sizeof(TMapCell);
// With glyph 0, this is the look of a zeroed cell, so cells that no picture names stay blank.
constexpr std::int32_t kNoLookColor = 0;

// A glyph and a colour together define how a cell appears. The defaulted ordering lets Look key a
// std::map.
struct Look {
  char glyph;
  std::int32_t color;
  auto operator<=>(const Look&) const = default;
};

// ---------------------------------------------------------------------------------------
// Tokens of one line.

struct Token {
  enum Kind { Word, Number, String, Char } kind;
  std::string text;  // UTF-8 for words, strings and characters
  // Meaningful only for Number tokens.
  long long number = 0;
  // The column is 1-based and counts characters, not bytes.
  int column = 0;
};

// lines_ holds views into the caller's text, so that text must outlive the Reader.
class Reader {
 public:
  Reader(std::string_view text, const std::string& file) : file_(file) {
    std::size_t start = 0;
    // The loop runs while start <= size. Text that ends in a newline therefore gets a final empty
    // line, and empty text gives one empty line.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      // Dropping one trailing '\r' lets CRLF sources read the same as LF ones.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      start = end + 1;
    }
  }

  bool AtEnd() const { return next_ >= lines_.size(); }
  std::string_view NextLine() { return lines_[next_++]; }
  int LineNumber() const { return static_cast<int>(next_); }  // of the line last taken

  [[noreturn]] void Fail(int column, const std::string& message) const {
    throw SourceError(file_, LineNumber(), column, message);
  }

  std::vector<Token> Tokenize(std::string_view line) const;

 private:
  std::string file_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// Counts the bytes before bytePos that are not UTF-8 continuation bytes (10xxxxxx). For example,
// in "ая x" the x at byte 5 is column 4.
int ColumnOf(std::string_view line, std::size_t bytePos) {
  int column = 1;
  for (std::size_t i = 0; i < bytePos && i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  return column;
}

std::string Symbol(char32_t symbol) {
  std::string text;
  cp1251::AppendUtf8(text, symbol);
  return text;
}

// Accepts an optional '-' followed by decimal digits, or by 0x/0X and hex digits, with at most 16
// digits. For example, "-0x1F" gives -31. "0x" alone is read as decimal and fails on the 'x'. A
// '+' is never accepted.
std::optional<long long> ParseInteger(const std::string& word) {
  const bool negative = !word.empty() && word[0] == '-';
  const std::string digits = negative ? word.substr(1) : word;
  const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  const std::string body = hex ? digits.substr(2) : digits;
  if (body.empty() || body.size() > 16) return std::nullopt;
  long long value = 0;
  for (char c : body) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
  }
  return negative ? -value : value;
}

std::vector<Token> Reader::Tokenize(std::string_view line) const {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == ' ' || c == '\t') {
      ++pos;
      continue;
    }
    // '#' starts a comment only at the start of a token. Inside a word such as a#b it is part of
    // the word.
    if (c == '#') break;
    Token token{Token::Word, "", 0, ColumnOf(line, pos)};
    if (c == '"') {
      token.kind = Token::String;
      ++pos;
      for (;;) {
        if (pos >= line.size()) Fail(token.column, "the text has no closing quote");
        if (line[pos] == '"') break;
        // A backslash escapes only a following quote or backslash. Any other backslash is kept as
        // it stands.
        if (line[pos] == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) ++pos;
        token.text += line[pos++];
      }
      ++pos;
    } else if (c == '\'') {
      token.kind = Token::Char;
      std::size_t after = pos + 1;
      if (after >= line.size()) Fail(token.column, "a character in quotes is missing");
      // Advances after past exactly one UTF-8 character, which the closing quote must follow at
      // once. The token text is that character's UTF-8 bytes.
      cp1251::NextCodePoint(line, after);
      if (after >= line.size() || line[after] != '\'') Fail(token.column, "a character in quotes must be one character");
      token.text = std::string(line.substr(pos + 1, after - pos - 1));
      pos = after + 1;
    } else {
      const std::size_t end = line.find_first_of(" \t", pos);
      token.text = std::string(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
      pos += token.text.size();
      // A word such as "10-20" fails ParseInteger and stays a Word, and Span later parses it as a
      // range.
      if (auto number = ParseInteger(token.text)) {
        token.kind = Token::Number;
        token.number = *number;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// ---------------------------------------------------------------------------------------
// Per-cell fields, by the names designers write.

struct CellField {
  std::string_view name;
  int offset;
  int size;                   // 1 or 4 bytes
  int args;                   // 0: a flag word, 1: a value, 2: a packed position
  std::int32_t flag = 0;      // for flag words: the bits they add
  bool canonical = false;     // the name the decompiler writes
  bool adds = false;          // the value is added to the bits already there
};

// Several names write the same bytes: link1, key and above all write offset 12, and link2, target,
// inscription, levels and attention all write offset 32. CellEntry writes back only the canonical
// name. The flags word is at 40, and its named bits come from the entries with 0 args. The message
// number is at 64, and once sets bit 0x8000 of it.
constexpr CellField kCellFields[] = {
    {"remembered", 8, 1, 1, 0, true},
    {"seen", 9, 1, 1, 0, true},
    {"link1", 12, 4, 1, 0, true},
    {"key", 12, 4, 1},
    {"above", 12, 4, 2},
    {"item", 16, 4, 1, 0, true},
    {"count", 20, 4, 1, 0, true},
    {"link2", 32, 4, 1, 0, true},
    {"target", 32, 4, 2},
    {"inscription", 32, 4, 1},
    {"levels", 32, 4, 1},
    {"attention", 32, 4, 1},
    {"code", 36, 4, 1, 0, true},
    {"self_closing", 40, 4, 0, kFlagSelfClosingDoor, true},
    {"roofed", 40, 4, 0, kFlagRoofed, true},
    {"stuck_open", 40, 4, 0, kFlagDoorStuckOpen, true},
    {"blood", 40, 4, 0, kFlagBlood, true},
    {"hidden", 40, 4, 0, kFlagHidden, true},
    {"secret", 40, 4, 0, kFlagHidden},
    {"automatic", 40, 4, 0, kFlagAutomaticDoor, true},
    {"unbreakable", 40, 4, 0, kFlagUnbreakableWindow, true},
    {"flags", 40, 4, 1, 0, true, true},
    {"light", 44, 4, 1, 0, true},
    {"scent", 48, 4, 1, 0, true},
    {"scent_source", 52, 4, 1, 0, true},
    {"noise", 56, 4, 1, 0, true},
    {"noise_source", 60, 4, 1, 0, true},
    {"message", 64, 4, 1, 0, true, true},  // keeps "once", in whichever order they come
    {"once", 64, 4, 0, 0x8000, true},
    {"shadow", 68, 1, 1, 0, true},
    {"monster", 72, 4, 1, 0, true},
    {"monster_health", 76, 4, 1, 0, true},
    {"monster_glyph", 80, 4, 1, 0, true},
    {"monster_weapon", 84, 4, 1, 0, true},
    {"monster_ammo", 88, 4, 1, 0, true},
    {"monster_target", 92, 4, 1, 0, true},
    {"monster_acted", 96, 4, 1, 0, true},
    {"monster_gold", 100, 4, 1, 0, true},
    {"monster_reserved1", 104, 4, 1, 0, true},
    {"monster_reserved2", 108, 4, 1, 0, true},
    {"monster_flags", 112, 4, 1, 0, true},
    {"trap", 116, 4, 1, 0, true},
    {"trap_strength", 120, 4, 1, 0, true},
};

// Gives raw bytes so that fields can be addressed by the table's offsets.
std::uint8_t* CellBytes(TLevel& level, int x, int y) { return reinterpret_cast<std::uint8_t*>(&level.At(x, y)); }
const std::uint8_t* CellBytes(const TLevel& level, int x, int y) {
  return reinterpret_cast<const std::uint8_t*>(&level.At(x, y));
}

std::int32_t ReadField(const std::uint8_t* cell, const CellField& field) {
  // A byte field reads as 0..255. A 4-byte field is copied with memcpy, which makes no assumption
  // about alignment.
  if (field.size == 1) return cell[field.offset];
  std::int32_t value;
  std::memcpy(&value, cell + field.offset, 4);
  return value;
}

void WriteField(std::uint8_t* cell, const CellField& field, std::int32_t value) {
  // A byte field keeps only the low 8 bits of the value.
  if (field.size == 1) cell[field.offset] = static_cast<std::uint8_t>(value);
  else std::memcpy(cell + field.offset, &value, 4);
}

// ---------------------------------------------------------------------------------------
// The compiler.

class Compiler {
 public:
  Compiler(std::string_view text, const std::string& file, TLevel& level) : reader_(text, file), level_(level) {}
  void Run();

 private:
  std::int32_t Number(const std::vector<Token>& tokens, std::size_t index, long long low, long long high);
  char GlyphValue(const Token& token);
  std::string Text(const std::vector<Token>& tokens, std::size_t index);
  void Once(const Token& directive);
  void ExpectCount(const std::vector<Token>& tokens, std::size_t count);
  void ReadLegend();
  void ReadPicture(bool objects);
  void ReadCells();
  void ReadCellLine(const std::vector<Token>& tokens);
  std::pair<int, int> Span(const Token& token, int high);
  void ApplyCellFields(const std::vector<Token>& tokens, std::uint8_t* cell);
  void ReadRaw(const std::vector<Token>& tokens);

  Reader reader_;
  TLevel& level_;
  // Space starts as the blank look, so pictures can use space without a legend line for it.
  std::map<char32_t, Look> legend_ = {{U' ', Look{0, kNoLookColor}}};
  bool legendRead_ = false;
  // The directive words read so far, used by Once.
  std::set<std::string> seen_;
};

void Compiler::Once(const Token& directive) {
  // Every directive except raw may appear once. The check runs before its values are read, so a
  // second "title" fails at its first word.
  if (!seen_.insert(directive.text).second) reader_.Fail(directive.column, "\"" + directive.text + "\" is given twice");
}

void Compiler::ExpectCount(const std::vector<Token>& tokens, std::size_t count) {
  // count includes the directive word. Too few values are reported at the last token, and too many
  // at the first extra one.
  if (tokens.size() < count) reader_.Fail(tokens.back().column, "\"" + tokens[0].text + "\" needs more values");
  if (tokens.size() > count) reader_.Fail(tokens[count].column, "unexpected \"" + tokens[count].text + "\"");
}

std::int32_t Compiler::Number(const std::vector<Token>& tokens, std::size_t index, long long low, long long high) {
  if (index >= tokens.size()) reader_.Fail(tokens.back().column, "a number is missing after \"" + tokens.back().text + "\"");
  const Token& token = tokens[index];
  if (token.kind != Token::Number) reader_.Fail(token.column, "a number is expected, not \"" + token.text + "\"");
  // The 64-bit value is range-checked before it is narrowed. When high is UINT32_MAX, hex bit
  // patterns get through, and the cast keeps their low 32 bits, so 0xFFFFFFFF becomes -1.
  if (token.number < low || token.number > high)
    reader_.Fail(token.column, std::to_string(token.number) + " is outside " + std::to_string(low) + ".." +
                                   std::to_string(high));
  return static_cast<std::int32_t>(token.number);
}

char Compiler::GlyphValue(const Token& token) {
  if (token.kind == Token::Number) {
    if (token.number < 0 || token.number > 255) reader_.Fail(token.column, "a glyph is a byte, 0..255");
    return static_cast<char>(token.number);
  }
  // A quoted character must be encodable in code page 1251, and its single byte becomes the glyph.
  if (token.kind != Token::Char || !cp1251::Representable(token.text))
    reader_.Fail(token.column, "a glyph is a number or a character of code page 1251 in quotes");
  return cp1251::FromUtf8(token.text)[0];
}

std::string Compiler::Text(const std::vector<Token>& tokens, std::size_t index) {
  ExpectCount(tokens, index + 1);
  const Token& token = tokens[index];
  if (token.kind != Token::String) reader_.Fail(token.column, "a text in double quotes is expected");
  if (!cp1251::Representable(token.text)) reader_.Fail(token.column, "the text has characters outside code page 1251");
  const std::string converted = cp1251::FromUtf8(token.text);
  // The 255 limit is counted after conversion, so it counts code page 1251 characters, not UTF-8
  // bytes.
  if (converted.size() > 255) reader_.Fail(token.column, "the text is longer than 255 characters");
  return converted;
}

void Compiler::Run() {
  // Fields the source never names stay zero. The cells and raw lines then write on top in source
  // order.
  std::memset(&level_, 0, sizeof level_);
  while (!reader_.AtEnd()) {
    const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
    if (tokens.empty()) continue;
    const Token& directive = tokens[0];
    const std::string& word = directive.text;
    if (directive.kind != Token::Word) reader_.Fail(directive.column, "a directive is expected, not \"" + word + "\"");
    if (word != "raw") Once(directive);
    if (word == "title") level_.Title.Assign(Text(tokens, 1));
    else if (word == "unused") level_.Unused.Assign(Text(tokens, 1));
    else if (word == "arrival") {
      ExpectCount(tokens, 3);
      level_.ArrivalX = Number(tokens, 1, INT32_MIN, INT32_MAX);
      level_.ArrivalY = Number(tokens, 2, INT32_MIN, INT32_MAX);
    } else if (word == "lit" || word == "generated" || word == "gloom_a" || word == "gloom_b") {
      ExpectCount(tokens, 2);
      const auto value = static_cast<std::uint8_t>(Number(tokens, 1, 0, 255));
      (word == "lit" ? level_.Lit : word == "generated" ? level_.GeneratedMark : word == "gloom_a" ? level_.GloomA
                                                                                                    : level_.GloomB) = value;
    } else if (word == "left_date") {
      ExpectCount(tokens, 2);
      // Only whole dates 0..INT32_MAX can be written here. EncodeExtended turns the date into the
      // stored form.
      level_.LeftDate = EncodeExtended(Number(tokens, 1, 0, INT32_MAX));
    } else if (word == "legend") {
      ExpectCount(tokens, 1);
      ReadLegend();
    } else if (word == "ground" || word == "objects") {
      ExpectCount(tokens, 1);
      // A legend that holds only "end" is enough, and it leaves only the blank space symbol.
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
  // The objects picture may be left out, in which case every object stays the blank look. The
  // error is reported at the last line read.
  if (!seen_.count("ground")) reader_.Fail(1, "the source has no ground picture");
}

void Compiler::ReadLegend() {
  legendRead_ = true;
  for (;;) {
    if (reader_.AtEnd()) reader_.Fail(1, "the legend has no \"end\"");
    const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
    if (tokens.empty()) continue;
    if (tokens[0].kind == Token::Word && tokens[0].text == "end") return;
    if (tokens[0].kind != Token::Char) reader_.Fail(tokens[0].column, "a legend line starts with a character in quotes");
    std::size_t pos = 0;
    // The symbol is the first code point of the quoted character.
    const char32_t symbol = cp1251::NextCodePoint(tokens[0].text, pos);
    if (tokens.size() < 2) reader_.Fail(tokens[0].column, "the character needs a terrain name");
    Look look;
    if (tokens[1].kind == Token::Word && tokens[1].text == "look") {
      ExpectCount(tokens, 4);
      // The colour is accepted as a signed value or as an unsigned hex pattern, for example
      // 0xFFFFFFFF.
      look = {GlyphValue(tokens[2]), Number(tokens, 3, INT32_MIN, UINT32_MAX)};
    } else {
      ExpectCount(tokens, 2);
      const int row = FindKletByName(tokens[1].text);
      if (row == 0) reader_.Fail(tokens[1].column, "unknown terrain \"" + tokens[1].text + "\"");
      look = {KletTypes[row].Glyph, KletTypes[row].Color};
    }
    // A legend line for space replaces the blank look. Any other symbol given twice fails.
    if (symbol != U' ' && legend_.count(symbol))
      reader_.Fail(tokens[0].column, "'" + tokens[0].text + "' is in the legend twice");
    legend_[symbol] = look;
  }
}

void Compiler::ReadPicture(bool objects) {
  // Rows are taken raw, without tokenizing, so comments and blank lines are not allowed inside a
  // picture.
  for (int y = 1; y <= kMapHeight; ++y) {
    if (reader_.AtEnd()) reader_.Fail(1, "the picture has " + std::to_string(y - 1) + " rows, not 50");
    const std::string_view line = reader_.NextLine();
    const int length = ColumnOf(line, line.size()) - 1;
    if (line == "end") reader_.Fail(1, "the picture has " + std::to_string(y - 1) + " rows, not 50");
    // A row must be kMapWidth + 2 characters, counted as code points, with '|' at both ends.
    if (length != kMapWidth + 2 || line.front() != '|' || line.back() != '|')
      reader_.Fail(std::min(length, kMapWidth + 2),
                   "a picture row is 100 cells between two '|'; this one is " + std::to_string(length) + " characters");
    // pos starts after the opening '|', and NextCodePoint advances it by one character.
    std::size_t pos = 1;
    for (int x = 1; x <= kMapWidth; ++x) {
      const char32_t symbol = cp1251::NextCodePoint(line, pos);
      const auto found = legend_.find(symbol);
      // The column is x + 1 because of the leading '|'.
      if (found == legend_.end()) reader_.Fail(x + 1, "'" + Symbol(symbol) + "' is not in the legend");
      TMapCell& cell = level_.At(x, y);
      (objects ? cell.Object : cell.Ground) = found->second.glyph;
      (objects ? cell.ObjectColor : cell.GroundColor) = found->second.color;
    }
  }
  if (reader_.AtEnd()) reader_.Fail(1, "the picture has no \"end\"");
  const std::vector<Token> tokens = reader_.Tokenize(reader_.NextLine());
  // A 51st row or a missing "end" lands here.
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
  // The search starts at index 1 so that a leading minus is not taken for a range dash. "-5" then
  // parses as -5 and fails the check that low is at least 1. For example, "5" gives 5..5, "10-20"
  // gives 10..20, and "20-10" fails.
  const std::size_t dash = token.text.find('-', 1);
  const auto low = ParseInteger(token.text.substr(0, dash));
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
  // The same field list is applied to every cell of the rectangle x1..x2 by y1..y2. Faults are
  // raised at the first cell, before any later cell is touched.
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) ApplyCellFields(tokens, CellBytes(level_, x, y));
}

void Compiler::ApplyCellFields(const std::vector<Token>& tokens, std::uint8_t* cell) {
  // Names are applied left to right, so the later of two aliases wins. For example, "link1 5 key
  // 7" leaves 7.
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    const Token& name = tokens[i];
    const CellField* field = std::find_if(std::begin(kCellFields), std::end(kCellFields),
                                          [&](const CellField& f) { return f.name == name.text; });
    if (field == std::end(kCellFields)) reader_.Fail(name.column, "unknown cell field \"" + name.text + "\"");
    if (field->args == 0) {
      // Flag words OR their bits into what is already there, so "roofed blood" sets both.
      WriteField(cell, *field, ReadField(cell, *field) | field->flag);
    } else if (field->args == 2) {
      // Each coordinate is 0..255 and is stored as one packed value by PackPos.
      const int tx = Number(tokens, i + 1, 0, 255), ty = Number(tokens, i + 2, 0, 255);
      WriteField(cell, *field, PackPos(tx, ty));
      i += 2;
    } else if (field->size == 1 || name.text == "monster_glyph") {
      const Token* value = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
      if (!value) reader_.Fail(name.column, "\"" + name.text + "\" needs a value");
      // A quoted character passes through GlyphValue as an unsigned byte, so it gives 0..255 and
      // never a negative char.
      const std::int32_t byte = value->kind == Token::Char ? static_cast<std::uint8_t>(GlyphValue(*value))
                                                            : Number(tokens, i + 1, INT32_MIN, INT32_MAX);
      if (field->size == 1 && (byte < 0 || byte > 255)) reader_.Fail(value->column, "the value is a byte, 0..255");
      WriteField(cell, *field, byte);
      ++i;
    } else {
      const std::int32_t value = static_cast<std::int32_t>(Number(tokens, i + 1, INT32_MIN, UINT32_MAX));
      // For fields marked adds, the value is ORed in, so "flags 4" after "roofed" keeps the roofed
      // bit.
      WriteField(cell, *field, field->adds ? ReadField(cell, *field) | value : value);
      ++i;
    }
  }
}

void Compiler::ReadRaw(const std::vector<Token>& tokens) {
  ExpectCount(tokens, 3);
  // An offset into the whole record, checked together with the byte count below so that the bytes
  // fit. For example, "raw 10 0a0b" sets byte 10 to 0x0a and byte 11 to 0x0b.
  const auto offset = static_cast<std::size_t>(Number(tokens, 1, 0, sizeof(TLevel) - 1));
  const std::string& hex = tokens[2].text;
  if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    reader_.Fail(tokens[2].column, "raw bytes are pairs of hex digits");
  if (offset + hex.size() / 2 > sizeof(TLevel)) reader_.Fail(tokens[2].column, "the bytes run past the level's end");
  auto* bytes = reinterpret_cast<std::uint8_t*>(&level_);
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes[offset + i / 2] = static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16));
}

}  // namespace

void CompileLevelSource(std::string_view text, const std::string& fileName, TLevel& level) {
  // The record is fully overwritten, and the first faulty line throws SourceError.
  Compiler compiler(text, fileName, level);
  compiler.Run();
}

// ---------------------------------------------------------------------------------------
// The decompiler.

namespace {

std::string Quoted(std::string_view cp1251Text) {
  std::string out = "\"";
  for (char c : cp1251::ToUtf8(cp1251Text)) {
    if (c == '"' || c == '\\') out += '\\';
    // A control character would break the line; the raw bytes below restore it.
    out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return out + "\"";
}

std::string Hex(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<std::uint32_t>(value));
  return text;
}

// Picture characters for the looks a level uses: a terrain's own glyph where it is
// printable and no commoner look has taken it, else the next free character of a pool.
// Blank stays the empty look.
std::map<Look, char32_t> AssignSymbols(const std::map<Look, int>& uses) {
  std::vector<std::pair<Look, int>> ordered(uses.begin(), uses.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

  std::set<char32_t> used = {U' '};
  std::map<Look, char32_t> symbols;
  symbols[Look{0, kNoLookColor}] = U' ';
  for (const auto& [look, count] : ordered) {
    const char32_t own = static_cast<unsigned char>(look.glyph);
    if (symbols.count(look) || own <= 0x20 || own >= 0x7F || own == '\'' || used.count(own)) continue;
    symbols[look] = own;
    used.insert(own);
  }
  std::u32string pool = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$%&*+-/<=>?@^_~;:,.()[]{}";
  for (char32_t c = U'А'; c <= U'я'; ++c) pool += c;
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
  for (const CellField& field : kCellFields) {
    if (!field.canonical) continue;
    const std::int32_t value = ReadField(cell, field);
    if (field.args == 0) {
      if (value & field.flag) entry += " " + std::string(field.name);
    } else if (field.name == "flags") {
      std::int32_t known = 0;
      // known collects the flag bits of every offset-40 entry with 0 args, aliases included.
      for (const CellField& word : kCellFields)
        if (word.offset == 40 && word.args == 0) known |= word.flag;
      if (value & ~known) entry += " flags " + std::to_string(value & ~known);
    } else if (field.name == "message") {
      // 0x8000 is the bit that the once entry writes.
      if (value & ~0x8000) entry += " message " + std::to_string(value & ~0x8000);
    } else if (value != 0) {
      entry += " " + std::string(field.name) + " " + std::to_string(value);
    }
  }
  return entry;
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
    i = lastDiff + 1;
  }
}

}  // namespace

std::string DecompileLevel(const TLevel& level) {
  std::ostringstream out;
  out << "title " << Quoted(level.Title.View()) << "\n";
  if (level.Unused.length != 0) out << "unused " << Quoted(level.Unused.View()) << "\n";
  out << "arrival " << level.ArrivalX << " " << level.ArrivalY << "\n";
  out << "lit " << int{level.Lit} << "\n";
  if (level.GeneratedMark) out << "generated " << int{level.GeneratedMark} << "\n";
  out << "gloom_a " << int{level.GloomA} << "\n";
  out << "gloom_b " << int{level.GloomB} << "\n";
  const double leftDate = DecodeExtended(level.LeftDate);
  if (leftDate > 0 && leftDate <= INT32_MAX && leftDate == static_cast<std::int32_t>(leftDate))
    out << "left_date " << static_cast<std::int32_t>(leftDate) << "\n";
  out << "\n";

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
                 std::to_string(y) + entry + "\n";
      x = last + 1;
    }
  if (!cells.empty()) out << "cells\n" << cells << "end\n";

  const auto made = std::make_unique<TLevel>();
  // CompileLevelSource zeroes the record itself before reading the text.
  CompileLevelSource(out.str(), "(decompiled)", *made);
  WriteRawDifferences(out, level, *made);
  return out.str();
}
