/*
 * Plays a speaker's script and checks scripts without playing them. RunDialogue loads the lines
 * for the creature on a cell and runs the "main" section through a ScriptRun that shares one
 * ScriptSession with the answer loop. ChooseAnswer then turns the session's answers into the next
 * label, until the label is "exit". Any ScriptError ends the game through StopOnScriptError once a
 * key is pressed. CheckScript instead walks every section header, gathers the labels and errors,
 * and reports answers that jump to a label no header defines.
 */
#include "story/dialogue.h"

#include <algorithm>
#include <set>

#include "console/backend.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/mouse.h"
#include "persist/arc.h"
#include "persist/places.h"
#include "story/script_run.h"
#include "world/records.h"

namespace {

constexpr int kAnswerColumn = 6;

void DrawAnswer(int row, const ScriptAnswer& answer, bool selected) {
  TextColor(selected ? kLightGrey : kWhite);
  GotoXY(2, row);
  ConWrite(selected ? "==> " : "    ");
  GotoXY(kAnswerColumn, row);
  ConWrite(answer.text);
}

// The player picks one of the section's answers; with none, any key leads nowhere.
std::string ChooseAnswer(const std::vector<ScriptAnswer>& answers) {
  if (answers.empty()) {
    ReadKey();
    return {};
  }
  const int count = static_cast<int>(answers.size());
  // Three rows below the text, unless the list would then run off the screen.
  const int top = std::min(WhereY() + 3, kConsoleRows - count + 1);
  int selected = 0;
  for (;;) {
    for (int i = 0; i < count; ++i) DrawAnswer(top + i, answers[static_cast<std::size_t>(i)], i == selected);
    RefreshScreen();
    const std::uint8_t key = ReadInput();
    // A click landing on one of the answer rows selects and confirms it at once, with no Enter
    // needed; any other input falls through to the key checks below.
    if (const int row = ClickedRow(key); row >= top && row < top + count) {
      selected = row - top;
      break;
    }
    // Both keys wrap around: with three answers, '8' on the first moves to (0 + 3 - 1) % 3 = 2,
    // the last one.
    if (key == '2') selected = (selected + 1) % count;
    else if (key == '8') selected = (selected + count - 1) % count;
    else if (key == kKeyEnter) break;
  }
  // Resets the colour so later text is not drawn in the grey of the selected answer.
  TextColor(kWhite);
  return answers[static_cast<std::size_t>(selected)].label;
}

std::string ErrorText(const ScriptError& error) {
  return std::string("Ошибка на "_cp) + std::to_string(error.Column) + ", " + std::to_string(error.Line) + ": " + error.Message;
}

[[noreturn]] void StopOnScriptError(const ScriptError& error) {
  const std::string text = ErrorText(error);
  ClrScr();
  TextColor(kLightRed);
  ConWrite(text);
  // Closing the window while the message waits must not swap the script error for another
  // exception, so that case is swallowed and FatalEnd still carries the text.
  try {
    ReadKey();
  } catch (const console::WindowClosed&) {
    // The game ends all the same.
  }
  throw console::FatalEnd{text};
}

}  // namespace

std::vector<std::string> LoadScript(const std::string& path) { return ReadTextLines(path); }

void RunDialogue(int x, int y) {
  ClrScr();
  TextColor(kWhite);
  const std::string path = SpeechFile(LevelMap.At(x, y).Monster.Number);
  std::vector<std::string> lines;
  try {
    lines = LoadScript(path);
  } catch (const FileError& error) {
    // The speaker's words are part of the game folder: without them the game cannot go on.
    FatalError(std::string("Не могу открыть файл "_cp) + path + " (" + error.Told() + ")");
  }
  // The loop below reads session.answers after each RunSection; with no answers, ChooseAnswer's
  // empty label is what goes on to RunSection.
  ScriptSession session;
  ScriptRun run(lines, session);
  try {
    run.RunSection("main");
    for (;;) {
      RefreshScreen();
      const std::string label = ChooseAnswer(session.answers);
      if (label == "exit") break;
      TextColor(kWhite);
      run.RunSection(label);
    }
  } catch (const ScriptError& error) {
    StopOnScriptError(error);
  }
  ClrScr();
}

namespace {

void SortByPosition(std::vector<ScriptError>& found) {
  // stable_sort keeps errors at the same line and column in the order they were found.
  std::stable_sort(found.begin(), found.end(), [](const ScriptError& a, const ScriptError& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
  });
}

}  // namespace

ScriptCheckReport CheckScript(const std::vector<std::string>& lines) {
  std::vector<ScriptError> errors;
  // "exit" counts as a label from the start, because answers leading there end the dialogue
  // instead of naming a section.
  std::set<std::string> labels{"exit"};
  ScriptSession session;
  ScriptRun run(lines, session);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (!IsAnyHeader(lines[line])) continue;
    // The header's first and last characters are dropped: a header of n characters gives the n - 2
    // between them as the label.
    labels.insert(lines[line].substr(1, lines[line].size() - 2));
    try {
      // Each section is checked on its own, so an error in one is recorded and the loop goes on to
      // the next header.
      run.CheckSection(static_cast<int>(line));
    } catch (const ScriptError& error) {
      errors.push_back(error);
    }
  }
  if (!labels.count("main")) errors.emplace_back(1, 1, std::string("неизвестная локация\"main\""_cp));
  // Jumps are compared only after every header has been seen, so an answer may lead to a section
  // written later in the file.
  for (const ScriptJump& jump : run.Jumps())
    if (!labels.count(jump.label))
      errors.emplace_back(jump.line, jump.column, std::string("неизвестная локация\""_cp) + jump.label + '"');
  std::vector<ScriptError> warnings = run.Warnings();
  SortByPosition(errors);
  SortByPosition(warnings);
  return {std::move(errors), std::move(warnings)};
}
