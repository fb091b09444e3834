// The raster written as a PNG file and the text grid as a text file.
#include "screen/png.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "screen/atomic_file.h"

namespace screen {
namespace {

constexpr const char* kScaleRange = "scale must be 1 to 8";
constexpr const char* kAreaOutside = "the area must be a part of the picture";

// True when the area has at least one pixel each way and lies wholly inside the raster. Comparing
// x with kWidth - width never forms x + width, so a huge width cannot overflow; the default area
// (0, 0, 640 x 480) fits exactly.
bool Fits(const PixelArea& a) {
  return a.width >= 1 && a.height >= 1 && a.x >= 0 && a.y >= 0 && a.x <= kWidth - a.width &&
         a.y <= kHeight - a.height;
}

}  // namespace

bool EncodePng(const Raster& raster, int scale, std::vector<unsigned char>& bytes,
               std::string* error) {
  // A default PixelArea is the whole raster: origin 0, 0 and kWidth x kHeight.
  return EncodePng(raster, PixelArea{}, scale, bytes, error);
}

bool EncodePng(const Raster& raster, const PixelArea& area, int scale,
               std::vector<unsigned char>& bytes, std::string* error) {
  if (scale < 1 || scale > 8) {
    if (error) *error = kScaleRange;
    return false;
  }
  if (!Fits(area)) {
    if (error) *error = kAreaOutside;
    return false;
  }
  // One byte per output pixel, a colour-map index. Example: a 100 x 50 area at scale 3 is a 300 x
  // 150 picture of 45000 bytes.
  const std::size_t width = static_cast<std::size_t>(area.width) * scale;
  const std::size_t height = static_cast<std::size_t>(area.height) * scale;
  std::vector<png_byte> pixels(width * height);
  // Each source row yields `scale` output rows: the first is built by repeating each pixel `scale`
  // times, the others are copied from it.
  for (int y = 0; y < area.height; ++y) {
    png_byte* row = pixels.data() + static_cast<std::size_t>(y) * scale * width;
    const std::uint8_t* source =
        raster.Data() + static_cast<std::size_t>(area.y + y) * kWidth + area.x;
    // The & 0x0F keeps every byte a valid index into the 16-entry colour map.
    for (int x = 0; x < area.width; ++x) std::memset(row + static_cast<std::size_t>(x) * scale, source[x] & 0x0F, scale);
    for (int copy = 1; copy < scale; ++copy) std::memcpy(row + copy * width, row, width);
  }

  png_byte colourMap[16 * 3];
  // Splits each 0xRRGGBB entry into its red, green and blue bytes; the png_byte conversion keeps
  // the low 8 bits of each shift.
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colourMap[3 * i] = static_cast<png_byte>(kPalette[i] >> 16);
    colourMap[3 * i + 1] = static_cast<png_byte>(kPalette[i] >> 8);
    colourMap[3 * i + 2] = static_cast<png_byte>(kPalette[i]);
  }

  png_image image;
  // The simplified libpng API wants every field it is not given set to zero.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  // The largest the file can be, so one pass is enough.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  bytes.resize(size);
  // The row stride is the picture width, since each pixel is one index byte; `size` comes back as
  // the length actually written.
  const int ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(),
                                           static_cast<png_int_32>(width), colourMap);
  if (!ok) {
    if (error) *error = image.message;
    png_image_free(&image);
    bytes.clear();
    return false;
  }
  // Trims the buffer from the upper bound to the real file length.
  bytes.resize(size);
  return true;
}

bool WritePng(const Raster& raster, const std::string& path, int scale, std::string* error) {
  return WritePng(raster, PixelArea{}, path, scale, error);
}

bool WritePng(const Raster& raster, const PixelArea& area, const std::string& path, int scale,
              std::string* error) {
  // Checked before opening the file, so bad input gets a message with the path and creates
  // nothing.
  if (scale < 1 || scale > 8 || !Fits(area)) {
    if (error) *error = "cannot write " + path + ": " + (Fits(area) ? kScaleRange : kAreaOutside);
    return false;
  }
  AtomicFile file;
  if (!file.Open(path, error)) return false;
  std::vector<unsigned char> bytes;
  std::string reason;
  if (!EncodePng(raster, area, scale, bytes, &reason)) {
    if (error) *error = "cannot write " + path + ": " + reason;
    return false;
  }
  // Every early return below comes before Commit.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size()) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return file.Commit(error);
}

bool WriteGridText(const TextGrid& grid, const std::string& path, std::string* error) {
  return WriteFileAtomically(path, grid.Visible(), error);
}

}  // namespace screen
