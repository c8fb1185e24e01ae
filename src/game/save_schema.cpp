#include "game/save_schema.hpp"

#include <iterator>
#include <utility>
#include <vector>

#include "game/save_file.hpp"
#include "platform/nrbf/type_name.hpp"

namespace quillmoor {
namespace {

using platform::nrbf::BinaryType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::TypeName;
using Kind = SaveSchema::Kind;
using MemberType = SaveSchema::MemberType;

const std::string kLibrary = SaveFile::kLibrary;
const std::string kBase = SaveFile::kBaseLibrary;

// A generic argument as the .NET writer spells it: "[Name, Library]".
std::string Argument(const std::string& name, const std::string& library) {
  return "[" + name + ", " + library + "]";
}

const std::string kText = Argument("System.String", kBase);
const std::string kInt = Argument("System.Int32", kBase);
const std::string kListOfText = "System.Collections.Generic.List`1[" + kText + "]";
const std::string kListOfQuest =
    "System.Collections.Generic.List`1[" + Argument("Quest", kLibrary) + "]";
const std::string kLevelArguments = "[" + kText + "," + Argument("LevelMemory", kLibrary) + "]";
const std::string kCountArguments = "[" + kText + "," + kInt + "]";
const std::string kLevelMap = "System.Collections.Generic.Dictionary`2" + kLevelArguments;
const std::string kCountMap = "System.Collections.Generic.Dictionary`2" + kCountArguments;
const std::string kLevelPair = "System.Collections.Generic.KeyValuePair`2" + kLevelArguments;
const std::string kCountPair = "System.Collections.Generic.KeyValuePair`2" + kCountArguments;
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
  const char* name;
  MemberType type;
};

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

// The members of our four classes, in declaration order, with the types .NET gives them.
std::vector<Member> PlayerDataMembers() {
  return {{"achievements", Ours("Achievements")},
          {"isMusicOn", Bool()},
          {"isEffectsOn", Bool()},
          {"musicVolume", Float()},
          {"currentLevel", Int()},
          {"currentWorld", MemberType::String()},
          {"previousSceneID", MemberType::String()},
          {"visitedLevels", MemberType::SystemClass(kLevelMap)},
          {"maxLife", Int()},
          {"currentLife", Float()},
          {"currentPotions", Int()},
          {"currentMoney", Int()},
          {"unlockedCharacters", MemberType::PrimitiveArray(PrimitiveType::Boolean)},
          {"currentCharacter", Int()},
          {"actionCodes", MemberType::SystemClass(kListOfText)},
          {"collectibles", MemberType::SystemClass(kCountMap)},
          {"ammo", MemberType::SystemClass(kCountMap)},
          {"maxAmmo", Int()},
          {"quests", MemberType::SystemClass(kListOfQuest)}};
}

std::vector<Member> AchievementsMembers() {
  return {{"collectionItems", Int()}, {"coins", Int()}, {"breaks", Int()},
          {"levels", Int()},          {"kills", Int()}, {"discussions", Int()}};
}

std::vector<Member> LevelMemoryMembers() {
  return {{"openDoors", MemberType::SystemClass(kListOfText)},
          {"killedMonsters", MemberType::SystemClass(kListOfText)},
          {"interactedObjects", MemberType::SystemClass(kListOfText)}};
}

std::vector<Member> QuestMembers() {
  return {{"questID", MemberType::String()},
          {"npcID", MemberType::String()},
          {"npcName", MemberType::String()},
          {"questSentence", MemberType::String()},
          {"status", Bool()},
          {"worldFrom", MemberType::String()},
          {"levelFrom", Int()}};
}

// A list: its backing array, its size and its count of changes.
std::vector<Member> ListMembers(MemberType items) {
  return {{"_items", std::move(items)}, {"_size", Int()}, {"_version", Int()}};
}

}  // namespace

SaveSchema::SaveSchema()
    : questElement_(Ours("Quest")),
      levelPairElement_(MemberType::SystemClass(kLevelPair)),
      countPairElement_(MemberType::SystemClass(kCountPair)) {
  auto set = [this](Kind kind, const std::string& name, const std::string& library,
                    const std::vector<Member>& members) {
    normalizedNames_[static_cast<std::size_t>(kind)] = TypeName::Normalized(name);
    infos_[static_cast<std::size_t>(kind)] = Describe(name, library, members);
  };
  set(Kind::PlayerData, "PlayerData", kLibrary, PlayerDataMembers());
  set(Kind::Achievements, "Achievements", kLibrary, AchievementsMembers());
  set(Kind::LevelMemory, "LevelMemory", kLibrary, LevelMemoryMembers());
  set(Kind::Quest, "Quest", kLibrary, QuestMembers());
  set(Kind::ListOfText, kListOfText, "", ListMembers(MemberType::StringArray()));
  set(Kind::ListOfQuest, kListOfQuest, "", ListMembers(Ours("Quest[]")));
  set(Kind::LevelMap, kLevelMap, "", MapMembers(kLevelPair, true));
  set(Kind::LevelMapUnfilled, kLevelMap, "", MapMembers(kLevelPair, false));
  set(Kind::CountMap, kCountMap, "", MapMembers(kCountPair, true));
  set(Kind::CountMapUnfilled, kCountMap, "", MapMembers(kCountPair, false));
  set(Kind::LevelPair, kLevelPair, "",
      {{"key", MemberType::String()}, {"value", Ours("LevelMemory")}});
  set(Kind::CountPair, kCountPair, "", {{"key", MemberType::String()}, {"value", Int()}});
  set(Kind::Comparer, kComparer, "", {});
}

const SaveSchema& SaveSchema::Get() {
  static const SaveSchema schema;
  return schema;
}

const std::shared_ptr<const SaveSchema::ClassInfo>& SaveSchema::Info(Kind kind) const {
  return infos_[static_cast<std::size_t>(kind)];
}

const SaveSchema::MemberType& SaveSchema::PairElement(Kind map) const {
  return map == Kind::LevelMap || map == Kind::LevelMapUnfilled ? levelPairElement_
                                                                : countPairElement_;
}

bool SaveSchema::SameType(const MemberType& a, const MemberType& b) {
  return a.binaryType == b.binaryType && a.primitive == b.primitive &&
         TypeName::Normalized(a.className) == TypeName::Normalized(b.className) &&
         TypeName::SimpleLibraryName(a.library) == TypeName::SimpleLibraryName(b.library);
}

SaveSchema::Kind SaveSchema::Classify(const ClassInfo& info, std::string& error) const {
  const std::string name = TypeName::Normalized(info.name);
  const bool system = info.library.empty();
  std::string firstError;
  bool named = false;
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
  if (info.memberNames != expected.memberNames) {
    error = "class " + info.name + " has the members " + NameList(info.memberNames) +
            ", expected " + NameList(expected.memberNames);
    return false;
  }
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
