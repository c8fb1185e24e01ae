/*
 * Checks that SaveFile writes a PlayerData as a .NET binary stream, reads it back unchanged, and
 * refuses streams that are not such a record. Files written by .NET are read and written again,
 * then our own records make the same trip. For the refusals, GraphOf decodes a good file into an
 * object graph, small helpers find and change one object or member, and nrbf::Writer turns the
 * graph back into bytes for SaveFile::Read. The stream stays readable as such that way, so the
 * answer comes from the checks on the record, with a status and a message to compare.
 */
#include "game/save_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "game/record_json.hpp"
#include "game/save_schema.hpp"
#include "sample_records.hpp"
#include "serialization/nrbf/reader.hpp"
#include "serialization/nrbf/writer.hpp"

namespace quillmoor {
namespace {

namespace nrbf = platform::nrbf;
using Bytes = std::vector<std::uint8_t>;
using Status = SaveFile::Status;

// Opened in binary mode because it serves the .nrbf streams as well as the .json texts, and no
// byte may be translated. A missing file fails the test but still returns an empty text.
std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(QUILLMOOR_TEST_DATA) + "/nrbf/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes Fixture(const std::string& name) {
  const std::string text = FixtureText(name);
  return Bytes(text.begin(), text.end());
}

// Takes the name without its ending: "rich" gives the record in rich.json, which describes the
// same record as rich.nrbf.
PlayerData FixtureRecord(const std::string& name) {
  std::string error;
  auto record = RecordFromJsonText(FixtureText(name + ".json"), error);
  EXPECT_TRUE(record.has_value()) << error;
  return record.value_or(PlayerData{});
}

// Decodes the stream alone, without SaveFile's checks on what a player record may hold, so the
// result can be altered freely. If decoding fails, the test is marked as failed and goes on with
// an empty graph.
nrbf::ObjectGraph GraphOf(const Bytes& bytes) {
  nrbf::ReadResult read = nrbf::Reader::Read(bytes);
  EXPECT_TRUE(read.graph.has_value()) << read.error;
  return read.graph ? std::move(*read.graph) : nrbf::ObjectGraph{};
}

// --- Files the .NET serializer wrote ----------------------------------------------------------

TEST(SaveFile, DotNetFilesReadAsTheRecordsBesideThem) {
  for (const char* name : {"default", "rich", "random-1"}) {
    const SaveFile::Loaded loaded = SaveFile::Read(Fixture(std::string(name) + ".nrbf"));
    ASSERT_EQ(loaded.status, Status::Ok) << name << ": " << loaded.message;
    // Compared as whole texts, so spacing, key order and the spelling of numbers must match the
    // stored file too, not only the values.
    EXPECT_EQ(RecordToDumpText(loaded.record), FixtureText(std::string(name) + ".json")) << name;
  }
}

// Two streams of the same objects, in the same order, under the same ids, with the same values;
// but an array may be longer in one of them by nulls at its end (the spare capacity of a list).
::testing::AssertionResult SameStreamButSpareCapacity(const Bytes& ours, const Bytes& theirs,
                                                      std::size_t& longer) {
  const nrbf::ReadResult a = nrbf::Reader::Read(ours), b = nrbf::Reader::Read(theirs);
  if (!a.graph || !b.graph) return ::testing::AssertionFailure() << a.error << b.error;
  const auto &x = a.graph->objects, &y = b.graph->objects;
  if (x.size() != y.size()) return ::testing::AssertionFailure() << "object counts differ";
  // A link holds the position of its target in its own graph, so two links are the same when their
  // targets carry the same stream id. Other values are compared by their raw bits: a NaN then
  // equals itself, and 0.0 differs from -0.0.
  auto same = [&](const nrbf::Value& u, const nrbf::Value& v) {
    if (u.kind != v.kind || u.type != v.type) return false;
    return u.IsObject() ? x[u.AsObject()].streamId == y[v.AsObject()].streamId : u.bits == v.bits;
  };
  // Reset on each call, so the caller gets the count for this pair of streams only.
  longer = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const nrbf::Object &o = x[i], &t = y[i];
    // Either both objects have a class description or neither has. Only then are the descriptions
    // compared, by content, because each graph holds its own copies; the first half also guards
    // the dereference of the second.
    const bool sameClass =
        !o.classInfo == !t.classInfo && (!o.classInfo || *o.classInfo == *t.classInfo);
    if (o.streamId != t.streamId || o.kind != t.kind || o.text != t.text || !sameClass) {
      return ::testing::AssertionFailure()
             << "object " << i << " (id " << o.streamId << ") differs";
    }
    // The part both have is compared value by value, and the rest of the longer one must be nulls.
    // With 8 slots against 5, five are compared and three must be null.
    const std::size_t shared = std::min(o.values.size(), t.values.size());
    for (std::size_t k = 0; k < shared; ++k) {
      if (!same(o.values[k], t.values[k])) {
        return ::testing::AssertionFailure() << "object id " << o.streamId << ", value " << k;
      }
    }
    const auto& rest = o.values.size() > shared ? o.values : t.values;
    if (o.values.size() != t.values.size()) {
      // Only an array may differ in length; for an object of a class, another count means another
      // set of members.
      if (o.kind != nrbf::Object::Kind::Array) return ::testing::AssertionFailure() << "members";
      for (std::size_t k = shared; k < rest.size(); ++k) {
        if (!rest[k].IsNull()) return ::testing::AssertionFailure() << "array id " << o.streamId;
      }
      // Counts the arrays of unequal length, whichever side is the longer one.
      ++longer;
    }
  }
  return ::testing::AssertionSuccess();
}

// Our lists and maps grow one entry at a time, and are written as .NET writes such ones: a
// record the .NET serializer wrote comes out again byte for byte. (random-1's record made some
// of its lists with a capacity given in advance, which a record does not keep: those lists'
// arrays have spare room of another length, and nothing else differs.)
TEST(SaveFile, DotNetFilesAreWrittenAgainAsDotNetWroteThem) {
  const struct {
    const char* name;
    std::size_t listsGivenACapacity;
  } fixtures[] = {{"default", 0}, {"rich", 0}, {"random-1", 5}};
  for (const auto& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    const Bytes theirs = Fixture(std::string(fixture.name) + ".nrbf");
    const SaveFile::Loaded loaded = SaveFile::Read(theirs);
    ASSERT_EQ(loaded.status, Status::Ok) << loaded.message;
    const Bytes ours = SaveFile::Write(loaded.record);
    std::size_t longer = 0;
    // This comparison names the first object that differs, which the plain comparison of the bytes
    // below cannot do.
    EXPECT_TRUE(SameStreamButSpareCapacity(ours, theirs, longer));
    EXPECT_EQ(longer, fixture.listsGivenACapacity);
    // With no list of a preset capacity there is no permitted difference left, so the streams must
    // agree in every byte.
    if (fixture.listsGivenACapacity == 0) {
      EXPECT_TRUE(ours == theirs);
    }
  }
}

// --- Our own files ----------------------------------------------------------------------------

std::vector<PlayerData> RecordsToRoundTrip() {
  std::vector<PlayerData> records = {PlayerData{}, FixtureRecord("rich"), FixtureRecord("random-1"),
                                     testing::ManyLevelsRecord(300)};
  PlayerData edges;
  edges.currentWorld = "";
  // The length of a text is stored in groups of 7 bits. 16384 is the first length that needs three
  // bytes, and 128, used among the codes below, the first that needs two.
  edges.previousSceneID = std::string(16384, 'k');
  // The empty text comes twice so that equal entries of a list are seen to stay separate. The text
  // with a zero byte is built with its length, 3, since it would otherwise end at the "a".
  edges.actionCodes = {"", "", std::string("a\0b", 3), std::string(128, 'w'), "🗝️"};
  edges.visitedLevels.insert("", LevelMemory{{""}, {}, {"x"}});
  edges.collectibles.insert("", 0);
  edges.ammo.insert("projectile_arrow1", -5);
  edges.quests.emplace_back("", "", "", "", "", 0);
  edges.currentLevel = std::numeric_limits<std::int32_t>::min();
  edges.currentMoney = std::numeric_limits<std::int32_t>::max();
  edges.musicVolume = -0.0f;
  edges.currentLife = std::numeric_limits<float>::denorm_min();
  edges.unlockedCharacters.fill(true);
  records.push_back(edges);
  // Infinity equals itself and can go through the common comparison; NaN does not, so it has a
  // test of its own below.
  PlayerData infinite;
  infinite.musicVolume = std::numeric_limits<float>::infinity();
  records.push_back(infinite);
  for (std::uint32_t seed = 1; seed <= 40; ++seed) records.push_back(testing::RandomRecord(seed));
  return records;
}

TEST(SaveFile, RecordsReadBackFieldByFieldAndWriteAgainToTheSameBytes) {
  for (const PlayerData& record : RecordsToRoundTrip()) {
    const Bytes bytes = SaveFile::Write(record);
    const SaveFile::Loaded loaded = SaveFile::Read(bytes);
    ASSERT_EQ(loaded.status, Status::Ok) << loaded.message << "\n" << RecordToJson(record);
    EXPECT_EQ(loaded.record, record) << RecordToJson(record);
    // The comparison of floats takes -0.0 and 0.0 as equal, so the sign is checked apart.
    EXPECT_EQ(std::signbit(loaded.record.musicVolume), std::signbit(record.musicVolume));
    // Writing the loaded record must give the same bytes again, so saving an unchanged game does
    // not alter the file.
    EXPECT_EQ(SaveFile::Write(loaded.record), bytes) << RecordToJson(record);
  }
}

TEST(SaveFile, NotANumberKeepsItsBits) {
  PlayerData record;
  record.currentLife = std::numeric_limits<float>::quiet_NaN();
  const SaveFile::Loaded loaded = SaveFile::Read(SaveFile::Write(record));
  ASSERT_EQ(loaded.status, Status::Ok);
  // Equality is false for any NaN, so only the bits can show that the value survived both ways.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.record.currentLife),
            std::bit_cast<std::uint32_t>(record.currentLife));
}

TEST(SaveFile, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  PlayerData record;
  // E9 would begin a character of three bytes in UTF-8, but nothing follows it. The lone byte is
  // saved as U+FFFD, so this record does not come back as it was, yet the file stays readable.
  record.actionCodes = {"caf\xE9"};
  const SaveFile::Loaded loaded = SaveFile::Read(SaveFile::Write(record));
  ASSERT_EQ(loaded.status, Status::Ok) << loaded.message;
  EXPECT_EQ(loaded.record.actionCodes, std::vector<std::string>{"caf\xEF\xBF\xBD"});
}

// --- Streams that are not our record ----------------------------------------------------------

TEST(SaveFile, ARootOfAnotherClassGivesANewRecord) {
  const SaveSchema& schema = SaveSchema::Get();
  // Each entry pairs the words expected in the message with a function that fills an empty graph.
  // These graphs are sound in themselves; only their root is something else than a player record.
  const std::vector<std::pair<std::string, std::function<void(nrbf::ObjectGraph&)>>> roots = {
      {"an object of class Quest",
       [&](nrbf::ObjectGraph& g) {
         const auto text = nrbf::Value::Link(g.AddString("quest_root"));
         // The seven values must stand in the order of the schema's members for a quest. A single
         // string object is linked from all five text members.
         g.root = g.AddClass(
             schema.Info(SaveSchema::Kind::Quest),
             {text, text, text, text, nrbf::Value::Boolean(false), text, nrbf::Value::Int32(-1)});
       }},
      {"a string", [](nrbf::ObjectGraph& g) { g.root = g.AddString("PlayerData"); }},
      {"an array", [](nrbf::ObjectGraph& g) { g.root = g.AddArray(nrbf::MemberType{}, {}); }},
      {"an object of class Elsewhere",
       [](nrbf::ObjectGraph& g) {
         g.root = g.AddClass(
             std::make_shared<nrbf::ClassInfo>(nrbf::ClassInfo{"Elsewhere", "Lib", {}, {}}), {});
       }},
  };
  for (const auto& [what, build] : roots) {
    nrbf::ObjectGraph graph;
    build(graph);
    // The status differs from Unreadable, the answer for a damaged record, so a caller can tell a
    // foreign file from a broken one. Both come with a default record.
    const SaveFile::Loaded loaded = SaveFile::Read(nrbf::Writer::Write(graph));
    EXPECT_EQ(loaded.status, Status::OtherClass) << what;
    EXPECT_EQ(loaded.record, PlayerData{}) << what;
    EXPECT_NE(loaded.message.find(what), std::string::npos) << loaded.message;
  }
}

// One damaged byte may make a player record look like a file of another class: the header's
// root id then names another object of the record, or the class name is no longer PlayerData.
// Such a file is unreadable (so the backup is tried), not another class's.
TEST(SaveFile, ARecordWithADamagedRootIdOrClassNameIsRefusedNotTakenForAnotherClass) {
  const Bytes rich = Fixture("rich.nrbf");
  const nrbf::ObjectGraph graph = GraphOf(rich);
  // Gives the stream id, not the position in the graph, because that is what the header holds. It
  // returns 0 if no object fits.
  auto idOf = [&](auto&& pick) {
    for (const nrbf::Object& object : graph.objects) {
      if (pick(object)) return object.streamId;
    }
    return 0;
  };
  auto rootId = [&](std::int32_t id) {
    Bytes bytes = rich;
    // The stream begins with one byte for the kind of its first record, followed by the root id as
    // four bytes, lowest first. An id of 258 is thus written as 2, 1, 0, 0 at positions 1 to 4.
    for (int i = 0; i < 4; ++i) bytes[1 + static_cast<std::size_t>(i)] = (id >> (8 * i)) & 0xFF;
    return bytes;
  };
  const std::string name = "PlayerData";
  const auto at = std::search(rich.begin(), rich.end(), name.begin(), name.end());
  ASSERT_NE(at, rich.end());
  Bytes renamed = rich;
  // Flipping the lowest bit of the final "a" (0x61) gives a backquote (0x60). The length of the
  // name stays the same, so the rest of the stream can still be decoded.
  renamed[static_cast<std::size_t>(at - rich.begin()) + name.size() - 1] ^= 1;  // "PlayerDat`"

  const std::vector<std::tuple<const char*, Bytes, const char*>> cases = {
      {"the root id names the achievements",
       rootId(idOf([](const nrbf::Object& o) { return o.ClassName() == "Achievements"; })),
       "a damaged root id"},
      {"the root id names a text",
       rootId(idOf([](const nrbf::Object& o) { return o.kind == nrbf::Object::Kind::String; })),
       "a damaged root id"},
      {"the class name has a flipped bit", renamed, "PlayerDat` but has a player record's"},
  };
  for (const auto& [what, bytes, message] : cases) {
    const SaveFile::Loaded loaded = SaveFile::Read(bytes);
    EXPECT_EQ(loaded.status, Status::Unreadable) << what << ": " << loaded.message;
    EXPECT_EQ(loaded.record, PlayerData{}) << what;
    EXPECT_NE(loaded.message.find(message), std::string::npos) << what << ": " << loaded.message;
  }
}

// The first object of the rich record's graph whose class name starts with `prefix`.
nrbf::Object& FirstOf(nrbf::ObjectGraph& g, const std::string& prefix) {
  // Class names of generic types go on with the names and versions of their libraries, hence the
  // match by prefix. The result refers to the object inside the graph, so changes to it are
  // changes to the graph.
  for (nrbf::Object& object : g.objects) {
    if (object.ClassName().rfind(prefix, 0) == 0) return object;
  }
  // Throwing fails the test at once; otherwise a change that found no target would leave the
  // stream undamaged.
  throw std::runtime_error("no object of class " + prefix);
}

// Names and values run in parallel, so the position of the name is that of the value. The object
// must have a class description, which an array or a string may lack.
nrbf::Value& MemberOf(nrbf::Object& object, const std::string& name) {
  const auto& names = object.classInfo->memberNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return object.values[i];
  }
  throw std::runtime_error("no member " + name);
}

// A copy of an object's class description, changed, for that object alone.
nrbf::ClassInfo& OwnInfo(nrbf::Object& object) {
  // Objects of one class may share a description, so changing it in place could reach the others
  // too. The object holds the copy, which keeps the returned reference valid after the call.
  auto copy = std::make_shared<nrbf::ClassInfo>(*object.classInfo);
  object.classInfo = copy;
  return *copy;
}

// The root is a position in the list of objects, unlike the root id in the stream's header.
nrbf::Object& Root(nrbf::ObjectGraph& g) {
  return g.objects[g.root];
}

// Follows a link to its target. The value must be a link; a position outside the graph throws.
nrbf::Object& Linked(nrbf::ObjectGraph& g, const nrbf::Value& value) {
  return g.objects.at(value.AsObject());
}

// These prefixes stop right after the type that tells them apart; what follows in the full name
// plays no part in the search.
const std::string kTextList = "System.Collections.Generic.List`1[[System.String";
const std::string kQuestList = "System.Collections.Generic.List`1[[Quest";
// Both kinds of map have texts as keys, so the prefix must run through the key's full library name
// to reach the value type, where the two names first differ.
const std::string kCountMap =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Int32";
const std::string kLevelMap =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[LevelMemory";

// One way to spoil a good record: the label is printed when a check fails, the function edits the
// graph in place, and the last text must occur in the message of the refusal.
struct Damage {
  const char* what;
  std::function<void(nrbf::ObjectGraph&)> change;
  const char* message;  // a part of the refusal
};

std::vector<Damage> OffSchemaChanges() {
  using nrbf::Value;
  // The fixed positions used in these changes, such as a map's second pair or its third, depend on
  // the contents of rich.nrbf, and so do the expected texts that quote a key.
  return {
      {"a member missing",
       [](nrbf::ObjectGraph& g) {
         // Name, type and value are removed together, so description and values still agree with
         // each other and only the comparison with the schema can object.
         nrbf::ClassInfo& info = OwnInfo(Root(g));
         info.memberNames.pop_back();
         info.memberTypes.pop_back();
         Root(g).values.pop_back();
       },
       "has the members"},
      {"an extra member",
       [](nrbf::ObjectGraph& g) {
         nrbf::ClassInfo& info = OwnInfo(FirstOf(g, "Achievements"));
         info.memberNames.push_back("score");
         info.memberTypes.push_back(nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32));
         FirstOf(g, "Achievements").values.push_back(Value::Int32(1));
       },
       "has the members"},
      {"a Double volume",
       [](nrbf::ObjectGraph& g) {
         // Position 3 is that of musicVolume in the root's member list, as the expected message
         // says; a member put before it would move it.
         OwnInfo(Root(g)).memberTypes[3] = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Double);
       },
       "member musicVolume of class PlayerData is declared as"},
      {"written without types",
       [](nrbf::ObjectGraph& g) { OwnInfo(FirstOf(g, "Quest")).memberTypes.clear(); },
       "without its member types"},
      {"our class from another library",
       [](nrbf::ObjectGraph& g) {
         OwnInfo(FirstOf(g, "LevelMemory")).library = "Mods, Version=1.0.0.0";
       },
       "comes from the library Mods"},
      {"a class of no save file, past a list's end",
       [](nrbf::ObjectGraph& g) {
         // The new object lies behind the entries the list counts, where no text would be read
         // from. It is refused all the same: the classes of objects outside the used part matter
         // too.
         const auto stranger = g.AddClass(
             std::make_shared<nrbf::ClassInfo>(nrbf::ClassInfo{"System.Object", "", {}, {}}), {});
         Linked(g, MemberOf(FirstOf(g, kTextList), "_items"))
             .values.push_back(Value::Link(stranger));
       },
       "class System.Object is not part of a player record"},
      {"another comparer",
       [](nrbf::ObjectGraph& g) {
         OwnInfo(FirstOf(g, "System.Collections.Generic.GenericEqualityComparer")).name =
             "System.OrdinalComparer";
       },
       "System.OrdinalComparer is not part of a player record"},
      {"a list longer than its array",
       [](nrbf::ObjectGraph& g) {
         nrbf::Object& list = FirstOf(g, kTextList);
         // A size 100 above the true one goes past the end of the array, spare slots included;
         // reading by it would leave the array.
         MemberOf(list, "_size") = Value::Int32(MemberOf(list, "_size").AsInt32() + 100);
       },
       "in an array of"},
      {"a list of negative size",
       [](nrbf::ObjectGraph& g) { MemberOf(FirstOf(g, kTextList), "_size") = Value::Int32(-1); },
       "a list of size -1"},
      {"quests held as texts",
       [](nrbf::ObjectGraph& g) {
         // The link itself is sound and leads to a real array, but one of texts, so the type of
         // the array has to be checked before its entries are taken as quests.
         MemberOf(FirstOf(g, kQuestList), "_items") = MemberOf(FirstOf(g, kTextList), "_items");
       },
       "not held in an array of the right type"},
      {"pairs but no buckets",
       [](nrbf::ObjectGraph& g) { MemberOf(FirstOf(g, kCountMap), "HashSize") = Value::Int32(0); },
       "pairs but a HashSize of 0"},
      {"a key twice",
       [](nrbf::ObjectGraph& g) {
         nrbf::Object& pairs = Linked(g, MemberOf(FirstOf(g, kCountMap), "KeyValuePairs"));
         // The second pair now links the very key of the first. The number of pairs stays the
         // same, so only a look at the keys can find this.
         MemberOf(Linked(g, pairs.values[1]), "key") = MemberOf(Linked(g, pairs.values[0]), "key");
       },
       "comes twice"},
      {"a pair without a key",
       [](nrbf::ObjectGraph& g) {
         nrbf::Object& pairs = Linked(g, MemberOf(FirstOf(g, kLevelMap), "KeyValuePairs"));
         MemberOf(Linked(g, pairs.values[0]), "key") = Value::Null();
       },
       "a pair without a key"},
      {"a null pair",
       [](nrbf::ObjectGraph& g) {
         Linked(g, MemberOf(FirstOf(g, kLevelMap), "KeyValuePairs")).values[2] = Value::Null();
       },
       "a null pair"},
      {"a Boolean byte of 2", [](nrbf::ObjectGraph& g) { MemberOf(Root(g), "isMusicOn").bits = 2; },
       "isMusicOn: a Boolean byte of 2"},
      {"nine characters",
       [](nrbf::ObjectGraph& g) {
         // The array loses one entry and remains a proper array of Booleans; the record has a
         // fixed ten characters, so nine are refused, not filled up.
         Linked(g, MemberOf(Root(g), "unlockedCharacters")).values.pop_back();
       },
       "9 characters, expected 10"},
      {"achievements as a text",
       [](nrbf::ObjectGraph& g) {
         MemberOf(Root(g), "achievements") = MemberOf(Root(g), "currentWorld");
       },
       "achievements: links to a string"},
      {"a world that is an array",
       [](nrbf::ObjectGraph& g) {
         MemberOf(Root(g), "currentWorld") = MemberOf(Root(g), "unlockedCharacters");
       },
       "currentWorld: links to something else than a text"},
      {"a level memory that is a quest",
       [](nrbf::ObjectGraph& g) {
         nrbf::Object& pairs = Linked(g, MemberOf(FirstOf(g, kLevelMap), "KeyValuePairs"));
         nrbf::Object& quests = Linked(g, MemberOf(FirstOf(g, kQuestList), "_items"));
         // Pair 1 belongs to the level world00_0002, which is why the message is expected to name
         // that key and not a position.
         MemberOf(Linked(g, pairs.values[1]), "value") = quests.values[0];
       },
       "visitedLevels[\"world00_0002\"]: links to Quest"},
  };
}

// The growth of .NET's list (capacity 0, then 4, doubled when full) and map (3 buckets, then
// 7, 17, 37, 89, 197, 431...), as a record reaches them by adding one entry at a time.
TEST(SaveFile, ListsAndMapsAreSizedAsDotNetGrowsThemOneEntryAtATime) {
  // Entries against the expected number of slots. Five entries outgrow 4 and take 8; 33 pass
  // through 4, 8, 16 and 32 and end at 64, with 31 slots left over.
  const std::vector<std::pair<std::size_t, std::size_t>> lists = {{0, 0}, {1, 4},  {4, 4},
                                                                  {5, 8}, {9, 16}, {33, 64}};
  for (const auto& [entries, capacity] : lists) {
    PlayerData record;
    record.actionCodes.assign(entries, "key");
    nrbf::ObjectGraph g = GraphOf(SaveFile::Write(record));
    nrbf::Object& list = Linked(g, MemberOf(Root(g), "actionCodes"));
    EXPECT_EQ(Linked(g, MemberOf(list, "_items")).values.size(), capacity) << entries;
  }
  // A full map doubles its bucket count and takes the next prime .NET keeps for this: 3 gives 6,
  // so 7; 7 gives 14, so 17; 37 gives 74, so 89. The entries sit on both sides of several steps,
  // such as 3 and 4, 7 and 8, 17 and 18.
  const std::vector<std::pair<int, std::int32_t>> maps = {
      {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {38, 89}, {90, 197}, {300, 431}};
  for (const auto& [levels, buckets] : maps) {
    nrbf::ObjectGraph g = GraphOf(SaveFile::Write(testing::ManyLevelsRecord(levels)));
    nrbf::Object& map = Linked(g, MemberOf(Root(g), "visitedLevels"));
    EXPECT_EQ(MemberOf(map, "HashSize").AsInt32(), buckets) << levels << " levels";
  }
}

TEST(SaveFile, StreamsOffTheSchemaAreRefusedSayingWhere) {
  const Bytes rich = Fixture("rich.nrbf");
  for (const Damage& damage : OffSchemaChanges()) {
    // Decoded anew for each change, so that every refusal has one cause and no change builds on an
    // earlier one.
    nrbf::ObjectGraph graph = GraphOf(rich);
    damage.change(graph);
    const SaveFile::Loaded loaded = SaveFile::Read(nrbf::Writer::Write(graph));
    EXPECT_EQ(loaded.status, Status::Unreadable) << damage.what;
    EXPECT_EQ(loaded.record, PlayerData{}) << damage.what;
    EXPECT_NE(loaded.message.find(damage.message), std::string::npos)
        << damage.what << "\n  gave: " << loaded.message;
  }
}

TEST(SaveFile, AMapWithBucketsButNoPairsIsRefused) {
  nrbf::ObjectGraph graph = GraphOf(Fixture("default.nrbf"));
  // The map of a default record is empty, so any bucket count but 0 contradicts it. This is the
  // reverse of the change "pairs but no buckets", which needs a map with entries.
  MemberOf(Linked(graph, MemberOf(Root(graph), "visitedLevels")), "HashSize") =
      nrbf::Value::Int32(7);
  const SaveFile::Loaded loaded = SaveFile::Read(nrbf::Writer::Write(graph));
  EXPECT_EQ(loaded.status, Status::Unreadable);
  EXPECT_NE(loaded.message.find("a HashSize of 7 but no pairs"), std::string::npos)
      << loaded.message;
}

// .NET records may hold nulls where ours cannot: the field keeps its default.
TEST(SaveFile, NullsLeaveTheirFieldsAtTheirDefaults) {
  nrbf::ObjectGraph graph = GraphOf(Fixture("rich.nrbf"));
  PlayerData expected = FixtureRecord("rich");
  // From here on each null put into the graph is followed by the matching edit of the expected
  // record. A text member goes back to its own default, which for the world is "world00" and not
  // an empty text.
  MemberOf(Root(graph), "currentWorld") = nrbf::Value::Null();
  expected.currentWorld = "world00";
  MemberOf(Root(graph), "achievements") = nrbf::Value::Null();
  expected.achievements = Achievements{};
  // A null inside a list is dropped, not read as an empty text, so the expected list becomes one
  // shorter.
  Linked(graph, MemberOf(Linked(graph, MemberOf(Root(graph), "actionCodes")), "_items")).values[1] =
      nrbf::Value::Null();
  expected.actionCodes.erase(expected.actionCodes.begin() + 1);
  nrbf::Object& pairs = Linked(graph, MemberOf(FirstOf(graph, kLevelMap), "KeyValuePairs"));
  // A null value in a map keeps its key: the level still counts as visited, with an empty memory.
  // A null key or a null pair, by contrast, is refused.
  MemberOf(Linked(graph, pairs.values[1]), "value") = nrbf::Value::Null();
  expected.visitedLevels["world00_0002"] = LevelMemory{};
  nrbf::Object& quests = Linked(graph, MemberOf(FirstOf(graph, kQuestList), "_items"));
  MemberOf(Linked(graph, quests.values[0]), "npcName") = nrbf::Value::Null();
  expected.quests[0].npcName = "";
  // Null quests are dropped like null texts, while the quest before it stays and only has its
  // npcName emptied.
  quests.values[1] = nrbf::Value::Null();
  expected.quests.erase(expected.quests.begin() + 1);

  const SaveFile::Loaded loaded = SaveFile::Read(nrbf::Writer::Write(graph));
  ASSERT_EQ(loaded.status, Status::Ok) << loaded.message;
  EXPECT_EQ(loaded.record, expected) << RecordToJson(loaded.record);
}

// A small stream may link one long text many times; what it expands to stays bounded.
TEST(SaveFile, AStreamThatWouldExpandPastTheBudgetIsRefused) {
  nrbf::ObjectGraph graph = GraphOf(Fixture("default.nrbf"));
  const auto text = nrbf::Value::Link(graph.AddString(std::string(65536, 'x')));
  // 600 links to a text of 65536 bytes would expand to 39,321,600 bytes, above the 33,554,432 of
  // 32 MiB; 512 links would reach that limit exactly. The stream holds the text once and stays
  // under 80,000 bytes, so its own size gives no warning.
  const auto items =
      graph.AddArray(nrbf::MemberType::String(), std::vector<nrbf::Value>(600, text));
  nrbf::Object& codes = Linked(graph, MemberOf(Root(graph), "actionCodes"));
  MemberOf(codes, "_items") = nrbf::Value::Link(items);
  // The size has to be raised along with the array, or the list would not count the new entries
  // and nothing would expand.
  MemberOf(codes, "_size") = nrbf::Value::Int32(600);
  const Bytes bytes = nrbf::Writer::Write(graph);
  EXPECT_LT(bytes.size(), 80'000u);
  const SaveFile::Loaded loaded = SaveFile::Read(bytes);
  EXPECT_EQ(loaded.status, Status::Unreadable);
  EXPECT_NE(loaded.message.find("larger than 32 MiB"), std::string::npos) << loaded.message;
}

// One flipped bit at each byte: refused, or a record that is itself sound. Never a crash.
TEST(SaveFile, FlippedBitsAreRefusedOrReadAsASoundRecord) {
  const Bytes rich = Fixture("rich.nrbf");
  int refused = 0;
  for (std::size_t i = 0; i < rich.size(); ++i) {
    Bytes damaged = rich;
    // The bit moves on with the position, so any eight bytes in a row have each of their bit
    // places flipped once between them.
    damaged[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
    const SaveFile::Loaded loaded = SaveFile::Read(damaged);
    if (loaded.status != Status::Ok) {
      EXPECT_FALSE(loaded.message.empty()) << i;
      EXPECT_EQ(loaded.record, PlayerData{}) << i;
      ++refused;
      continue;
    }
    // A flip inside a number or a text may give another valid record. Such a record must survive
    // being saved and loaded again, which shows that no half-read state was accepted.
    const SaveFile::Loaded again = SaveFile::Read(SaveFile::Write(loaded.record));
    EXPECT_EQ(again.record, loaded.record) << i;
  }
  // Most of a stream is structure, names and counts; a flip there is caught.
  EXPECT_GT(refused, static_cast<int>(rich.size() / 2));
}

}  // namespace
}  // namespace quillmoor
