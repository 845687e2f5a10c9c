#include "console/backends/session_end.h"

#include <csignal>
#include <initializer_list>

namespace console {

namespace {

volatile std::sig_atomic_t ending = 0;

extern "C" void RaiseEnding(int) { ending = 1; }

}  // namespace

void CatchSessionEnd() {
  ending = 0;
  struct sigaction action {};
  action.sa_handler = RaiseEnding;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in a system call wakes up and finds the flag.
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool SessionEnding() { return ending != 0; }

void EndSession() { ending = 1; }

}  // namespace console
