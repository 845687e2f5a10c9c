// The game's icon on its window, for the title bar, the task bar and the window switcher.
#pragma once

struct SDL_Window;

namespace console {

void SetWindowIcon(SDL_Window* window);

}  // namespace console
