// The floor of a picture command: a program that only writes a 640 x 480
// 16-colour PNG with libpng's simple interface, nothing else. The picture is
// the bare chart frame (the horizon circle and the two axes in grey on
// black), so its compression costs about what a chart's does.
// Usage: png_floor OUT.png
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png_floor OUT.png\n");
    return 2;
  }
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  std::vector<png_byte> pixels(kWidth * kHeight, 0);
  for (int i = 0; i < 400; ++i) {
    pixels[(40 + i) * kWidth + 320] = 7;
    pixels[240 * kWidth + 120 + i] = 7;
  }
  for (int step = 0; step < 3600; ++step) {
    const double a = step * 3.14159265358979 / 1800.0;
    const int x = 320 + static_cast<int>(std::lround(180.0 * std::cos(a)));
    const int y = 240 + static_cast<int>(std::lround(180.0 * std::sin(a)));
    pixels[y * kWidth + x] = 7;
  }
  png_byte colours[16 * 3] = {};
  colours[7 * 3] = colours[7 * 3 + 1] = colours[7 * 3 + 2] = 0xAA;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  if (!png_image_write_to_file(&image, argv[1], 0, pixels.data(), kWidth, colours)) {
    std::fprintf(stderr, "png_floor: %s\n", image.message);
    return 1;
  }
  return 0;
}
