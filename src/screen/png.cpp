#include "screen/png.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "screen/atomic_file.h"

namespace screen {

bool WritePng(const Raster& raster, const std::string& path, int scale, std::string* error) {
  if (scale < 1 || scale > 8) {
    if (error) *error = "cannot write " + path + ": scale must be 1 to 8";
    return false;
  }
  AtomicFile file;
  if (!file.Open(path, error)) return false;

  const std::size_t width = static_cast<std::size_t>(kWidth) * scale;
  const std::size_t height = static_cast<std::size_t>(kHeight) * scale;
  std::vector<png_byte> pixels(width * height);
  for (int y = 0; y < kHeight; ++y) {
    png_byte* row = pixels.data() + static_cast<std::size_t>(y) * scale * width;
    const std::uint8_t* source = raster.Data() + static_cast<std::size_t>(y) * kWidth;
    for (int x = 0; x < kWidth; ++x) std::memset(row + static_cast<std::size_t>(x) * scale, source[x] & 0x0F, scale);
    for (int copy = 1; copy < scale; ++copy) std::memcpy(row + copy * width, row, width);
  }

  png_byte colourMap[16 * 3];
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colourMap[3 * i] = static_cast<png_byte>(kPalette[i] >> 16);
    colourMap[3 * i + 1] = static_cast<png_byte>(kPalette[i] >> 8);
    colourMap[3 * i + 2] = static_cast<png_byte>(kPalette[i]);
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  const int ok = png_image_write_to_stdio(&image, file.Stream(), 0, pixels.data(),
                                          static_cast<png_int_32>(width), colourMap);
  if (!ok) {
    if (error) *error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return file.Commit(error);
}

bool WriteGridText(const TextGrid& grid, const std::string& path, std::string* error) {
  return WriteFileAtomically(path, grid.Visible(), error);
}

}  // namespace screen
