#include "tests/fuzz/crash_note.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

#if defined(MG_SANITIZE)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Written before each iteration, read by the handlers: only async-signal-safe calls there.
char gNote[512];
std::size_t gNoteLength = 0;

void WriteNote(const char* headline) {
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, headline, std::strlen(headline));
  ignored = ::write(STDERR_FILENO, gNote, gNoteLength);
}

void OnFatalSignal(int signal) {
  WriteNote("\nfuzz_game: crashed in the iteration below\n");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnHang(int) {
  WriteNote("\nfuzz_game: the iteration below took too long (a hang)\n");
  ::_exit(3);
}

#if defined(MG_SANITIZE)
void OnSanitizerReport() { WriteNote("\nfuzz_game: a sanitizer report on the iteration below\n"); }
#endif

}  // namespace

#if defined(MG_SANITIZE)
// The undefined-behaviour runtime keeps its own death callback apart from the address
// sanitizer's, but calls this hook on every report it makes, before it ends the run.
extern "C" void __ubsan_on_report() { OnSanitizerReport(); }
#endif

std::string ReplayCommand(const std::string& target, std::uint64_t seed, std::uint64_t iteration) {
  return "fuzz_game --target " + target + " --seed " + std::to_string(seed) + " --iteration " +
         std::to_string(iteration);
}

void NoteIteration(const std::string& target, std::uint64_t seed, std::uint64_t iteration) {
  const int length = std::snprintf(gNote, sizeof gNote, "  replay: %s\n", ReplayCommand(target, seed, iteration).c_str());
  gNoteLength = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof gNote - 1);
}

void InstallCrashReport(int timeoutSeconds) {
#if defined(MG_SANITIZE)
  // The sanitizer owns the fault signals and reports them itself; it calls back before dying.
  __sanitizer_set_death_callback(OnSanitizerReport);
#else
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
#endif
  std::signal(SIGABRT, OnFatalSignal);
  if (timeoutSeconds > 0) std::signal(SIGALRM, OnHang);
}

void ArmWatchdog(int seconds) { ::alarm(static_cast<unsigned>(seconds)); }
