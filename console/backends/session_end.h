// A desktop ends a session with SIGTERM or SIGHUP, a terminal's Ctrl+C sends SIGINT. The
// handler only raises a flag; the backends look at it wherever the game waits for keys and
// answer as if the window had been closed, so the game ends as closing it ends it.
#pragma once

namespace console {

// Installs the handlers and lowers the flag.
void CatchSessionEnd();
bool SessionEnding();
// The session ends without a signal (the terminal's input has ended): as if one had come.
void EndSession();

}  // namespace console
