// What the game's window needs to know from X11 that SDL does not tell: that the window
// was destroyed from outside (a closed window then, not a crash on the next drawing), and
// how wide the frame is that the window manager puts around it, before it is shown.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace console {

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool known = false;  // told by the window manager
};

// Keeps an X error from ending the game and watches for the window's destruction. Does
// nothing on other video drivers.
void WatchWindowLoss(SDL_Window* window);
// True once the window has been destroyed from outside, or the display refused a request
// on it: the game treats it as closed.
bool WindowLost(const SDL_Event& event, SDL_Window* window);
bool WindowLost();
// SDL_DestroyWindow, for a window that may be gone already.
void DestroyWindow(SDL_Window* window);
// The frame the window manager gives the window, asked for before it is shown; unknown
// when no manager answers, or without X11.
FrameExtents WindowFrame(SDL_Window* window);

}  // namespace console
