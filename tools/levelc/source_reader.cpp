/*
 * Splits a source into lines once and hands them out in order. Tokenize cuts one line into words,
 * numbers, quoted strings and quoted characters. Fail raises SourceError at the line last taken by
 * NextLine, so a caller must take a line before reporting on it. Columns count UTF-8 characters,
 * not bytes.
 */
#include "tools/levelc/source_reader.h"

#include <limits>

#include "console/cp1251.h"
#include "tools/levelc/level_source.h"

namespace levelc {

Reader::Reader(std::string_view text, const std::string& file) : file_(file) {
  std::size_t start = 0;
  // The test uses <=, so text ending in a newline yields a last empty line, and empty text yields
  // one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    start = end + 1;
  }
}

void Reader::Fail(int column, const std::string& message) const {
  throw SourceError(file_, LineNumber(), column, message);
}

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

namespace {

bool StartsHex(std::string_view digits) {
  return digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<long long> ParseInteger(std::string_view word) {
  constexpr long long kHeld = std::numeric_limits<long long>::max();
  const bool negative = !word.empty() && word[0] == '-';
  const std::string_view digits = negative ? word.substr(1) : word;
  const bool hex = StartsHex(digits);
  const std::string_view body = hex ? digits.substr(2) : digits;
  if (body.empty()) return std::nullopt;
  const int base = hex ? 16 : 10;
  long long value = 0;
  for (char c : body) {
    const int digit = DigitValue(c, hex);
    if (digit < 0) return std::nullopt;
    // Once the next step would pass the largest long long, the value is pinned there and stays,
    // because the same test keeps choosing kHeld. Twenty nines end at the maximum, and with a
    // minus they end at its negation.
    value = value > (kHeld - digit) / base ? kHeld : value * base + digit;
  }
  return negative ? -value : value;
}

bool IsHexBits(const Token& token) { return token.kind == Token::Number && StartsHex(token.text); }

std::vector<Token> Reader::Tokenize(std::string_view line) const {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == ' ' || c == '\t') {
      ++pos;
      continue;
    }
    if (c == '#') break;
    Token token{Token::Word, "", 0, ColumnOf(line, pos)};
    if (c == '"') {
      token.kind = Token::String;
      ++pos;
      for (;;) {
        if (pos >= line.size()) Fail(token.column, "the text has no closing quote");
        if (line[pos] == '"') break;
        if (line[pos] == '\\' && pos + 1 < line.size() && (line[pos + 1] == '"' || line[pos + 1] == '\\')) ++pos;
        token.text += line[pos++];
      }
      ++pos;
    } else if (c == '\'') {
      token.kind = Token::Char;
      std::size_t after = pos + 1;
      if (after >= line.size()) Fail(token.column, "a character in quotes is missing");
      // The quoted character may take several UTF-8 bytes, so the closing quote is sought after
      // one whole code point.
      cp1251::NextCodePoint(line, after);
      if (after >= line.size() || line[after] != '\'') Fail(token.column, "a character in quotes must be one character");
      token.text = std::string(line.substr(pos + 1, after - pos - 1));
      pos = after + 1;
    } else {
      // Any other token runs to the next space or tab, and a '#' inside it starts no comment. It
      // becomes a Number only when the whole word parses, so 12ab stays a Word.
      const std::size_t end = line.find_first_of(" \t", pos);
      token.text = std::string(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
      pos += token.text.size();
      if (auto number = ParseInteger(token.text)) {
        token.kind = Token::Number;
        token.number = *number;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace levelc
