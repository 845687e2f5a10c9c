// The words of the conversation scripts: the hero's values a condition can test, the
// functions it can call and the procedures a statement can run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One argument as the statement spelt it: a number, or an identifier or text in word.
struct ScriptArg {
  int number = 0;
  std::string word;
};
using ScriptArgs = std::vector<ScriptArg>;

struct ScriptAnswer {
  std::string label;
  std::string text;
};

// What one section of a conversation has collected so far.
struct ScriptSession {
  std::vector<ScriptAnswer> answers;
};

inline constexpr int kMaxAnswers = 20;

// Checks and effects answer with an error message (code page 1251), empty when all is well.
using ScriptCheck = std::string_view (*)(const ScriptArgs& args);
using ScriptEffect = std::string_view (*)(const ScriptArgs& args, ScriptSession& session);

struct ScriptProcedure {
  std::string_view name;
  std::string_view signature;  // a letter an argument: n number, i identifier, t text
  ScriptCheck check;           // on every reading, executed or skipped; may be null
  // A name the statement passes over, doing nothing: the game plays on, the checker warns.
  ScriptCheck doubt;
  ScriptEffect effect;         // null for a name the reader knows but nothing carries out
};

struct ScriptFunction {
  std::string_view name;
  int arity;
  ScriptCheck check;
  std::int32_t (*value)(const ScriptArgs& args);
};

const ScriptProcedure* FindScriptProcedure(std::string_view name);
const ScriptFunction* FindScriptFunction(std::string_view name);
// The hero's value under that name, or nothing for a name that is no variable.
std::optional<std::int32_t> ScriptVariable(std::string_view name);

// print and println: words never run past the console's last column but wrap before it.
void WriteScriptText(std::string_view text);
