#pragma once

// The parts of Tiled's JSON map (.tmj) and tileset (.tsj) formats that levels use, as records
// for the JSON mapper: read from what Tiled writes, written for Tiled to open. Keys Tiled writes
// that no record names (colours, template references, editor settings) are passed over.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "serialization/json_mapper.hpp"

namespace quillmoor::tools::tiled {

// A custom property's value: a text, a number or a boolean, as its `type` says.
struct Value {
  platform::json::Json json;
};

struct Property {
  std::string name;
  std::string type = "string";  // "string", "int", "float", "bool" (and others levels never use)
  Value value;
};

// The cells of a tile layer, row after row from the top: global tile IDs, 0 for none. Tiled
// writes them as a list, or as base64 text when the map asks for it.
struct Cells {
  std::vector<std::uint32_t> gids;
  std::optional<std::string> base64;  // the text, still to be decoded
};

struct Point {
  double x = 0;
  double y = 0;
};

// An object of an object layer. Positions are in pixels from the map's top-left corner; a
// rectangle's x, y are its top-left corner, a tile object's (one with a gid) its bottom-left.
struct Object {
  std::int32_t id = 0;
  std::string name;
  std::string type;                      // what Tiled 1.8 calls the object's type...
  std::optional<std::string> className;  // ...and later versions its class
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  bool visible = true;
  std::optional<std::uint32_t> gid;
  std::optional<bool> point;
  std::optional<std::vector<Point>> polyline;  // relative to x, y
  std::vector<Property> properties;
};

struct Layer {
  std::int32_t id = 0;
  std::string name;
  std::string type;  // "tilelayer", "objectgroup", "imagelayer", "group"
  double opacity = 1;
  bool visible = true;
  std::int32_t x = 0;  // a tile layer's offset, in cells
  std::int32_t y = 0;
  std::optional<std::int32_t> width;  // tile layers: their size in cells
  std::optional<std::int32_t> height;
  std::optional<Cells> data;
  std::optional<std::string> encoding;     // "csv" or "base64"
  std::optional<std::string> compression;  // "zlib", "gzip", "zstd" or none
  std::optional<std::string> draworder;    // object layers
  std::optional<std::vector<Object>> objects;
  std::optional<std::vector<Property>> properties;
};

struct Tile {
  std::int32_t id = 0;
  std::vector<Property> properties;
};

// A tileset in its own file (.tsj).
struct Tileset {
  std::string type = "tileset";
  std::string version = "1.8";
  std::string tiledversion = "1.8.2";
  std::string name;
  std::string image;  // the picture, relative to the tileset's file
  std::int32_t imagewidth = 0;
  std::int32_t imageheight = 0;
  std::int32_t tilewidth = 0;
  std::int32_t tileheight = 0;
  std::int32_t columns = 0;
  std::int32_t tilecount = 0;
  std::int32_t margin = 0;
  std::int32_t spacing = 0;
  std::vector<Tile> tiles;  // only the tiles that carry properties
};

// A map's use of a tileset: kept in a file of its own (`source`, relative to the map's file),
// or embedded, with the tileset's own keys beside `firstgid`.
struct MapTileset {
  std::uint32_t firstgid = 1;
  std::optional<std::string> source;
  std::optional<std::string> name;
  std::optional<std::vector<Tile>> tiles;
};

struct Map {
  std::string type = "map";
  std::string version = "1.8";
  std::string tiledversion = "1.8.2";
  std::string orientation = "orthogonal";
  std::string renderorder = "right-down";
  bool infinite = false;
  std::int32_t width = 0;  // in cells
  std::int32_t height = 0;
  std::int32_t tilewidth = 0;  // in pixels
  std::int32_t tileheight = 0;
  std::int32_t nextlayerid = 1;
  std::int32_t nextobjectid = 1;
  std::int32_t compressionlevel = -1;
  std::vector<Property> properties;
  std::vector<MapTileset> tilesets;
  std::vector<Layer> layers;
};

// Flags Tiled keeps in a gid's top bits (flipped, rotated); the rest is the tile.
constexpr std::uint32_t kGidFlags = 0xF0000000u;

}  // namespace quillmoor::tools::tiled

namespace quillmoor::platform {

template <>
struct Fields<tools::tiled::Property> {
  using R = tools::tiled::Property;
  static constexpr auto list =
      std::tuple(Field("name", &R::name), Field("type", &R::type), Field("value", &R::value));
};

template <>
struct Fields<tools::tiled::Point> {
  using R = tools::tiled::Point;
  static constexpr auto list = std::tuple(Field("x", &R::x), Field("y", &R::y));
};

template <>
struct Fields<tools::tiled::Object> {
  using R = tools::tiled::Object;
  static constexpr auto list = std::tuple(
      Field("id", &R::id), Field("name", &R::name), Field("type", &R::type),
      Field("class", &R::className), Field("x", &R::x), Field("y", &R::y),
      Field("width", &R::width), Field("height", &R::height), Field("rotation", &R::rotation),
      Field("visible", &R::visible), Field("gid", &R::gid), Field("point", &R::point),
      Field("polyline", &R::polyline), Field("properties", &R::properties));
};

template <>
struct Fields<tools::tiled::Layer> {
  using R = tools::tiled::Layer;
  static constexpr auto list =
      std::tuple(Field("id", &R::id), Field("name", &R::name), Field("type", &R::type),
                 Field("opacity", &R::opacity), Field("visible", &R::visible), Field("x", &R::x),
                 Field("y", &R::y), Field("width", &R::width), Field("height", &R::height),
                 Field("data", &R::data), Field("encoding", &R::encoding),
                 Field("compression", &R::compression), Field("draworder", &R::draworder),
                 Field("objects", &R::objects), Field("properties", &R::properties));
};

template <>
struct Fields<tools::tiled::Tile> {
  using R = tools::tiled::Tile;
  static constexpr auto list = std::tuple(Field("id", &R::id), Field("properties", &R::properties));
};

template <>
struct Fields<tools::tiled::Tileset> {
  using R = tools::tiled::Tileset;
  static constexpr auto list = std::tuple(
      Field("type", &R::type), Field("version", &R::version),
      Field("tiledversion", &R::tiledversion), Field("name", &R::name), Field("image", &R::image),
      Field("imagewidth", &R::imagewidth), Field("imageheight", &R::imageheight),
      Field("tilewidth", &R::tilewidth), Field("tileheight", &R::tileheight),
      Field("columns", &R::columns), Field("tilecount", &R::tilecount), Field("margin", &R::margin),
      Field("spacing", &R::spacing), Field("tiles", &R::tiles));
};

template <>
struct Fields<tools::tiled::MapTileset> {
  using R = tools::tiled::MapTileset;
  static constexpr auto list =
      std::tuple(Field("firstgid", &R::firstgid), Field("source", &R::source),
                 Field("name", &R::name), Field("tiles", &R::tiles));
};

template <>
struct Fields<tools::tiled::Map> {
  using R = tools::tiled::Map;
  static constexpr auto list = std::tuple(
      Field("type", &R::type), Field("version", &R::version),
      Field("tiledversion", &R::tiledversion), Field("orientation", &R::orientation),
      Field("renderorder", &R::renderorder), Field("infinite", &R::infinite),
      Field("width", &R::width), Field("height", &R::height), Field("tilewidth", &R::tilewidth),
      Field("tileheight", &R::tileheight), Field("nextlayerid", &R::nextlayerid),
      Field("nextobjectid", &R::nextobjectid), Field("compressionlevel", &R::compressionlevel),
      Field("properties", &R::properties), Field("tilesets", &R::tilesets),
      Field("layers", &R::layers));
};

template <>
struct json::Codec<tools::tiled::Value> {
  static void Read(Reader& reader, const Json& value, const Path& at, tools::tiled::Value& out) {
    if (value.is_object() || value.is_array()) {
      return reader.WrongType(at, "a text, a number or a boolean", value);
    }
    out.json = value;
  }
  static OrderedJson Write(const tools::tiled::Value& value) {
    return OrderedJson::parse(value.json.dump());
  }
};

template <>
struct json::Codec<tools::tiled::Cells> {
  static void Read(Reader& reader, const Json& value, const Path& at, tools::tiled::Cells& out) {
    if (value.is_string()) {
      out.base64 = value.get<std::string>();
      return;
    }
    if (!value.is_array()) return reader.WrongType(at, "a list of tile IDs", value);
    out.gids.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::uint32_t gid = 0;
      ReadValue(reader, value[i], at.Index(i), gid);
      out.gids.push_back(gid);
    }
  }
  static OrderedJson Write(const tools::tiled::Cells& cells) {
    OrderedJson array = OrderedJson::array();
    for (const std::uint32_t gid : cells.gids) array.push_back(gid);
    return array;
  }
};

}  // namespace quillmoor::platform
