/*
 * Turns a level into a Tiled map with a tileset and picture beside it, and reads such a map back
 * into a level. Export loads the game's tile pictures as a tileset, measures the cells the level
 * covers, and then writes tile layers for painted cells and object layers for placed things and
 * walkers. Import resolves the map's tilesets first, then turns tile numbers back into tile types
 * and objects back into level records through the JSON mapper. Both directions share layer names,
 * property names and the firstColumn and topRow map properties, so a change on one side needs its
 * match on the other. Failures are gathered as sentences in the caller's problems list, and no
 * level or map comes back while that list holds one.
 */
#include "tiled_map.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <system_error>
#include <type_traits>

#include "base/files.hpp"
#include "engine/resources.hpp"
#include "level/level_fields.hpp"
#include "tiled_format.hpp"

namespace quillmoor::tools::tiled {
namespace {

namespace fs = std::filesystem;
namespace json = platform::json;
using platform::ForEachField;

// 2^22 is 4194304 cells, for example 2048 x 2048. It bounds the painted background, the exported
// frame and the size of an imported layer.
constexpr std::int64_t kMaxCells = std::int64_t{1} << 22;  // a map larger than any level
// The byte limit is 268435456 (256 << 20). The same limits serve the map and the tileset files it
// names.
constexpr json::Limits kMapLimits{.maxBytes = std::size_t{256} << 20, .maxDepth = 16};
// LoadPictures writes this property on the tileset's tiles and TileTypes::Add looks for it. A tile
// without it paints nothing a level can hold, and Cells reports it.
constexpr const char* kTileTypeProperty = "tileType";

// Object layers, in the order they are drawn and the order of the level's lists.
constexpr const char* kItems = "items";
constexpr const char* kDoors = "doors";
constexpr const char* kMonsters = "monsters";
constexpr const char* kNpcs = "npcs";
// Tile layers.
constexpr const char* kBackground = "background";
// Holds level.tiles. Import finds layers by these names alone, so renaming one makes maps already
// exported fail as having a layer that is none of a level's.
constexpr const char* kGround = "tiles";
constexpr const char* kDecors = "decors";
constexpr const char* kObstacles = "obstacles";

// A fault in words that quote nothing of the file: the JSON parser's own words end with what it
// read last, which could be any file's bytes, so only where it stopped is said.
std::string QuoteFree(const json::Fault& fault) {
  // Faults of other kinds keep their full text; only those for text that is not JSON are cut down
  // to a place.
  if (fault.kind != json::Fault::Kind::NotJson) return fault.Text();
  // Static, so the pattern is compiled once and not on each fault.
  static const std::regex place("line ([0-9]+), column ([0-9]+)");
  std::smatch at;
  if (!std::regex_search(fault.found, at, place)) return "not valid JSON";
  return "not valid JSON (at line " + at[1].str() + ", column " + at[2].str() + ")";
}

// Whether `path` lies inside `folder` (both made absolute, links and ".." resolved).
bool Inside(const fs::path& path, const fs::path& folder) {
  // This compares path names only and never touches the disk, which is why both sides must be
  // resolved beforehand.
  const fs::path relative = path.lexically_relative(folder);
  // Against /a/b, the path /a/b/c gives "c" and passes, while /a/x gives "../x" and fails. The
  // folder itself gives "." and fails too; an empty result means no relative path exists, as
  // between two drives.
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

template <class T>
Property MakeProperty(std::string name, const char* type, T value) {
  // The type text must suit the JSON kind of the value; nothing here checks that they agree.
  return Property{std::move(name), type, Value{json::Json(std::move(value))}};
}

// --- The game's tile pictures as a tileset ----------------------------------------------------

struct Pictures {
  // Tile ids in both members count from 0 within the tileset. Exporter::Gid adds the first gid to
  // make them global.
  Tileset tileset;
  std::map<std::string, std::int32_t> idOf;  // tile-type name -> tile of the tileset
};

// Builds the tileset from the game's sprites, one tile for each sprite with its name as the
// tileType property. Gives nothing, and adds a problem, when the sprites cannot be read or do not
// sit on a regular grid.
std::optional<Pictures> LoadPictures(std::vector<std::string>& problems) {
  const auto sprites = platform::Resources::LoadAllSprites("Tiles/Tiles");
  if (sprites.empty() || !sprites.front().image) {
    problems.push_back("the game's tile pictures (Tiles/Tiles.png and .json) cannot be read");
    return std::nullopt;
  }
  const platform::Image& image = *sprites.front().image;
  // The first sprite's width sets the tile size, and the loop below holds every sprite to it in
  // both directions.
  const std::int32_t size = sprites.front().rect.w;
  Pictures pictures;
  Tileset& set = pictures.tileset;
  set.name = "quillmoor_tiles";
  set.image = kTilesetPicture;
  set.imagewidth = image.width();
  set.imageheight = image.height();
  set.tilewidth = set.tileheight = size;
  // Whole columns only: a 100-pixel picture of 32-pixel tiles has 3. A size of 0 would divide by
  // zero, so it gives 0 here and is refused in the loop.
  set.columns = size > 0 ? image.width() / size : 0;
  set.tilecount = size > 0 ? set.columns * (image.height() / size) : 0;
  for (const platform::Sprite& sprite : sprites) {
    const platform::PixelRect& r = sprite.rect;
    // Tiled finds a tile by cutting the picture into equal cells, so a sprite of another size or
    // off the grid could not be named by an id. The size test comes first because the remainders
    // divide by it.
    if (size <= 0 || r.w != size || r.h != size || r.x % size != 0 || r.y % size != 0) {
      problems.push_back("the tile picture " + sprite.name + " is not one cell of a grid of " +
                         std::to_string(size) + "-pixel tiles");
      return std::nullopt;
    }
    // Ids run along each row, then down. With 32-pixel tiles and 8 columns, a sprite at (64, 32)
    // is 1 * 8 + 2 = 10.
    const std::int32_t id = r.y / size * set.columns + r.x / size;
    pictures.idOf[sprite.name] = id;
    set.tiles.push_back({id, {MakeProperty(kTileTypeProperty, "string", sprite.name)}});
  }
  // Puts the tiles in picture order whatever order the sprites came in. This matters because
  // ExportLevel and IsGameTileset compare the written tileset byte for byte.
  std::sort(set.tiles.begin(), set.tiles.end(),
            [](const Tile& a, const Tile& b) { return a.id < b.id; });
  return pictures;
}

// --- Cells and pixels -------------------------------------------------------------------------

// The level cells a map covers: its top-left tile is (left, top), rows go down as y goes down.
struct Frame {
  // 64-bit, since the distance between two 32-bit coordinates may not fit in 32 bits. The four
  // edges are inclusive and mean nothing until `any` is set.
  std::int64_t left = 0, right = 0, bottom = 0, top = 0;
  bool any = false;

  void Add(std::int64_t x, std::int64_t y) {
    // The first cell sets all four edges. Without this the starting zeros would count as a cell
    // and stretch every frame to reach (0, 0).
    if (!any) {
      left = right = x;
      bottom = top = y;
      any = true;
      return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  // Both edges count: columns -3 to 0 make a width of 4.
  std::int64_t Width() const { return right - left + 1; }
  std::int64_t Height() const { return top - bottom + 1; }
  // With left -3 and top 5, the cell (-1, 4) is in column 2, row 1. The importer undoes this with
  // firstColumn + column and topRow - row.
  std::int64_t Column(std::int64_t x) const { return x - left; }
  std::int64_t Row(std::int64_t y) const { return top - y; }
};

// The background as a rectangle of one tile, when it names a tile to paint.
bool PaintedBackground(const LevelDefinition& level) {
  // Only the low corner's tile type is painted. Corners in the wrong order give a width or height
  // below 1, and the background then counts as unpainted.
  const TilePlot& low = level.backgroundMin;
  const TilePlot& high = level.backgroundMax;
  const std::int64_t width = std::int64_t{high.x} - low.x + 1;
  const std::int64_t height = std::int64_t{high.y} - low.y + 1;
  // The size limit matters because Run lists every cell of this rectangle; a larger one is kept as
  // two corner properties instead.
  return low.TileTypeName() != nullptr && width > 0 && height > 0 && width * height <= kMaxCells;
}

// --- Level records as objects -----------------------------------------------------------------

template <class T>
constexpr bool kIsCell = std::is_same_v<T, TilePlot>;
// Along with kIsCell and kIsTexts, this picks the branch a field takes by its type. PropertiesOf
// and RecordOf must branch alike, or a property written by one is unknown to the other.
template <class T>
constexpr bool kIsRoute = std::is_same_v<T, std::vector<TilePlot>>;
template <class T>
constexpr bool kIsTexts = std::is_same_v<T, std::vector<std::string>>;

// The mapper writes ordered JSON while Value holds the plain kind, so the value crosses over as
// text.
json::Json Plain(const json::OrderedJson& value) {
  return json::Json::parse(value.dump());
}

// Every field of a record as a custom property, but where it stands: that is the object's place.
// The unread tile type of a place or a route cell is kept as a property when a file gives one.
template <class R>
std::vector<Property> PropertiesOf(const R& record) {
  // RecordOf reads these properties back by the same names, so the suffixes ".type" and ".types"
  // must match there.
  std::vector<Property> properties;
  ForEachField<R>([&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::Type;
    const T& value = record.*field.member;
    std::string name(field.name);
    if constexpr (kIsCell<T>) {
      // The position itself is never written as a property, only its tile type, and only when
      // there is one.
      if (!value.type.empty())
        properties.push_back(MakeProperty(name + ".type", "string", value.type));
    } else if constexpr (kIsRoute<T>) {
      // One entry for each route cell, blank ones included, so that index i here stays the type of
      // polyline point i.
      std::vector<std::string> types;
      bool any = false;
      for (const TilePlot& cell : value) {
        types.push_back(cell.type);
        any = any || !cell.type.empty();
      }
      // A route whose cells all have blank types gets no property; the importer then fills in
      // blanks itself.
      if (any)
        properties.push_back(MakeProperty(name + ".types", "string", json::WriteCompact(types)));
    } else if constexpr (kIsTexts<T>) {
      // A list is packed as JSON text in a string property, because Value's codec accepts no
      // arrays.
      properties.push_back(MakeProperty(name, "string", json::WriteCompact(value)));
    } else if constexpr (std::is_same_v<T, std::string>) {
      properties.push_back(MakeProperty(name, "string", value));
    } else if constexpr (std::is_same_v<T, bool>) {
      properties.push_back(MakeProperty(name, "bool", value));
    } else if constexpr (std::is_same_v<T, float>) {
      // The number goes through the mapper's own writer, so the map shows it in the form the
      // mapper gives it.
      properties.push_back({name, "float", Value{Plain(json::WriteValue(value))}});
    } else {
      // Whatever type is left is labelled an int here, so a level field of some new kind needs its
      // own branch above.
      properties.push_back({name, "int", Value{Plain(json::WriteValue(value))}});
    }
  });
  return properties;
}

// Builds the map of one level. Run must fix the tile size and the frame before it makes any layer
// or object, because Gid aside, the builders turn cells into columns, rows and pixels with them.
// One exporter serves one Run, as the frame and the id counters are not reset.
class Exporter {
 public:
  Exporter(const LevelDefinition& level, const Pictures& pictures,
           std::vector<std::string>& problems)
      : level_(level), pictures_(pictures), problems_(problems) {}

  std::optional<Map> Run();

 private:
  // Every lookup that fails adds a problem, so one export lists all the cells that cannot be
  // shown.
  std::uint32_t Gid(const TilePlot& cell, const std::string& where);
  Layer TileLayer(const char* name, const std::vector<TilePlot>& cells);
  Layer ObjectLayer(const char* name) {
    Layer layer;
    layer.id = nextLayer_++;
    layer.name = name;
    layer.type = "objectgroup";
    layer.draworder = "index";  // the order of the level's list
    // Creates the list even for a layer with nothing in it, so the importer still finds an object
    // list there.
    layer.objects.emplace();
    return layer;
  }
  // Covers the thing's cell with a one-tile rectangle. For the cell (-1, 4) in a frame with left
  // -3 and top 5, at 32 pixels, its corner is (64, 32), and PlaceOf finds the cell again from the
  // middle (80, 48).
  Object Placed(const std::string& name, const char* type, const TilePlot& cell) {
    Object object;
    object.id = nextObject_++;
    object.name = name;
    object.type = type;
    object.x = static_cast<double>(frame_.Column(cell.x) * size_);
    object.y = static_cast<double>(frame_.Row(cell.y) * size_);
    object.width = object.height = size_;
    return object;
  }
  // Draws the route as a polyline through the middles of its cells. An empty route leaves an empty
  // polyline at (0, 0), which the importer reads as an empty route again.
  template <class R>
  Object Walking(const R& record, const char* type) {
    Object object;
    object.id = nextObject_++;
    object.name = record.characterID;
    object.type = type;
    object.polyline.emplace();
    const auto& route = record.pathToFollow;
    if (!route.empty()) {
      // Points stand in the middle of their cells, so a small nudge in the editor stays in the
      // same cell. On the corner, one pixel left or up would fall into a neighbour.
      const double half = size_ / 2.0;
      object.x = static_cast<double>(frame_.Column(route[0].x) * size_) + half;
      object.y = static_cast<double>(frame_.Row(route[0].y) * size_) + half;
      for (const TilePlot& cell : route) {
        // Points are relative to the object, so the first is (0, 0). A route from (-1, 4) to (1,
        // 4) in 32-pixel tiles adds (64, 0) as its second.
        object.polyline->push_back(
            {static_cast<double>((frame_.Column(cell.x) - frame_.Column(route[0].x)) * size_),
             static_cast<double>((frame_.Row(cell.y) - frame_.Row(route[0].y)) * size_)});
      }
    }
    object.properties = PropertiesOf(record);
    return object;
  }

  // The level, pictures and problems are held by reference and must outlive the exporter.
  const LevelDefinition& level_;
  const Pictures& pictures_;
  std::vector<std::string>& problems_;
  Frame frame_;
  // Replaced by the tileset's own tile size at the start of Run.
  std::int32_t size_ = 32;
  // Ids are handed out in the order layers are built, counting from 1. The next unused one goes
  // into the map, where Tiled takes it for the next new layer.
  std::int32_t nextLayer_ = 1;
  std::int32_t nextObject_ = 1;
};

// A type that names no tile and a name that has no picture both end at the same test; only the
// words of the problem differ.
std::uint32_t Exporter::Gid(const TilePlot& cell, const std::string& where) {
  const std::string* name = cell.TileTypeName();
  const auto id = name ? pictures_.idOf.find(*name) : pictures_.idOf.end();
  if (id == pictures_.idOf.end()) {
    problems_.push_back(where + ": the tile type \"" + cell.type + "\" " +
                        (name ? "has no picture" : "names no tile") + ", so no map can show it");
    // Gid 0 is an empty cell, so TileLayer leaves the cell as it was and goes on.
    return 0;
  }
  // Tile 0 becomes gid 1, since 0 is taken by the empty cell. The 1 must equal the firstgid that
  // Run gives the tileset.
  return static_cast<std::uint32_t>(id->second) + 1;  // the tileset's first gid is 1
}

// Makes a layer as large as the whole frame, filled with 0, and then sets the listed cells. Every
// cell must already be inside the frame, because the index is not checked.
Layer Exporter::TileLayer(const char* name, const std::vector<TilePlot>& cells) {
  Layer layer;
  layer.id = nextLayer_++;
  layer.name = name;
  layer.type = "tilelayer";
  layer.width = static_cast<std::int32_t>(frame_.Width());
  layer.height = static_cast<std::int32_t>(frame_.Height());
  // The size is bounded by Run, which refuses a frame of more than kMaxCells before any layer is
  // made.
  layer.data.emplace().gids.assign(static_cast<std::size_t>(frame_.Width() * frame_.Height()), 0);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TilePlot& cell = cells[i];
    const std::uint32_t gid = Gid(cell, std::string(name) + "[" + std::to_string(i) + "]");
    // A cell painted twice shows its later tile in the game, and so in the map.
    const auto at = frame_.Row(cell.y) * frame_.Width() + frame_.Column(cell.x);
    // In a frame 4 cells wide, row 1, column 2 is index 1 * 4 + 2 = 6.
    if (gid != 0) layer.data->gids[static_cast<std::size_t>(at)] = gid;
  }
  return layer;
}

// Measures first, then builds. Column and Row depend on the final left and top edges, so
// everything the level places must be added to the frame before the first layer is made.
std::optional<Map> Exporter::Run() {
  size_ = pictures_.tileset.tilewidth;
  const bool background = PaintedBackground(level_);
  for (const auto* list : {&level_.tiles, &level_.decors, &level_.obstacles}) {
    for (const TilePlot& cell : *list) frame_.Add(cell.x, cell.y);
  }
  // Two opposite corners are enough to stretch the frame over the whole rectangle.
  if (background) {
    frame_.Add(level_.backgroundMin.x, level_.backgroundMin.y);
    frame_.Add(level_.backgroundMax.x, level_.backgroundMax.y);
  }
  for (const auto& item : level_.items) frame_.Add(item.position.x, item.position.y);
  for (const auto& door : level_.doors) frame_.Add(door.position.x, door.position.y);
  for (const auto& monster : level_.monsters) {
    for (const TilePlot& cell : monster.pathToFollow) frame_.Add(cell.x, cell.y);
  }
  for (const auto& npc : level_.npcs) {
    for (const TilePlot& cell : npc.pathToFollow) frame_.Add(cell.x, cell.y);
  }
  // A level with nothing in it still gets a map, of the single cell (0, 0).
  if (!frame_.any) frame_.Add(0, 0);
  // Checked before any layer is filled: one thing placed far off would otherwise make four huge
  // tile layers that are nearly all empty.
  if (frame_.Width() * frame_.Height() > kMaxCells) {
    problems_.push_back("the level spans " + std::to_string(frame_.Width()) + " x " +
                        std::to_string(frame_.Height()) +
                        " cells, more than a map of it can hold: is something placed far away?");
    return std::nullopt;
  }

  Map map;
  map.width = static_cast<std::int32_t>(frame_.Width());
  map.height = static_cast<std::int32_t>(frame_.Height());
  map.tilewidth = map.tileheight = size_;
  // A map's cells count from its top-left corner at 0, so these two say where that corner lies in
  // the level. Without them the importer takes it for (0, 0) and the whole level shifts.
  map.properties.push_back(MakeProperty("firstColumn", "int", frame_.left));
  map.properties.push_back(MakeProperty("topRow", "int", frame_.top));
  // The painted layer shows the rectangle and the low corner's type, so only the high corner's
  // type needs a property.
  if (background) {
    if (!level_.backgroundMax.type.empty()) {
      map.properties.push_back(
          MakeProperty("backgroundMax.type", "string", level_.backgroundMax.type));
    }
  } else if (level_.backgroundMin != TilePlot{} || level_.backgroundMax != TilePlot{}) {
    // Corners that paint nothing would vanish from the map, so they are kept as JSON text.
    // ReadBackground takes them back when the background layer is empty.
    map.properties.push_back(
        MakeProperty("backgroundMin", "string", json::WriteCompact(level_.backgroundMin)));
    map.properties.push_back(
        MakeProperty("backgroundMax", "string", json::WriteCompact(level_.backgroundMax)));
  }
  // The one tileset starts at gid 1, as Gid assumes, and is named without a folder because
  // ExportLevel writes it beside the map.
  map.tilesets.push_back({1, kTilesetFile, std::nullopt, std::nullopt});

  std::vector<TilePlot> backgroundCells;
  if (background) {
    for (std::int32_t y = level_.backgroundMax.y; y >= level_.backgroundMin.y; --y) {
      for (std::int32_t x = level_.backgroundMin.x; x <= level_.backgroundMax.x; ++x) {
        backgroundCells.emplace_back(x, y, level_.backgroundMin.type);
      }
    }
  }
  // The order here is the drawing order, from the bottom up. An empty list still makes a layer,
  // ready to be painted on.
  map.layers.push_back(TileLayer(kBackground, backgroundCells));
  map.layers.push_back(TileLayer(kGround, level_.tiles));
  map.layers.push_back(TileLayer(kDecors, level_.decors));
  map.layers.push_back(TileLayer(kObstacles, level_.obstacles));

  Layer items = ObjectLayer(kItems);
  for (const auto& item : level_.items) {
    Object& object = items.objects->emplace_back(Placed(item.objectID, "item", item.position));
    object.properties = PropertiesOf(item);
  }
  Layer doors = ObjectLayer(kDoors);
  for (const auto& door : level_.doors) {
    // Placed gives the object its cell and name; the record's other fields follow as properties,
    // the objectID among them.
    Object& object = doors.objects->emplace_back(Placed(door.objectID, "door", door.position));
    object.properties = PropertiesOf(door);
  }
  Layer monsters = ObjectLayer(kMonsters);
  for (const auto& monster : level_.monsters) {
    monsters.objects->push_back(Walking(monster, "monster"));
  }
  Layer npcs = ObjectLayer(kNpcs);
  for (const auto& npc : level_.npcs) npcs.objects->push_back(Walking(npc, "npc"));
  for (Layer* layer : {&items, &doors, &monsters, &npcs}) map.layers.push_back(std::move(*layer));

  map.nextlayerid = nextLayer_;
  map.nextobjectid = nextObject_;
  // Checked only at the end, so that all the cells without a picture are reported together. The
  // list is the caller's, so it has to be empty when Run starts.
  if (!problems_.empty()) return std::nullopt;
  return map;
}

// --- Maps back into levels --------------------------------------------------------------------

std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text) {
  // Each character adds 6 bits, and a byte is taken off as soon as 8 are waiting. "AQAAAA==" gives
  // 1, 0, 0, 0, which Gids reads as gid 1.
  std::vector<std::uint8_t> bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else if (c == '=' || c == '\n' || c == '\r' || c == ' ')
      continue;
    else
      return std::nullopt;
    // Old bits run off the top of the unsigned value, which does no harm: fewer than 14 are ever
    // waiting.
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFFu));
    }
  }
  // Bits left over at the end, fewer than 8, are padding and are dropped.
  return bytes;
}

// Global tile IDs to tile-type numbers, from the map's tilesets.
class TileTypes {
 public:
  // One tileset: the tile-type names of its tiles, by tile.
  void Add(std::uint32_t firstgid, const std::vector<Tile>& tiles) {
    // Makes an entry even when there are no tiles. NumberOf then places gids of this range in this
    // tileset and not in the one before it.
    std::map<std::int32_t, std::string>& names = sets_[firstgid];
    for (const Tile& tile : tiles) {
      for (const Property& property : tile.properties) {
        if (property.name == kTileTypeProperty && property.value.json.is_string()) {
          names[tile.id] = property.value.json.get<std::string>();
        }
      }
    }
  }
  // The tile-type number of a gid (flip flags dropped); empty when its tile names no tile type.
  std::string NumberOf(std::uint32_t gid) const {
    gid &= ~kGidFlags;
    // Finds the last tileset that starts at or below the gid. With tilesets at 1 and 100, gid 105
    // is tile 5 of the second; a gid below the first tileset belongs to none.
    auto set = sets_.upper_bound(gid);
    if (set == sets_.begin()) return {};
    --set;
    const auto name = set->second.find(static_cast<std::int32_t>(gid - set->first));
    if (name == set->second.end()) return {};
    TilePlot::SetAllTileTypesDictionary();
    // The tileset stores names while a level stores numbers as text, so the name found is turned
    // back into its number.
    const auto number = TilePlot::reverseTileTypes.find(name->second);
    return number == TilePlot::reverseTileTypes.end() ? std::string()
                                                      : std::to_string(number->second);
  }

 private:
  // Sorted by first gid, which the search in NumberOf depends on.
  std::map<std::uint32_t, std::map<std::int32_t, std::string>> sets_;  // by first gid
};

// Reads one map file into a level. Run sets the tile size, the origin and the tile types before it
// reads any layer, since the cell and object readers use all three. Most readers report a problem
// and carry on, so that one import shows as many faults as it can.
class Importer {
 public:
  Importer(const std::string& file, std::vector<std::string>& problems)
      : file_(file), problems_(problems) {}

  std::optional<LevelDefinition> Run();

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }
  bool ReadTilesets(const Map& map);
  bool IsGameTileset(const fs::path& file);
  // A layer's gids, one for each of its cells, or nothing after a reported problem.
  std::optional<std::vector<std::uint32_t>> Gids(const Layer& layer);
  std::vector<TilePlot> Cells(const Layer& layer);
  void ReadBackground(const Layer* layer, LevelDefinition& level);
  // The cell under a pixel of the map; false, with a problem, when it is outside any level.
  bool CellAt(double px, double py, const std::string& where, TilePlot& cell);
  bool PlaceOf(const Object& object, const std::string& where, TilePlot& cell);
  template <class R>
  std::optional<R> RecordOf(const Object& object, const std::string& where, const char* kind);
  // Turns each object into a record of type R; an object that fails is left out and reported.
  template <class R>
  void Things(const Layer* layer, const char* kind, std::vector<R>& out);

  std::string file_;
  std::vector<std::string>& problems_;
  TileTypes types_;
  // The level cell of the map's top-left corner; stays (0, 0) when the map does not say.
  std::int64_t firstColumn_ = 0, topRow_ = 0;
  std::int32_t tileWidth_ = 32, tileHeight_ = 32;
  // Points into the map that is a local of Run, so it may be used only while Run is under way.
  std::map<std::string, const Property*> mapProperties_;
};

// Fills types_ from every tileset and stops at the first that cannot be used, because without it
// gids cannot be told apart.
bool Importer::ReadTilesets(const Map& map) {
  for (const MapTileset& set : map.tilesets) {
    // An embedded tileset has its tiles in the map itself; one without a tile list is still added,
    // to mark where its gids begin.
    if (!set.source) {
      types_.Add(set.firstgid, set.tiles ? *set.tiles : std::vector<Tile>{});
      continue;
    }
    // Only a file beside the map (or in a folder below it), among the game's own tiles, or the
    // game's own tileset as tiled-export writes it, wherever it lies (a map saved in another
    // folder names the tileset it was exported with): a map from someone else must not make
    // the import read any other file of the machine.
    std::error_code ec;
    // Made absolute first, since a bare file name has no parent folder to resolve.
    const fs::path folder = fs::weakly_canonical(fs::absolute(file_, ec).parent_path(), ec);
    // Joining an absolute source replaces the folder altogether, so it is the resolved result that
    // has to be tested.
    const fs::path path = fs::weakly_canonical(folder / *set.source, ec);
    const fs::path tiles = fs::weakly_canonical(platform::Files::AssetPath("Tiles"), ec);
    // IsGameTileset comes last because it loads the sprites and opens the file; the tests on the
    // path alone settle the usual cases without that.
    if (ec || (!Inside(path, folder) && !Inside(path, tiles) && !IsGameTileset(path))) {
      Problem("the tileset " + *set.source +
              " lies outside the map's folder and is not the game's; it is not read");
      return false;
    }
    std::string fault;
    const auto text = platform::Files::ReadAllText(path.string(), kMapLimits.maxBytes, fault);
    if (!text) {
      Problem("the tileset " + path.string() + " cannot be read (" + fault + ")");
      return false;
    }
    std::vector<json::Fault> faults;
    const auto tileset = json::ReadText<Tileset>(*text, faults, kMapLimits);
    if (!tileset) {
      Problem(path.string() + ": not a Tiled tileset: " + json::Summary(faults, QuoteFree));
      return false;
    }
    types_.Add(set.firstgid, tileset->tiles);
  }
  return true;
}

// Whether `file` holds the very bytes of the tileset tiled-export writes. Only as many bytes are
// read as that tileset has, and no more is said of what the file holds.
bool Importer::IsGameTileset(const fs::path& file) {
  std::vector<std::string> ignored;
  // Problems with the pictures are dropped here: they only mean that there is nothing to compare
  // with.
  const auto pictures = LoadPictures(ignored);
  if (!pictures) return false;
  // Must be written exactly as ExportLevel writes it. Any change to LoadPictures or to the written
  // form makes tilesets from earlier exports fail this comparison.
  const std::string ours = json::WritePretty(pictures->tileset);
  return platform::Files::ReadAllText(file.string(), ours.size()) == ours;
}

std::optional<std::vector<std::uint32_t>> Importer::Gids(const Layer& layer) {
  const std::string where = "layer \"" + layer.name + "\"";
  const std::int64_t cells = std::int64_t{layer.width.value_or(0)} * layer.height.value_or(0);
  // Checked before the data is looked at, because compressed tiles are base64 too and would decode
  // into bytes that are not gids.
  if (layer.compression && !layer.compression->empty()) {
    Problem(where + ": its tiles are compressed (" + *layer.compression +
            "); set the map's Tile Layer Format to CSV in Tiled and save it again");
    return std::nullopt;
  }
  if (!layer.data || cells < 0 || cells > kMaxCells) {
    Problem(where + ": no tiles, or more than a level holds");
    return std::nullopt;
  }
  std::vector<std::uint32_t> gids = layer.data->gids;
  if (layer.data->base64) {
    const auto bytes = DecodeBase64(*layer.data->base64);
    // A gid takes 4 bytes, so any other length means damaged or cut-off text.
    if (!bytes || bytes->size() % 4 != 0) {
      Problem(where + ": its base64 tiles cannot be decoded");
      return std::nullopt;
    }
    gids.clear();
    for (std::size_t i = 0; i < bytes->size(); i += 4) {
      // Lowest byte first, built by shifts so that the machine's own byte order plays no part: 1,
      // 2, 0, 0 is 1 + 2 * 256 = 513.
      gids.push_back(std::uint32_t{(*bytes)[i]} | std::uint32_t{(*bytes)[i + 1]} << 8 |
                     std::uint32_t{(*bytes)[i + 2]} << 16 | std::uint32_t{(*bytes)[i + 3]} << 24);
    }
  }
  // Cells works out the row and column from the index, so a list of another length would put tiles
  // in the wrong places.
  if (static_cast<std::int64_t>(gids.size()) != cells) {
    Problem(where + ": " + std::to_string(gids.size()) + " tiles for " +
            std::to_string(*layer.width) + " x " + std::to_string(*layer.height) + " cells");
    return std::nullopt;
  }
  return gids;
}

// A tile layer's cells, row after row from the top, as the shipped levels list them.
std::vector<TilePlot> Importer::Cells(const Layer& layer) {
  // Cells come out in row order, so a level that is exported and imported again may list them in a
  // new order, with a cell painted twice listed once.
  std::vector<TilePlot> cells;
  const auto gids = Gids(layer);
  if (!gids) return cells;
  const std::int64_t width = *layer.width;
  for (std::size_t i = 0; i < gids->size(); ++i) {
    const std::uint32_t gid = (*gids)[i];
    if (gid == 0) continue;
    // With width 4 and no offset, index 6 is column 2, row 1; when the top-left cell is (-3, 5)
    // that is the cell (-1, 4).
    const std::int64_t column = static_cast<std::int64_t>(i) % width + layer.x;
    const std::int64_t row = static_cast<std::int64_t>(i) / width + layer.y;
    const std::int64_t x = firstColumn_ + column;
    const std::int64_t y = topRow_ - row;
    const std::string where =
        "layer \"" + layer.name + "\", cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    // The sums are 64-bit, so the range is tested before the casts to 32 bits below.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
      Problem(where + ": outside any level");
      continue;
    }
    // A tile with no known type is reported with its cell and skipped, so the rest of the layer is
    // still checked.
    const std::string number = types_.NumberOf(gid);
    if (number.empty()) {
      Problem(where + ": its tile is none of the game's (no " + kTileTypeProperty +
              " property naming a tile type)");
      continue;
    }
    cells.emplace_back(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), number);
  }
  return cells;
}

// A level keeps its background as two corners and one tile type, so the painted cells have to be
// reduced to that or refused.
void Importer::ReadBackground(const Layer* layer, LevelDefinition& level) {
  const std::vector<TilePlot> cells = layer ? Cells(*layer) : std::vector<TilePlot>{};
  // Also reached when the layer is absent or none of its cells could be read; in the second case
  // Cells has already reported why.
  if (cells.empty()) {
    // No background painted: the corners kept from the level, if any.
    for (auto [key, corner] : {std::pair{"backgroundMin", &level.backgroundMin},
                               std::pair{"backgroundMax", &level.backgroundMax}}) {
      const auto found = mapProperties_.find(key);
      // A map made from scratch need not have these properties; the level's own default corner
      // then stands.
      if (found == mapProperties_.end()) continue;
      std::vector<json::Fault> faults;
      const json::Json& value = found->second->value.json;
      auto read = value.is_string() ? json::ReadText<TilePlot>(value.get<std::string>(), faults)
                                    : std::nullopt;
      if (read) {
        *corner = *read;
      } else {
        Problem(std::string("the map property ") + key + " is not a cell ({\"x\":..,\"y\":..})");
      }
    }
    return;
  }
  std::int32_t minX = cells[0].x, maxX = minX, minY = cells[0].y, maxY = minY;
  std::set<std::string> tiles;
  for (const TilePlot& cell : cells) {
    minX = std::min(minX, cell.x);
    maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y);
    maxY = std::max(maxY, cell.y);
    tiles.insert(cell.type);
  }
  const std::int64_t area = (std::int64_t{maxX} - minX + 1) * (std::int64_t{maxY} - minY + 1);
  // Cells gives each position once at most, so a count equal to the area proves there are no gaps.
  // Five cells with corners (0, 0) and (2, 1) fall short of the area 6.
  if (tiles.size() != 1 || static_cast<std::int64_t>(cells.size()) != area) {
    Problem(
        "layer \"background\": a level's background is one filled rectangle of one tile; "
        "this one has " +
        std::to_string(tiles.size()) + " kinds of tile on " + std::to_string(cells.size()) +
        " of the " + std::to_string(area) + " cells of its rectangle");
    return;
  }
  level.backgroundMin = TilePlot(minX, minY, cells[0].type);
  // Only the low corner takes the painted type, as PaintedBackground reads it there; the high
  // corner's type comes back from its property.
  level.backgroundMax = TilePlot(maxX, maxY);
  if (const auto found = mapProperties_.find("backgroundMax.type");
      found != mapProperties_.end() && found->second->value.json.is_string()) {
    level.backgroundMax.type = found->second->value.json.get<std::string>();
  }
}

bool Importer::CellAt(double px, double py, const std::string& where, TilePlot& cell) {
  // Rounds down and not toward zero: with 32-pixel tiles, pixel -1 is in column -1, where a plain
  // cast would give 0.
  const double column = std::floor(px / tileWidth_);
  const double row = std::floor(py / tileHeight_);
  const double x = static_cast<double>(firstColumn_) + column;
  const double y = static_cast<double>(topRow_) - row;
  // Tested while still a double, because casting a value that does not fit is undefined. Written
  // as a negation so that a value that is not a number is refused as well.
  if (!(x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)) {
    Problem(where + ": stands outside any level");
    return false;
  }
  cell = TilePlot(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  return true;
}

// The cell an object stands on: the one under the middle of its rectangle, or under its point.
bool Importer::PlaceOf(const Object& object, const std::string& where, TilePlot& cell) {
  double px = object.x, py = object.y;
  // Points and polylines have no rectangle whose middle could count, so their own position is
  // used.
  if (!object.point.value_or(false) && !object.polyline) {
    // Using the middle forgives small shifts: a 32-pixel rectangle moved from (64, 32) to (70, 40)
    // has its middle at (86, 56), still column 2, row 1.
    px += object.width / 2;
    py += object.gid ? -object.height / 2 : object.height / 2;  // a tile object hangs up
  }
  return CellAt(px, py, where, cell);
}

template <class R>
std::optional<R> Importer::RecordOf(const Object& object, const std::string& where,
                                    const char* kind) {
  // Gathers the object's properties into a JSON record under the level's field names and lets the
  // mapper check and read it, so field types are not checked a second time here. The place or
  // route comes from the object's position and never from a property.
  json::Json document = json::Json::object();
  std::string placeType;
  std::vector<std::string> routeTypes;
  bool good = true;
  for (const Property& property : object.properties) {
    bool known = false;
    // Tries the property against every field of R. A return inside only ends the try with that one
    // field.
    ForEachField<R>([&](const auto& field) {
      using T = typename std::remove_cvref_t<decltype(field)>::Type;
      const std::string name(field.name);
      const json::Json& value = property.value.json;
      if constexpr (kIsCell<T>) {
        if (property.name != name + ".type") return;
        known = true;
        if (value.is_string()) placeType = value.get<std::string>();
      } else if constexpr (kIsRoute<T>) {
        if (property.name != name + ".types") return;
        known = true;
        std::vector<json::Fault> faults;
        auto types = value.is_string() ? json::ReadText<std::vector<std::string>>(
                                             value.get<std::string>(), faults)
                                       : std::nullopt;
        // Text that is no list of strings leaves the types empty, and the route's cells then get
        // blank ones.
        if (types) routeTypes = std::move(*types);
      } else {
        if (property.name != name) return;
        known = true;
        if constexpr (kIsTexts<T>) {
          std::vector<json::Fault> faults;
          const json::Json list =
              value.is_string()
                  ? json::ParseValue(value.get<std::string>(), faults).value_or(json::Json())
                  : json::Json();
          // Only the outer list is checked here, with words for someone typing it into Tiled; its
          // entries are left to the mapper.
          if (!list.is_array()) {
            Problem(where + ": " + name + ": should be a list of texts in JSON, like " +
                    "[\"first\", \"second\"] (or [] for none)");
            good = false;
            return;
          }
          document[name] = list;
        } else {
          document[name] = value;
        }
      }
    });
    // Catches misspelt names, which would otherwise be lost without a word.
    if (!known) {
      Problem(where + ": the property " + property.name + " is no field of a level's " + kind);
      good = false;
    }
  }
  // A record with a position stands on one cell; any other is taken for a walker with a
  // pathToFollow.
  if constexpr (requires(R r) { r.position; }) {
    TilePlot cell;
    if (!PlaceOf(object, where, cell)) return std::nullopt;
    document["position"] = {{"x", cell.x}, {"y", cell.y}, {"type", placeType}};
  } else {
    json::Json route = json::Json::array();
    std::vector<std::pair<double, double>> points;
    // Polyline points are relative to the object, so its position is added before they are turned
    // into cells.
    if (object.polyline) {
      for (const Point& p : *object.polyline) points.emplace_back(object.x + p.x, object.y + p.y);
    } else {
      TilePlot cell;
      // A walker drawn as a point or a rectangle gets a route of that single cell.
      if (!PlaceOf(object, where, cell)) return std::nullopt;
      route.push_back({{"x", cell.x}, {"y", cell.y}, {"type", ""}});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      TilePlot cell;
      if (!CellAt(points[i].first, points[i].second, where, cell)) return std::nullopt;
      // Types go with points by index: points beyond the list get a blank type, and a point added
      // in the middle shifts the types after it.
      route.push_back({{"x", cell.x},
                       {"y", cell.y},
                       {"type", i < routeTypes.size() ? routeTypes[i] : std::string()}});
    }
    document["pathToFollow"] = route;
  }
  // Tested only now, so that a bad property and a bad place are reported in the same import.
  if (!good) return std::nullopt;
  std::vector<json::Fault> faults;
  auto record = json::Read<R>(document, faults);
  for (const json::Fault& fault : faults) Problem(where + ": " + fault.Text());
  return record;
}

template <class R>
void Importer::Things(const Layer* layer, const char* kind, std::vector<R>& out) {
  // A missing layer leaves the level's list empty and is no problem.
  if (!layer || !layer->objects) return;
  for (const Object& object : *layer->objects) {
    // Names the object by its id too, since names may be blank or shared and Tiled shows the id.
    const std::string where = "layer \"" + layer->name + "\", object " + std::to_string(object.id) +
                              (object.name.empty() ? "" : " (" + object.name + ")");
    if (auto record = RecordOf<R>(object, where, kind)) out.push_back(std::move(*record));
  }
}

std::optional<LevelDefinition> Importer::Run() {
  std::string fault;
  const auto text = platform::Files::ReadAllText(file_, kMapLimits.maxBytes, fault);
  if (!text) {
    Problem("cannot read " + file_ + " (" + fault + ")");
    return std::nullopt;
  }
  std::vector<json::Fault> faults;
  const auto map = json::ReadText<Map>(*text, faults, kMapLimits);
  if (!map) {
    Problem("not a Tiled map in JSON: " + json::Summary(faults, QuoteFree));
    return std::nullopt;
  }
  // Cell positions assume a square grid and one finite list of gids, and CellAt divides by the
  // tile size, so it must be above 0.
  if (map->orientation != "orthogonal" || map->infinite || map->tilewidth <= 0 ||
      map->tileheight <= 0) {
    Problem(
        "a level is an orthogonal map of fixed size (in Tiled: Orientation orthogonal, "
        "Infinite off)");
    return std::nullopt;
  }
  tileWidth_ = map->tilewidth;
  tileHeight_ = map->tileheight;
  // The properties stay owned by `map`; when a name comes twice, the later one counts.
  for (const Property& property : map->properties) mapProperties_[property.name] = &property;
  for (auto [key, value] : {std::pair{"firstColumn", &firstColumn_}, {"topRow", &topRow_}}) {
    const auto found = mapProperties_.find(key);
    if (found == mapProperties_.end()) continue;
    if (!found->second->value.json.is_number_integer()) {
      Problem(std::string("the map property ") + key + " should be a whole number");
      return std::nullopt;
    }
    *value = found->second->value.json.get<std::int64_t>();
  }
  // Has to come before any tile layer is read, because Cells asks types_ for each gid.
  if (!ReadTilesets(*map)) return std::nullopt;

  const std::map<std::string, std::string> kinds = {
      {kBackground, "tilelayer"}, {kGround, "tilelayer"},  {kDecors, "tilelayer"},
      {kObstacles, "tilelayer"},  {kItems, "objectgroup"}, {kDoors, "objectgroup"},
      {kMonsters, "objectgroup"}, {kNpcs, "objectgroup"}};
  // Holds pointers into `map`, which stays alive and unchanged until Run returns.
  std::map<std::string, const Layer*> layers;
  for (const Layer& layer : map->layers) {
    if (layer.type == "imagelayer") continue;  // a picture to draw over; no part of the level
    const auto kind = kinds.find(layer.name);
    // Both the name and the kind must fit: an object layer called "tiles" is refused, as its
    // contents would otherwise be silently left out.
    if (kind == kinds.end() || kind->second != layer.type) {
      Problem("layer \"" + layer.name + "\" (" + layer.type +
              ") is none of a level's: tile layers background, tiles, decors, obstacles; object "
              "layers items, doors, monsters, npcs");
    } else if (!layers.emplace(layer.name, &layer).second) {
      Problem("layer \"" + layer.name + "\" comes twice");
    }
  }
  // All layer faults are reported together, and nothing is read from a map whose layers are in
  // doubt.
  if (!problems_.empty()) return std::nullopt;
  auto layer = [&layers](const char* name) -> const Layer* {
    const auto found = layers.find(name);
    return found == layers.end() ? nullptr : found->second;
  };

  LevelDefinition level;
  // Missing layers come as a null pointer, which ReadBackground and Things accept; the tile layers
  // are tested here because Cells takes a reference.
  ReadBackground(layer(kBackground), level);
  if (const Layer* l = layer(kGround)) level.tiles = Cells(*l);
  if (const Layer* l = layer(kDecors)) level.decors = Cells(*l);
  if (const Layer* l = layer(kObstacles)) level.obstacles = Cells(*l);
  // The third argument is the word used in problems for a property that is no field of the record.
  Things(layer(kItems), "object", level.items);
  Things(layer(kDoors), "door", level.doors);
  Things(layer(kMonsters), "monster", level.monsters);
  Things(layer(kNpcs), "villager", level.npcs);
  // The readers above leave out what they cannot read, so a level with gaps is given up here
  // instead of being returned.
  if (!problems_.empty()) return std::nullopt;
  return level;
}

}  // namespace

bool IsTiledMap(const std::string& text) {
  // Every Tiled map in JSON says that it is one; a reader that ignores keys it does not know
  // would take any object for one.
  std::vector<json::Fault> faults;
  // Map's own type starts out as "map", so the record cannot show whether the text gave one. The
  // text is parsed a second time to look at the key itself.
  const auto map = json::ReadText<Map>(text, faults, kMapLimits);
  const auto value = json::ParseValue(text, faults, kMapLimits);
  return map && value && value->is_object() && value->value("type", "") == "map";
}

// Everything is built and both neighbouring files are checked before the first write, so a refusal
// leaves the folder untouched. The problems list must be empty on entry, since any entry makes
// Exporter::Run give no map.
bool ExportLevel(const LevelDefinition& level, const std::string& mapFile,
                 std::vector<std::string>& problems, bool replaceTileset) {
  const auto pictures = LoadPictures(problems);
  if (!pictures) return false;
  Exporter exporter(level, *pictures, problems);
  const auto map = exporter.Run();
  if (!map) return false;
  const fs::path folder = fs::path(mapFile).parent_path();
  const auto picture = platform::Files::ReadAllBytes(platform::Files::AssetPath("Tiles/Tiles.png"));
  if (!picture) {
    problems.push_back("the game's tile picture Tiles/Tiles.png cannot be read");
    return false;
  }
  // For "out/a.tmj" this is "out/"; for a bare "a.tmj" it is empty, and the files go into the
  // current folder.
  const std::string at = folder.empty() ? "" : folder.string() + "/";
  // The tileset beside the map is the game's: one that differs (edited, or of another game) is
  // replaced only when asked. The same one, from the export of another level, stays.
  const std::string tilesetText = json::WritePretty(pictures->tileset);
  // Copied into a string so that the loop below can compare both files in the same way.
  const std::string pictureBytes(picture->begin(), picture->end());
  for (const auto& [name, bytes] :
       {std::pair{kTilesetFile, &tilesetText}, std::pair{kTilesetPicture, &pictureBytes}}) {
    const std::string file = at + name;
    std::error_code ec;
    // The link itself is looked at, so one whose target is gone still counts as there and is
    // refused by the next test.
    if (!fs::exists(fs::symlink_status(file, ec))) continue;
    if (!fs::is_regular_file(file, ec)) {
      problems.push_back(file + " is there and is not a regular file");
      return false;
    }
    if (!replaceTileset && platform::Files::ReadAllText(file) != *bytes) {
      problems.push_back(file +
                         " is there and is not the game's tileset as this export writes "
                         "it; --force replaces it");
      return false;
    }
  }
  // Each step runs only if the one before it succeeded. The map comes last, so it is not written
  // without the tileset and picture it needs.
  if ((!folder.empty() && !platform::Files::CreateFolder(folder.string())) ||
      !platform::Files::WriteAllBytes(at + kTilesetPicture, *picture) ||
      !platform::Files::WriteAllText(at + kTilesetFile, tilesetText) ||
      !platform::Files::WriteAllText(mapFile, json::WriteCompact(*map))) {
    problems.push_back("cannot write the map, its tileset or its picture in " +
                       (folder.empty() ? std::string(".") : folder.string()));
    return false;
  }
  return true;
}

// The problems list must be empty on entry, as the importer gives up on any entry it finds there.
// The level returned is a value of its own and keeps no tie to the map that was read.
std::optional<LevelDefinition> ImportMap(const std::string& mapFile,
                                         std::vector<std::string>& problems) {
  return Importer(mapFile, problems).Run();
}

}  // namespace quillmoor::tools::tiled
