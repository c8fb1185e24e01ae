/*
 * Derives the description of each class a save file may hold from the records' field lists, and
 * checks the classes found in a stream against those descriptions. `TypeOf` turns a C++ member
 * type into its .NET type; the `SaveSchema` constructor uses it to fill tables indexed by `Kind`,
 * which stay unchanged afterwards. The writer takes its class descriptions from `Info()`, while
 * the reader passes each class of a stream to `Classify()`, so both sides follow one definition.
 * Member order matters throughout, because values are written and read by position.
 */
#include "game/save_schema.hpp"

#include <iterator>
#include <utility>
#include <vector>

#include "game/record_fields.hpp"
#include "game/save_file.hpp"
#include "serialization/nrbf/type_name.hpp"

namespace quillmoor {
namespace {

using platform::nrbf::BinaryType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::TypeName;
using Kind = SaveSchema::Kind;
using MemberType = SaveSchema::MemberType;

// These strings are built at start-up in the order written, and `kText`, `kInt` and `kComparer`
// below are made from the first two, so the order must stay.
const std::string kLibrary = SaveFile::kLibrary;
const std::string kBase = SaveFile::kBaseLibrary;

// A generic argument as the .NET writer spells it: "[Name, Library]".
std::string GenericArgument(const std::string& name, const std::string& library) {
  return "[" + name + ", " + library + "]";
}

const std::string kText = GenericArgument("System.String", kBase);
const std::string kInt = GenericArgument("System.Int32", kBase);
// `kText` brings its own brackets, so the name ends up with two pairs: "`1[[System.String,
// mscorlib, ...]]".
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[" + kText + "]";

MemberType Int() {
  return MemberType::Primitive(PrimitiveType::Int32);
}

MemberType Bool() {
  return MemberType::Primitive(PrimitiveType::Boolean);
}

MemberType Float() {
  return MemberType::Primitive(PrimitiveType::Single);
}

MemberType Ours(const std::string& name) {
  return MemberType::Class(name, kLibrary);
}

struct Member {
  std::string name;
  MemberType type;
};

// Names and types are filled side by side: entry i of one belongs to entry i of the other, which
// `MatchesMembers` relies on.
std::shared_ptr<const SaveSchema::ClassInfo> Describe(std::string name, std::string library,
                                                      const std::vector<Member>& members) {
  auto info = std::make_shared<SaveSchema::ClassInfo>();
  info->name = std::move(name);
  info->library = std::move(library);
  for (const Member& member : members) {
    info->memberNames.emplace_back(member.name);
    info->memberTypes.push_back(member.type);
  }
  return info;
}

// The pairs come last so that the first three members have the same positions in both forms. The
// reader takes the comparer from position 1 and the bucket count from position 2 without asking
// which form it has, and looks at position 3 only when the map is filled.
std::vector<Member> MapMembers(const std::string& pair, bool filled) {
  std::vector<Member> members = {
      {"Version", Int()},
      {"Comparer", MemberType::SystemClass(kComparer)},
      {"HashSize", Int()},
  };
  if (filled) members.push_back({"KeyValuePairs", MemberType::SystemClass(pair + "[]")});
  return members;
}

std::string Describe(const MemberType& type) {
  // Both tables are indexed by the enums' numeric values, so their order must follow the enums:
  // primitive 8 reads "Int32". The mask keeps the first index within the eight names; the second
  // is checked against its table's size and falls back to "?".
  static const char* const kKinds[] = {"Primitive", "String",      "Object",      "SystemClass",
                                       "Class",     "ObjectArray", "StringArray", "PrimitiveArray"};
  static const char* const kPrimitives[] = {"?",       "Boolean", "Byte",     "Char",     "?",
                                            "Decimal", "Double",  "Int16",    "Int32",    "Int64",
                                            "SByte",   "Single",  "TimeSpan", "DateTime", "UInt16",
                                            "UInt32",  "UInt64",  "Null",     "String"};
  std::string text = kKinds[static_cast<int>(type.binaryType) & 7];
  if (type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::PrimitiveArray) {
    const auto primitive = static_cast<std::size_t>(type.primitive);
    text += std::string(" ") + (primitive < std::size(kPrimitives) ? kPrimitives[primitive] : "?");
  }
  if (!type.className.empty()) text += " " + type.className;
  return text;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return "(" + text + ")";
}

// The types .NET gives the members of our classes, by the member's type here: `Declared()` the
// member's declared type, `Argument()` the type as a generic argument, `Name()` the name of a
// generic class.
template <class T>
struct TypeOf;

// There is no `Argument()` here or for float, so a list or map with such elements does not compile
// until one is added.
template <>
struct TypeOf<bool> {
  static MemberType Declared() { return Bool(); }
};

template <>
struct TypeOf<std::int32_t> {
  static MemberType Declared() { return Int(); }
  static std::string Argument() { return kInt; }
};

template <>
struct TypeOf<float> {
  static MemberType Declared() { return Float(); }
};

template <>
struct TypeOf<std::string> {
  static MemberType Declared() { return MemberType::String(); }
  static std::string Argument() { return kText; }
};

// The name in the field list goes into the stream as it is, so changing it there changes the file
// format.
template <platform::Described R>
struct TypeOf<R> {
  static std::string Name() { return std::string(platform::Fields<R>::name); }
  static MemberType Declared() { return Ours(Name()); }
  static std::string Argument() { return GenericArgument(Name(), kLibrary); }
};

template <class T>
struct TypeOf<std::vector<T>> {
  static std::string Name() {
    return "System.Collections.Generic.List`1[" + TypeOf<T>::Argument() + "]";
  }
  static MemberType Declared() { return MemberType::SystemClass(Name()); }
};

template <class V>
struct TypeOf<OrderedMap<std::string, V>> {
  // Shared by the map and its pair, so the two names cannot disagree. For counts it gives
  // "[[System.String, ...],[System.Int32, ...]]".
  static std::string Arguments() { return "[" + kText + "," + TypeOf<V>::Argument() + "]"; }
  static std::string Name() { return "System.Collections.Generic.Dictionary`2" + Arguments(); }
  static std::string PairName() {
    return "System.Collections.Generic.KeyValuePair`2" + Arguments();
  }
  static MemberType Declared() { return MemberType::SystemClass(Name()); }
};

template <std::size_t N>
struct TypeOf<std::array<bool, N>> {
  static MemberType Declared() { return MemberType::PrimitiveArray(PrimitiveType::Boolean); }
};

using TextList = TypeOf<std::vector<std::string>>;
using QuestList = TypeOf<std::vector<Quest>>;
using LevelMap = TypeOf<OrderedMap<std::string, LevelMemory>>;
using CountMap = TypeOf<OrderedMap<std::string, std::int32_t>>;

// The members of one of our classes, from its fields, in declaration order.
template <platform::Described R>
std::vector<Member> MembersOf() {
  // The order of the fields becomes the order of the members. `RecordReader::ReadFields` walks the
  // same field list and takes the values by a running index, so the two stay in step.
  std::vector<Member> members;
  platform::ForEachField<R>([&members](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::Type;
    members.push_back({std::string(field.name), TypeOf<T>::Declared()});
  });
  return members;
}

// A list: its backing array, its size and its count of changes.
std::vector<Member> ListMembers(MemberType items) {
  // `RecordReader::Items` reads the array at position 0 and the size at position 1.
  return {{"_items", std::move(items)}, {"_size", Int()}, {"_version", Int()}};
}

}  // namespace

// A new `Kind` needs its own `set` call here, or `Info()` has no description to return for it. An
// empty library marks a base library class, and `Classify` uses that to tell the two groups apart.
SaveSchema::SaveSchema()
    : questElement_(TypeOf<Quest>::Declared()),
      levelPairElement_(MemberType::SystemClass(LevelMap::PairName())),
      countPairElement_(MemberType::SystemClass(CountMap::PairName())) {
  auto set = [this](Kind kind, const std::string& name, const std::string& library,
                    const std::vector<Member>& members) {
    normalizedNames_[static_cast<std::size_t>(kind)] = TypeName::Normalized(name);
    infos_[static_cast<std::size_t>(kind)] = Describe(name, library, members);
  };
  // The empty tag argument only carries the type, so that the lambda can deduce R from an ordinary
  // call.
  auto ours = [&set]<class R>(Kind kind, std::type_identity<R>) {
    set(kind, TypeOf<R>::Name(), kLibrary, MembersOf<R>());
  };
  ours(Kind::PlayerData, std::type_identity<PlayerData>());
  ours(Kind::Achievements, std::type_identity<Achievements>());
  ours(Kind::LevelMemory, std::type_identity<LevelMemory>());
  ours(Kind::Quest, std::type_identity<Quest>());
  set(Kind::ListOfText, TextList::Name(), "", ListMembers(MemberType::StringArray()));
  set(Kind::ListOfQuest, QuestList::Name(), "", ListMembers(Ours(TypeOf<Quest>::Name() + "[]")));
  set(Kind::LevelMap, LevelMap::Name(), "", MapMembers(LevelMap::PairName(), true));
  set(Kind::LevelMapUnfilled, LevelMap::Name(), "", MapMembers(LevelMap::PairName(), false));
  set(Kind::CountMap, CountMap::Name(), "", MapMembers(CountMap::PairName(), true));
  set(Kind::CountMapUnfilled, CountMap::Name(), "", MapMembers(CountMap::PairName(), false));
  set(Kind::LevelPair, LevelMap::PairName(), "",
      {{"key", MemberType::String()}, {"value", TypeOf<LevelMemory>::Declared()}});
  set(Kind::CountPair, CountMap::PairName(), "", {{"key", MemberType::String()}, {"value", Int()}});
  set(Kind::Comparer, kComparer, "", {});
}

const SaveSchema& SaveSchema::Get() {
  // Built on the first call and kept until the program ends, so references from `Info()` stay
  // valid. The constructor uses the strings at the top, so the first call must come after they are
  // initialized.
  static const SaveSchema schema;
  return schema;
}

const std::shared_ptr<const SaveSchema::ClassInfo>& SaveSchema::Info(Kind kind) const {
  return infos_[static_cast<std::size_t>(kind)];
}

const SaveSchema::MemberType& SaveSchema::PairElement(Kind map) const {
  // Any kind other than the two level map forms gets the count pair, so pass only map kinds.
  return map == Kind::LevelMap || map == Kind::LevelMapUnfilled ? levelPairElement_
                                                                : countPairElement_;
}

// Libraries are compared by simple name alone, not by their full text. The primitive is compared
// for every type, even one that has none.
bool SaveSchema::SameType(const MemberType& a, const MemberType& b) {
  return a.binaryType == b.binaryType && a.primitive == b.primitive &&
         TypeName::Normalized(a.className) == TypeName::Normalized(b.className) &&
         TypeName::SimpleLibraryName(a.library) == TypeName::SimpleLibraryName(b.library);
}

// `error` has meaning only when the result is `Unknown`: a candidate that failed before another
// matched may leave its text there.
SaveSchema::Kind SaveSchema::Classify(const ClassInfo& info, std::string& error) const {
  const std::string name = TypeName::Normalized(info.name);
  const bool system = info.library.empty();
  std::string firstError;
  bool named = false;
  // The filled and unfilled forms of a map share one name, so a mismatch does not end the search.
  // A map with only Version, Comparer and HashSize fails against the filled form and matches the
  // unfilled one. If no candidate fits, the first mismatch is reported.
  for (std::size_t k = 0; k < kKinds; ++k) {
    if (normalizedNames_[k] != name || infos_[k]->library.empty() != system) continue;
    named = true;
    if (MatchesMembers(static_cast<Kind>(k), info, error)) return static_cast<Kind>(k);
    if (firstError.empty()) firstError = error;
  }
  error = named ? firstError : "class " + info.name + " is not part of a player record";
  return Kind::Unknown;
}

bool SaveSchema::MatchesMembers(Kind kind, const ClassInfo& info, std::string& error) const {
  const ClassInfo& expected = *Info(kind);
  if (TypeName::SimpleLibraryName(info.library) != TypeName::SimpleLibraryName(expected.library)) {
    error = "class " + info.name + " comes from the library " + info.library;
    return false;
  }
  // The comparison covers order as well as names: the right members in another order are refused,
  // since the reader would take values from the wrong positions.
  if (info.memberNames != expected.memberNames) {
    error = "class " + info.name + " has the members " + NameList(info.memberNames) +
            ", expected " + NameList(expected.memberNames);
    return false;
  }
  // With the names already equal, this check makes both type lists equally long, so the loop below
  // can index them together.
  if (info.memberTypes.size() != info.memberNames.size()) {
    error = "class " + info.name + " is written without its member types";
    return false;
  }
  for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
    if (!SameType(info.memberTypes[i], expected.memberTypes[i])) {
      error = "member " + info.memberNames[i] + " of class " + info.name + " is declared as " +
              Describe(info.memberTypes[i]) + ", expected " + Describe(expected.memberTypes[i]);
      return false;
    }
  }
  return true;
}

}  // namespace quillmoor
