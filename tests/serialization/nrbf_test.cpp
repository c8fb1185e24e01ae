/*
 * Checks a reader that turns a .NET binary stream into an ObjectGraph, a writer that does the
 * reverse, and the type name and UTF-8 helpers beside them. A graph holds its objects by index, so
 * tests add the children first, link them from a parent, set the root, then compare the written
 * bytes or read them back. Expected and malformed streams come from a chaining byte builder, real
 * ones from fixture files. A refusal must give no graph and, for the malformed and limit cases, a
 * known piece of error text, so a refusal for the wrong reason fails too.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.hpp"
#include "serialization/nrbf/reader.hpp"
#include "serialization/nrbf/type_name.hpp"
#include "serialization/nrbf/writer.hpp"

namespace quillmoor::platform::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a stream byte by byte, for the streams a writer of ours would never write.
class StreamBytes {
 public:
  StreamBytes& U8(std::uint8_t b) {
    bytes.push_back(b);
    return *this;
  }
  // Low byte first, as the format stores its integers. Shifting the unsigned form keeps the bits
  // of a negative value: -5 becomes FB FF FF FF.
  StreamBytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& Text(std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    // Each pass emits the low seven bits with the top bit set, meaning that more follows; the last
    // group goes out bare. A size of 300 gives AC 02: the low seven bits are 2C, with the top bit
    // AC, and 300 >> 7 is 2. A size below 0x80 skips the loop, so an empty text is a single 00.
    for (; n >= 0x80; n >>= 7) U8(static_cast<std::uint8_t>(n | 0x80));
    U8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  StreamBytes& Raw(std::initializer_list<std::uint8_t> raw) {
    bytes.insert(bytes.end(), raw);
    return *this;
  }
  StreamBytes& Header(std::int32_t root = 1, std::int32_t major = 1) {
    // Record type 0 and four integers: root id, header id, major and minor version. That makes 17
    // bytes, so the record after the header has its type byte at offset 17, which the writer tests
    // count on when they index into a stream.
    return U8(0).I32(root).I32(-1).I32(major).I32(0);
  }
  StreamBytes& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Text(text); }
  // A system class of one member of the given kind; its value must follow.
  StreamBytes& OneMemberClass(std::int32_t id, std::uint8_t kind) {
    // Type 4, id, class name, member count, member name and kind. Kind 2 needs no more, so the
    // value's record can come next; after kind 0 a primitive type byte must come before the value.
    return U8(4).I32(id).Text("C").I32(1).Text("a").U8(kind);
  }
  StreamBytes& End() { return U8(11); }
  Bytes bytes;
};

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(QUILLMOOR_TEST_DATA) + "/nrbf/" + name, std::ios::binary);
  // EXPECT rather than ASSERT, because the fatal macros return void and cannot be used in a
  // function with a result. A file that does not open is reported here and then yields no bytes.
  EXPECT_TRUE(in) << "missing fixture " << name;
  // istreambuf_iterator takes the characters raw; istream_iterator would skip bytes that happen to
  // be white space. The {} is the end-of-stream iterator.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A failed read is reported with the reader's own error, and an empty graph is returned in place
// of the missing one, since a function with a result cannot use ASSERT.
ObjectGraph ReadOrFail(const Bytes& bytes) {
  ReadResult result = Reader::Read(bytes);
  EXPECT_TRUE(result.graph.has_value()) << result.error;
  return result.graph ? std::move(*result.graph) : ObjectGraph{};
}

// The result refers into the graph, so the graph must outlive it: callers keep the graph in a
// local instead of passing a temporary. An index out of range makes at() throw, which fails the
// test instead of reading past the end.
const Object& Linked(const ObjectGraph& graph, const Value& value) {
  EXPECT_TRUE(value.IsObject());
  return graph.objects.at(value.AsObject());
}

// --- Reading a stream the .NET writer wrote --------------------------------------------------

TEST(NrbfReader, ReadsTheDotNetDefaultRecordAsAGraph) {
  const ObjectGraph graph = ReadOrFail(Fixture("default.nrbf"));
  const Object& root = graph.objects[graph.root];
  ASSERT_EQ(root.kind, Object::Kind::Class);
  EXPECT_EQ(root.ClassName(), "PlayerData");
  EXPECT_EQ(root.classInfo->library,
            "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Fatal on a mismatch, because the checks below index members up to 16.
  ASSERT_EQ(root.values.size(), 19u);
  EXPECT_EQ(root.values[3].AsSingle(), 100.0f);
  EXPECT_EQ(Linked(graph, root.values[5]).text, "world00");
  // actionCodes._items is a reference to an empty array that comes later in the stream.
  const Object& codes = Linked(graph, root.values[14]);
  // Two links deep: member 14 of the root leads to the list object, and that object's first member
  // leads to the array.
  const Object& items = Linked(graph, codes.values[0]);
  EXPECT_EQ(items.kind, Object::Kind::Array);
  EXPECT_TRUE(items.values.empty());
  // ammo reuses the class description of collectibles (a ClassWithId record).
  EXPECT_EQ(Linked(graph, root.values[15]).classInfo, Linked(graph, root.values[16]).classInfo);
  const Object& unlocked = Linked(graph, root.values[12]);
  ASSERT_EQ(unlocked.values.size(), 10u);
  EXPECT_TRUE(unlocked.values[0].AsBoolean());
  EXPECT_FALSE(unlocked.values[1].AsBoolean());
}

// --- Writing ----------------------------------------------------------------------------------

// The bytes of a stream whose root is one string: header (17), record type, id (4), prefix.
TEST(NrbfWriter, LengthPrefixesCountUtf8BytesInSevenBitGroups) {
  // The sizes sit on both sides of each point where the prefix grows by a byte: 127 to 128 and
  // 16383 to 16384. 65536 is 4 << 14, so it has two empty groups, written 80 80, and then 04.
  const struct {
    std::string text;
    Bytes prefix;
  } cases[] = {
      {"", {0x00}},
      {std::string(127, 'w'), {0x7F}},
      {std::string(128, 'w'), {0x80, 0x01}},
      {std::string(16383, 'k'), {0xFF, 0x7F}},
      {std::string(16384, 'k'), {0x80, 0x80, 0x01}},
      {std::string(65536, 'k'), {0x80, 0x80, 0x04}},
  };
  for (const auto& c : cases) {
    ObjectGraph graph;
    graph.root = graph.AddString(c.text);
    const Bytes bytes = Writer::Write(graph);
    // Guards the slice below, whose iterators must not pass the end of the bytes.
    ASSERT_GE(bytes.size(), 22 + c.prefix.size());
    EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 22 + c.prefix.size()), c.prefix)
        << c.text.size();
    EXPECT_EQ(ReadOrFail(bytes).objects[0].text, c.text);
  }
  std::string e64;
  for (int i = 0; i < 64; ++i) e64 += "é";  // 64 characters, 128 bytes
  ObjectGraph graph;
  graph.root = graph.AddString(e64);
  // Counting characters would give 64, a single 40. Counting bytes gives 128, whose prefix begins
  // with 80.
  EXPECT_EQ(Writer::Write(graph)[22], 0x80);
}

TEST(NrbfWriter, RunsOfNullsTakeOneRecord) {
  // One null has a record of its own, 0A. Runs of 2 to 255 use 0D with a one-byte count, and from
  // 256 on 0E with a four-byte count, low byte first: 1000 is 0x3E8, so E8 03 00 00.
  const struct {
    std::size_t nulls;
    Bytes encoded;
  } cases[] = {
      {1, {0x0A}},
      {2, {0x0D, 0x02}},
      {255, {0x0D, 0xFF}},
      {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
      {1000, {0x0E, 0xE8, 0x03, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    ObjectGraph graph;
    std::vector<Value> elements(c.nulls, Value::Null());
    const ObjectIndex text = graph.AddString("x");
    // A string after the nulls ends the run. If the count were off by one, the string would come
    // back at another index, or the array would not be filled exactly.
    elements.push_back(Value::Link(text));
    graph.root = graph.AddArray(MemberType::String(), elements);
    const Bytes bytes = Writer::Write(graph);
    // Header, then ArraySingleString (17): type, id, length, then the elements.
    ASSERT_EQ(bytes[17], 17);
    // The elements start at 26: 17 for the header, 1 for the record type, 4 for the id and 4 for
    // the length.
    EXPECT_EQ(Bytes(bytes.begin() + 26, bytes.begin() + 26 + c.encoded.size()), c.encoded);
    const ObjectGraph back = ReadOrFail(bytes);
    const Object& array = back.objects[back.root];
    ASSERT_EQ(array.values.size(), c.nulls + 1);
    EXPECT_TRUE(array.values[c.nulls - 1].IsNull());
    EXPECT_EQ(Linked(back, array.values[c.nulls]).text, "x");
  }
}

// The .NET writer's layout: the root first, then objects in order of first link; strings and
// value types in place; a repeated link as a reference; a class described once.
TEST(NrbfWriter, LaysObjectsOutBreadthFirstAsDotNetDoes) {
  auto pair = std::make_shared<ClassInfo>(
      ClassInfo{"P", "", {"n"}, {MemberType::Primitive(PrimitiveType::Int32)}});
  // Leaf has no library of its own, so its objects are expected as system classes (type 4),
  // although the root's members declare it as a class of "Lib".
  auto leaf = std::make_shared<ClassInfo>(ClassInfo{"Leaf", "", {}, {}});
  auto root = std::make_shared<ClassInfo>(
      ClassInfo{"Root",
                "Lib",
                {"s", "again", "leaf", "pair", "other"},
                {MemberType::String(), MemberType::String(), MemberType::Class("Leaf", "Lib"),
                 MemberType::SystemClass("P"), MemberType::Class("Leaf", "Lib")}});
  ObjectGraph g;
  // The root is added last yet must get id 1: ids follow the order of the links from the root, not
  // the order in which objects were added.
  const ObjectIndex text = g.AddString("hi");
  const ObjectIndex leaf1 = g.AddClass(leaf, {});
  const ObjectIndex leaf2 = g.AddClass(leaf, {});
  const ObjectIndex value = g.AddClass(pair, {Value::Int32(7)});
  // Marks the object as a value type, which is written where it is linked. Without it the member
  // would hold a reference, and the object would follow at the top level.
  g.objects[value].inlineValue = true;
  g.root = g.AddClass(root, {Value::Link(text), Value::Link(text), Value::Link(leaf1),
                             Value::Link(value), Value::Link(leaf2)});

  StreamBytes want;
  // The library takes id 2 from the same counter as the objects, and its record comes before the
  // class that names it. The ids that follow are "hi" 3, the first leaf 4, the pair 5 and the
  // second leaf 6; the second link to "hi" comes right after the first and spends none.
  want.Header(1).U8(12).I32(2).Text("Lib");
  want.U8(5).I32(1).Text("Root").I32(5).Text("s").Text("again").Text("leaf").Text("pair").Text(
      "other");
  // The five member kinds come first, then details for those that need them: kind 4 gives a class
  // name and library id, kind 3 only a name, and kind 1 nothing. The last 2 is not a member detail
  // but the library id of Root itself.
  want.Raw({1, 1, 4, 3, 4}).Text("Leaf").I32(2).Text("P").Text("Leaf").I32(2).I32(2);
  want.String(3, "hi").U8(9).I32(3).U8(9).I32(4);                    // s, again, leaf
  // An object in place carries its id negated, so the 5 it was given appears as -5. Member kind 0
  // is followed by primitive type 8, Int32, and then the value.
  want.U8(4).I32(-5).Text("P").I32(1).Text("n").U8(0).U8(8).I32(7);  // pair, in place
  want.U8(9).I32(6);                                                 // other
  want.U8(4).I32(4).Text("Leaf").I32(0);  // the first leaf, at the top level
  // Record type 1 holds only its own id and the id of an object already described, here the first
  // leaf. Leaf has no members, so no values follow.
  want.U8(1).I32(6).I32(4);               // the second reuses its description
  want.End();
  EXPECT_EQ(Writer::Write(g), want.bytes);
}

// .NET counts an id for every link, so a second link to an object spends one on nothing, unless
// it links the object linked just before.
TEST(NrbfWriter, EveryLinkButARepeatSpendsAnId) {
  auto leaf = std::make_shared<ClassInfo>(ClassInfo{"Leaf", "", {}, {}});
  auto root = std::make_shared<ClassInfo>(
      ClassInfo{"Root",
                "",
                {"a", "leaf", "b", "c", "other"},
                {MemberType::String(), MemberType::SystemClass("Leaf"), MemberType::String(),
                 MemberType::String(), MemberType::SystemClass("Leaf")}});
  ObjectGraph g;
  const Value text = Value::Link(g.AddString("x"));
  const Value first = Value::Link(g.AddClass(leaf, {}));
  const Value second = Value::Link(g.AddClass(leaf, {}));
  // The links to "x" are placed to show both cases: the one after the leaf is a return to an older
  // object, and the one after that repeats the link just made.
  g.root = g.AddClass(root, {text, first, text, text, second});
  ReadResult read = Reader::Read(Writer::Write(g));
  ASSERT_TRUE(read.graph) << read.error;
  std::vector<std::int32_t> leaves;
  // The ids are taken from what the reader found in the stream, so the check covers the numbers
  // really written and not the indices in the graph.
  for (const Object& object : read.graph->objects) {
    if (object.ClassName() == "Leaf") leaves.push_back(object.streamId);
  }
  // Root 1, "x" 2, the first leaf 3; "x" again spends 4, and once more nothing.
  EXPECT_EQ(leaves, (std::vector<std::int32_t>{3, 5}));
}

// Every primitive type, both class forms and every array shape survive a write and a read.
TEST(NrbfWriter, EveryPrimitiveAndArrayShapeReadsBack) {
  // Each value is given as raw bits, with narrow types filled up with zeros: the Int16 0x8001 is
  // negative but must come back as 0x8001, not sign-extended. The two Chars take two and three
  // bytes in UTF-8. The bits of a Decimal are an index into the graph's texts, so 0 means
  // "-12.345".
  const std::vector<std::pair<PrimitiveType, std::uint64_t>> primitives = {
      {PrimitiveType::Boolean, 1},
      {PrimitiveType::Byte, 0xFE},
      {PrimitiveType::Char, 0x00E9},
      {PrimitiveType::Char, 0x65E5},
      {PrimitiveType::Double, std::bit_cast<std::uint64_t>(-2.5)},
      {PrimitiveType::Int16, 0x8001},
      {PrimitiveType::Int64, 0x8000000000000001},
      {PrimitiveType::SByte, 0x80},
      {PrimitiveType::Single, std::bit_cast<std::uint32_t>(1e-7f)},
      {PrimitiveType::TimeSpan, 42},
      {PrimitiveType::DateTime, 0x48D0C2AB3C7A0000},
      {PrimitiveType::UInt16, 0xFFFF},
      {PrimitiveType::UInt32, 0xFFFFFFFF},
      {PrimitiveType::UInt64, ~0ull},
      {PrimitiveType::Decimal, 0},
  };
  // Both classes get the same member names and values. Only this one gets member types and only
  // the other a library, so the two take different class records.
  auto typed = std::make_shared<ClassInfo>();
  typed->name = "Typed";
  auto untyped = std::make_shared<ClassInfo>();
  untyped->name = "Untyped";
  untyped->library = "Lib";
  std::vector<Value> values;
  for (std::size_t i = 0; i < primitives.size(); ++i) {
    typed->memberNames.push_back("m" + std::to_string(i));
    typed->memberTypes.push_back(MemberType::Primitive(primitives[i].first));
    untyped->memberNames.push_back("m" + std::to_string(i));
    values.push_back({Value::Kind::Primitive, primitives[i].first, primitives[i].second});
  }
  ObjectGraph g;
  g.texts = {"-12.345"};
  const ObjectIndex a = g.AddClass(typed, values);
  const ObjectIndex b = g.AddClass(untyped, values);  // values as primitive records
  auto layout = std::make_shared<ArrayLayout>();
  layout->shape = ArrayShape::RectangularOffset;
  // Two rows of three make the six cells below. The lower bounds are where each dimension's
  // indices start, and one is negative to show that the sign survives.
  layout->lengths = {2, 3};
  layout->lowerBounds = {1, -1};
  layout->elementType = MemberType::Primitive(PrimitiveType::Int32);
  std::vector<Value> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(Value::Int32(i - 3));
  const ObjectIndex c = g.AddArray(layout, cells);
  // The elements are links to objects of three kinds and a null, so the array is declared with the
  // default member type instead of a specific one.
  g.root =
      g.AddArray(MemberType{}, {Value::Link(a), Value::Link(b), Value::Link(c), Value::Null()});

  const ObjectGraph back = ReadOrFail(Writer::Write(g));
  const Object& top = back.objects[back.root];
  ASSERT_EQ(top.values.size(), 4u);
  for (int k = 0; k < 2; ++k) {
    const Object& object = Linked(back, top.values[k]);
    ASSERT_EQ(object.values.size(), primitives.size());
    for (std::size_t i = 0; i < primitives.size(); ++i) {
      EXPECT_TRUE(object.values[i].IsPrimitive(primitives[i].first)) << k << " " << i;
      // Decimals are compared through the texts below. The reader adds a text for each Decimal it
      // meets, so the second object's index need not equal the 0 that was written.
      if (primitives[i].first != PrimitiveType::Decimal) {
        EXPECT_EQ(object.values[i].bits, primitives[i].second) << k << " " << i;
      }
    }
  }
  // One text went in, but both objects wrote it out, so two come back.
  EXPECT_EQ(back.texts, (std::vector<std::string>{"-12.345", "-12.345"}));
  EXPECT_TRUE(Linked(back, top.values[1]).classInfo->memberTypes.empty());
  const Object& grid2 = Linked(back, top.values[2]);
  EXPECT_EQ(grid2.Shape(), ArrayShape::RectangularOffset);
  EXPECT_EQ(grid2.Lengths(), layout->lengths);
  EXPECT_EQ(grid2.LowerBounds(), layout->lowerBounds);
  // Cells hold i - 3, so the last one, at index 5, holds 2.
  EXPECT_EQ(grid2.values[5].AsInt32(), 2);
}

TEST(NrbfWriter, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  ObjectGraph graph;
  // E9 opens a three-byte sequence in UTF-8, but "!" cannot continue it. Only the E9 becomes EF BF
  // BD, the replacement character, and the "!" stays.
  graph.root = graph.AddString("caf\xE9!");
  EXPECT_EQ(ReadOrFail(Writer::Write(graph)).objects[0].text, "caf\xEF\xBF\xBD!");
}

// --- Hostile bytes ----------------------------------------------------------------------------

struct BadStream {
  const char* what;
  Bytes bytes;
  const char* message;  // a part of the error
};

// A stream that has only its header, for chaining. The builder's methods return a reference to
// this temporary, so the .bytes at the end of a chain is copied out before the temporary dies.
StreamBytes H() {
  StreamBytes s;
  s.Header();
  return s;
}

// Each stream is well formed up to the one thing its message names, so that no earlier check
// refuses it first. Some faults lie in the arithmetic: in the overflow case 65536 * 65536 is 2^32,
// which would wrap to 0 in 32 bits and look like an empty array. Others claim more than they hold:
// 1000 Int32 elements need 4000 bytes, but only 4 follow.
std::vector<BadStream> MalformedStreams() {
  StreamBytes deep = H();
  // Each class is the value of the one before it, as kind 2 lets a record follow at once. The ids
  // differ so that the nesting is refused and not a repeated id.
  for (int i = 1; i <= 100; ++i) deep.OneMemberClass(i, 2);
  return {
      {"empty", {}, "does not start with its header"},
      {"header only", H().bytes, "ends before its end record"},
      {"version 2.0", StreamBytes().Header(1, 2).End().bytes, "format version 2.0"},
      {"unknown record", H().U8(0x30).bytes, "record type 48 does not define an object"},
      {"method call", H().U8(21).bytes, "record type 21"},
      {"reference at the top", H().U8(9).I32(1).End().bytes, "record type 9"},
      {"six-byte length", H().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x10}).bytes, "too long"},
      {"string past the end", H().U8(6).I32(1).U8(10).Raw({'a', 'b'}).bytes,
       "ends inside a string"},
      {"bad UTF-8", H().U8(6).I32(1).U8(2).Raw({0xC3, 0x28}).End().bytes, "not valid UTF-8"},
      {"overlong UTF-8", H().U8(6).I32(1).U8(2).Raw({0xC0, 0xAF}).End().bytes, "not valid UTF-8"},
      {"id 0", H().String(0, "a").End().bytes, "id 0"},
      {"id twice", H().String(1, "a").String(1, "b").End().bytes, "defined twice"},
      {"root missing", StreamBytes().Header(5).String(1, "a").End().bytes, "root object 5"},
      {"dangling reference", H().U8(16).I32(1).I32(1).U8(9).I32(7).End().bytes,
       "refers to object 7, which the stream never defines"},
      {"huge member count", H().U8(4).I32(1).Text("C").I32(0x7FFFFFFF).bytes, "member count"},
      {"negative member count", H().U8(4).I32(1).Text("C").I32(-1).bytes, "member count"},
      {"repeated member", H().U8(2).I32(1).Text("C").I32(2).Text("a").Text("a").bytes,
       "two members named a"},
      {"undefined library", H().U8(5).I32(1).Text("C").I32(0).I32(9).bytes, "library 9"},
      {"library twice", H().U8(12).I32(2).Text("L").U8(12).I32(2).Text("M").bytes,
       "library 2 is defined twice"},
      {"unknown metadata", H().U8(1).I32(1).I32(5).bytes, "reuses the metadata of object 5"},
      {"member kind 9", H().OneMemberClass(1, 9).bytes, "unknown member type kind 9"},
      {"primitive type 4", H().OneMemberClass(1, 0).U8(4).bytes, "primitive type 4"},
      {"primitive type String", H().OneMemberClass(1, 0).U8(18).bytes, "primitive type 18"},
      {"four-byte Char", H().OneMemberClass(1, 0).U8(3).Raw({0xF0, 0x9F, 0x98, 0x80}).bytes,
       "Char"},
      {"negative array length", H().U8(16).I32(1).I32(-1).bytes, "array length of -1"},
      {"rank 0", H().U8(7).I32(1).U8(0).I32(0).bytes, "rank 0"},
      {"array shape 6", H().U8(7).I32(1).U8(6).bytes, "array shape 6"},
      {"elements overflow", H().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).bytes,
       "more than the allowed elements"},
      {"primitives past the end", H().U8(15).I32(1).I32(1000).U8(8).I32(1).bytes,
       "ends inside an array's elements"},
      {"run past the end", H().U8(16).I32(1).I32(2).U8(13).U8(3).bytes, "past its array's end"},
      {"run of none", H().U8(16).I32(1).I32(2).U8(13).U8(0).bytes, "a run of 0 nulls"},
      {"run for a member", H().OneMemberClass(1, 2).U8(13).U8(2).bytes, "stands for member a"},
      {"deep nesting", deep.bytes, "nested more than 64 deep"},
  };
}

TEST(NrbfReader, RefusesMalformedStreamsSayingWhatIsWrong) {
  for (const BadStream& bad : MalformedStreams()) {
    const ReadResult result = Reader::Read(bad.bytes);
    EXPECT_FALSE(result.graph.has_value()) << bad.what;
    EXPECT_NE(result.error.find(bad.message), std::string::npos)
        << bad.what << "\n  gave: " << result.error;
  }
}

// Each case lowers one limit and leaves the others at their defaults. The array length and member
// cases end right after the count, so the refusal must come from the number itself and not from
// missing data. In "values in all" the arrays hold 2 and 9 elements: each fits under 10, but their
// sum, 11, does not, so the count must run across the whole stream.
TEST(NrbfReader, LimitsAreCheckedBeforeAnythingIsHeld) {
  const struct {
    const char* what;
    ReadLimits limits;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"objects",
       {.maxObjects = 2},
       H().U8(16).I32(1).I32(2).String(2, "a").String(3, "b").End().bytes,
       "more than 2 objects"},
      {"values",
       {.maxValues = 10},
       H().U8(16).I32(1).I32(11).U8(13).U8(11).End().bytes,
       "more than 10 values"},
      {"values in all",
       {.maxValues = 10},
       H().U8(16).I32(1).I32(2).U8(16).I32(2).I32(9).U8(13).U8(9).U8(10).End().bytes,
       "more than 10 values"},
      {"array length", {.maxArrayLength = 8}, H().U8(16).I32(1).I32(9).bytes, "array length of 9"},
      {"members", {.maxMembers = 4}, H().U8(2).I32(1).Text("C").I32(5).bytes, "member count of 5"},
      {"depth",
       {.maxDepth = 3},
       H().OneMemberClass(1, 2)
           .OneMemberClass(2, 2)
           .OneMemberClass(3, 2)
           .OneMemberClass(4, 2)
           .bytes,
       "nested more than 3 deep"},
  };
  for (const auto& c : cases) {
    const ReadResult result = Reader::Read(c.bytes, c.limits);
    EXPECT_FALSE(result.graph.has_value()) << c.what;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
  }
}

TEST(NrbfReader, EveryTruncationOfARealStreamIsRefused) {
  const Bytes whole = Fixture("rich.nrbf");
  // Without this a fixture that cannot be read at all would pass the loop below, where each read
  // is meant to fail.
  ASSERT_TRUE(Reader::Read(whole).graph.has_value());
  // Runs from no bytes to one short of the whole. The fixture must end exactly with its end
  // record: bytes after that record are ignored, so cutting only those would still give a graph.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const ReadResult result = Reader::Read(std::span(whole.data(), size));
    ASSERT_FALSE(result.graph.has_value()) << size;
    ASSERT_FALSE(result.error.empty()) << size;
  }
}

TEST(NrbfReader, BytesAfterTheEndRecordAreIgnored) {
  Bytes bytes = H().String(1, "a").End().bytes;
  bytes.push_back(0xFF);
  EXPECT_EQ(ReadOrFail(bytes).objects[0].text, "a");
}

// --- Names and text ---------------------------------------------------------------------------

TEST(NrbfTypeName, LibraryNamesOfGenericArgumentsAreLeftOut) {
  // A full library name has commas of its own, so a comma alone cannot mark the end of a type
  // argument; the brackets have to be followed.
  const std::string m =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  // The cases cover array suffixes after the arguments, arguments nested inside arguments, and a
  // single-bracket argument, which comes out in double brackets. A comma inside plain brackets, as
  // in Grid[,], is an array rank and stays.
  const std::pair<std::string, std::string> cases[] = {
      {"PlayerData", "PlayerData"},
      {"Quest[]", "Quest[]"},
      {"System.Collections.Generic.List`1[[System.String, " + m + "]]",
       "System.Collections.Generic.List`1[[System.String]]"},
      {"Dictionary`2[[System.String, " + m + "],[LevelMemory, Assembly-CSharp, Version=1.2.3.4]]",
       "Dictionary`2[[System.String],[LevelMemory]]"},
      {"KeyValuePair`2[[System.String, " + m + "],[System.Int32, " + m + "]][]",
       "KeyValuePair`2[[System.String],[System.Int32]][]"},
      {"List`1[[KeyValuePair`2[[System.String, " + m + "],[System.Int32, " + m + "]], " + m + "]]",
       "List`1[[KeyValuePair`2[[System.String],[System.Int32]]]]"},
      {"List`1[System.String]", "List`1[[System.String]]"},
      {"Grid[,]", "Grid[,]"},
      {"Broken`1[[System.String, ", "Broken`1[[System.String, "},  // unchanged: does not parse
  };
  for (const auto& [name, normalized] : cases) EXPECT_EQ(TypeName::Normalized(name), normalized);
  EXPECT_EQ(TypeName::SimpleLibraryName("Assembly-CSharp, Version=0.0.0.0"), "Assembly-CSharp");
  EXPECT_EQ(TypeName::SimpleLibraryName("Plain"), "Plain");
}

TEST(NrbfUtf8, OnlyWellFormedSequencesAreValid) {
  // C0 AF and E0 80 AF both spell "/" (2F) in more bytes than it needs. ED A0 80 would be U+D800,
  // and F4 90 80 80 would be U+110000, one past the last code point. The string with a zero byte
  // is built with its length, or it would stop at the zero.
  const std::pair<std::string, bool> cases[] = {
      {"plain", true},
      {"caf\xC3\xA9", true},
      {"\xE6\x97\xA5", true},
      {"\xF0\x9F\xA6\x89", true},
      {"\xC3", false},
      {"\xC3\x28", false},
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xFF", false},
      {std::string("a\0b", 3), true},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(Utf8::IsValid(text), valid) << text;
  // C3 expects a continuation byte and "(" is not one, so only C3 is replaced and the "(" is kept.
  // The FF at the end gets a replacement of its own.
  EXPECT_EQ(Utf8::Repaired("a\xC3(b\xFF"), "a\xEF\xBF\xBD(b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillmoor::platform::nrbf
