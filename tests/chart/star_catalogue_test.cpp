// The built-in catalogue: its size, its blocks, its figure repeats and the
// counts that follow from the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chart/catalogue.h"

namespace {

using chart::StarCatalogue;
using chart::StarRecord;

using Key = std::tuple<std::string, float, float, float>;
Key KeyOf(const StarRecord& r) { return {std::string(r.name), r.ra_deg, r.dec_deg, r.brightness}; }

// The star records, without the end record.
std::vector<StarRecord> Stars() {
  auto all = StarCatalogue();
  return {all.begin(), all.end() - 1};
}

struct Block {
  float constellation;
  std::vector<StarRecord> records;
};
std::vector<Block> Blocks() {
  std::vector<Block> blocks;
  for (const StarRecord& r : Stars()) {
    if (blocks.empty() || blocks.back().constellation != r.constellation) {
      blocks.push_back({r.constellation, {}});
    }
    blocks.back().records.push_back(r);
  }
  return blocks;
}

TEST(StarCatalogue, HoldsRecordsThenOneEndRecord) {
  auto all = StarCatalogue();
  ASSERT_EQ(all.size(), 483u);
  const StarRecord& end = all.back();
  EXPECT_TRUE(chart::IsEndRecord(end));
  EXPECT_EQ(end.constellation, 0.0f);
  EXPECT_EQ(end.name, "");
  // Polaris has right ascension 0 but is a star, not the end.
  EXPECT_EQ(all[0].name, "Polaris");
  EXPECT_EQ(all[0].ra_deg, 0.0f);
  for (const StarRecord& r : Stars()) {
    EXPECT_FALSE(chart::IsEndRecord(r)) << r.name;
    EXPECT_GE(r.constellation, 1.0f);
    EXPECT_LE(r.constellation, 55.0f);
    EXPECT_EQ(r.constellation, static_cast<float>(static_cast<int>(r.constellation)));
    EXPECT_LE(r.name.size(), 16u) << r.name;
    EXPECT_FALSE(r.name.empty());
  }
}

TEST(StarCatalogue, RangesOfPositions) {
  auto stars = Stars();
  auto [raMin, raMax] = std::minmax_element(stars.begin(), stars.end(),
      [](const StarRecord& a, const StarRecord& b) { return a.ra_deg < b.ra_deg; });
  auto [decMin, decMax] = std::minmax_element(stars.begin(), stars.end(),
      [](const StarRecord& a, const StarRecord& b) { return a.dec_deg < b.dec_deg; });
  EXPECT_EQ(raMin->ra_deg, 0.0f);
  EXPECT_EQ(raMax->ra_deg, 359.25f);
  EXPECT_EQ(decMin->dec_deg, -73.7f);
  EXPECT_EQ(decMax->dec_deg, 88.8f);
}

TEST(StarCatalogue, DistinctStarsAndClasses) {
  std::set<Key> distinct;
  std::map<float, int> classes;
  for (const StarRecord& r : Stars()) {
    distinct.insert(KeyOf(r));
    ++classes[r.brightness];
  }
  EXPECT_EQ(distinct.size(), 405u);
  EXPECT_EQ(classes, (std::map<float, int>{{0.0f, 223}, {1.0f, 160}, {2.0f, 73}, {3.0f, 26}}));
}

TEST(StarCatalogue, RecordsPerConstellation) {
  const int expected[56] = {0,  7,  8,  7,  5,  4,  10, 7,  8,  6,  12, 4,  7,  3,  21, 13,
                            7,  5,  14, 9,  11, 15, 9,  2,  16, 7,  2,  10, 11, 7,  6,  9,
                            4,  6,  10, 12, 8,  13, 3,  5,  16, 23, 12, 8,  14, 9,  15, 4,
                            6,  9,  5,  12, 7,  3,  8,  8};
  std::map<int, int> counts;
  for (const StarRecord& r : Stars()) ++counts[static_cast<int>(r.constellation)];
  ASSERT_EQ(counts.size(), 55u);
  for (int k = 1; k <= 55; ++k) EXPECT_EQ(counts[k], expected[k]) << "constellation " << k;
}

TEST(StarCatalogue, BlocksInOrder) {
  const std::vector<float> numbers = {25, 9,  10, 7,  17, 18, 23, 30, 43, 3,  36, 13, 32, 27,
                                      16, 6,  33, 21, 38, 53, 46, 55, 11, 26, 28, 31, 35, 15,
                                      51, 14, 34, 12, 19, 22, 20, 4,  39, 50, 41, 24, 1,  44,
                                      42, 45, 52, 48, 5,  49, 40, 8,  54, 2,  27, 29, 47, 37};
  const std::vector<std::size_t> sizes = {7,  6, 12, 7,  5,  14, 2,  6,  8,  7,  8,  3,  4, 2,
                                          7,  10, 6, 15, 3,  3,  15, 8,  4,  2,  11, 9,  12, 13,
                                          12, 21, 10, 7, 9,  9,  11, 5,  5,  5,  23, 16, 7,  14,
                                          12, 9,  7,  6,  4,  9,  16, 8,  8,  8,  8,  7,  4,  13};
  auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 56u);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].constellation, numbers[i]) << "block " << i + 1;
    EXPECT_EQ(blocks[i].records.size(), sizes[i]) << "block " << i + 1;
  }
  // Number 27 has two blocks: 46lmi, 31lmi, and eight stars from thegru.
  EXPECT_EQ(blocks[13].records.front().name, "46lmi");
  EXPECT_EQ(blocks[13].records.back().name, "31lmi");
  EXPECT_EQ(blocks[52].records.front().name, "thegru");
}

// A figure that branches or closes repeats an earlier record of its block,
// with the same name, position and class.
TEST(StarCatalogue, FigureRepeats) {
  int repeats = 0;
  for (const Block& block : Blocks()) {
    std::set<Key> seen;
    for (const StarRecord& r : block.records) {
      if (!seen.insert(KeyOf(r)).second) ++repeats;
    }
  }
  EXPECT_EQ(repeats, 75);
  // Constellation 25 closes its quadrilateral by returning to kumi.
  auto blocks = Blocks();
  EXPECT_EQ(KeyOf(blocks[0].records[6]), KeyOf(blocks[0].records[2]));
  EXPECT_EQ(blocks[0].records[6].name, "kumi");
}

// Names are kept exactly, blanks and case included; a name does not identify
// a star (dcap stands twice in one block with two positions).
TEST(StarCatalogue, NamesAsWritten) {
  std::set<std::string> names;
  for (const StarRecord& r : Stars()) names.insert(std::string(r.name));
  for (const char* name : {"ras algheti", "baten kaitos", "Zuben elschemali", "Zuben elgenubi",
                           "ras alhaghe", "deneb kaitos", "Formalhaut", "Spika", "Wega"}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
  std::set<std::pair<float, float>> dcap;
  std::set<std::pair<float, float>> pleiades;
  for (const StarRecord& r : Stars()) {
    if (r.name == "dcap") dcap.insert({r.ra_deg, r.dec_deg});
    if (r.name == "pleiade") pleiades.insert({r.ra_deg, r.dec_deg});
  }
  EXPECT_EQ(dcap.size(), 2u);
  EXPECT_EQ(pleiades.size(), 7u);
}

}  // namespace
