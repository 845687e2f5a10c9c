// Reading a level source line by line and cutting each line into tokens.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelc {

struct Token {
  enum Kind { Word, Number, String, Char } kind;
  std::string text;  // UTF-8 for words, strings and characters; numbers as written
  long long number = 0;
  int column = 0;
};

class Reader {
 public:
  Reader(std::string_view text, const std::string& file);

  bool AtEnd() const { return next_ >= lines_.size(); }
  std::string_view NextLine() { return lines_[next_++]; }
  int LineNumber() const { return static_cast<int>(next_); }  // of the line last taken
  const std::string& File() const { return file_; }

  [[noreturn]] void Fail(int column, const std::string& message) const;

  std::vector<Token> Tokenize(std::string_view line) const;

 private:
  std::string file_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// The column of a byte of a line, counting UTF-8 characters from 1.
int ColumnOf(std::string_view line, std::size_t bytePos);
// A code point as UTF-8.
std::string Symbol(char32_t symbol);
// A decimal or 0x hex integer with an optional minus. One too large for any field is held
// at the largest long long, so that every range check refuses it instead of a wrapped value.
std::optional<long long> ParseInteger(std::string_view word);
// Hex written without a sign spells a field's bits, so it may reach past the signed range.
bool IsHexBits(const Token& token);

}  // namespace levelc
