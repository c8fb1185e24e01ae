/*
 * Fills typed values straight from nlohmann's parser events, and turns values and faults into
 * text. ParseInto and ParseStreamInto drive a Machine, which hands each event to the innermost
 * open frame, or to the root type's handlers while no container is open. Those handlers write into
 * the target and report to the Reader, which gathers the faults of the whole read. A field's fault
 * leaves the parse running, while bad syntax or excess depth aborts it and leaves that one fault
 * alone. ParseValue instead builds a whole JSON value under the same depth cap.
 */
#include "serialization/json_mapper.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/compat/float_text.hpp"

namespace quillmoor::platform::json {

// The first three kinds concern the whole text, so they name no path. Invalid leaves the switch
// for the last line, where a fault without a path is just its `found` words.
std::string Fault::Text() const {
  const std::string where = path.empty() ? std::string() : path + ": ";
  switch (kind) {
    case Kind::TooLarge:
      return "larger than " + expected;
    case Kind::TooDeep:
      return "nested more than " + expected + " levels deep";
    case Kind::NotJson:
      return "not valid JSON (" + found + ")";
    case Kind::WrongType:
      return where + "should be " + expected + ", found " + found;
    case Kind::Missing:
      return path + ": required, but missing";
    case Kind::Invalid:
      break;
  }
  return where + found;
}

// `text` words the first fault only; the count is added here. Three faults give the first one's
// text and "(and 2 more faults)".
std::string Summary(const std::vector<Fault>& faults, FaultText text) {
  if (faults.empty()) return {};
  std::string line = text ? text(faults.front()) : faults.front().Text();
  if (faults.size() > 1) line += " (and " + std::to_string(faults.size() - 1) + " more faults)";
  return line;
}

// Texts and containers are named by kind and not quoted, so a huge value cannot swell the message.
std::string Describe(const Json& value) {
  if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
  if (value.is_string()) return "a text";
  return value.is_array() ? "an array" : "an object";
}

// Builds the text from the document down by asking the parent first. The steps doors, 2, open grow
// as "doors", "doors[2]", "doors[2].open"; the empty text of the document is why the first key
// gets no dot.
std::string Path::Text() const {
  if (step_ == Step::Document) return {};
  std::string text = parent_->Text();
  switch (step_) {
    case Step::Key:
      if (!text.empty()) text += '.';
      text += key_;
      break;
    case Step::Index:
      text += "[" + std::to_string(index_) + "]";
      break;
    case Step::MapKey:
      text += "[\"" + std::string(key_) + "\"]";
      break;
    case Step::Document:
      break;
  }
  return text;
}

// Full() is asked before the path text is made, so faults past `maxFaults` are dropped without the
// cost of wording them. The other reporting methods do the same.
void Reader::WrongType(const Path& path, std::string_view expected, const Json& found) {
  if (Full()) return;
  faults_.push_back({Fault::Kind::WrongType, path.Text(), std::string(expected), Describe(found)});
}

void Reader::WrongTypeFound(const Path& path, std::string_view expected, std::string found) {
  if (Full()) return;
  faults_.push_back({Fault::Kind::WrongType, path.Text(), std::string(expected), std::move(found)});
}

void Reader::Missing(const Path& path) {
  if (Full()) return;
  faults_.push_back({Fault::Kind::Missing, path.Text(), {}, {}});
}

void Reader::Invalid(const Path& path, std::string what) {
  if (Full()) return;
  faults_.push_back({Fault::Kind::Invalid, path.Text(), {}, std::move(what)});
}

// --- Numbers, texts, booleans -----------------------------------------------------------------

void Codec<bool>::Read(Reader& reader, const Json& value, const Path& at, bool& out) {
  if (!value.is_boolean()) return reader.WrongType(at, "a boolean", value);
  out = value.get<bool>();
}

void Codec<std::int32_t>::Read(Reader& reader, const Json& value, const Path& at,
                               std::int32_t& out) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are compared as unsigned first: 18446744073709551615 taken as int64 would
  // become -1 and seem to fit. A number with a fraction or exponent is stored as a float, so even
  // 3.0 is refused.
  const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= kMax
                    : value.is_number_integer()
                        ? value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax
                        : false;
  if (!fits) return reader.WrongType(at, "a 32-bit integer", value);
  out = static_cast<std::int32_t>(value.get<std::int64_t>());
}

void Codec<std::uint32_t>::Read(Reader& reader, const Json& value, const Path& at,
                                std::uint32_t& out) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  // The parser keeps every integer from 0 up as unsigned.
  const bool fits = value.is_number_unsigned() && value.get<std::uint64_t>() <= kMax;
  if (!fits) return reader.WrongType(at, "a 32-bit integer from 0", value);
  out = static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

void Codec<float>::Read(Reader& reader, const Json& value, const Path& at, float& out) {
  // With `floatNames` off, these texts drop through to the number check and are refused like any
  // other text.
  if (value.is_string() && reader.limits().floatNames) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "NaN") {
      out = std::numeric_limits<float>::quiet_NaN();
      return;
    }
    if (text == "Infinity" || text == "-Infinity") {
      out = text[0] == '-' ? -std::numeric_limits<float>::infinity()
                           : std::numeric_limits<float>::infinity();
      return;
    }
  }
  if (!value.is_number()) return reader.WrongType(at, "a number", value);
  double number = value.get<double>();
  // Decimals just past the largest float still round to it; farther ones have no float.
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kRoundsToLargest = 3.4028235677973366e38;  // 2^128 - 2^103
  // The negated comparison also refuses NaN, which compares false with everything.
  if (!(std::fabs(number) < kRoundsToLargest)) return reader.WrongType(at, "a 32-bit float", value);
  // A value between the largest float and the rounding limit is brought into range before the
  // cast; copysign keeps a negative one negative.
  if (std::fabs(number) > kLargest) number = std::copysign(kLargest, number);
  out = static_cast<float>(number);
}

// A whole number is written as an integer (100, not 100.0), so the JSON compares equal to files
// written by other tools; any other value goes through the double nearest its shortest float
// decimal, which the JSON writer prints as such.
OrderedJson Codec<float>::Write(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  constexpr float kExactInDouble = 9007199254740992.0f;  // 2^53
  // Below 2^53 the cast to int64 is exact and in range. Negative zero is kept out because the
  // integer 0 would lose its sign. So 100.0f becomes 100, while 62.5f goes on to the decimal form.
  if (value == std::trunc(value) && std::fabs(value) < kExactInDouble &&
      !(value == 0.0f && std::signbit(value))) {
    return static_cast<std::int64_t>(value);
  }
  // Widening 0.1f directly would print as 0.10000000149011612.
  return compat::ShortestDecimal(value);
}

void Codec<double>::Read(Reader& reader, const Json& value, const Path& at, double& out) {
  // A JSON value built in code can hold an infinity or NaN, so being a number is not enough.
  if (!value.is_number() || !std::isfinite(value.get<double>())) {
    return reader.WrongType(at, "a number", value);
  }
  out = value.get<double>();
}

OrderedJson Codec<double>::Write(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  constexpr double kExact = 9007199254740992.0;  // 2^53
  // Whole values from 2^53 up stay doubles, as does negative zero, whose sign an integer cannot
  // hold.
  if (value == std::trunc(value) && std::fabs(value) < kExact &&
      !(value == 0.0 && std::signbit(value))) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

void Codec<std::string>::Read(Reader& reader, const Json& value, const Path& at, std::string& out) {
  if (!value.is_string()) return reader.WrongType(at, "a text", value);
  out = value.get_ref<const std::string&>();
}

// --- Documents --------------------------------------------------------------------------------

namespace {

// Picks the largest unit that divides evenly, so the cap is stated exactly: 16777216 gives "16
// MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes".
std::string Bytes(std::size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// A value without a container inside it goes on one line.
bool IsFlat(const OrderedJson& value) {
  // An empty container counts as flat, so it comes out as {} or [].
  return std::none_of(value.begin(), value.end(),
                      [](const OrderedJson& child) { return child.is_structured(); });
}

// `depth` is the level of the line the value starts on, which the caller has already indented. In
// {"a":[1,2]} the root is not flat, so "a" gets its own line with two spaces, and its array, being
// flat, follows as [1, 2].
void EmitPretty(const OrderedJson& value, int depth, std::string& out) {
  if (!value.is_structured()) {
    out += Compact(value);
    return;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  const bool flat = IsFlat(value);
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += flat ? ", " : ",";
    first = false;
    if (!flat) out += "\n" + std::string(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    // Going through Compact quotes the key and escapes what JSON requires.
    if (object) out += Compact(it.key()) + ": ";
    EmitPretty(*it, depth + 1, out);
  }
  if (!flat && !value.empty()) out += "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  out += object ? '}' : ']';
}

}  // namespace

// --- The reading machine ----------------------------------------------------------------------

namespace {

// Every reader has a depth cap: a value is walked by calls nested as deep as it is.
int DepthCap(const Limits& limits) {
  // Out-of-range settings are pulled in: 0 acts as 1, and 100 acts as 64.
  return std::clamp(limits.maxDepth, 1, Limits::kMaxDepth);
}

}  // namespace

namespace detail {

// Frames are held by pointer so that they stay put when `frames_` grows: a child's path points at
// the path inside its parent's frame. A reused frame must have every member reset here, or a
// record would inherit the `seen` bits of the one before it; the clears keep the buffers'
// capacity.
Frame& Machine::Push(const FrameOps& ops, void* target, const Path& path) {
  if (top_ == frames_.size()) frames_.push_back(std::make_unique<Frame>());
  Frame& f = *frames_[top_++];
  f.ops = &ops;
  f.target = target;
  f.path = path;
  f.count = 0;
  f.field = -1;
  f.seen = 0;
  f.built = Json();
  f.open.clear();
  f.key.clear();
  return f;
}

// Returning false stops the parser. Inside a skipped container the value is swallowed but parsing
// goes on, so later syntax errors are still found.
bool Machine::Value(Json&& value) {
  if (aborted_) return false;
  if (skip_ > 0) return true;
  if (Frame* f = Top()) {
    f->ops->value(*this, *f, std::move(value));
  } else {
    root_.value(*this, base_, std::move(value), target_);
  }
  return true;
}

// The text is passed on as a mutable reference, which lets a string field move it out of the
// parser's buffer instead of copying it.
bool Machine::string(std::string& text) {
  if (aborted_) return false;
  if (skip_ > 0) return true;
  if (Frame* f = Top()) {
    f->ops->text(*this, *f, text);
  } else {
    root_.text(*this, base_, text, target_);
  }
  return true;
}

bool Machine::key(std::string& key) {
  if (aborted_) return false;
  // Top() exists here: an object that is not being skipped was taken by a frame when it opened.
  // List frames have no `key` handler and need none, since a list refuses objects.
  if (skip_ == 0) Top()->ops->key(*this, *Top(), key);
  return true;
}

bool Machine::Open(bool object) {
  if (aborted_) return false;
  // Depth is counted inside skipped containers too, so an ignored key cannot hide nesting past the
  // cap. With a cap of 8, the ninth open container aborts the read.
  ++depth_;
  const int cap = DepthCap(reader_.limits());
  if (depth_ > cap) {
    reader_.faults().assign(1, {Fault::Kind::TooDeep, {}, std::to_string(cap), {}});
    aborted_ = true;
    return false;
  }
  // A handler that calls Skip() sets the count to 1 for the container it was just given. For an
  // unknown key holding [[1]] the count goes 1, 2, then back through 1 to 0 as the arrays close.
  if (skip_ > 0) {
    ++skip_;
  } else if (Frame* f = Top()) {
    f->ops->open(*this, *f, object);
  } else {
    root_.open(*this, base_, object, target_);
  }
  return true;
}

bool Machine::Close() {
  if (aborted_) return false;
  --depth_;
  if (skip_ > 0) {
    // A skipped container got no frame, so there is none to pop. A frame building a value for a
    // codec returns false from `close` until its outermost container ends, and stays on top until
    // then.
    --skip_;
  } else if (Frame* f = Top(); f->ops->close(*this, *f)) {
    --top_;
  }
  return true;
}

bool Machine::parse_error(std::size_t, const std::string&, const Json::exception& e) {
  // Faults found before the text broke off say nothing of what it was meant to hold.
  reader_.faults().assign(1, {Fault::Kind::NotJson, {}, {}, e.what()});
  aborted_ = true;
  return false;
}

// Sends a built value through the same handlers as parsed text, so both ways give the same checks
// and faults. Once aborted, the remaining calls return at once.
void Machine::Replay(const Json& value) {
  if (aborted_) return;
  if (value.is_string()) {
    // A copy, because the handler may move the text away and `value` is const.
    std::string text = value.get<std::string>();
    string(text);
    return;
  }
  if (!value.is_structured()) {
    Value(Json(value));
    return;
  }
  if (!Open(value.is_object())) return;
  // Closing at once brings `skip_` and `depth_` back to where they were before Open.
  if (skip_ > 0) {  // nothing inside it is read
    Close();
    return;
  }
  Frame* f = Top();
  // A codec's frame can read the finished value directly, which spares rebuilding it event by
  // event. Close() is not called on this way, so the frame and the depth are taken back by hand.
  if (f->ops->whole) {
    f->ops->whole(*this, *f, value);
    --top_;
    --depth_;
    return;
  }
  if (value.is_object()) {
    for (const auto& [name, child] : value.items()) {
      std::string k = name;
      key(k);
      Replay(child);
    }
  } else {
    for (const Json& child : value) Replay(child);
  }
  Close();
}

bool ParseInto(std::string_view text, Reader& reader, const TypeOps& ops, void* target) {
  const Limits& limits = reader.limits();
  if (limits.maxBytes > 0 && text.size() > limits.maxBytes) {
    reader.faults().assign(1, {Fault::Kind::TooLarge, {}, Bytes(limits.maxBytes), {}});
    return false;
  }
  const Path document;
  Machine machine(reader, document, ops, target);
  Json::sax_parse(text, &machine);
  // Only an abort counts as failure here. Wrong types and missing keys still give true, and the
  // caller finds them in the reader's faults.
  return !machine.aborted();
}

bool ParseStreamInto(std::istream& in, Reader& reader, const TypeOps& ops, void* target) {
  const Path document;
  Machine machine(reader, document, ops, target);
  // Through the stream's buffer, a block at a time; the parser sees the same characters as
  // from the whole text, so it stops and words its faults the same way.
  Json::sax_parse(in, &machine);
  return !machine.aborted();
}

}  // namespace detail

// --- Values built whole ------------------------------------------------------------------------

namespace {

// Builds a value from the parser's events, as the library's own builder does, but stops at the
// first container past the depth cap: a value far deeper would be built, and later walked and
// freed, by calls nested as deep as it is.
class ValueBuilder {
 public:
  explicit ValueBuilder(const Limits& limits) : cap_(DepthCap(limits)) {}

  bool null() { return Add(Json()); }
  bool boolean(bool value) { return Add(Json(value)); }
  bool number_integer(std::int64_t value) { return Add(Json(value)); }
  bool number_unsigned(std::uint64_t value) { return Add(Json(value)); }
  bool number_float(double value, const std::string&) { return Add(Json(value)); }
  bool string(std::string& text) { return Add(Json(std::move(text))); }
  bool binary(Json::binary_t&) { return Add(Json()); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(std::string& key) {
    key_ = std::move(key);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    fault_ = {Fault::Kind::NotJson, {}, {}, e.what()};
    return false;
  }

  const std::optional<Fault>& fault() const { return fault_; }
  Json& value() { return root_; }

 private:
  // Stores the value in the innermost open container and returns its address, which Open keeps.
  // The address stays valid because a parent gains no further member while a child is open: in
  // [[1],[2]] the first inner array is popped before the second is pushed.
  Json* Place(Json&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& into = *open_.back();
    if (into.is_object()) return &(into[key_] = std::move(value));  // a repeated key: the last
    into.push_back(std::move(value));
    return &into.back();
  }
  bool Add(Json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json&& container) {
    // Checked before the container is stored: with a cap of 2 and two already open, a third is
    // refused. This is the same limit as in Machine::Open.
    if (static_cast<int>(open_.size()) >= cap_) {
      fault_ = {Fault::Kind::TooDeep, {}, std::to_string(cap_), {}};
      return false;
    }
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  int cap_;
  Json root_;
  std::vector<Json*> open_;  // the containers still open, innermost last
  std::string key_;          // the key of the next member
  std::optional<Fault> fault_;
};

}  // namespace

std::optional<Json> ParseValue(std::string_view text, std::vector<Fault>& faults,
                               const Limits& limits) {
  faults.clear();
  if (limits.maxBytes > 0 && text.size() > limits.maxBytes) {
    faults.push_back({Fault::Kind::TooLarge, {}, Bytes(limits.maxBytes), {}});
    return std::nullopt;
  }
  ValueBuilder builder(limits);
  try {
    Json::sax_parse(text, &builder);
  } catch (const std::exception& e) {  // out of memory, at worst
    faults.push_back({Fault::Kind::Invalid, {}, {}, e.what()});
    return std::nullopt;
  }
  // The builder's own fault decides, so the result of sax_parse is not needed.
  if (builder.fault()) {
    faults.push_back(*builder.fault());
    return std::nullopt;
  }
  return std::move(builder.value());
}

std::string Compact(const OrderedJson& value) {
  // An indent of -1 puts everything on one line, and `false` leaves non-ASCII characters as they
  // are. The library's default error handler would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Pretty(const OrderedJson& value) {
  std::string out;
  EmitPretty(value, 0, out);
  out += '\n';
  return out;
}

}  // namespace quillmoor::platform::json
