/*
 * Ties the names used in level-file JSON to the members of the level records at compile time. Each
 * record's specialization holds a constexpr tuple of name and member-pointer pairs, and a record
 * built on another joins the other's tuple with its own extra fields. The lists hold no logic, and
 * one entry serves both reading and writing. Character powers are the exception: each is a single
 * number, so they get a codec with its own range check instead of a list.
 */
#pragma once

// The field lists of the level records, for the JSON mapper: what level_json.cpp reads and
// writes level files with, and what the tools that turn levels into other formats walk.

#include "game/character_powers.hpp"
#include "level/level_definition.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

// The type member is text that holds the tile's number in digits, such as "101", and not the
// tile's name; TilePlot::ParseType turns it into a number.
template <>
struct platform::Fields<TilePlot> {
  static constexpr auto list =
      std::tuple(platform::Field("x", &TilePlot::x), platform::Field("y", &TilePlot::y),
                 platform::Field("type", &TilePlot::type));
};

template <>
struct platform::Fields<InteractibleDefinition> {
  using D = InteractibleDefinition;
  // The quoted names are the file format, the pointers are the C++ side. Renaming a member needs
  // only its pointer changed here; changing a quoted name, even the capital in "SecsPerFrame",
  // means existing level files no longer match it.
  static constexpr auto list = std::tuple(
      platform::Field("actionCode", &D::actionCode), platform::Field("position", &D::position),
      platform::Field("objectID", &D::objectID),
      platform::Field("disappearAfterInteraction", &D::disappearAfterInteraction),
      platform::Field("isBreakable", &D::isBreakable),
      platform::Field("isInteractible", &D::isInteractible),
      platform::Field("contentID", &D::contentID),
      platform::Field("SecsPerFrame", &D::SecsPerFrame),
      platform::Field("isMultiple", &D::isMultiple), platform::Field("isHidden", &D::isHidden),
      platform::Field("specialAbilityRequired", &D::specialAbilityRequired));
};

template <>
struct platform::Fields<DoorDefinition> {
  using D = DoorDefinition;
  // The item pointers fit a door because DoorDefinition has InteractibleDefinition as a base, so a
  // field added to the item list reaches doors too. The item specialization has to stand above
  // this one, since its list is needed here as a constant.
  static constexpr auto list = std::tuple_cat(
      Fields<InteractibleDefinition>::list,
      std::tuple(platform::Field("requirements", &D::requirements),
                 platform::Field("phrases", &D::phrases), platform::Field("open", &D::open),
                 platform::Field("nextSceneID", &D::nextSceneID),
                 platform::Field("fromSceneID", &D::fromSceneID),
                 platform::Field("doorName", &D::doorName)));
};

template <>
struct platform::Fields<MovableDefinition> {
  using D = MovableDefinition;
  // Both the monster and the character lists start with these fields, so a name added here must
  // not be used again in either of them.
  static constexpr auto list = std::tuple(platform::Field("characterID", &D::characterID),
                                          platform::Field("characterType", &D::characterType),
                                          platform::Field("pathToFollow", &D::pathToFollow),
                                          platform::Field("movementSpeed", &D::movementSpeed));
};

template <>
struct platform::Fields<MonsterDefinition> {
  using D = MonsterDefinition;
  // The movable fields hold no action code, so a monster adds its own: a single one, where a
  // character has several under "actionCodes".
  static constexpr auto list = std::tuple_cat(
      Fields<MovableDefinition>::list,
      std::tuple(platform::Field("detectOnlyForward", &D::detectOnlyForward),
                 platform::Field("detectionDistance", &D::detectionDistance),
                 platform::Field("detectionVisible", &D::detectionVisible),
                 platform::Field("attackSpeed", &D::attackSpeed),
                 platform::Field("shootFromDistance", &D::shootFromDistance),
                 platform::Field("attackID", &D::attackID),
                 platform::Field("actionCode", &D::actionCode), platform::Field("life", &D::life),
                 platform::Field("attackForce", &D::attackForce)));
};

template <>
struct platform::Fields<NonPlayerCharacterDefinition> {
  using D = NonPlayerCharacterDefinition;
  static constexpr auto list = std::tuple_cat(
      Fields<MovableDefinition>::list,
      std::tuple(platform::Field("phrases", &D::phrases), platform::Field("npcName", &D::npcName),
                 platform::Field("requirements", &D::requirements),
                 platform::Field("actionCodes", &D::actionCodes),
                 platform::Field("isHidden", &D::isHidden)));
};

template <>
struct platform::Fields<LevelDefinition> {
  using D = LevelDefinition;
  // Items, doors, monsters and npcs hold records with lists of their own above, so a change to one
  // of those lists changes the level format as well.
  static constexpr auto list =
      std::tuple(platform::Field("tiles", &D::tiles), platform::Field("decors", &D::decors),
                 platform::Field("obstacles", &D::obstacles),
                 // No background is their default: null says the same.
                 platform::Field("backgroundMin", &D::backgroundMin).NullIsAbsent(),
                 platform::Field("backgroundMax", &D::backgroundMax).NullIsAbsent(),
                 platform::Field("items", &D::items), platform::Field("doors", &D::doors),
                 platform::Field("monsters", &D::monsters), platform::Field("npcs", &D::npcs));
};

// A power is its number in the character table's order.
template <>
struct platform::json::Codec<CharacterPowers> {
  static constexpr bool kScalar = true;
  // A value that does not fit is reported with its path, and `out` keeps what it held before.
  static void Read(platform::json::Reader& reader, const platform::json::Json& value,
                   const platform::json::Path& at, CharacterPowers& out) {
    // The upper bound follows the enum as long as None stays its last entry; a power placed after
    // None would be refused. The range in the message below is written by hand and has to be kept
    // in step.
    constexpr auto kLast = static_cast<std::int64_t>(CharacterPowers::None);
    // The type test comes first so that get runs on integers only: "3" and 3.0 stop there, while
    // -1 fails the lower bound.
    const bool fits = value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                      value.get<std::int64_t>() <= kLast;
    if (!fits) return reader.WrongType(at, "a power number from 0 to 10", value);
    out = static_cast<CharacterPowers>(value.get<std::int64_t>());
  }
  static platform::json::OrderedJson Write(CharacterPowers value) {
    return static_cast<std::int32_t>(value);
  }
};

}  // namespace quillmoor
