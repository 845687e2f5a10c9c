// Command keys in any keyboard layout: a letter typed in the Russian layout stands for the
// Latin letter on the same physical key, so the game's commands work without switching.
#pragma once

#include <cstdint>

// The command a key stands for: a Cyrillic letter (code page 1251) becomes the Latin key on
// the same place of a QWERTY keyboard; every other key is itself.
std::uint8_t CommandKey(std::uint8_t key);

// ReadKey for commands; text entry keeps reading with ReadKey, where Cyrillic stays Cyrillic.
std::uint8_t ReadCommandKey();

// The key that runs in the direction typed after it. Shift with a direction in the window
// sends both, so every keyboard (and a key script) can run.
inline constexpr std::uint8_t kRunKey = 'w';

// The navigation keys move like the keypad digits and F1 asks for help like "?": the
// window and the key script deliver them as these keys, marked as named keys.
struct NavigationKey {
  const char* name;  // as a key script writes it between braces
  std::uint8_t key;
};

// Name     Key
inline constexpr NavigationKey kNavigationKeys[] = {
    {"Up",    '8'},
    {"Down",  '2'},
    {"Left",  '4'},
    {"Right", '6'},
    {"Home",  '7'},
    {"End",   '1'},
    {"PgUp",  '9'},
    {"PgDn",  '3'},
    {"F1",    '?'},
};
