/*
 * Turns the text of a language file into LocalizationData records and back. The field lists pair
 * JSON key names with members, nested from the data through its groups to their items, and serve
 * both reading and writing, so a key renamed here changes both. Parse gathers the mapper's faults
 * and words them through FaultText.
 */
#include "localization/localization_data.hpp"

#include "serialization/json_mapper.hpp"

namespace quillmoor {

namespace json = platform::json;
using platform::Field;

template <>
struct platform::Fields<LocalizationItem> {
  static constexpr auto list =
      std::tuple(Field("key", &LocalizationItem::key), Field("value", &LocalizationItem::value));
};

template <>
struct platform::Fields<LocalizationGroup> {
  static constexpr auto list = std::tuple(Field("keyGroup", &LocalizationGroup::keyGroup),
                                          Field("items", &LocalizationGroup::items));
};

template <>
struct platform::Fields<LocalizationData> {
  static constexpr auto list = std::tuple(Field("groups", &LocalizationData::groups));
};

namespace {

// A language file's faults in the words its messages have always used.
std::string FaultText(const json::Fault& fault) {
  using Kind = json::Fault::Kind;
  switch (fault.kind) {
    case Kind::NotJson:
      return "broken JSON (" + fault.found + ")";
    case Kind::TooDeep:
      return "nested deeper than a language file ever is";
    case Kind::WrongType:
      // An empty path means the fault lies at the root of the document, so there is no field to
      // name.
      if (fault.path.empty()) return "the document is not a JSON object";
      // A fault at "groups[0].items" that expected "an array" reads "groups[0].items is not a
      // list".
      return fault.path + " is not " + (fault.expected == "an array" ? "a list" : fault.expected);
    default:
      return fault.Text();
  }
}

}  // namespace

LocalizationGroup& LocalizationData::GetGroup(const std::string& keyGroup) {
  for (auto& group : groups) {
    if (group.keyGroup == keyGroup) return group;
  }
  return groups.emplace_back(keyGroup);
}

std::optional<LocalizationData> LocalizationData::Parse(std::string_view text, std::string& error) {
  constexpr json::Limits kLimits{.maxBytes = kMaxFileBytes, .maxDepth = kMaxDepth};
  std::vector<json::Fault> faults;
  auto data = json::ReadText<LocalizationData>(text, faults, kLimits);
  // Set on success as well, so text left in `error` by an earlier call does not linger.
  error = json::Summary(faults, &FaultText);
  return data;
}

std::string LocalizationData::ToCompactJson() const {
  return json::WriteCompact(*this);
}

}  // namespace quillmoor
