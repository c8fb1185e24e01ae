#include "game/level_id.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillmoor {
namespace {

TEST(LevelNames, TheNumberIsPaddedToFourDigits) {
  EXPECT_EQ(LevelID("world00", 1), "world00_0001");
  EXPECT_EQ(LevelID("w", 12), "w_0012");
  EXPECT_EQ(LevelID("w", 12345), "w_12345");
  EXPECT_EQ(LevelID("w", -1), "w_00-1");
}

TEST(LevelNames, ALevelIDIsSplitAtItsLastUnderscoreAfterTheLastFolder) {
  struct Case {
    const char* id;
    bool names;
    const char* world;
    std::int32_t number;
  };
  for (const Case& c : {
           Case{"world00_0002", true, "world00", 2},
           Case{"Levels/world01_0002.json", true, "world01", 2},
           Case{"C:\\Levels\\my_world_12.json", true, "my_world", 12},
           Case{"a_b/world00_7", true, "world00", 7},  // a folder's "_" is not the world's
           Case{"world00_1.5.json", false, "", 0},     // a fraction is no level number
           Case{"world00", false, "", 0},              // no number
           Case{"world00_", false, "", 0},             // an empty number
           Case{"_0002", false, "", 0},                // no world
           Case{"Levels/x_1/y.json", false, "", 0},    // the "_" is in a folder
           Case{"world00_+2", false, "", 0},           // a sign a level ID never writes
           Case{"world00_99999999999", false, "", 0},  // a number that does not fit
       }) {
    std::string world = "before";
    std::int32_t number = 99;
    EXPECT_EQ(SplitLevelID(c.id, world, number), c.names) << c.id;
    if (c.names) {
      EXPECT_EQ(world, c.world) << c.id;
      EXPECT_EQ(number, c.number) << c.id;
    } else {
      EXPECT_EQ(world, "before") << c.id;  // a caller's values are left as they were
      EXPECT_EQ(number, 99) << c.id;
    }
  }
}

}  // namespace
}  // namespace quillmoor
