// Maps level-file JSON onto the level records. The only file of the level code that sees the
// JSON library, which is slow to compile.

#include "level/level_definition.hpp"
#include "platform/json_mapper.hpp"

namespace quillmoor {

namespace json = platform::json;
using platform::Field;

template <>
struct platform::Fields<TilePlot> {
  static constexpr auto list = std::tuple(Field("x", &TilePlot::x), Field("y", &TilePlot::y),
                                          Field("type", &TilePlot::type));
};

template <>
struct platform::Fields<InteractibleDefinition> {
  using D = InteractibleDefinition;
  static constexpr auto list =
      std::tuple(Field("actionCode", &D::actionCode), Field("position", &D::position),
                 Field("objectID", &D::objectID),
                 Field("disappearAfterInteraction", &D::disappearAfterInteraction),
                 Field("isBreakable", &D::isBreakable), Field("isInteractible", &D::isInteractible),
                 Field("contentID", &D::contentID), Field("SecsPerFrame", &D::SecsPerFrame),
                 Field("isMultiple", &D::isMultiple), Field("isHidden", &D::isHidden),
                 Field("specialAbilityRequired", &D::specialAbilityRequired));
};

template <>
struct platform::Fields<DoorDefinition> {
  using D = DoorDefinition;
  static constexpr auto list = std::tuple_cat(
      Fields<InteractibleDefinition>::list,
      std::tuple(Field("requirements", &D::requirements), Field("phrases", &D::phrases),
                 Field("open", &D::open), Field("nextSceneID", &D::nextSceneID),
                 Field("fromSceneID", &D::fromSceneID), Field("doorName", &D::doorName)));
};

template <>
struct platform::Fields<MovableDefinition> {
  using D = MovableDefinition;
  static constexpr auto list = std::tuple(
      Field("characterID", &D::characterID), Field("characterType", &D::characterType),
      Field("pathToFollow", &D::pathToFollow), Field("movementSpeed", &D::movementSpeed));
};

template <>
struct platform::Fields<MonsterDefinition> {
  using D = MonsterDefinition;
  static constexpr auto list = std::tuple_cat(
      Fields<MovableDefinition>::list,
      std::tuple(Field("detectOnlyForward", &D::detectOnlyForward),
                 Field("detectionDistance", &D::detectionDistance),
                 Field("detectionVisible", &D::detectionVisible),
                 Field("attackSpeed", &D::attackSpeed),
                 Field("shootFromDistance", &D::shootFromDistance), Field("attackID", &D::attackID),
                 Field("actionCode", &D::actionCode), Field("life", &D::life),
                 Field("attackForce", &D::attackForce)));
};

template <>
struct platform::Fields<NonPlayerCharacterDefinition> {
  using D = NonPlayerCharacterDefinition;
  static constexpr auto list = std::tuple_cat(
      Fields<MovableDefinition>::list,
      std::tuple(Field("phrases", &D::phrases), Field("npcName", &D::npcName),
                 Field("requirements", &D::requirements), Field("actionCodes", &D::actionCodes),
                 Field("isHidden", &D::isHidden)));
};

template <>
struct platform::Fields<LevelDefinition> {
  using D = LevelDefinition;
  static constexpr auto list = std::tuple(
      Field("tiles", &D::tiles), Field("decors", &D::decors), Field("obstacles", &D::obstacles),
      // No background is their default: null says the same.
      Field("backgroundMin", &D::backgroundMin).NullIsAbsent(),
      Field("backgroundMax", &D::backgroundMax).NullIsAbsent(), Field("items", &D::items),
      Field("doors", &D::doors), Field("monsters", &D::monsters), Field("npcs", &D::npcs));
};

// A power is its number in the character table's order.
template <>
struct json::Codec<CharacterPowers> {
  static constexpr bool kScalar = true;
  static void Read(json::Reader& reader, const json::Json& value, const json::Path& at,
                   CharacterPowers& out) {
    constexpr auto kLast = static_cast<std::int64_t>(CharacterPowers::None);
    const bool fits = value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                      value.get<std::int64_t>() <= kLast;
    if (!fits) return reader.WrongType(at, "a power number from 0 to 10", value);
    out = static_cast<CharacterPowers>(value.get<std::int64_t>());
  }
  static json::OrderedJson Write(CharacterPowers value) { return static_cast<std::int32_t>(value); }
};

std::optional<LevelDefinition> LevelDefinition::FromJson(const std::string& text,
                                                         std::vector<std::string>& faults) {
  // The format nests five levels deep; a level of 128 x 128 cells is a few megabytes.
  constexpr json::Limits kLimits{.maxBytes = std::size_t{64} << 20, .maxDepth = 16};
  std::vector<json::Fault> found;
  auto definition = json::ReadText<LevelDefinition>(text, found, kLimits);
  faults.clear();
  faults.reserve(found.size());
  for (const json::Fault& fault : found) faults.push_back(fault.Text());
  return definition;
}

}  // namespace quillmoor
