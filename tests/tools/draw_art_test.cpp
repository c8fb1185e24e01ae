// The pictures under assets/ are drawn by `quillmoor-tools draw-art`: drawing them again must
// give the committed files byte for byte, so the two never drift apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/image.hpp"
#include "engine/resources.hpp"
#include "level/tile_palettes.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DrawArt, RedrawingGivesTheCommittedFilesByteForByte) {
  const testing::ScratchFolder scratch("art");
  const fs::path& out = scratch.path();
  const std::string command =
      std::string(QUILLMOOR_TOOLS_BINARY) + " draw-art " + out.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), out);
    const fs::path committed = fs::path(QUILLMOOR_DEFAULT_ASSETS) / relative;
    ASSERT_TRUE(fs::exists(committed)) << relative << " is drawn but not committed";
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(committed))
        << relative << " differs from what draw-art draws: run "
        << "quillmoor-tools draw-art assets and commit the result";
  }
  // Tiles, the stacked pieces of tall obstacles and the grounds' shore pieces, four characters,
  // door, marker, hearts, potion, coin, cloud; eight pickups, seven of them with their item
  // pictures, nine other objects; four monsters and nine villagers; three blows, three
  // projectiles, two speech bubbles, the talk ring, the death picture and six things villagers,
  // monsters and chests give; the window, button, slot marker, map cell and map marker frames; the
  // title screen's two scenes, its name, the menu's plates and panel; the five keys the world's
  // doors take; the ending's two scenes: a picture and a frame list each; and the page's three
  // icons, pictures alone.
  EXPECT_EQ(files, 26 + 2 * (8 + 7 + 9) + 2 * (4 + 9) + 2 * (3 + 3 + 2 + 2 + 6) + 2 * 5 + 2 * 5 +
                       2 * 5 + 2 * 2 + 3);
}

TEST(DrawArt, TheTileSheetHoldsOnePictureForEveryTileType) {
  platform::Log::Clear();
  platform::Resources::ClearCache();
  const TilePalettes palettes = TilePalettes::Load();
  EXPECT_EQ(palettes.grounds.size(), 22u);
  EXPECT_EQ(palettes.obstacles.size(), 87u);
  EXPECT_EQ(palettes.decors.size(), 20u);
  EXPECT_EQ(palettes.backgrounds.size(), 4u);
  // Castle walls and cliffs: each shows its top only on the highest cell of a stack.
  EXPECT_EQ(palettes.stacked.size(), 4u);
  // Rock, castle, earth, dark grass, grass, sand, snow, ash, ice, the forest's floor and the
  // moor's grass and ash by night show their edge where the ground ends.
  EXPECT_EQ(palettes.shore.size(), 12u);
  for (const auto* palette : {&palettes.grounds, &palettes.obstacles, &palettes.decors,
                              &palettes.backgrounds, &palettes.stacked, &palettes.shore}) {
    for (const auto& tile : *palette) {
      EXPECT_EQ(tile->sprite.rect.w, 32) << tile->name;
      EXPECT_EQ(tile->sprite.rect.h, 32) << tile->name;
    }
  }
  EXPECT_TRUE(platform::Log::Lines().empty());
}

// The pixels of one sprite, row by row, so two sprites can be compared.
std::vector<std::uint8_t> PixelsOf(const platform::Sprite& sprite) {
  std::vector<std::uint8_t> out;
  const auto& all = sprite.image->pixels();
  for (int y = sprite.rect.y; y < sprite.rect.y + sprite.rect.h; ++y) {
    const auto row = all.begin() + (std::ptrdiff_t{y} * sprite.image->width() + sprite.rect.x) * 4;
    out.insert(out.end(), row, row + std::ptrdiff_t{sprite.rect.w} * 4);
  }
  return out;
}

bool HasVisiblePixels(const platform::Sprite& sprite) {
  const auto pixels = PixelsOf(sprite);
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] > 0) return true;
  }
  return false;
}

// Every drawn sheet loads through the game's loader with the count of pictures its users
// expect, one grid cell each and placed like the tiles, with none left blank.
TEST(DrawArt, EverySheetLoadsWithItsPictures) {
  struct Case {
    const char* path;
    std::size_t frames;
    int size = 32;  // pixels a side
  };
  const Case cases[] = {
      {"Characters/Player_RedRidingHood", 164},
      {"Monsters/Wolf", 164},
      {"Monsters/Ogre", 164},
      {"Monsters/Skeleton", 164},
      {"Monsters/Goblin", 164},
      {"Characters/Smith", 164},
      {"Characters/Miller", 164},
      {"Characters/Grandmother", 164},
      {"Folk/Fairy", 164},
      {"Characters/Fisherwoman", 164},
      {"Characters/Elder", 164},
      {"Characters/CharcoalBurner", 164},
      {"Characters/Miner", 164},
      {"Characters/Peddler", 164},
      {"Tiles/Stacked", 4},
      {"Tiles/Shore", 12},
      {"Attacks/Blow_yellow", 5},
      {"Attacks/Blow_black", 5},
      {"Attacks/Blow_red", 5},
      {"Attacks/projectile_arrow_bone", 1},
      {"Attacks/projectile_rotate_bone", 1},
      {"Speech/Question", 4},
      {"Speech/What", 4},
      {"Interface/talk_ring", 1},
      {"Interface/death", 1, 64},
      {"Items/wolf_tooth", 1},
      {"Items/flour_sack", 1},
      {"Items/honey_cake", 1},
      {"Items/horseshoe", 1},
      {"Items/lantern", 1},
      {"Items/miner_lamp", 1},
      {"Characters/Player_Hansel", 164},
      {"Characters/Player_Beast", 164},
      {"Characters/Player_Dwarf", 164},
      {"Interface/target", 4},
      {"Interface/hearts", 5},
      {"Interface/potion", 1},
      {"Interface/coin", 1},
      {"Attacks/Cloud", 5},
      {"Objects/Door", 3},
      {"Objects/Chest", 3},
      {"Objects/SmallDoor", 3},
      {"Objects/Passage", 3},
      {"Objects/Lever", 3},
      {"Objects/Torch", 4},
      {"Objects/Jar", 1},
      {"Objects/Barrel", 1},
      {"Objects/Crate", 1},
      {"Objects/Rock", 1},
      {"Objects/Key", 2},
      {"Objects/Coin", 2},
      {"Objects/Potion", 2},
      {"Objects/Life", 2},
      {"Objects/Arrows", 2},
      {"Objects/Feather", 2},
      {"Objects/Gem", 2},
      {"Objects/Acorn", 2},
      {"Items/key", 1},
      {"Items/coin", 1},
      {"Items/potion", 1},
      {"Items/life", 1},
      {"Items/collectible_feather", 1},
      {"Items/collectible_gem", 1},
      {"Items/collectible_acorn", 1},
      {"Attacks/projectile_arrow1", 1},
  };
  platform::Log::Clear();
  platform::Resources::ClearCache();
  for (const Case& c : cases) {
    const auto sprites = platform::Resources::LoadAllSprites(c.path);
    ASSERT_EQ(sprites.size(), c.frames) << c.path;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const auto& sprite = sprites[i];
      ASSERT_TRUE(sprite.valid()) << c.path << " " << i;
      EXPECT_EQ(sprite.rect.w, c.size) << c.path << " " << i;
      EXPECT_EQ(sprite.rect.h, c.size) << c.path << " " << i;
      EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 32.0f) << c.path << " " << i;
      EXPECT_FLOAT_EQ(sprite.pivot.x, 0.5f) << c.path << " " << i;
      EXPECT_FLOAT_EQ(sprite.pivot.y, 0.5f) << c.path << " " << i;
      EXPECT_TRUE(HasVisiblePixels(sprite)) << c.path << " picture " << i << " is blank";
    }
  }
  EXPECT_TRUE(platform::Log::Lines().empty());
}

// The sheets of the playable characters, the monsters and the villagers are cut in blocks of
// idle 5, thrust 8, walk 9, attack 6 and ranged 13 pictures, four directions each: a block that
// stands still, or a direction drawn as another, would show a frozen or wrong-facing character
// in the game; two that share a face could not be told apart in a dialog.
TEST(DrawArt, CharacterSheetsMoveInEveryBlockAndDirection) {
  struct Block {
    const char* move;
    int first, length;
  };
  const Block blocks[] = {
      {"idle", 0, 5}, {"thrust", 20, 8}, {"walk", 52, 9}, {"attack", 88, 6}, {"ranged", 112, 13}};
  const char* directions[] = {"up", "left", "down", "right"};
  platform::Resources::ClearCache();
  std::vector<std::vector<std::uint8_t>> faces;
  for (const char* name :
       {"Characters/Player_RedRidingHood", "Characters/Player_Hansel", "Characters/Player_Beast",
        "Characters/Player_Dwarf", "Monsters/Wolf", "Monsters/Ogre", "Monsters/Skeleton",
        "Monsters/Goblin", "Characters/Smith", "Characters/Miller", "Characters/Grandmother",
        "Folk/Fairy", "Characters/Fisherwoman", "Characters/Elder", "Characters/CharcoalBurner",
        "Characters/Miner", "Characters/Peddler"}) {
    const auto sprites = platform::Resources::LoadAllSprites(name);
    ASSERT_EQ(sprites.size(), 164u) << name;
    faces.push_back(PixelsOf(sprites[10]));  // the first idle-down picture: the dialog's face
    for (const Block& b : blocks) {
      std::vector<std::vector<std::uint8_t>> firsts;
      for (int d = 0; d < 4; ++d) {
        const int start = b.first + d * b.length;
        bool moves = false;
        for (int i = 1; i < b.length; ++i) {
          moves = moves || PixelsOf(sprites[start + i]) != PixelsOf(sprites[start]);
        }
        EXPECT_TRUE(moves) << name << " " << b.move << " " << directions[d] << " stands still";
        firsts.push_back(PixelsOf(sprites[start]));
      }
      for (int d = 0; d < 4; ++d) {
        for (int e = d + 1; e < 4; ++e) {
          EXPECT_NE(firsts[d], firsts[e])
              << name << " " << b.move << ": " << directions[d] << " looks like " << directions[e];
        }
      }
    }
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      EXPECT_NE(faces[i], faces[j]) << "characters " << i << " and " << j << " look alike";
    }
  }
}

// An object shows its first picture untouched and its last once used, and plays the ones
// between: a sheet whose pictures repeat would show a chest that never opens or a torch that
// never flickers.
TEST(DrawArt, ObjectPicturesChangeFromUntouchedToUsed) {
  platform::Resources::ClearCache();
  for (const char* name : {"Door", "Chest", "SmallDoor", "Passage", "Lever", "Torch", "Key", "Coin",
                           "Potion", "Life", "Arrows", "Feather", "Gem", "Acorn"}) {
    const auto sprites = platform::Resources::LoadAllSprites(std::string("Objects/") + name);
    ASSERT_GE(sprites.size(), 2u) << name;
    for (std::size_t i = 1; i < sprites.size(); ++i) {
      EXPECT_NE(PixelsOf(sprites[i]), PixelsOf(sprites[i - 1])) << name << " picture " << i;
    }
  }
}

// Every picture a shipped level names exists: the object's sheet under Objects/, the picture
// of what it gives under Items/ (Attacks/ for ammunition), and a collectible's own picture,
// which the found-collectible dialog shows.
TEST(DrawArt, EveryPictureTheShippedLevelsNameIsDrawn) {
  platform::Log::Clear();
  platform::Resources::ClearCache();
  const fs::path levels = fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(levels)) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(entry.path());
    const auto level = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(level.is_object()) << entry.path();
    for (const char* list : {"items", "doors"}) {
      for (const auto& thing : level.value(list, nlohmann::json::array())) {
        const std::string where = entry.path().filename().string() + " " + list;
        const std::string object = thing.value("objectID", std::string("Chest"));
        if (!object.empty()) {
          EXPECT_FALSE(platform::Resources::LoadAllSprites("Objects/" + object).empty())
              << where << ": Objects/" << object;
        }
        const std::string content = thing.value("contentID", std::string());
        if (!content.empty() && !thing.value("isBreakable", false)) {
          const bool ammunition = content.find("projectile") != std::string::npos;
          const std::string path = (ammunition ? "Attacks/" : "Items/") + content;
          EXPECT_FALSE(platform::Resources::LoadAllSprites(path).empty()) << where << ": " << path;
        }
        const std::string code = thing.value("actionCode", std::string());
        if (code.find("collectible") != std::string::npos) {
          EXPECT_FALSE(platform::Resources::LoadAllSprites("Items/" + code).empty())
              << where << ": Items/" << code;
        }
      }
    }
  }
  EXPECT_GE(files, 6);
}

// The game turns a blow from its picture drawn for an attack to the left, and a projectile
// from its picture pointing to the lower left: pictures drawn another way would strike and fly
// askew. A blow stays in the left half; an arrow lies along the diagonal from the upper right to
// the lower left, touching those corners and keeping clear of the other two.
TEST(DrawArt, BlowsStrikeLeftAndProjectilesPointToTheLowerLeft) {
  platform::Resources::ClearCache();
  for (const char* name : {"Attacks/Blow_yellow", "Attacks/Blow_black", "Attacks/Blow_red"}) {
    const auto frames = platform::Resources::LoadAllSprites(name);
    ASSERT_EQ(frames.size(), 5u) << name;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto pixels = PixelsOf(frames[i]);
      for (std::size_t p = 3; p < pixels.size(); p += 4) {
        if (pixels[p] == 0) continue;
        EXPECT_LT(p / 4 % 32, 18u) << name << " picture " << i << " reaches the right half";
      }
    }
  }
  for (const char* name : {"Attacks/projectile_arrow1", "Attacks/projectile_arrow_bone"}) {
    const auto frames = platform::Resources::LoadAllSprites(name);
    ASSERT_EQ(frames.size(), 1u) << name;
    const auto pixels = PixelsOf(frames[0]);
    // The nearest opaque pixel to each corner, in steps along x and y.
    int nearest[4] = {99, 99, 99, 99};  // upper left, upper right, lower left, lower right
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (pixels[static_cast<std::size_t>(y * 32 + x) * 4 + 3] == 0) continue;
        nearest[0] = std::min(nearest[0], x + y);
        nearest[1] = std::min(nearest[1], 31 - x + y);
        nearest[2] = std::min(nearest[2], x + 31 - y);
        nearest[3] = std::min(nearest[3], 62 - x - y);
      }
    }
    EXPECT_LE(nearest[1], 8) << name << " does not reach the upper right";
    EXPECT_LE(nearest[2], 8) << name << " does not reach the lower left";
    EXPECT_GE(nearest[0], 20) << name << " reaches toward the upper left";
    EXPECT_GE(nearest[3], 20) << name << " reaches toward the lower right";
  }
}

// A building's pieces, laid in a level one a cell in their order (along the rows from the top
// left), make one building: across every border between two neighbouring pieces the drawing
// runs on, and no piece is left blank. Pieces numbered in another order, or cut from another
// place of the picture, would show walls and roofs broken off at the cells' edges.
TEST(DrawArt, ABuildingsPiecesJoinIntoOnePicture) {
  struct Building {
    const char* name;
    int columns, rows;
  };
  const Building buildings[] = {{"Obs_Cottage", 2, 2},
                                {"Obs_Farmhouse", 3, 2},
                                {"Obs_Mill", 3, 4},
                                {"Obs_NightCottage", 2, 2},
                                {"Obs_NightFarmhouse", 3, 2}};
  platform::Resources::ClearCache();
  std::map<std::string, std::vector<std::uint8_t>> pieces;
  for (const auto& sprite : platform::Resources::LoadAllSprites("Tiles/Tiles")) {
    pieces[sprite.name] = PixelsOf(sprite);
  }
  const auto alpha = [](const std::vector<std::uint8_t>& piece, int x, int y) {
    return piece[static_cast<std::size_t>(y * 32 + x) * 4 + 3] > 0;
  };
  for (const Building& b : buildings) {
    const auto piece = [&](int column, int row) -> const std::vector<std::uint8_t>& {
      return pieces[b.name + std::to_string(row * b.columns + column + 1)];
    };
    for (int row = 0; row < b.rows; ++row) {
      for (int column = 0; column < b.columns; ++column) {
        const std::string name = b.name + std::to_string(row * b.columns + column + 1);
        ASSERT_EQ(piece(column, row).size(), 32u * 32u * 4u) << name << " is not drawn";
        int opaque = 0;
        for (int i = 0; i < 32 * 32; ++i) opaque += alpha(piece(column, row), i % 32, i / 32);
        EXPECT_GT(opaque, 0) << name << " is blank";
        // Where the drawing reaches a border, its neighbour's drawing goes on from there (within
        // a pixel along the border: a thin slanting line steps across it).
        const auto near = [&](const std::vector<std::uint8_t>& other, bool vertical, int edge,
                              int i) {
          for (int j = std::max(0, i - 1); j <= std::min(31, i + 1); ++j) {
            if (vertical ? alpha(other, edge, j) : alpha(other, j, edge)) return true;
          }
          return false;
        };
        int across = 0, broken = 0;
        for (int i = 0; i < 32; ++i) {
          if (column + 1 < b.columns) {
            const auto& right = piece(column + 1, row);
            const bool left = alpha(piece(column, row), 31, i);
            across += left;
            broken += left && !near(right, true, 0, i);
          }
          if (row + 1 < b.rows) {
            const auto& lower = piece(column, row + 1);
            const bool upper = alpha(piece(column, row), i, 31);
            across += upper;
            broken += upper && !near(lower, false, 0, i);
          }
        }
        EXPECT_LE(broken * 10, across) << name << " does not join its neighbours";
      }
    }
  }
}

// The installed page's icons: of the sizes its manifest gives. A home screen shows the plain
// one as it is, with its round corners clear; a phone cuts its own shape from the maskable one,
// so any pixel of it left clear would show as a hole (black or white, as the phone likes).
TEST(DrawArt, ThePagesIconsHaveTheirSizesAndTheMaskableOneNoHoles) {
  const struct {
    const char* file;
    int size;
    bool maskable;
  } icons[] = {{"quillmoor-192.png", 192, false},
               {"quillmoor-512.png", 512, false},
               {"quillmoor-maskable-512.png", 512, true}};
  for (const auto& icon : icons) {
    const auto image =
        platform::Image::LoadPng(std::string(QUILLMOOR_DEFAULT_ASSETS) + "/Icons/" + icon.file);
    ASSERT_TRUE(image) << icon.file;
    EXPECT_EQ(image->width(), icon.size) << icon.file;
    EXPECT_EQ(image->height(), icon.size) << icon.file;
    const auto alpha = [&](int x, int y) {
      return image->pixels()[(static_cast<std::size_t>(y) * image->width() + x) * 4 + 3];
    };
    int clear = 0;
    for (int i = 0; i < icon.size * icon.size; ++i)
      clear += alpha(i % icon.size, i / icon.size) == 0;
    if (icon.maskable) {
      EXPECT_EQ(clear, 0) << icon.file;
    } else {
      EXPECT_EQ(alpha(0, 0), 0) << icon.file << ": a square corner";
      EXPECT_EQ(alpha(icon.size / 2, icon.size / 2), 255) << icon.file;
    }
  }
}

// The hearts go from full to empty: each picture holds fewer red pixels than the one before.
TEST(DrawArt, HeartsEmptyQuarterByQuarter) {
  platform::Resources::ClearCache();
  const auto hearts = platform::Resources::LoadAllSprites("Interface/hearts");
  ASSERT_EQ(hearts.size(), 5u);
  int previous = 1 << 30;
  for (std::size_t i = 0; i < hearts.size(); ++i) {
    const auto pixels = PixelsOf(hearts[i]);
    int red = 0;
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
      red += pixels[p] > 150 && pixels[p + 1] < 80 && pixels[p + 3] == 255;
    }
    EXPECT_LT(red, previous) << "heart " << i;
    previous = red;
  }
  EXPECT_EQ(previous, 0) << "the empty heart still shows red";
}

}  // namespace
}  // namespace quillmoor
