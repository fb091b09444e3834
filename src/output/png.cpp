// The raster encoded as an indexed-colour PNG.
#include "output/png.h"

#include <png.h>

#include <zlib.h>

#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace output {
namespace {

constexpr const char* kAreaOutside = "the area must be a part of the picture";

bool Fits(const PixelArea& a) {
  return a.width >= 1 && a.height >= 1 && a.x >= 0 && a.y >= 0 &&
         a.x <= screen::kWidth - a.width && a.y <= screen::kHeight - a.height;
}

// The 16 colours as a 4-bit indexed PNG, written row by row straight from the
// raster: no whole-picture buffer, nothing allocated or cleared ahead of what
// is written.
//
// zlib settings, measured on a chart, a dialogue and the introduction: at
// scale 1 run-length matching only (Z_RLE) gives ~11 KB for a chart in a
// third of the instructions of the default level 6 (~10 KB), and beats every
// level at 1-3 on both size and speed; a filter never pays off on these
// pictures (adaptive filtering costs 1.6x and makes them larger). A larger
// scale repeats every row, which run-length matching cannot see: there level 3
// with the ordinary match search is as fast as level 1 and 20-35 % smaller.
struct Encoder {
  const screen::Raster& raster;
  const PixelArea& area;
  int scale;
  std::vector<unsigned char>& bytes;
  png_byte* row;
  char message[200];

  static void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* self = static_cast<Encoder*>(png_get_io_ptr(png));
    try {
      self->bytes.insert(self->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
      png_error(png, "out of memory");
    }
  }
  static void Flush(png_structp) {}
  static void Fail(png_structp png, png_const_charp text) {
    auto* self = static_cast<Encoder*>(png_get_error_ptr(png));
    std::snprintf(self->message, sizeof self->message, "%s", text);
    png_longjmp(png, 1);
  }
  static void Warn(png_structp, png_const_charp) {}

  // Packs source row `y` of the area, each pixel `scale` times, into `row`.
  void PackRow(int y) const {
    const std::uint8_t* source =
        raster.Data() + static_cast<std::size_t>(area.y + y) * screen::kWidth + area.x;
    png_byte* out = row;
    if (scale == 1) {
      const int pairs = area.width / 2;
      for (int i = 0; i < pairs; ++i) {
        out[i] = static_cast<png_byte>(((source[2 * i] & 0x0F) << 4) | (source[2 * i + 1] & 0x0F));
      }
      if (area.width % 2 != 0) out[pairs] = static_cast<png_byte>((source[area.width - 1] & 0x0F) << 4);
      return;
    }
    bool high = true;
    for (int x = 0; x < area.width; ++x) {
      const auto v = static_cast<png_byte>(source[x] & 0x0F);
      for (int k = 0; k < scale; ++k) {
        if (high) {
          *out = static_cast<png_byte>(v << 4);
        } else {
          *out++ |= v;
        }
        high = !high;
      }
    }
  }

  // Only trivially destructible objects live between setjmp and any
  // longjmp from libpng, so the jump skips no destructor.
  bool Run() {
    message[0] = '\0';
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, Fail, Warn);
    if (png == nullptr) {
      std::snprintf(message, sizeof message, "out of memory");
      return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      return false;
    }
    png_set_write_fn(png, this, Append, Flush);
    const auto width = static_cast<png_uint_32>(area.width * scale);
    const auto height = static_cast<png_uint_32>(area.height * scale);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (std::size_t i = 0; i < screen::kPalette.size(); ++i) {
      colours[i].red = static_cast<png_byte>(screen::kPalette[i] >> 16);
      colours[i].green = static_cast<png_byte>(screen::kPalette[i] >> 8);
      colours[i].blue = static_cast<png_byte>(screen::kPalette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (scale == 1) {
      png_set_compression_strategy(png, Z_RLE);
    } else {
      png_set_compression_level(png, 3);
    }
    png_write_info(png, info);
    for (int y = 0; y < area.height; ++y) {
      PackRow(y);
      for (int copy = 0; copy < scale; ++copy) png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
  }
};

}  // namespace

base::Result<std::vector<unsigned char>> EncodePng(const screen::Raster& raster, int scale) {
  return EncodePng(raster, PixelArea{}, scale);
}

base::Result<std::vector<unsigned char>> EncodePng(const screen::Raster& raster,
                                                   const PixelArea& area, int scale) {
  if (scale < kMinPngScale || scale > kMaxPngScale) {
    return base::Fail("scale must be " + std::to_string(kMinPngScale) + " to " +
                      std::to_string(kMaxPngScale));
  }
  if (!Fits(area)) return base::Fail(kAreaOutside);
  std::vector<unsigned char> bytes;
  // A chart compresses to about 11 KB; the vector grows beyond that if needed.
  bytes.reserve(16384);
  // One packed picture row (two pixels a byte), written `scale` times.
  std::vector<png_byte> row((static_cast<std::size_t>(area.width) * scale + 1) / 2);
  Encoder encoder{raster, area, scale, bytes, row.data(), {}};
  if (!encoder.Run()) {
    return base::Fail(encoder.message[0] != '\0' ? encoder.message : "cannot encode the picture");
  }
  return bytes;
}

}  // namespace output
