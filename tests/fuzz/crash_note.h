// What the fuzz driver is doing, kept where a crash, a sanitizer report or a hang can
// still print it, so that every failure names the iteration that replays it.
#pragma once

#include <cstdint>
#include <string>

// The replay command of one iteration.
std::string ReplayCommand(const std::string& target, std::uint64_t seed, std::uint64_t iteration);
void NoteIteration(const std::string& target, std::uint64_t seed, std::uint64_t iteration);
// Prints the note on a fatal signal or a sanitizer report, and after timeoutSeconds of
// one iteration ends the run as a hang.
void InstallCrashReport(int timeoutSeconds);
// Starts the hang clock for the iteration just noted; 0 stops it.
void ArmWatchdog(int seconds);
