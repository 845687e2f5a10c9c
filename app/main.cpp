/*
 * Reads the command-line arguments into runner options, answers help or a bad argument at once,
 * and otherwise runs the game and returns its exit status.
 */
#include <cstdio>
#include <stdexcept>

#include "app/runner.h"
#include "console/cp1251.h"

int main(int argc, char** argv) {
  RunnerOptions options;
  try {
    options = ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "mirrorgate: %s\nTry 'mirrorgate --help'.\n", cp1251::ForTerminal(error.what()).c_str());
    // Status 2 marks a rejected command line.
    return 2;
  }
  options.Program = argv[0] ? argv[0] : "";
  if (options.Help) {
    std::fputs(RunnerUsage().c_str(), stdout);
    return 0;
  }
  return RunGame(options);
}
