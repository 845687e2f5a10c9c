// The cracker's screen: its own panel with the keypad, the memory chip's panel and the
// panel where the key is typed.
#pragma once

#include <cstdint>

void DrawCrackerPanel(std::int32_t color);
void DrawRomPanel(std::int32_t color);
void DrawKeyPanel(std::int32_t color);
