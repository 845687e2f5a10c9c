// The reader of the conversation scripts: a cursor that walks a script's lines character by
// character. Line ends are invisible to it, so a token never spans two lines and the lines
// of a script read as one long text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A designer's mistake in a script, at the position right after the character that gave it
// away. Message is code page 1251.
struct ScriptError : std::runtime_error {
  ScriptError(int line, int column, std::string message)
      : std::runtime_error(message), Line(line), Column(column), Message(std::move(message)) {}
  int Line;    // 1-based
  int Column;  // 1-based
  std::string Message;
};

enum class Comparison { Less, Greater, Equal, NotEqual, LessOrEqual, GreaterOrEqual };

bool IsScriptLetter(char ch);
bool IsScriptDigit(char ch);

class ScriptReader {
 public:
  explicit ScriptReader(const std::vector<std::string>& lines) : lines_(lines) {}

  // line is 0-based, column 1-based, as a section's body starts at (header + 1, 1).
  void MoveTo(int line, int column);
  // The next character, or '\0' when the script has run out.
  char Peek();
  char Take();
  void SkipBlanks();
  // The next non-blank character, not taken.
  char PeekToken();

  std::string Identifier();
  int Number();
  std::string Text();
  Comparison ComparisonOperator();
  void Expect(char expected);

  [[noreturn]] void Fail(std::string_view message) const;
  // An error at the reader's position, to point at a statement already read.
  ScriptError Here() const { return ScriptError(errorLine_, errorColumn_, {}); }

 private:
  void SkipLineEnds();

  const std::vector<std::string>& lines_;
  std::size_t line_ = 0;
  std::size_t column_ = 1;
  // Just past the last character taken, on that character's own line: where errors point.
  int errorLine_ = 1;
  int errorColumn_ = 1;
};
