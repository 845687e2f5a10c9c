/*
 * Turns a picture's packed pixels into an RGB byte array and writes it as a PNG through libpng's
 * simplified write API, throwing with libpng's own message when the write fails.
 */
#include "console/backends/png_writer.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace console {

void WritePicturePng(const Picture& picture, const std::string& path) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
  const std::uint32_t* pixels = picture.Pixels();
  // Each pixel keeps red in bits 16 to 23, green in 8 to 15 and blue in the low byte, so
  // 0x00336699 becomes the bytes 0x33, 0x66, 0x99.
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    rgb[i * 3] = static_cast<std::uint8_t>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<std::uint8_t>(pixels[i]);
  }
  png_image image;
  // The simplified API needs a zeroed png_image with its version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.Width());
  image.height = static_cast<png_uint_32>(picture.Height());
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + path + ": " + image.message);
}

}  // namespace console
