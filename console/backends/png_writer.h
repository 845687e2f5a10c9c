#pragma once

#include <string>

#include "console/picture.h"

namespace console {

// Writes the picture as an RGB PNG; throws std::runtime_error naming the file on failure.
void WritePicturePng(const Picture& picture, const std::string& path);

}  // namespace console
