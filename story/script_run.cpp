/*
 * Interprets a conversation script by recursive descent over a ScriptReader. A section is found by
 * its "[label]" header, and its body is one statement: a braced block, an if, or a call. The same
 * walk either carries statements out or, with execute false, only reads them. Checks and doubts
 * run either way; effects run only when executing. Along the way it records each var's label and
 * position, counts answers against kMaxAnswers and collects warnings. A mistake stops the walk by
 * throwing ScriptError at the reader's position.
 */
#include "story/script_run.h"

#include <cstdint>

#include "console/console.h"
#include "console/cp1251.h"

namespace {

// Blocks and conditions nest by recursion: a runaway script must end in an error, not by
// exhausting the stack.
constexpr int kMaxNesting = 200;

// Both operands are widened to 64 bits, and each comparison is a plain one. The final return
// covers a Comparison value outside the enum.
bool Holds(std::int64_t left, Comparison comparison, std::int64_t right) {
  switch (comparison) {
    case Comparison::Less: return left < right;
    case Comparison::Greater: return left > right;
    case Comparison::Equal: return left == right;
    case Comparison::NotEqual: return left != right;
    case Comparison::LessOrEqual: return left <= right;
    case Comparison::GreaterOrEqual: return left >= right;
  }
  return false;
}

// An empty name would count as all digits, but Identifier never returns an empty name.
bool AllDigits(std::string_view name) {
  for (const char ch : name)
    if (!IsScriptDigit(ch)) return false;
  return true;
}

}  // namespace

bool IsAnyHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

bool IsSectionHeader(std::string_view line, std::string_view label) {
  // substr drops the two brackets, so "[start]" matches the label "start".
  return IsAnyHeader(line) && line.substr(1, line.size() - 2) == label;
}

void ScriptRun::RunSection(std::string_view label) {
  ClrScr();
  // Answers from the previous section are dropped before this one offers its own.
  session_.answers.clear();
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if (!IsSectionHeader(lines_[line], label)) continue;
    StartBody(static_cast<int>(line) + 1);
    // Only the first statement after the header runs, so a body of several statements must be one
    // braced block.
    Statement(true);
    return;
  }
  std::string message("неизвестная локация\""_cp);
  message += label;
  message += '"';
  reader_.Fail(message);
}

void ScriptRun::CheckSection(int header) {
  StartBody(header + 1);
  Statement(false);
}

void ScriptRun::StartBody(int line) {
  reader_.MoveTo(line, 1);
  // Depth, condition and answer counts belong to one section, so each body starts from zero.
  // jumps_ and warnings_ keep growing across sections.
  depth_ = conditions_ = 0;
  answersAtMost_ = answersAlways_ = 0;
}

void ScriptRun::Warn(std::string_view message) {
  const ScriptError here = reader_.Here();
  warnings_.emplace_back(here.Line, here.Column, std::string(message));
}

// The answers are literal, so their count shows without playing: a section that always
// offers too many is a mistake; one that does only when its conditions allow is doubtful.
void ScriptRun::CountAnswer() {
  ++answersAtMost_;
  // An answer outside every if always appears, so the one past kMaxAnswers is an error. Every
  // answer, conditional or not, raises the at-most tally, and the warning comes once, when that
  // tally first passes kMaxAnswers.
  if (conditions_ == 0 && ++answersAlways_ > kMaxAnswers) reader_.Fail("больше двадцати ответов"_cp);
  if (answersAtMost_ == kMaxAnswers + 1) Warn("может набраться больше двадцати ответов"_cp);
}

void ScriptRun::Statement(bool execute) {
  // Both Block and If recurse through here, so this counter bounds both kinds of nesting. After a
  // throw, the next StartBody resets it.
  if (++depth_ > kMaxNesting) reader_.Fail("слишком глубокая вложенность"_cp);
  const char next = reader_.PeekToken();
  if (next == '{') {
    Block(execute);
  } else if (next == '}') {
    // The stray '}' is taken first so the error points just past it.
    reader_.Take();
    reader_.Fail("закрытие блока без его открытия"_cp);
  } else {
    const std::string name = reader_.Identifier();
    if (name == "if") If(execute);
    else Call(name, execute);
  }
  --depth_;
}

void ScriptRun::Block(bool execute) {
  reader_.Take();
  while (reader_.PeekToken() != '}') {
    // The end of the script inside a block reaches Expect('}'), which fails on the '\0' and
    // reports a missing '}'.
    if (reader_.Peek() == '\0') reader_.Expect('}');
    Statement(execute);
  }
  reader_.Take();
}

// The condition is worked out even when skipped, so that its mistakes show all the same.
void ScriptRun::If(bool execute) {
  const std::int32_t left = Operand();
  const Comparison comparison = reader_.ComparisonOperator();
  const std::int32_t right = Operand();
  // conditions_ tells CountAnswer whether a var answer depends on a condition.
  ++conditions_;
  // A false condition reads its statement with execute false: nested effects never run, but their
  // mistakes are still reported.
  Statement(execute && Holds(left, comparison, right));
  --conditions_;
}

void ScriptRun::Call(const std::string& name, bool execute) {
  const ScriptProcedure* procedure = FindScriptProcedure(name);
  if (!procedure) reader_.Fail(std::string("неизвестное название процедуры или функции: "_cp) + name);
  // A table row without an effect is a known word that cannot be used; goto and SetSkill are such
  // rows.
  if (!procedure->effect) reader_.Fail("неизвестная процедура"_cp);
  reader_.Expect('(');
  const ScriptArgs args = Arguments(procedure->signature);
  reader_.Expect(')');
  reader_.Expect(';');
  // A failed check is an error that stops the script; a doubt only adds a warning and reading goes
  // on.
  if (procedure->check) {
    const std::string_view problem = procedure->check(args);
    if (!problem.empty()) reader_.Fail(problem);
  }
  if (procedure->doubt) {
    const std::string_view doubt = procedure->doubt(args);
    if (!doubt.empty()) Warn(doubt);
  }
  // Each var becomes a jump whether or not it executes, so a read-only check lists every label a
  // section's answers may lead to.
  if (name == "var") {
    const ScriptError here = reader_.Here();
    jumps_.push_back({args[0].word, here.Line, here.Column});
    CountAnswer();
  }
  if (!execute) return;
  // Effects run last, after all arguments and checks. A problem an effect reports, such as too
  // many answers at play time, becomes an error here.
  const std::string_view problem = procedure->effect(args, session_);
  if (!problem.empty()) reader_.Fail(problem);
}

ScriptArgs ScriptRun::Arguments(std::string_view signature) {
  ScriptArgs args;
  // Each signature letter reads one argument: 'n' a number, 'i' an identifier, anything else a
  // quoted text. Signature "nni" reads 3, 4 and floor from "SetType(3, 4, floor)".
  for (std::size_t i = 0; i < signature.size(); ++i) {
    if (i > 0) reader_.Expect(',');
    ScriptArg& arg = args.emplace_back();
    switch (signature[i]) {
      case 'n': arg.number = reader_.Number(); break;
      case 'i': arg.word = reader_.Identifier(); break;
      default: arg.word = reader_.Text(); break;
    }
  }
  return args;
}

std::int32_t ScriptRun::Operand() {
  const std::string name = reader_.Identifier();
  // Identifier reads digits as part of names. So a name followed by '(' is a function call, a name
  // of digits only is a literal, and any other name is a hero variable.
  if (reader_.PeekToken() == '(') return FunctionCall(name);
  if (AllDigits(name)) {
    std::int64_t value = 0;
    for (const char digit : name) {
      value = value * 10 + (digit - '0');
      // The value is built in 64 bits so a literal past INT32_MAX is caught before it is narrowed:
      // 2147483648 fails.
      if (value > INT32_MAX) reader_.Fail("ожидалось число"_cp);
    }
    return static_cast<std::int32_t>(value);
  }
  const std::optional<std::int32_t> value = ScriptVariable(name);
  if (!value) reader_.Fail("неизвестная переменная"_cp);
  return *value;
}

std::int32_t ScriptRun::FunctionCall(std::string_view name) {
  // Takes the '(' that PeekToken found.
  reader_.Take();
  const ScriptFunction* function = FindScriptFunction(name);
  if (!function) reader_.Fail("неизвестная функция"_cp);
  // Function arguments are numbers only, and their count is fixed by the table's arity.
  ScriptArgs args(static_cast<std::size_t>(function->arity));
  for (int i = 0; i < function->arity; ++i) {
    if (i > 0) reader_.Expect(',');
    args[static_cast<std::size_t>(i)].number = reader_.Number();
  }
  reader_.Expect(')');
  if (function->check) {
    const std::string_view problem = function->check(args);
    if (!problem.empty()) reader_.Fail(problem);
  }
  return function->value(args);
}
