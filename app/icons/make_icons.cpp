// planetarium-icons: writes the program's icon as the PNG files of the
// desktop's icon theme, DIR/NxN/apps/planetarium.png for each size N given.
// Run at build time with the sizes the build installs; the window draws the
// same icon.
// Usage: planetarium-icons DIR SIZE...
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "screen/window/icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: planetarium-icons DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "planetarium-icons: not a size: %s\n", argv[i]);
      return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) /
        (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      std::fprintf(stderr, "planetarium-icons: %s: %s\n", folder.c_str(), error.message().c_str());
      return 1;
    }
    // 0xAARRGGBB words to R, G, B, A bytes.
    const std::vector<std::uint32_t> pixels = screen::DrawIcon(size);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const std::uint32_t p : pixels) {
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                 static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    const std::string file = (folder / "planetarium.png").string();
    if (png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), size * 4, nullptr) == 0) {
      std::fprintf(stderr, "planetarium-icons: %s: %s\n", file.c_str(), image.message);
      return 1;
    }
  }
  return 0;
}
