// Putting the game's messages together: joining pieces of text and the Russian word
// ending after a count.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The pieces one after another (code page 1251 texts and numbers written out).
std::string Concat(std::initializer_list<std::string_view> parts);
// The ending after " единиц" or " монет" for a count: "у" after 1, 21, 31..., "ы" after
// 2..4, 22..24..., nothing after the teens, the rest and negative counts.
std::string_view CountEnding(int n);
