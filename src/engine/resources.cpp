/*
 * Loads pictures and cuts them into sprites. LoadAllSprites looks for a .json frame list beside
 * the .png: with one, ReadSheet makes a sprite of each usable frame; without one, the whole
 * picture is a single sprite. Both loaders share one process-wide picture cache, and finished
 * sheets are cached too, failures included. A faulty frame is logged and dropped alone, while an
 * unreadable list gives no sprites. The cache has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/resources.hpp"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/files.hpp"
#include "base/log.hpp"

namespace quillmoor::platform {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxSheetBytes = std::size_t{4} << 20;  // a frame list is a few kilobytes
constexpr int kMaxSheetDepth = 16;                            // the format nests four levels deep
constexpr float kDefaultPixelsPerUnit = 32.0f;

// Entries stay until ClearCache. An empty sheet is a real entry: it records that the files gave no
// sprites.
struct Cache {
  std::map<std::string, std::shared_ptr<Image>> pictures;  // by file path; null when unreadable
  std::map<std::string, std::vector<Sprite>> sheets;       // by picture file path
};

// Built on the first call, so its use does not depend on the order in which static objects are
// initialised.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// A picture that failed stays cached as null, so asking for it every frame logs only once.
std::shared_ptr<Image> Picture(const std::string& path) {
  auto& pictures = TheCache().pictures;
  if (auto found = pictures.find(path); found != pictures.end()) return found->second;
  auto image = Image::LoadPng(path);
  pictures.emplace(path, image);
  return image;
}

// "ui/icons/coin" gives "coin"; a path without a slash comes back whole.
std::string BaseName(const std::string& resourcePath) {
  const auto slash = resourcePath.find_last_of("/\\");
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

// The image must not be null. Its size is read before the pointer is moved into the sprite.
Sprite WholePicture(std::shared_ptr<Image> image, const std::string& name) {
  Sprite sprite;
  sprite.rect = {0, 0, image->width(), image->height()};
  sprite.image = std::move(image);
  sprite.name = name;
  return sprite;
}

// A missing key, a wrong type and a value out of range all read as nothing. The number must be
// written as an integer: 12 passes, 12.0 does not.
std::optional<int> IntField(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const auto value = found->get<std::int64_t>();
  if (value < -(1 << 30) || value > (1 << 30)) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> NumberField(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const auto value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

// One bad field refuses the whole rectangle. Negative positions and empty sizes pass here and are
// left to InsidePicture.
std::optional<PixelRect> RectField(const json& frame, const char* key) {
  const auto found = frame.find(key);
  if (found == frame.end() || !found->is_object()) return std::nullopt;
  auto x = IntField(*found, "x"), y = IntField(*found, "y");
  auto w = IntField(*found, "w"), h = IntField(*found, "h");
  if (!x || !y || !w || !h) return std::nullopt;
  return PixelRect{*x, *y, *w, *h};
}

// The sums are taken in 64 bits, so a large x plus w cannot overflow int. Touching the far edge is
// allowed: x 48 with w 16 fits a picture 64 wide.
bool InsidePicture(const PixelRect& r, const Image& image) {
  return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 &&
         static_cast<std::int64_t>(r.x) + r.w <= image.width() &&
         static_cast<std::int64_t>(r.y) + r.h <= image.height();
}

// The file's pivot counts from the top left of the untrimmed sprite; ours counts from the lower
// left of the region we draw, so a trimmed frame moves its pivot by what was cut away.
Vec2 PivotInFrame(Vec2 filePivot, const json& frame, const PixelRect& rect) {
  Vec2 fromTop = filePivot;
  auto trimmed = frame.find("trimmed");
  auto source = RectField(frame, "spriteSourceSize");
  auto size = frame.find("sourceSize");
  // Both sizes are needed: spriteSourceSize says where the kept part lay, sourceSize how large the
  // sprite was. Without either, the pivot is taken as that of an untrimmed frame.
  if (trimmed != frame.end() && trimmed->is_boolean() && trimmed->get<bool>() && source &&
      size != frame.end() && size->is_object()) {
    auto w = IntField(*size, "w"), h = IntField(*size, "h");
    if (w && h) {
      // With a sprite 32 wide and pivot x 0.5, the anchor is at pixel 16. If 8 pixels were cut
      // from the left and 12 remain, it lies at (16 - 8) / 12, about 0.67 of the region. An anchor
      // in the part cut away gives a value outside 0..1.
      fromTop.x = (filePivot.x * static_cast<float>(*w) - static_cast<float>(source->x)) /
                  static_cast<float>(rect.w);
      fromTop.y = (filePivot.y * static_cast<float>(*h) - static_cast<float>(source->y)) /
                  static_cast<float>(rect.h);
    }
  }
  // Flips y to count from the bottom: 0.25 from the top becomes 0.75.
  return {fromTop.x, 1.0f - fromTop.y};
}

std::optional<Vec2> FilePivot(const json& pivot) {
  if (!pivot.is_object()) return std::nullopt;
  auto x = NumberField(pivot, "x"), y = NumberField(pivot, "y");
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

// What the frames of one sheet share. The references point at ReadSheet's arguments, so this must
// not outlive that call.
struct SheetContext {
  const std::string& file;  // the frame list, for messages
  const std::shared_ptr<Image>& image;
  float pixelsPerUnit;
  std::string baseName;
};

// The index is the place in the file, so skipped frames still count: the third unnamed entry is
// "coin_2" even when the second was dropped.
std::string FrameName(const json& frame, std::size_t index, const std::string& baseName) {
  auto filename = frame.find("filename");
  if (filename != frame.end() && filename->is_string()) return filename->get<std::string>();
  return baseName + "_" + std::to_string(index);
}

// One entry of the frame list (counted from 0); nothing, with a log line, when it cannot be drawn.
std::optional<Sprite> ReadFrame(const json& frame, std::size_t index, const SheetContext& sheet) {
  std::string where = "Sprite sheet " + sheet.file + ": frame " + std::to_string(index);
  if (!frame.is_object()) {
    Log::Error(where + " is not an object; skipped");
    return std::nullopt;
  }
  Sprite sprite;
  sprite.name = FrameName(frame, index, sheet.baseName);
  where += " (" + sprite.name + ")";
  auto rect = RectField(frame, "frame");
  if (!rect) {
    Log::Error(where + " has no frame {x, y, w, h} in whole pixels; skipped");
    return std::nullopt;
  }
  // Passing this also guarantees a width and height above zero, which PivotInFrame divides by.
  if (!InsidePicture(*rect, *sheet.image)) {
    Log::Error(where + " lies outside the " + std::to_string(sheet.image->width()) + "x" +
               std::to_string(sheet.image->height()) + " picture; skipped");
    return std::nullopt;
  }
  if (auto rotated = frame.find("rotated");
      rotated != frame.end() && rotated->is_boolean() && rotated->get<bool>()) {
    Log::Error(where + " is rotated in the sheet, which is not supported; skipped");
    return std::nullopt;
  }
  sprite.image = sheet.image;
  sprite.rect = *rect;
  sprite.pixelsPerUnit = sheet.pixelsPerUnit;
  // No pivot silently leaves the Sprite's centred default. The key is checked first because
  // operator[] on a const json needs it to exist.
  if (frame.contains("pivot")) {
    if (auto pivot = FilePivot(frame["pivot"])) {
      sprite.pivot = PivotInFrame(*pivot, frame, *rect);
    } else {
      Log::Error(where + " has a pivot without numbers x and y; centred");
    }
  }
  return sprite;
}

// An absent setting falls back silently, an unusable one with a log line. Zero must not get
// through, since Sprite::WorldSize divides by this value.
float PixelsPerUnit(const json& sheet, const std::string& file) {
  auto meta = sheet.find("meta");
  if (meta == sheet.end() || !meta->is_object() || !meta->contains("pixelsPerUnit")) {
    return kDefaultPixelsPerUnit;
  }
  auto value = NumberField(*meta, "pixelsPerUnit");
  if (!value || *value <= 0.0f) {
    Log::Error("Sprite sheet " + file + ": meta.pixelsPerUnit must be a positive number; using 32");
    return kDefaultPixelsPerUnit;
  }
  return *value;
}

// The frame list as a JSON document; nothing, with a log line, when it cannot be read.
std::optional<json> ReadSheetJson(const std::string& file) {
  std::string fault;
  auto text = Files::ReadAllText(file, kMaxSheetBytes, fault);
  if (!text) {
    Log::Error("Sprite sheet " + file + ": " + fault + "; no sprites");
    return std::nullopt;
  }
  bool tooDeep = false;
  // Returning false makes the parser discard a value, not report an error. The flag stays set, so
  // the check after the parse can refuse the document instead of using what is left of it.
  auto depthCap = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth > kMaxSheetDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    json document = json::parse(*text, depthCap);
    if (tooDeep) {
      Log::Error("Sprite sheet " + file + ": nested more than 16 levels deep; no sprites");
      return std::nullopt;
    }
    return document;
  } catch (const json::exception& e) {
    Log::Error("Sprite sheet " + file + ": broken JSON (" + e.what() + "); no sprites");
    return std::nullopt;
  }
}

std::vector<Sprite> ReadSheet(const std::string& file, const std::shared_ptr<Image>& image,
                              const std::string& baseName) {
  auto document = ReadSheetJson(file);
  if (!document) return {};
  // A top level that is not an object gets the end iterator and so shares the missing "frames"
  // path.
  auto frames = document->is_object() ? document->find("frames") : document->end();
  if (frames == document->end() || !frames->is_array()) {
    const bool hashForm = frames != document->end() && frames->is_object();
    Log::Error("Sprite sheet " + file + ": " +
               (hashForm ? std::string("\"frames\" is keyed by name; export it as an array")
                         : std::string("no \"frames\" array")) +
               "; no sprites");
    return {};
  }
  if (frames->empty()) {
    Log::Error("Sprite sheet " + file + ": the \"frames\" array is empty; no sprites");
    return {};
  }
  const SheetContext sheet{file, image, PixelsPerUnit(*document, file), baseName};
  std::vector<Sprite> sprites;
  sprites.reserve(frames->size());
  for (std::size_t i = 0; i < frames->size(); ++i) {
    // Dropped frames leave no gap, so a sprite's position in the result can be lower than its
    // index in the file.
    if (auto sprite = ReadFrame((*frames)[i], i, sheet)) sprites.push_back(std::move(*sprite));
  }
  return sprites;
}

}  // namespace

// Returns a copy of the cached list; its sprites share one Image, so no pixels are copied.
std::vector<Sprite> Resources::LoadAllSprites(const std::string& resourcePath) {
  // Keyed by the full path, so pointing at another assets folder cannot serve stale sheets.
  const std::string picturePath = Files::AssetPath(resourcePath + ".png");
  auto& sheets = TheCache().sheets;
  if (auto found = sheets.find(picturePath); found != sheets.end()) return found->second;
  std::vector<Sprite> sprites;
  if (auto image = Picture(picturePath)) {
    const std::string frameList = Files::AssetPath(resourcePath + ".json");
    if (Files::Exists(frameList)) {
      sprites = ReadSheet(frameList, image, BaseName(resourcePath));
    } else {
      sprites.push_back(WholePicture(image, BaseName(resourcePath)));
    }
  }
  // Stored even when empty, so a broken list is read and logged once rather than on each request.
  sheets.emplace(picturePath, sprites);
  return sprites;
}

// Ignores any frame list beside the picture. When the picture cannot be read, the result is a
// Sprite whose valid() is false.
Sprite Resources::LoadSprite(const std::string& resourcePath) {
  auto image = Picture(Files::AssetPath(resourcePath + ".png"));
  if (!image) return {};
  return WholePicture(std::move(image), BaseName(resourcePath));
}

// Sprites already handed out keep their Image alive through the shared pointer. Later loads read
// the files again, including those that failed before.
void Resources::ClearCache() {
  TheCache().pictures.clear();
  TheCache().sheets.clear();
}

}  // namespace quillmoor::platform
