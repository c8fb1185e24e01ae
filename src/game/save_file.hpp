#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/player_data.hpp"

namespace quillmoor {

// The player record as the save file holds it: one [MS-NRBF] stream, laid out as the .NET
// serializer lays out these classes, so that its BinaryFormatter reads our files as the same
// record and we read its files. `PlayerData`, `Achievements`, `LevelMemory` and `Quest` are
// classes of the library "Assembly-CSharp"; lists, maps, the map's comparer and its key/value
// pairs are the base library's (mscorlib 4.0.0.0) generic classes in their serialized forms.
//
// Reading is strict: a stream is taken only when every object in it is one of those classes,
// each with exactly its members and member types; texts must be UTF-8, counts consistent, and
// every length and reference is checked. A null where a record or text was written leaves that
// field at its default (a null list element is dropped).
class SaveFile {
 public:
  static constexpr const char* kLibrary =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr const char* kBaseLibrary =
      "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
  static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;  // larger files are not read
  // Objects and values a save file may hold. A record of 1,000 levels takes some 15,000 objects
  // and 26,000 values (21 bytes an object); the objects leave room for 17 times that, the
  // values for lists grown to twice their entries. They bound what a file of tiny records (a
  // string takes six bytes in the file, some 100 once read) makes the reader hold: about 30 MB
  // of objects and 16 MB of values at the most.
  static constexpr std::size_t kMaxObjects = std::size_t{1} << 18;
  static constexpr std::size_t kMaxValues = std::size_t{1} << 20;

  enum class Status {
    Ok,  // the stream holds a player record
    // A well-formed stream whose root is not a player record and that holds none. A root that
    // is a player record under another class name, or another object beside a player record
    // (a damaged root id), is Unreadable.
    OtherClass,
    Unreadable,  // not a well-formed stream, or not a well-formed player record
  };
  struct Loaded {
    Status status = Status::Unreadable;
    PlayerData record;    // the record read; a new record unless the status is Ok
    std::string message;  // Unreadable: what is wrong; OtherClass: what the root is
  };

  static std::vector<std::uint8_t> Write(const PlayerData& record);  // the record's stream
  static Loaded Read(std::span<const std::uint8_t> bytes);           // a stream's record
  // The record of the file at `path` (which should exist); an Unreadable message names the file.
  static Loaded ReadFile(const std::string& path);
};

}  // namespace quillmoor
