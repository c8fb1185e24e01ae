// quillmoor-tools draw-art OUT_DIR: draws the game's pictures from code and writes them as PNG
// sprite sheets with JSON frame lists, under the resource paths the game loads them from.
// The same run gives the same bytes with the same libpng and zlib, so the committed pictures
// can be checked against it.

#include <iostream>
#include <map>
#include <sstream>

#include "art_app_icon.hpp"
#include "art_characters.hpp"
#include "art_creatures.hpp"
#include "art_effects.hpp"
#include "art_ending.hpp"
#include "art_figures.hpp"
#include "art_interface.hpp"
#include "art_objects.hpp"
#include "art_tiles.hpp"
#include "art_title.hpp"
#include "base/files.hpp"
#include "engine/image.hpp"
#include "level/tile_palettes.hpp"
#include "level/tile_plot.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

using platform::Files;

constexpr int kSheetColumns = 10;

struct Frame {
  std::string name;
  Picture picture;
};

// The frame list in the array form that Resources reads.
std::string FrameList(const std::vector<Frame>& frames, const std::string& image, int columns,
                      int width, int height) {
  std::ostringstream json;
  json << "{\"frames\": [\n";
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int w = frames[i].picture.width(), h = frames[i].picture.height();
    const int x = static_cast<int>(i) % columns * w, y = static_cast<int>(i) / columns * h;
    json << "  {\"filename\": \"" << frames[i].name << "\", \"frame\": {\"x\": " << x
         << ", \"y\": " << y << ", \"w\": " << w << ", \"h\": " << h
         << "}, \"rotated\": false, \"trimmed\": false, \"sourceSize\": {\"w\": " << w
         << ", \"h\": " << h << "}, \"pivot\": {\"x\": 0.5, \"y\": 0.5}}"
         << (i + 1 < frames.size() ? ",\n" : "\n");
  }
  json << "],\n\"meta\": {\"app\": \"quillmoor-tools draw-art\", \"image\": \"" << image
       << "\", \"format\": \"RGBA8888\", \"size\": {\"w\": " << width << ", \"h\": " << height
       << "}, \"pixelsPerUnit\": 32}}\n";
  return json.str();
}

// Writes OUT/PATH.png and OUT/PATH.json; the frames all have the size of the first.
bool WriteSheet(const std::string& out, const std::string& resourcePath,
                const std::vector<Frame>& frames) {
  const int columns = std::min<int>(kSheetColumns, static_cast<int>(frames.size()));
  const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
  const int w = frames.front().picture.width(), h = frames.front().picture.height();
  Picture sheet(columns * w, rows * h);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    sheet.Draw(frames[i].picture, static_cast<int>(i) % columns * w,
               static_cast<int>(i) / columns * h);
  }
  const std::string base = out + "/" + resourcePath;
  const std::string folder = base.substr(0, base.rfind('/'));
  const std::string image = resourcePath.substr(resourcePath.rfind('/') + 1) + ".png";
  if (!Files::CreateFolder(folder) ||
      !platform::Image::SavePng(base + ".png", sheet.width(), sheet.height(), sheet.pixels()) ||
      !Files::WriteAllText(base + ".json",
                           FrameList(frames, image, columns, sheet.width(), sheet.height()))) {
    std::cerr << "draw-art: cannot write " << base << ".png and .json\n";
    return false;
  }
  std::cout << base << ".png: " << frames.size() << " frames\n";
  return true;
}

// One picture per tile type, in tile-number order.
bool TileFrames(std::vector<Frame>& frames) {
  std::map<std::string, const TileArt*> painters;
  std::vector<TileArt> all;
  for (auto&& group :
       {GroundArt(), ObstacleArt(), DecorArt(), BackgroundArt(), BuildingArt(), NightArt()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  for (const TileArt& art : all) painters[art.name] = &art;
  TilePlot::SetAllTileTypesDictionary();
  bool complete = painters.size() == TilePlot::tileTypes.size();
  for (const auto& [number, name] : TilePlot::tileTypes) {
    const auto found = painters.find(name);
    if (found == painters.end()) {
      std::cerr << "draw-art: no picture for the tile type " << number << " " << name << "\n";
      complete = false;
      continue;
    }
    Picture tile(kTileSize, kTileSize, found->second->seamless);
    ArtRandom random(name);
    found->second->paint(tile, random);
    // The sheet itself does not wrap: copy the finished tile into a plain picture.
    Picture plain(kTileSize, kTileSize);
    plain.Draw(tile, 0, 0);
    frames.push_back({name, std::move(plain)});
  }
  if (!complete) std::cerr << "draw-art: the tile pictures and the tile types disagree\n";
  return complete;
}

// Pieces drawn in place of a tile where its neighbours ask: the tall obstacles' without their
// top, the grounds' with their lower edge.
// `kind` tells the pieces' random draws apart from those of the tile they stand for.
std::vector<Frame> PieceFrames(const std::vector<TileArt>& pieces, const std::string& kind) {
  std::vector<Frame> frames;
  for (const TileArt& art : pieces) {
    Picture tile(kTileSize, kTileSize, art.seamless);
    ArtRandom random(std::string(art.name) + " " + kind);
    art.paint(tile, random);
    Picture plain(kTileSize, kTileSize);
    plain.Draw(tile, 0, 0);
    frames.push_back({art.name, std::move(plain)});
  }
  return frames;
}

// Names the pictures after the sheet: "Door" gives Door_0, Door_1 ...
std::vector<Frame> Named(const std::string& base, const std::vector<Picture>& pictures) {
  std::vector<Frame> frames;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    frames.push_back({base + "_" + std::to_string(i), pictures[i]});
  }
  return frames;
}

bool WriteCharacters(const std::string& out) {
  for (const HeroSheet& hero : PlayableHeroes()) {
    const std::string name = hero.spriteName;
    if (!WriteSheet(out, "Characters/" + name, Named(name, HeroSheetFrames(hero.hero)))) {
      return false;
    }
  }
  for (const CreatureSheet& creature : CreatureSheets()) {
    const std::string path = creature.path;
    const std::string name = path.substr(path.rfind('/') + 1);
    const Creature kind = creature.creature;
    const auto frames = FullSheetFrames(
        [kind](Facing facing, const Pose& pose) { return CreaturePicture(kind, facing, pose); });
    if (!WriteSheet(out, path, Named(name, frames))) return false;
  }
  return true;
}

// The objects on the levels, the pictures of what they give, and the effects of fighting and
// talking.
bool WriteObjects(const std::string& out) {
  for (auto&& group : {PickupSheets(), ObjectSheets(), EffectSheets(), KeySheets()}) {
    for (const ArtSheet& sheet : group) {
      const std::string base = sheet.path.substr(sheet.path.rfind('/') + 1);
      if (!WriteSheet(out, sheet.path, Named(base, sheet.frames))) return false;
    }
  }
  return true;
}

// The title screen's scenes (one for each orientation), the name, and the menu's frames.
bool WriteTitle(const std::string& out) {
  return WriteSheet(out, "Interface/title_scene_wide",
                    Named("title_scene_wide", {TitleScene(kTitleWideWidth, kTitleWideHeight)})) &&
         WriteSheet(out, "Interface/title_scene_tall",
                    Named("title_scene_tall", {TitleScene(kTitleTallWidth, kTitleTallHeight)})) &&
         WriteSheet(out, "Interface/title_name", Named("title_name", {TitleName()})) &&
         WriteSheet(out, "Interface/menu_button",
                    Named("menu_button", {MenuButtonFrame(false), MenuButtonFrame(true)})) &&
         WriteSheet(out, "Interface/menu_panel", Named("menu_panel", {MenuPanelFrame()}));
}

// The ending's scenes, one for each orientation.
bool WriteEnding(const std::string& out) {
  return WriteSheet(
             out, "Interface/ending_scene_wide",
             Named("ending_scene_wide", {EndingScene(kEndingWideWidth, kEndingWideHeight)})) &&
         WriteSheet(out, "Interface/ending_scene_tall",
                    Named("ending_scene_tall", {EndingScene(kEndingTallWidth, kEndingTallHeight)}));
}

int DrawArt(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: quillmoor-tools draw-art OUT_DIR\n";
    return 2;
  }
  const std::string& out = args[0];
  std::vector<Frame> tiles;
  if (!TileFrames(tiles)) return 1;
  const bool written =
      WriteSheet(out, TilePalettes::kSheet, tiles) &&
      WriteSheet(out, TilePalettes::kStackedSheet, PieceFrames(StackedObstacleArt(), "stacked")) &&
      WriteSheet(out, TilePalettes::kShoreSheet, PieceFrames(ShoreGroundArt(), "shore")) &&
      WriteCharacters(out) && WriteSheet(out, "Objects/Door", Named("Door", DoorFrames())) &&
      WriteSheet(out, "Interface/target", Named("target", TargetFrames())) &&
      WriteSheet(out, "Interface/hearts", Named("hearts", HeartFrames())) &&
      WriteSheet(out, "Interface/potion", Named("potion", {PotionIcon()})) &&
      WriteSheet(out, "Interface/coin", Named("coin", {CoinIcon()})) &&
      WriteSheet(out, "Attacks/Cloud", Named("Cloud", CloudFrames())) &&
      WriteSheet(out, "Interface/window_frame", Named("window_frame", {WindowFrame()})) &&
      WriteSheet(out, "Interface/button_frame", Named("button_frame", {ButtonFrame()})) &&
      WriteSheet(out, "Interface/slot_marker", Named("slot_marker", {SlotMarker()})) &&
      WriteSheet(out, "Interface/map_cell", Named("map_cell", {MapCell()})) &&
      WriteSheet(out, "Interface/map_marker", Named("map_marker", {MapMarker()})) &&
      WriteTitle(out) && WriteEnding(out) && WriteObjects(out) && WriteAppIcons(out);
  return written ? 0 : 1;
}

}  // namespace

ToolEntry DrawArtTool() {
  return {"draw-art", "draw-art OUT_DIR",
          "draws the game's pictures (tiles, characters, monsters, villagers, objects, items, "
          "interface, title screen, ending, blows, projectiles, speech bubbles) as PNG sheets into "
          "OUT_DIR",
          DrawArt};
}

}  // namespace quillmoor::tools
