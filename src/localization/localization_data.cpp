#include "localization/localization_data.hpp"

#include <nlohmann/json.hpp>

namespace quillmoor {
namespace {

using nlohmann::json;

// A fault in the document: what is wrong, and where.
struct Fault {
  std::string message;
};

void Text(const json& object, const char* key, const std::string& where, std::string& out) {
  const auto found = object.find(key);
  if (found == object.end()) return;
  if (!found->is_string()) throw Fault{where + "." + key + " is not a text"};
  out = found->get<std::string>();
}

// The array under `key`, or null when the key is absent.
const json* Array(const json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end()) return nullptr;
  if (!found->is_array()) throw Fault{where + (where.empty() ? "" : ".") + key + " is not a list"};
  return &*found;
}

LocalizationGroup Group(const json& group, const std::string& where) {
  if (!group.is_object()) throw Fault{where + " is not an object"};
  LocalizationGroup result;
  Text(group, "keyGroup", where, result.keyGroup);
  const json* items = Array(group, "items", where);
  if (items == nullptr) return result;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const std::string at = where + ".items[" + std::to_string(i) + "]";
    const json& item = (*items)[i];
    if (!item.is_object()) throw Fault{at + " is not an object"};
    LocalizationItem entry;
    Text(item, "key", at, entry.key);
    Text(item, "value", at, entry.value);
    result.items.push_back(std::move(entry));
  }
  return result;
}

}  // namespace

LocalizationGroup& LocalizationData::GetGroup(const std::string& keyGroup) {
  for (auto& group : groups) {
    if (group.keyGroup == keyGroup) return group;
  }
  return groups.emplace_back(keyGroup);
}

std::optional<LocalizationData> LocalizationData::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return std::nullopt;
  }
  bool tooDeep = false;
  auto depthCap = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    const json document = json::parse(text, depthCap);
    if (tooDeep) throw Fault{"nested deeper than a language file ever is"};
    if (!document.is_object()) throw Fault{"the document is not a JSON object"};
    LocalizationData data;
    if (const json* groups = Array(document, "groups", "")) {
      for (std::size_t g = 0; g < groups->size(); ++g) {
        data.groups.push_back(Group((*groups)[g], "groups[" + std::to_string(g) + "]"));
      }
    }
    return data;
  } catch (const Fault& fault) {
    error = fault.message;
  } catch (const json::exception& e) {
    error = std::string("broken JSON (") + e.what() + ")";
  }
  return std::nullopt;
}

}  // namespace quillmoor
