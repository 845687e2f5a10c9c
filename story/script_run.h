// Statements of a conversation script read and, unless skipped, carried out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "story/script_reader.h"
#include "story/script_words.h"

// A label an answer leads to, with the position of its "var" statement.
struct ScriptJump {
  std::string label;
  int line;
  int column;
};

class ScriptRun {
 public:
  ScriptRun(const std::vector<std::string>& lines, ScriptSession& session) : lines_(lines), reader_(lines), session_(session) {}

  // Clears the screen and the answers, finds "[label]" and carries out its body.
  void RunSection(std::string_view label);
  // The body of the section whose header is line index header, read without acting.
  void CheckSection(int header);
  const std::vector<ScriptJump>& Jumps() const { return jumps_; }
  // What the game passes over but the designer should hear of, where it was read.
  const std::vector<ScriptError>& Warnings() const { return warnings_; }

 private:
  void StartBody(int line);
  void Warn(std::string_view message);
  void CountAnswer();
  void Statement(bool execute);
  void Block(bool execute);
  void If(bool execute);
  void Call(const std::string& name, bool execute);
  ScriptArgs Arguments(std::string_view signature);
  std::int32_t Operand();
  std::int32_t FunctionCall(std::string_view name);

  const std::vector<std::string>& lines_;
  ScriptReader reader_;
  ScriptSession& session_;
  std::vector<ScriptJump> jumps_;
  std::vector<ScriptError> warnings_;
  int depth_ = 0;
  int conditions_ = 0;  // the "if"s around the statement being read
  // The answers the section being read offers at most, and those it offers whatever holds.
  int answersAtMost_ = 0;
  int answersAlways_ = 0;
};

// The line holds exactly "[" + label + "]".
bool IsSectionHeader(std::string_view line, std::string_view label);
// The line is a section header of any label.
bool IsAnyHeader(std::string_view line);
