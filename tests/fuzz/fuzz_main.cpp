// The fuzz driver: a seeded mutation loop over one target, bounded by time or by runs.
//   fuzz_game --target level|stream|keys|hero|recording [--seed N] [--seconds S] [--runs R] [--from I]
//   fuzz_game --target ... --seed N --iteration I      replays one iteration
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/fuzz/crash_note.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/targets.h"

namespace {

// Name      Input                                         Prepare              RunOnce
constexpr FuzzTarget kTargets[] = {
    {"level",  "a mutated level record played with keys",  PrepareLevelTarget,  RunLevelOnce},
    {"stream", "a mutated level file stream",              PrepareStreamTarget, RunStreamOnce},
    {"keys",   "a random key script",                      PrepareKeysTarget,   RunKeysOnce},
    {"hero",   "a mutated saved hero loaded and played",   PrepareHeroTarget,   RunHeroOnce},
    {"recording", "a random, maybe mutated, recording",    PrepareRecordingTarget, RunRecordingOnce},
};

// Enough to show a pattern without burying the first one.
constexpr int kMaxFindings = 10;

// Replay is set only by --iteration, which also pins From to that iteration and Runs to 1.
struct FuzzOptions {
  const FuzzTarget* Target = nullptr;
  std::uint64_t Seed = 1;
  std::uint64_t From = 0;
  // Empty means no run limit, so only Seconds or the findings cap ends the loop.
  std::optional<std::uint64_t> Runs;
  double Seconds = 10;
  int Timeout = 20;  // seconds one iteration may take before it counts as a hang
  bool Replay = false;
};

std::string Usage() {
  std::string text =
      "Usage: fuzz_game --target NAME [--seed N] [--seconds S] [--runs R] [--from I] [--timeout T]\n"
      "       fuzz_game --target NAME --seed N --iteration I\n"
      "Targets:\n";
  for (const FuzzTarget& target : kTargets)
    text += "  " + std::string(target.Name) + std::string(8 - target.Name.size(), ' ') + std::string(target.Input) + "\n";
  return text;
}

// std::stoull skips signs and wraps negatives, so the checks below refuse more: "-1" fails the '-'
// test, "12x" leaves used at 2 of 3, and "abc" or an out-of-range value throws, which resets used
// to 0.
std::uint64_t Number(const std::string& option, const std::string& value) {
  std::size_t used = 0;
  std::uint64_t number = 0;
  try {
    number = std::stoull(value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (value.empty() || value[0] == '-' || used != value.size())
    throw std::invalid_argument(option + " needs a whole number, not \"" + value + "\"");
  return number;
}

const FuzzTarget* FindTarget(const std::string& name) {
  for (const FuzzTarget& target : kTargets)
    if (target.Name == name) return &target;
  throw std::invalid_argument("no target called \"" + name + "\"");
}

FuzzOptions ParseOptions(const std::vector<std::string>& args) {
  FuzzOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Every option takes a value; an option given last is refused before reading past the end. A
    // later option overrides an earlier one that sets the same field.
    if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--target") options.Target = FindTarget(value);
    else if (arg == "--seed") options.Seed = Number(arg, value);
    else if (arg == "--seconds") options.Seconds = static_cast<double>(Number(arg, value));
    else if (arg == "--runs") options.Runs = Number(arg, value);
    else if (arg == "--from") options.From = Number(arg, value);
    else if (arg == "--timeout") options.Timeout = static_cast<int>(Number(arg, value));
    else if (arg == "--iteration") {
      options.From = Number(arg, value);
      options.Runs = 1;
      options.Replay = true;
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  // main dereferences Target for Prepare and Fuzz, so parsing refuses to return without one.
  if (!options.Target) throw std::invalid_argument("which target? give --target");
  return options;
}

// Rethrows the exception now in flight to sort it by type. It must only be called from inside a
// catch handler, as Fuzz does. A Finding is caught first, so its text is reported alone, with no
// prefix.
std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const Finding& finding) {
    return finding.what();
  } catch (const std::exception& error) {
    return std::string("an exception the code does not document: ") + error.what();
  } catch (...) {
    return "an exception of a type the game does not document";
  }
}

struct Tally {
  std::uint64_t Executions = 0;
  int Findings = 0;
  double Seconds = 0;
};

// For each iteration, the replay note is written before the run so that a crash handler can print
// it. The generator is then seeded from seed and iteration so that a replay draws the same input.
// The loop ends at kMaxFindings, after Runs executions, or, outside replay, after Seconds.
Tally Fuzz(const FuzzOptions& options) {
  const std::string name(options.Target->Name);
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  Tally tally;
  for (std::uint64_t iteration = options.From; tally.Findings < kMaxFindings; ++iteration) {
    if (options.Runs && tally.Executions >= *options.Runs) break;
    // A replay ignores the clock, so its single iteration always runs.
    if (!options.Replay && elapsed() >= options.Seconds) break;
    NoteIteration(name, options.Seed, iteration);
    SeedIteration(options.Seed, iteration);
    // Each call replaces the previous alarm, so Timeout bounds one iteration, not the whole run.
    ArmWatchdog(options.Timeout);
    try {
      options.Target->RunOnce(options.Replay);
    } catch (...) {
      ++tally.Findings;
      std::fprintf(stderr, "fuzz_game: finding: %s\n  replay: %s\n", CurrentExceptionText().c_str(),
                   ReplayCommand(name, options.Seed, iteration).c_str());
    }
    // Iterations that threw count as executions too.
    ++tally.Executions;
  }
  // Stops the hang clock before the summary is printed.
  ArmWatchdog(0);
  tally.Seconds = elapsed();
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  FuzzOptions options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "fuzz_game: %s\n%s", error.what(), Usage().c_str());
    return 2;
  }
  InstallCrashReport(options.Timeout);
  // Called once, before any iteration.
  options.Target->Prepare();
  const Tally tally = Fuzz(options);
  // The last iteration is From plus Executions minus one, or From when none ran; for example, From
  // 10 with 5 executions prints 10..14.
  std::printf("fuzz_game %s: seed %llu, iterations %llu..%llu: %llu executions in %.1f s, %.1f per second, %d findings\n",
              std::string(options.Target->Name).c_str(), static_cast<unsigned long long>(options.Seed),
              static_cast<unsigned long long>(options.From),
              static_cast<unsigned long long>(options.From + tally.Executions) - (tally.Executions ? 1 : 0),
              static_cast<unsigned long long>(tally.Executions), tally.Seconds,
              tally.Seconds > 0 ? static_cast<double>(tally.Executions) / tally.Seconds : 0.0, tally.Findings);
  // Exits 1 on any finding and 2 on bad arguments; crashes and hangs leave through the installed
  // handlers instead.
  return tally.Findings == 0 ? 0 : 1;
}
