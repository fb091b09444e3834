// The picture outputs as the modes write them (the PNG encoded, then put in
// place by the output files): the PNG read back with libpng, pixel-replicated
// scaling, parts of the raster, byte-identical repeats, and the all-or-nothing
// writes.
#include "output/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "output/output_file.h"
#include "screen/raster.h"
#include "screen/screen.h"

namespace output {
namespace {

namespace fs = std::filesystem;
using screen::kHeight;
using screen::kPalette;
using screen::kWidth;
using screen::Raster;

std::string_view Bytes(const std::vector<unsigned char>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// As the render mode writes a picture: the output opened first (a path that
// cannot be written is refused before any drawing), the PNG encoded, then put
// in place.
base::Status WritePicture(const Raster& raster, const PixelArea& area, const std::string& path,
                          int scale) {
  OutputFile file;
  if (base::Status resolved = file.Resolve(path); !resolved) return resolved;
  if (base::Status opened = file.Open(); !opened) return opened;
  const base::Result<std::vector<unsigned char>> bytes = EncodePng(raster, area, scale);
  if (!bytes) return bytes.error();
  return CommitOutputs({&file}, {Bytes(*bytes)});
}

// A status as a test assertion, with its reason when it failed.
template <typename Status>
testing::AssertionResult Ok(const Status& status) {
  if (status) return testing::AssertionSuccess();
  return testing::AssertionFailure() << status.reason();
}

struct Decoded {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool indexed = false;
  png_uint_32 colours = 0;          // palette entries
  std::vector<std::uint32_t> rgb;   // 0xRRGGBB per pixel
};

bool Decode(const std::string& path, Decoded& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  out.width = image.width;
  out.height = image.height;
  out.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  out.colours = image.colormap_entries;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
  for (std::size_t i = 0; i < out.rgb.size(); ++i) {
    out.rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) |
                 bytes[3 * i + 2];
  }
  return true;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(PLANETARIUM_TMP) /
              ("png_test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Every colour somewhere, in stripes and single pixels at the corners.
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) raster_.SetPixel(x, y, (x / 7 + y / 5) % 16);
    }
    raster_.SetPixel(0, 0, 15);
    raster_.SetPixel(639, 479, 9);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder_;
  Raster raster_;
};

TEST_F(PngTest, RoundTripKeepsSizeAndPaletteColours) {
  const std::string path = folder_ / "sky.png";
  ASSERT_TRUE(Ok(WritePicture(raster_, PixelArea{}, path, 1)));
  Decoded picture;
  ASSERT_TRUE(Decode(path, picture));
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 480u);
  EXPECT_TRUE(picture.indexed);
  EXPECT_EQ(picture.colours, 16u);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(picture.rgb[y * kWidth + x], kPalette[raster_.At(x, y)]) << x << "," << y;
    }
  }
  EXPECT_EQ(Entries(), std::set<std::string>{"sky.png"});  // no temporary left
}

TEST_F(PngTest, ScaleThreeTriplesEveryPixelWithoutSmoothing) {
  const std::string path = folder_ / "big.png";
  ASSERT_TRUE(Ok(WritePicture(raster_, PixelArea{}, path, 3)));
  Decoded picture;
  ASSERT_TRUE(Decode(path, picture));
  ASSERT_EQ(picture.width, 1920u);
  ASSERT_EQ(picture.height, 1440u);
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      ASSERT_EQ(picture.rgb[y * 1920 + x], kPalette[raster_.At(int(x / 3), int(y / 3))])
          << x << "," << y;
    }
  }
}

TEST_F(PngTest, AreaKeepsOnlyItsPixels) {
  const struct {
    PixelArea area;
    int scale;
  } cases[] = {{{140, 60, 361, 361}, 2}, {{screen::kWidth - 1, screen::kHeight - 1, 1, 1}, 1},
               {{0, 0, screen::kWidth, 1}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y << " " << c.area.width
                                    << "x" << c.area.height);
    const std::string path = folder_ / "part.png";
    ASSERT_TRUE(Ok(WritePicture(raster_, c.area, path, c.scale)));
    Decoded picture;
    ASSERT_TRUE(Decode(path, picture));
    ASSERT_EQ(picture.width, png_uint_32(c.area.width * c.scale));
    ASSERT_EQ(picture.height, png_uint_32(c.area.height * c.scale));
    int mismatches = 0;
    for (png_uint_32 y = 0; y < picture.height; ++y) {
      for (png_uint_32 x = 0; x < picture.width; ++x) {
        const int colour = raster_.At(c.area.x + int(x) / c.scale, c.area.y + int(y) / c.scale);
        mismatches += picture.rgb[y * picture.width + x] != kPalette[colour];
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
  // The whole raster as an area is the ordinary picture, byte for byte; a
  // scale out of range gives its reason.
  const base::Result<std::vector<unsigned char>> whole = EncodePng(raster_, 2);
  const base::Result<std::vector<unsigned char>> area = EncodePng(raster_, PixelArea{}, 2);
  ASSERT_TRUE(Ok(whole));
  ASSERT_TRUE(Ok(area));
  EXPECT_EQ(*whole, *area);
  const base::Result<std::vector<unsigned char>> refused = EncodePng(raster_, PixelArea{}, 0);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.reason(), "scale must be 1 to 8");
}

TEST_F(PngTest, AreaNotInsideTheRasterIsRefused) {
  const int huge = std::numeric_limits<int>::max();
  const PixelArea bad[] = {{0, 0, 0, 480},    {0, 0, 640, 0},   {-1, 0, 10, 10},
                           {0, -1, 10, 10},   {631, 0, 10, 10}, {0, 471, 10, 10},
                           {0, 0, 641, 480},  {huge, 0, 1, 1},  {0, 0, huge, 1},
                           {1, 1, -5, -5}};
  for (const PixelArea& area : bad) {
    SCOPED_TRACE(testing::Message() << area.x << "," << area.y << " " << area.width << "x"
                                    << area.height);
    const base::Result<std::vector<unsigned char>> bytes = EncodePng(raster_, area, 1);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.reason(), "the area must be a part of the picture");
    const base::Status written = WritePicture(raster_, area, folder_ / "part.png", 1);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.reason(), bytes.reason());
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(PngTest, SamePictureGivesTheSameBytes) {
  ASSERT_TRUE(Ok(WritePicture(raster_, PixelArea{}, folder_ / "a.png", 2)));
  ASSERT_TRUE(Ok(WritePicture(raster_, PixelArea{}, folder_ / "b.png", 2)));
  EXPECT_EQ(Slurp(folder_ / "a.png"), Slurp(folder_ / "b.png"));
}

TEST_F(PngTest, RewriteReplacesTheOldFileWhole) {
  const std::string path = folder_ / "sky.png";
  ASSERT_TRUE(Ok(WritePicture(Raster{}, PixelArea{}, path, 1)));
  ASSERT_TRUE(Ok(WritePicture(raster_, PixelArea{}, path, 1)));
  Decoded picture;
  ASSERT_TRUE(Decode(path, picture));
  EXPECT_EQ(picture.rgb[0], kPalette[15]);
  EXPECT_EQ(Entries(), std::set<std::string>{"sky.png"});
}

TEST_F(PngTest, UnwritablePathFailsAndLeavesNothing) {
  std::ofstream(folder_ / "keep.png") << "old";
  fs::create_directory(folder_ / "sub");
  struct Case {
    std::string path;
    int scale;
    std::string message;  // in the error
  };
  const std::string scaleRange = "scale must be 1 to 8";
  const Case cases[] = {
      {folder_ / "missing" / "sky.png", 1, ""},  // no such folder
      {folder_ / "sub", 1, ""},                  // a folder, not a file
      {folder_ / "sub/", 1, ""},
      {folder_ / "keep.png", 0, scaleRange},     // bad scale: the old file stays
      {folder_ / "keep.png", 9, scaleRange},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    const base::Status written = WritePicture(raster_, PixelArea{}, c.path, c.scale);
    ASSERT_FALSE(written) << c.path;
    const std::string message = c.message.empty() ? "cannot write " + c.path : c.message;
    EXPECT_NE(written.reason().find(message), std::string::npos) << written.reason();
  }
  EXPECT_EQ(Slurp(folder_ / "keep.png"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"keep.png", "sub"}));
  EXPECT_TRUE(fs::is_empty(folder_ / "sub"));
}

// As the headless mode writes its picture and its text grid: both put in
// place together, or neither when one cannot be written.
TEST_F(PngTest, PictureAndGridTextArePutInPlaceTogether) {
  screen::TextGrid grid;
  grid.chars[0][0] = U'é';
  grid.colours[0][0] = 15;
  grid.chars[29][79] = U'█';
  grid.colours[29][79] = 7;
  const base::Result<std::vector<unsigned char>> encoded = EncodePng(raster_, 1);
  ASSERT_TRUE(Ok(encoded));
  const std::vector<unsigned char>& picture = *encoded;
  const std::string text = grid.Visible();
  auto commit = [&](const fs::path& pngPath, const fs::path& gridPath) -> base::Status {
    OutputFile png, gridFile;
    for (auto [file, path] : {std::pair{&png, pngPath}, std::pair{&gridFile, gridPath}}) {
      if (base::Status resolved = file->Resolve(path); !resolved) return resolved;
    }
    for (OutputFile* file : {&png, &gridFile}) {
      if (base::Status opened = file->Open(); !opened) return opened;
    }
    return CommitOutputs({&png, &gridFile}, {Bytes(picture), text});
  };
  ASSERT_TRUE(Ok(commit(folder_ / "shot.png", folder_ / "grid.txt")));
  EXPECT_EQ(Slurp(folder_ / "grid.txt"), text);
  EXPECT_EQ(Slurp(folder_ / "shot.png"), Bytes(picture));
  EXPECT_FALSE(commit(folder_ / "other.png", folder_ / "missing" / "grid.txt"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"grid.txt", "shot.png"}));
}

TEST_F(PngTest, OutputShowsNothingUntilCommitted) {
  const fs::path path = folder_ / "out.txt";
  std::ofstream(path) << "before";
  {
    OutputFile file;
    ASSERT_TRUE(Ok(file.Resolve(path)));
    ASSERT_TRUE(Ok(file.Open()));
    EXPECT_EQ(Entries().size(), 2u);  // the temporary file beside it
    EXPECT_EQ(Slurp(path), "before");  // dropped without a commit
  }
  EXPECT_EQ(Slurp(path), "before");
  EXPECT_EQ(Entries(), std::set<std::string>{"out.txt"});

  OutputFile missing;
  const std::string missingPath = folder_ / "missing" / "new.txt";
  const base::Status resolved = missing.Resolve(missingPath);
  ASSERT_FALSE(resolved);
  EXPECT_EQ(resolved.reason(), "cannot write " + missingPath + ": No such file or directory");
  ASSERT_TRUE(Ok(WriteOutput(path, "after")));
  EXPECT_EQ(Slurp(path), "after");
  EXPECT_EQ(Entries(), std::set<std::string>{"out.txt"});
}

}  // namespace
}  // namespace output
