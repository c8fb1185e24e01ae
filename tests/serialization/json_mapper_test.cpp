/*
 * Exercises the JSON mapper with small records that describe themselves through Fields lists, and
 * with a map that has a Codec of its own. Texts go through ReadText, and the tests look either at
 * the record, often by way of ReadOrFail, or at the fault texts, often by way of FaultsOf. Other
 * tests cover ParseValue, reading an already built value, and writing. The specializations stand
 * between two unnamed namespaces, since they must be declared in a namespace that encloses their
 * template and before the tests first use them.
 */
#include "serialization/json_mapper.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillmoor::platform {
namespace {

namespace json = platform::json;

// A small file format with one field of every kind the mapper knows.
struct Cell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string tile;
  bool operator==(const Cell&) const = default;
};

// Several defaults differ from zero, so a field that was left alone can be told from one that was
// reset.
struct Gate {
  std::string target;  // required
  bool open = false;
  float speed = 1.5f;
  double weight = 0;
  std::uint32_t code = 7;
  // An object that names only some keys is laid over this value: x -3 with tile "sand" gives {-3,
  // 1, "sand"}.
  Cell cell{1, 1, "grass"};  // null stands for "none"
  std::vector<std::string> keys;
  std::array<bool, 3> lamps{true, false, false};
  // A given object starts from the defaults of Cell itself, so {"y": 9} gives {0, 9, ""}. A
  // missing key or null leaves it empty.
  std::optional<Cell> exit;
  std::vector<Cell> path;
  // The member itself starts empty. A read without the key yields "gate", while a Gate built in
  // code is written with an empty label.
  std::string label;  // declared default: "gate"
  bool operator==(const Gate&) const = default;
};

// A map written as [key, value] pairs, the way a Codec reads values of its own.
struct Counts {
  std::map<std::string, Cell> byName;
  bool operator==(const Counts&) const = default;
};

}  // namespace

template <>
struct Fields<Cell> {
  static constexpr auto list =
      std::tuple(Field("x", &Cell::x), Field("y", &Cell::y), Field("tile", &Cell::tile));
};

template <>
struct Fields<Gate> {
  // Records are written in the order of this list.
  static inline const auto list = std::tuple(
      Field("target", &Gate::target).Required(), Field("open", &Gate::open),
      Field("speed", &Gate::speed), Field("weight", &Gate::weight), Field("code", &Gate::code),
      Field("cell", &Gate::cell).NullIsAbsent(), Field("keys", &Gate::keys),
      Field("lamps", &Gate::lamps), Field("exit", &Gate::exit), Field("path", &Gate::path),
      Field("label", &Gate::label).Default("gate"));
};

template <>
struct json::Codec<std::map<std::string, Cell>> {
  // A malformed pair ends the read at once, leaving the earlier pairs in the map; the reported
  // fault is what makes the whole read fail.
  static void Read(Reader& reader, const Json& value, const Path& at,
                   std::map<std::string, Cell>& out) {
    if (!value.is_array()) return reader.WrongType(at, "an array of pairs", value);
    for (const Json& pair : value) {
      // The order of the tests matters: size and first element mean something only once the pair
      // is known to be an array.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
        return reader.WrongType(at, "an array of pairs", pair);
      }
      const std::string& key = pair[0].get_ref<const std::string&>();
      // Indexing creates the entry that the cell is read into. The path step puts the key into
      // fault texts, as in byName["a"].tile.
      ReadValue(reader, pair[1], at.MapKey(key), out[key]);
    }
  }
  // The map iterates in key order, so the pairs come out sorted whatever order they were read in.
  static OrderedJson Write(const std::map<std::string, Cell>& map) {
    OrderedJson array = OrderedJson::array();
    for (const auto& [key, cell] : map)
      array.push_back(OrderedJson::array({key, WriteValue(cell)}));
    return array;
  }
};

template <>
struct Fields<Counts> {
  static constexpr auto list = std::tuple(Field("byName", &Counts::byName));
};

namespace {

// The faults of a text, each in the mapper's own words; none when it reads.
std::vector<std::string> FaultsOf(const std::string& text, const json::Limits& limits = {}) {
  std::vector<json::Fault> faults;
  const auto gate = json::ReadText<Gate>(text, faults, limits);
  // Holds for each text passed in: a record comes back exactly when no fault was found.
  EXPECT_EQ(gate.has_value(), faults.empty()) << text;
  std::vector<std::string> texts;
  texts.reserve(faults.size());
  for (const json::Fault& fault : faults) texts.push_back(fault.Text());
  return texts;
}

Gate ReadOrFail(const std::string& text) {
  std::vector<json::Fault> faults;
  auto gate = json::ReadText<Gate>(text, faults);
  EXPECT_TRUE(gate.has_value()) << text << "\n" << json::Summary(faults);
  // After a failed read the caller gets a default Gate, so its remaining checks run instead of
  // touching an empty optional.
  return gate.value_or(Gate{});
}

TEST(JsonMapper, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
  Gate expected;
  expected.target = "w_0002";
  expected.label = "gate";  // the declared default, not the member's
  // The unknown value holds an "x" of the wrong type, which raises no fault because nothing below
  // an unknown key is matched to a field.
  EXPECT_EQ(ReadOrFail(R"({"target": "w_0002", "unknown": {"deep": [1, {"x": "no"}]}})"), expected);
}

TEST(JsonMapper, EveryKindOfFieldLandsInItsMember) {
  // The numbers probe the ranges: 1e300 fits a double but not a float, and 4294967295 is the
  // largest 32-bit unsigned value.
  const Gate gate = ReadOrFail(R"({
      "target": "w_0002", "open": true, "speed": 2.25, "weight": 1e300, "code": 4294967295,
      "cell": {"x": -3, "tile": "sand"}, "keys": ["red", "blue"], "lamps": [false, true, true],
      "exit": {"y": 9}, "path": [{"x": 1}, {"x": 2, "y": 3, "tile": "road"}], "label": "back"})");
  EXPECT_TRUE(gate.open);
  EXPECT_EQ(gate.speed, 2.25f);
  EXPECT_EQ(gate.weight, 1e300);
  EXPECT_EQ(gate.code, 4294967295u);
  EXPECT_EQ(gate.cell, (Cell{-3, 1, "sand"}));  // y keeps the default the gate gives it
  EXPECT_EQ(gate.keys, (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(gate.lamps, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(gate.exit, (Cell{0, 9, ""}));
  // Array elements start from the zeros of Cell, not from the {1, 1, "grass"} that the gate gives
  // its own cell.
  EXPECT_EQ(gate.path, (std::vector<Cell>{{1, 0, ""}, {2, 3, "road"}}));
  EXPECT_EQ(gate.label, "back");
}

TEST(JsonMapper, NullIsAbsentOnlyWhereTheFieldSaysSo) {
  const Gate gate = ReadOrFail(R"({"target": "t", "cell": null, "exit": null})");
  EXPECT_EQ(gate.cell, (Cell{1, 1, "grass"}));
  EXPECT_FALSE(gate.exit.has_value());
  // Unlike cell, keys is not marked NullIsAbsent, and unlike exit it is not optional, so null is a
  // fault here.
  EXPECT_EQ(FaultsOf(R"({"target": "t", "keys": null})"),
            std::vector<std::string>{"keys: should be an array, found null"});
}

TEST(JsonMapper, AKeyGivenTwiceKeepsTheLastValueWhole) {
  const Gate gate = ReadOrFail(
      R"({"target": "t", "cell": {"x": 5}, "cell": {"y": 6}, "keys": ["a"], "keys": []})");
  // The second object starts again from the gate's default, so x is back at 1 and the 5 from the
  // first object is gone.
  EXPECT_EQ(gate.cell, (Cell{1, 6, "grass"}));
  EXPECT_TRUE(gate.keys.empty());
}

TEST(JsonMapper, FaultsNameTheirPlace) {
  // The expected text is a prefix, so some rows omit the found value. The integer rows lie one
  // step outside the range: 2147483648 and -2147483649 for x, and -1 and 4294967296 for code. 1e39
  // is past the largest float, about 3.4e38.
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"[1]", "should be a JSON object, found an array"},
      {R"("gate")", "should be a JSON object, found a text"},
      {"{}", "target: required, but missing"},
      {R"({"target": 3})", "target: should be a text, found 3"},
      {R"({"target": "t", "open": "yes"})", "open: should be a boolean, found a text"},
      {R"({"target": "t", "open": 1})", "open: should be a boolean, found 1"},
      {R"({"target": "t", "speed": 1e39})", "speed: should be a 32-bit float, found 1e+39"},
      {R"({"target": "t", "speed": "NaN"})", "speed: should be a number, found a text"},
      {R"({"target": "t", "code": -1})", "code: should be a 32-bit integer from 0, found -1"},
      {R"({"target": "t", "code": 4294967296})", "code: should be a 32-bit integer from 0"},
      {R"({"target": "t", "cell": {"x": 2147483648}})", "cell.x: should be a 32-bit integer"},
      {R"({"target": "t", "cell": {"x": -2147483649}})", "cell.x: should be a 32-bit integer"},
      {R"({"target": "t", "cell": {"y": 1.5}})", "cell.y: should be a 32-bit integer, found 1.5"},
      {R"({"target": "t", "cell": [1, 2]})", "cell: should be an object, found an array"},
      {R"({"target": "t", "keys": {"a": 1}})", "keys: should be an array, found an object"},
      {R"({"target": "t", "keys": ["a", ["b"]]})", "keys[1]: should be a text, found an array"},
      {R"({"target": "t", "lamps": [true]})",
       "lamps: should be an array of 3 elements, found 1 element"},
      {R"({"target": "t", "lamps": true})", "lamps: should be an array of 3 elements, found true"},
      {R"({"target": "t", "exit": {"tile": {}}})", "exit.tile: should be a text, found an object"},
      {R"({"target": "t", "path": [{}, {"x": null}]})",
       "path[1].x: should be a 32-bit integer, found null"},
      {R"({"target": "t", "path": [7]})", "path[0]: should be an object, found 7"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> faults = FaultsOf(c.text);
    // Each text has a single mistake, so a second fault would mean that one error was reported
    // twice or upset its neighbours.
    ASSERT_EQ(faults.size(), 1u) << c.text;
    EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << c.text << "\n  gave: " << faults[0];
  }
}

TEST(JsonMapper, OneReadNamesEveryFaultUpToTheCap) {
  // Faults come in the order of the text. The missing target comes last although it is first in
  // the field list, since only the end of the object shows that it is absent.
  EXPECT_EQ(FaultsOf(R"({"open": 2, "path": [{"x": "1"}, {"y": true}]})"),
            (std::vector<std::string>{"open: should be a boolean, found 2",
                                      "path[0].x: should be a 32-bit integer, found a text",
                                      "path[1].y: should be a 32-bit integer, found true",
                                      "target: required, but missing"}));

  std::string many = R"({"target": "t", "keys": [)";
  for (int i = 0; i < 200; ++i) many += (i ? ", " : "") + std::to_string(i);
  many += "]}";
  std::vector<json::Fault> faults;
  // All 200 elements are wrong, but only 5 faults are kept. The summary counts the kept ones,
  // hence "4 more" and not 199.
  EXPECT_FALSE(json::ReadText<Gate>(many, faults, {.maxFaults = 5}));
  ASSERT_EQ(faults.size(), 5u);
  EXPECT_EQ(json::Summary(faults), "keys[0]: should be a text, found 0 (and 4 more faults)");
}

TEST(JsonMapper, TextsPastTheCapsOrNotJsonGiveThatOneFault) {
  // Each object or array is one level: in the first text the root, the path array and the cell
  // make 3, which is allowed. An array as x would be the fourth.
  const json::Limits limits{.maxBytes = 64, .maxDepth = 3};
  EXPECT_EQ(FaultsOf(R"({"target": "t", "path": [{"x": 1}]})", limits), std::vector<std::string>{});
  EXPECT_EQ(FaultsOf(R"({"target": "t", "path": [{"x": [1]}]})", limits),
            std::vector<std::string>{"nested more than 3 levels deep"});
  // Levels below an unknown key count too, although its value is not used.
  EXPECT_EQ(FaultsOf(R"({"target": "t", "unknown": [[[[]]]]})", limits),
            std::vector<std::string>{"nested more than 3 levels deep"});
  // 12 characters before the run of 60 and 2 after it make 74 bytes, over the cap of 64.
  EXPECT_EQ(FaultsOf(R"({"target": ")" + std::string(60, 'a') + "\"}", limits),
            std::vector<std::string>{"larger than 64 bytes"});
  // A text that breaks off: what was read before it says nothing.
  const std::vector<std::string> broken = FaultsOf(R"({"open": 3, "keys": [)");
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].rfind("not valid JSON (", 0), 0u) << broken[0];
  EXPECT_EQ(FaultsOf(R"({"target": "t"} trailing)").size(), 1u);
  EXPECT_EQ(FaultsOf("{\"target\": \"\xFF\"}").size(), 1u);  // not UTF-8
}

// A value nested far deeper than the stack could follow, by every way in: no reader gives a
// limit, yet each refuses it at the default cap without walking it.
TEST(JsonMapper, EveryReaderRefusesATextNestedPastTheDefaultCap) {
  constexpr int kDeep = 100000;
  // The brackets balance, so the depth is the only thing wrong with the text.
  const std::string deep = std::string(kDeep, '[') + std::string(kDeep, ']');
  const std::string cap = std::to_string(json::Limits::kMaxDepth);
  const std::string tooDeep = "nested more than " + cap + " levels deep";
  // One vector serves all the reads, and each summary must be exactly one fault, so a read has to
  // drop what the previous one left.
  std::vector<json::Fault> faults;
  EXPECT_FALSE(json::ReadText<Gate>(R"({"target": "t", "keys": )" + deep + "}", faults));
  EXPECT_EQ(json::Summary(faults), tooDeep);
  EXPECT_FALSE(json::ReadText<std::vector<std::string>>(deep, faults));
  EXPECT_EQ(json::Summary(faults), tooDeep);
  EXPECT_FALSE(json::ParseValue(deep, faults));
  EXPECT_EQ(json::Summary(faults), tooDeep);
  // A cap asked beyond the default is the default.
  EXPECT_FALSE(json::ParseValue(deep, faults, {.maxDepth = 1 << 30}));
  EXPECT_EQ(json::Summary(faults), tooDeep);

  // Exactly the cap is still accepted; only one level more is refused.
  const std::string atCap =
      std::string(json::Limits::kMaxDepth, '[') + std::string(json::Limits::kMaxDepth, ']');
  EXPECT_TRUE(json::ParseValue(atCap, faults)) << json::Summary(faults);
  EXPECT_TRUE(json::ReadText<std::vector<std::string>>("[]", faults));
}

TEST(JsonMapper, AValueParsedWholeIsTheLibrarysOwnWithinItsCaps) {
  std::vector<json::Fault> faults;
  const char* text = R"({"b": [1, -2, 3.5, "x", null, true], "a": {"c": {}}, "b": 2})";
  const auto value = json::ParseValue(text, faults);
  ASSERT_TRUE(value) << json::Summary(faults);
  EXPECT_EQ(*value, json::Json::parse(text));  // a key given twice keeps its last value
  // Each row is just past its limit or breaks the syntax: three levels against 2, 9 bytes against
  // 8, an array left open, and a second value after the first.
  const struct {
    std::string text;
    json::Limits limits;
    std::string fault;
  } refused[] = {
      {"[[[1]]]", {.maxDepth = 2}, "nested more than 2 levels deep"},
      {R"({"a": {"b": []}})", {.maxDepth = 2}, "nested more than 2 levels deep"},
      {"[1, 2, 3]", {.maxBytes = 8}, "larger than 8 bytes"},
      {"[1, 2", {}, "not valid JSON ("},
      {"{} {}", {}, "not valid JSON ("},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(json::ParseValue(c.text, faults, c.limits)) << c.text;
    ASSERT_EQ(faults.size(), 1u) << c.text;
    EXPECT_EQ(faults[0].Text().rfind(c.fault, 0), 0u) << c.text << "\n  gave: " << faults[0].Text();
  }
}

TEST(JsonMapper, ABuiltValueReadsAsItsText) {
  for (const char* text :
       {R"({"target": "w", "cell": {"x": 4}, "path": [{"y": 2}], "lamps": [true, true, true]})",
        R"({"target": 1, "path": [{"x": "a"}], "cell": null})", R"([1, 2])"}) {
    std::vector<json::Fault> fromText, fromValue;
    const auto a = json::ReadText<Gate>(text, fromText);
    // The library's parse throws on bad syntax, so these texts must be valid JSON; the last two
    // are refused for their content.
    const auto b = json::Read<Gate>(json::Json::parse(text), fromValue);
    // Compares optionals, so a refused text has to be refused both ways.
    EXPECT_EQ(a, b) << text;
    // A built object holds its keys sorted, so the faults may come in another order.
    std::multiset<std::string> textFaults, valueFaults;
    // In the second text target comes before path, but sorted keys put path first. A multiset
    // ignores that order and still counts repeated messages.
    for (const json::Fault& fault : fromText) textFaults.insert(fault.Text());
    for (const json::Fault& fault : fromValue) valueFaults.insert(fault.Text());
    EXPECT_EQ(textFaults, valueFaults) << text;
  }
}

TEST(JsonMapper, ACodecReadsRecordsInsideItsOwnValuesWithTheirPlace) {
  std::vector<json::Fault> faults;
  const auto counts = json::ReadText<Counts>(R"({"byName": [["a", {"x": 1}], ["b", {}]]})", faults);
  ASSERT_TRUE(counts) << json::Summary(faults);
  EXPECT_EQ(counts->byName.at("a"), (Cell{1, 0, ""}));
  // The empty object after "b" still makes an entry, holding a default Cell.
  EXPECT_EQ(counts->byName.size(), 2u);
  EXPECT_FALSE(json::ReadText<Counts>(R"({"byName": [["a", {"tile": 5}]]})", faults));
  EXPECT_EQ(json::Summary(faults), "byName[\"a\"].tile: should be a text, found 5");
}

TEST(JsonMapper, RecordsAreWrittenInFieldOrderCompactOrPretty) {
  Gate gate;
  gate.target = "w_0002";
  gate.keys = {"red"};
  gate.speed = 0.1f;
  gate.path = {{1, 2, "road"}};
  // Values equal to their defaults are written too, and only the empty exit has no key. The float
  // 0.1f appears as 0.1, without the extra digits it would show as a double.
  EXPECT_EQ(json::WriteCompact(gate),
            R"({"target":"w_0002","open":false,"speed":0.1,"weight":0,"code":7,)"
            R"("cell":{"x":1,"y":1,"tile":"grass"},"keys":["red"],"lamps":[true,false,false],)"
            R"("path":[{"x":1,"y":2,"tile":"road"}],"label":""})");
  // An object holding only plain values stays on one line, while the nested arrays below are
  // broken up and indented. Both forms end with a newline.
  EXPECT_EQ(json::WritePretty(Cell{1, 2, "a"}), "{\"x\": 1, \"y\": 2, \"tile\": \"a\"}\n");
  Counts counts;
  counts.byName["k"] = {3, 4, ""};
  EXPECT_EQ(json::WritePretty(counts),
            "{\n  \"byName\": [\n    [\n      \"k\",\n      {\"x\": 3, \"y\": 4, \"tile\": \"\"}\n"
            "    ]\n  ]\n}\n");
  // What is written reads back as the same record.
  std::vector<json::Fault> faults;
  // The round trip relies on the empty label having been written: were the key missing, the read
  // would fill in "gate" and the records would differ.
  EXPECT_EQ(json::ReadText<Gate>(json::WriteCompact(gate), faults), gate);
  EXPECT_EQ(json::ReadText<Counts>(json::WritePretty(counts), faults), counts);
}

TEST(JsonMapper, FloatsAreWrittenAsTheShortestDecimalAndNamedWhenNotFinite) {
  const std::vector<std::pair<float, std::string>> cases = {
      {100.0f, "100"},
      {62.5f, "62.5"},
      {0.1f, "0.1"},
      {-0.0f, "-0.0"},
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(json::Compact(json::WriteValue(value)), text);
    std::vector<json::Fault> faults;
    // The names for infinity and NaN are JSON texts, which speed accepts only with floatNames set;
    // by default "NaN" is a fault.
    const auto gate = json::ReadText<Gate>(R"({"target": "t", "speed": )" + text + "}", faults,
                                           {.floatNames = true});
    ASSERT_TRUE(gate) << text;
    // Compares bits because NaN is not equal to itself, and because -0.0 equals 0.0, which would
    // hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gate->speed), std::bit_cast<std::uint32_t>(value));
  }
}

}  // namespace
}  // namespace quillmoor::platform
