/*
 * Turns resource paths into sprites and checks the result against pictures and JSON frame lists
 * that the tests write themselves. A path such as "Items/Key" has no extension: the picture is
 * that path plus ".png", and an optional ".json" beside it cuts the picture into frames. The
 * assets folder, the picture cache and the log are global, so the fixture points them at a scratch
 * folder and resets them around each test. Files have to be written before the first load, because
 * a loaded picture, or a failed load, is remembered. The last part runs one test over a table of
 * damaged frame lists.
 */
#include "engine/resources.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.hpp"
#include "base/log.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A scratch assets folder holding the pictures and frame lists each test writes.
class ResourcesTest : public ::testing::Test {
 protected:
  // The old folder is read before it is replaced, so that TearDown can restore it. Clearing the
  // cache keeps pictures loaded by earlier tests out of this one, and the log is emptied last so
  // that its line counts start at zero.
  void SetUp() override {
    previousAssets_ = Files::AssetsFolder();
    Files::SetAssetsFolder(folder_.string());
    Resources::ClearCache();
    Log::Clear();
  }
  // Runs before folder_ is destroyed, so the global assets path stops pointing there while the
  // folder object still exists.
  void TearDown() override {
    Files::SetAssetsFolder(previousAssets_);
    Resources::ClearCache();
  }

  // Writes an opaque picture whose red is the column and green the row: in an 8 x 4 picture pixel
  // 13 becomes (5, 1, 7, 255). A failed ASSERT leaves just this helper, not the test that called
  // it.
  void WritePicture(const std::string& resourcePath, int width, int height) {
    // Filled in place: GCC 12 at -O3 warns falsely of an overflow in a vector's insert here.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4u);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      const std::size_t pixel = i / 4, w = static_cast<std::size_t>(width);
      rgba[i] = static_cast<std::uint8_t>(pixel % w);
      rgba[i + 1] = static_cast<std::uint8_t>(pixel / w);
      rgba[i + 2] = 7;
      rgba[i + 3] = 255;
    }
    // SavePng does not create missing folders. This line builds its path from folder_ while the
    // save goes through the assets folder, so both agree only as long as the assets folder is
    // still folder_.
    fs::create_directories((folder_ / resourcePath).parent_path());
    ASSERT_TRUE(Image::SavePng(Files::AssetPath(resourcePath + ".png"), width, height, rgba));
  }
  void WriteFrameList(const std::string& resourcePath, const std::string& json) {
    ASSERT_TRUE(Files::WriteAllText(Files::AssetPath(resourcePath + ".json"), json));
  }

  std::string previousAssets_;
  testing::ScratchFolder folder_{"resources"};
};

// Keeps the order of the sprites, which lets a test compare names and order in one step.
std::vector<std::string> Names(const std::vector<Sprite>& sprites) {
  std::vector<std::string> names;
  for (const auto& sprite : sprites) names.push_back(sprite.name);
  return names;
}

// The names are deliberately out of sequence, so sorting by name would fail. The second and third
// entries leave out "rotated", "trimmed" and "pivot": those keys are optional, and a missing pivot
// means the centre.
TEST_F(ResourcesTest, ASheetGivesItsFramesInFileOrder) {
  WritePicture("Characters/Walker", 8, 4);
  WriteFrameList("Characters/Walker", R"({"frames": [
      {"filename": "walk_2", "frame": {"x": 4, "y": 0, "w": 4, "h": 4}, "rotated": false,
       "trimmed": false, "pivot": {"x": 0.25, "y": 0.1}},
      {"filename": "walk_0", "frame": {"x": 0, "y": 0, "w": 2, "h": 4}},
      {"filename": "walk_1", "frame": {"x": 2, "y": 1, "w": 2, "h": 3}}],
    "meta": {"app": "a sprite editor", "size": {"w": 8, "h": 4}, "pixelsPerUnit": 16}})");

  const auto sprites = Resources::LoadAllSprites("Characters/Walker");

  ASSERT_THAT(Names(sprites), ElementsAre("walk_2", "walk_0", "walk_1"));
  EXPECT_EQ(sprites[0].rect, (PixelRect{4, 0, 4, 4}));
  EXPECT_EQ(sprites[1].rect, (PixelRect{0, 0, 2, 4}));
  EXPECT_EQ(sprites[2].rect, (PixelRect{2, 1, 2, 3}));
  // The file measures the pivot from the top; ours from the bottom.
  EXPECT_FLOAT_EQ(sprites[0].pivot.x, 0.25f);
  // 0.1 from the top is 1 - 0.1 = 0.9 from the bottom.
  EXPECT_FLOAT_EQ(sprites[0].pivot.y, 0.9f);
  EXPECT_EQ(sprites[1].pivot, (Vec2{0.5f, 0.5f}));
  for (const auto& sprite : sprites) {
    EXPECT_EQ(sprite.image, sprites[0].image) << "frames of one sheet share one picture";
    EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 16.0f);
  }
  // 4 pixels at 16 pixels per unit make 0.25 units.
  EXPECT_EQ(sprites[0].WorldSize(), (Vec2{0.25f, 0.25f}));
  ASSERT_NE(sprites[0].image, nullptr);
  EXPECT_EQ(sprites[0].image->width(), 8);
  // The message is evaluated only when the check fails, that is when the log has a line, so index
  // 0 exists.
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
}

TEST_F(ResourcesTest, ATrimmedFrameKeepsItsPivotOnTheSamePixel) {
  WritePicture("Trimmed", 8, 8);
  // The 8x8 sprite was cut to the 4x4 block starting at (2, 1); its pivot is its centre (4, 4),
  // which is (2, 3) inside the block.
  WriteFrameList("Trimmed",
                 R"({"frames": [{"filename": "t", "frame": {"x": 0, "y": 0, "w": 4, "h": 4},
      "trimmed": true, "spriteSourceSize": {"x": 2, "y": 1, "w": 4, "h": 4},
      "sourceSize": {"w": 8, "h": 8}, "pivot": {"x": 0.5, "y": 0.5}}]})");

  const auto sprites = Resources::LoadAllSprites("Trimmed");

  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_FLOAT_EQ(sprites[0].pivot.x, 0.5f);
  // From the top the pivot is at (0.5 * 8 - 1) / 4 = 0.75 of the block, which is 0.25 from the
  // bottom. Across it is (0.5 * 8 - 2) / 4 = 0.5.
  EXPECT_FLOAT_EQ(sprites[0].pivot.y, 0.25f);
}

TEST_F(ResourcesTest, APictureWithoutAFrameListIsOneSprite) {
  WritePicture("Items/Key", 5, 3);

  const auto all = Resources::LoadAllSprites("Items/Key");
  // Without a list both calls must agree: the whole picture, named after the last part of the
  // path, with a centred pivot and 32 pixels per unit.
  const auto one = Resources::LoadSprite("Items/Key");

  ASSERT_EQ(all.size(), 1u);
  for (const Sprite& sprite : {all[0], one}) {
    EXPECT_TRUE(sprite.valid());
    EXPECT_EQ(sprite.rect, (PixelRect{0, 0, 5, 3}));
    EXPECT_EQ(sprite.name, "Key");
    EXPECT_EQ(sprite.pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 32.0f);
  }
  EXPECT_EQ(all[0].image, one.image) << "one picture in memory, whichever way it was asked for";
}

TEST_F(ResourcesTest, LoadSpriteOnASheetGivesTheWholePicture) {
  WritePicture("Sheet", 8, 4);
  WriteFrameList("Sheet",
                 R"({"frames": [{"filename": "a", "frame": {"x": 0, "y": 0, "w": 2, "h": 2}}]})");

  // LoadSprite disregards the frame list, so the 2 x 2 frame does not show up here.
  EXPECT_EQ(Resources::LoadSprite("Sheet").rect, (PixelRect{0, 0, 8, 4}));
}

TEST_F(ResourcesTest, AMissingPictureIsEmptyAndLoggedOnce) {
  WriteFrameList("Ghost",
                 R"({"frames": [{"filename": "a", "frame": {"x": 0, "y": 0, "w": 1, "h": 1}}]})");

  // The frame list is sound, but without its picture it yields no sprites. The three requests go
  // through both loaders and still share one log line, so the failure itself must be remembered.
  EXPECT_TRUE(Resources::LoadAllSprites("Ghost").empty());
  EXPECT_FALSE(Resources::LoadSprite("Ghost").valid());
  EXPECT_TRUE(Resources::LoadAllSprites("Ghost").empty());

  ASSERT_EQ(Log::Lines().size(), 1u) << "asked for every frame, it would flood the log";
  EXPECT_THAT(Log::Lines()[0], HasSubstr(Files::AssetPath("Ghost.png")));
}

TEST_F(ResourcesTest, ClearCacheRereadsPicturesFromDisk) {
  WritePicture("Changing", 4, 4);
  // This load puts the 4 x 4 picture into the cache; without it the test would pass even if
  // ClearCache did nothing.
  ASSERT_EQ(Resources::LoadSprite("Changing").rect.w, 4);
  WritePicture("Changing", 6, 2);

  Resources::ClearCache();

  EXPECT_EQ(Resources::LoadSprite("Changing").rect, (PixelRect{0, 0, 6, 2}));
  EXPECT_EQ(Resources::LoadAllSprites("Changing")[0].rect, (PixelRect{0, 0, 6, 2}));
}

TEST_F(ResourcesTest, AnotherAssetsFolderGivesItsOwnPictures) {
  WritePicture("Shared", 4, 4);
  // Written while folder_ is still the assets folder; after the switch below the same file answers
  // to the plain path "Shared".
  WritePicture("other/Shared", 2, 2);
  ASSERT_EQ(Resources::LoadAllSprites("Shared")[0].rect.w, 4);

  // No ClearCache follows: changing the folder must be enough to stop the 4 x 4 picture from being
  // returned for the same path.
  Files::SetAssetsFolder((folder_ / "other").string());

  EXPECT_EQ(Resources::LoadAllSprites("Shared")[0].rect.w, 2);
  EXPECT_EQ(Resources::LoadSprite("Shared").rect.w, 2);
}

// One damaged list and what should remain of it. The field what also ends the test's name, so it
// must be unique and free of spaces and punctuation.
struct BrokenSheet {
  const char* what;
  std::string json;
  std::size_t spritesLeft;
  const char* fault;  // part of the log line
};

// A frame that fits the 8 x 4 picture. Where a bad entry is joined to it, this one comes first, so
// the bad one is frame 1, counting from zero.
const std::string kGood = R"({"filename": "good", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}})";

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing parameter would be shown as raw bytes.
void PrintTo(const BrokenSheet& c, std::ostream* out) {
  *out << c.what;
}

class BrokenSheetTest : public ResourcesTest, public ::testing::WithParamInterface<BrokenSheet> {};

// A list that cannot be used as a whole gives no sprites, and does not fall back to the full
// picture. A bad entry costs that entry alone, and a bad pivot or pixelsPerUnit costs no sprite at
// all. In each case exactly one line is logged.
TEST_P(BrokenSheetTest, KeepsWhatItCanAndLogsOneLineNamingTheFile) {
  WritePicture("Broken", 8, 4);
  WriteFrameList("Broken", GetParam().json);

  const auto sprites = Resources::LoadAllSprites("Broken");

  EXPECT_EQ(sprites.size(), GetParam().spritesLeft);
  for (const auto& sprite : sprites) EXPECT_TRUE(sprite.valid());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_THAT(Log::Lines()[0], HasSubstr(Files::AssetPath("Broken.json")));
  EXPECT_THAT(Log::Lines()[0], HasSubstr(GetParam().fault));
}

// CutShort loses even its complete first frame, since the JSON never closes. PastTheRightEdge ends
// at 6 + 4 = 10 in a picture 8 wide. In HugeNumbers x + w exceeds a 32-bit int; a sum wrapped to
// -2 would look as if it fitted, so the bounds check has to withstand that. PivotWithoutNumbers
// has a single frame and keeps it. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Sheets, BrokenSheetTest,
    ::testing::Values(
        BrokenSheet{"CutShort", R"({"frames": [)" + kGood, 0, "broken JSON"},
        BrokenSheet{"NotAnObject", "[1, 2, 3]", 0, "no \"frames\" array"},
        BrokenSheet{"NoFrames", R"({"meta": {}})", 0, "no \"frames\" array"},
        BrokenSheet{"HashForm",
                    R"({"frames": {"good": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}}}})", 0,
                    "keyed by name"},
        BrokenSheet{"EmptyFrames", R"({"frames": []})", 0, "empty"},
        BrokenSheet{
            "PastTheRightEdge",
            R"({"frames": [)" + kGood + R"(, {"frame": {"x": 6, "y": 0, "w": 4, "h": 4}}]})", 1,
            "outside the 8x4 picture"},
        BrokenSheet{
            "NegativeCorner",
            R"({"frames": [)" + kGood + R"(, {"frame": {"x": -1, "y": 0, "w": 2, "h": 2}}]})", 1,
            "outside"},
        BrokenSheet{
            "ZeroWidth",
            R"({"frames": [)" + kGood + R"(, {"frame": {"x": 0, "y": 0, "w": 0, "h": 2}}]})", 1,
            "outside"},
        BrokenSheet{"HugeNumbers",
                    R"({"frames": [)" + kGood +
                        R"(, {"frame": {"x": 2147483647, "y": 0, "w": 2147483647, "h": 2}}]})",
                    1, "frame 1"},
        BrokenSheet{
            "FractionalRect",
            R"({"frames": [)" + kGood + R"(, {"frame": {"x": 0.5, "y": 0, "w": 2, "h": 2}}]})", 1,
            "whole pixels"},
        BrokenSheet{"NoRect", R"({"frames": [)" + kGood + R"(, {"filename": "lost"}]})", 1,
                    "(lost)"},
        BrokenSheet{"FrameNotAnObject", R"({"frames": [)" + kGood + R"(, 7]})", 1, "not an object"},
        BrokenSheet{"Rotated",
                    R"({"frames": [)" + kGood +
                        R"(, {"frame": {"x": 0, "y": 0, "w": 2, "h": 2}, "rotated": true}]})",
                    1, "rotated"},
        BrokenSheet{"PivotWithoutNumbers",
                    R"({"frames": [{"filename": "p", "frame": {"x": 0, "y": 0, "w": 2, "h": 2},
                        "pivot": {"x": "left"}}]})",
                    1, "pivot"},
        BrokenSheet{"NegativePixelsPerUnit",
                    R"({"frames": [)" + kGood + R"(], "meta": {"pixelsPerUnit": -4}})", 1,
                    "pixelsPerUnit"},
        BrokenSheet{"NestedTooDeep",
                    R"({"frames": [)" + kGood +
                        R"(], "meta": {"x": [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]}})",
                    0, "nested"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quillmoor::platform
