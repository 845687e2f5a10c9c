#include "story/script_reader.h"

#include <cstdint>
#include <limits>

#include "console/cp1251.h"

bool IsScriptLetter(char ch) {
  const auto byte = static_cast<std::uint8_t>(ch);
  // The Cyrillic letters of code page 1251 are 192..255; "Ё" and "ё" lie outside and are not letters.
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || byte >= 192;
}

bool IsScriptDigit(char ch) { return ch >= '0' && ch <= '9'; }

void ScriptReader::MoveTo(int line, int column) {
  line_ = static_cast<std::size_t>(line);
  column_ = static_cast<std::size_t>(column);
  errorLine_ = line + 1;
  errorColumn_ = column;
}

// Past the end of a line the reader goes on at the start of the next; empty lines have
// nothing to read and are passed over.
void ScriptReader::SkipLineEnds() {
  while (line_ < lines_.size() && column_ > lines_[line_].size()) {
    ++line_;
    column_ = 1;
  }
}

char ScriptReader::Peek() {
  SkipLineEnds();
  return line_ < lines_.size() ? lines_[line_][column_ - 1] : '\0';
}

char ScriptReader::Take() {
  const char ch = Peek();
  if (line_ >= lines_.size()) return ch;
  errorLine_ = static_cast<int>(line_) + 1;
  errorColumn_ = static_cast<int>(column_) + 1;
  ++column_;
  return ch;
}

// Blanks are passed without moving the error position: a mistake is shown right after
// what was read, not after the blanks behind it.
void ScriptReader::SkipBlanks() {
  while (Peek() == ' ' || Peek() == '\t') ++column_;
}

char ScriptReader::PeekToken() {
  SkipBlanks();
  return Peek();
}

std::string ScriptReader::Identifier() {
  SkipBlanks();
  std::string name;
  while (IsScriptLetter(Peek()) || IsScriptDigit(Peek())) name += Take();
  if (name.empty()) {
    Take();
    Fail("ожидалась функция, переменная или процедура"_cp);
  }
  return name;
}

int ScriptReader::Number() {
  SkipBlanks();
  const bool negative = Peek() == '-';
  if (negative) Take();
  if (!IsScriptDigit(Peek())) {
    Take();
    Fail("ожидалось число"_cp);
  }
  std::int64_t value = 0;
  while (IsScriptDigit(Peek())) {
    value = value * 10 + (Take() - '0');
    // A number the hero record cannot hold is no number of the game.
    if (value > std::numeric_limits<std::int32_t>::max()) Fail("ожидалось число"_cp);
  }
  return static_cast<int>(negative ? -value : value);
}

std::string ScriptReader::Text() {
  Expect('\'');
  std::string text;
  while (Peek() != '\'') {
    if (Peek() == '\0') Fail("ожидалось \"'\""_cp);
    text += Take();
  }
  Take();
  return text;
}

Comparison ScriptReader::ComparisonOperator() {
  SkipBlanks();
  std::string run;
  while (Peek() == '<' || Peek() == '=' || Peek() == '>') run += Take();
  struct Spelling {
    std::string_view text;
    Comparison comparison;
  };
  static constexpr Spelling kSpellings[] = {
      {"<", Comparison::Less},          {">", Comparison::Greater},         {"=", Comparison::Equal},
      {"<>", Comparison::NotEqual},     {"<=", Comparison::LessOrEqual},    {">=", Comparison::GreaterOrEqual},
  };
  if (run.empty()) {
    Take();
    Fail("ожидался операнд"_cp);
  }
  for (const Spelling& spelling : kSpellings)
    if (spelling.text == run) return spelling.comparison;
  Fail("ожидался операнд сравнения"_cp);
}

void ScriptReader::Expect(char expected) {
  SkipBlanks();
  if (Take() == expected) return;
  std::string message("ожидалось \""_cp);
  message += expected;
  message += '"';
  Fail(message);
}

void ScriptReader::Fail(std::string_view message) const {
  throw ScriptError(errorLine_, errorColumn_, std::string(message));
}
