#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "serialization/nrbf/object_graph.hpp"

namespace quillmoor {

// The classes a save file may hold, described as our writer writes them and as the .NET
// serializer writes them: names, libraries, members in declaration order and member types.
// Streams are checked against these descriptions, with library versions left out of the
// comparison as the .NET reader leaves them out.
class SaveSchema {
 public:
  using ClassInfo = platform::nrbf::ClassInfo;
  using MemberType = platform::nrbf::MemberType;

  enum class Kind : std::uint8_t {
    PlayerData,
    Achievements,
    LevelMemory,
    Quest,
    ListOfText,        // List<string>
    ListOfQuest,       // List<Quest>
    LevelMap,          // Dictionary<string, LevelMemory> with entries
    LevelMapUnfilled,  // ...that never had an entry: no KeyValuePairs member
    CountMap,          // Dictionary<string, int> with entries
    CountMapUnfilled,
    LevelPair,  // KeyValuePair<string, LevelMemory>
    CountPair,  // KeyValuePair<string, int>
    Comparer,   // the maps' text comparer
    Unknown,
  };
  static constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Unknown);

  static const SaveSchema& Get();  // built on first use

  // The description our writer gives the class of `kind`.
  const std::shared_ptr<const ClassInfo>& Info(Kind kind) const;
  const MemberType& QuestElement() const { return questElement_; }  // of List<Quest>._items
  const MemberType& PairElement(Kind map) const;  // of a map's KeyValuePairs, by map kind
  // The kind of a class as a stream describes it; Unknown, with `error` saying what differs,
  // when it is none of the save file's classes.
  Kind Classify(const ClassInfo& info, std::string& error) const;
  // Same declared type, library versions aside.
  static bool SameType(const MemberType& a, const MemberType& b);

 private:
  SaveSchema();
  bool MatchesMembers(Kind kind, const ClassInfo& info, std::string& error) const;

  std::array<std::shared_ptr<const ClassInfo>, kKinds> infos_;
  std::array<std::string, kKinds> normalizedNames_;
  MemberType questElement_;
  MemberType levelPairElement_;
  MemberType countPairElement_;
};

}  // namespace quillmoor
