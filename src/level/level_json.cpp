// Maps level-file JSON onto the level records. The only file of the level code that sees the
// JSON library, which is slow to compile.

#include "level/level_definition.hpp"
#include "level/level_fields.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

namespace json = platform::json;

namespace {

// A value on one line, a blank after every ":" and ",".
void WriteInline(const json::OrderedJson& value, std::string& out) {
  // Objects and arrays recurse and everything else ends in dump, so the calls go as deep as the
  // value nests. An empty object comes out as {} and an empty array as [].
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ", ";
      first = false;
      // Dumping the key as a JSON string of its own adds the quotes and any escapes it needs.
      out += json::OrderedJson(key).dump();
      out += ": ";
      WriteInline(member, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      WriteInline(value[i], out);
    }
    out += ']';
  } else {
    // The -1 asks for no line breaks, and false keeps non-ASCII letters as they are. With replace,
    // bytes that are not valid UTF-8 become the replacement character, where the default handler
    // would throw.
    out += value.dump(-1, ' ', false, json::OrderedJson::error_handler_t::replace);
  }
}

}  // namespace

std::string LevelDefinition::ToJson() const {
  const json::OrderedJson document = json::WriteRecord(*this);
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : document.items()) {
    if (!first) out += ",\n";
    first = false;
    out += json::OrderedJson(key).dump() + ": ";
    // A non-empty array gets one line per element, indented by two blanks, so changing one tile
    // changes one line of the file. An empty array or any other value stays on its key's line.
    if (value.is_array() && !value.empty()) {
      out += "[\n";
      for (std::size_t i = 0; i < value.size(); ++i) {
        out += i > 0 ? ",\n  " : "  ";
        WriteInline(value[i], out);
      }
      out += "\n]";
    } else {
      WriteInline(value, out);
    }
  }
  out += "\n}\n";
  return out;
}

namespace {

// The format nests five levels deep.
constexpr json::Limits kLimits{.maxBytes = LevelDefinition::kMaxFileBytes, .maxDepth = 16};

// Old lines in `faults` are dropped first, so after a read it holds the faults of that read alone.
void FaultTexts(const std::vector<json::Fault>& found, std::vector<std::string>& faults) {
  faults.clear();
  faults.reserve(found.size());
  for (const json::Fault& fault : found) faults.push_back(fault.Text());
}

}  // namespace

std::optional<LevelDefinition> LevelDefinition::FromJson(const std::string& text,
                                                         std::vector<std::string>& faults) {
  std::vector<json::Fault> found;
  auto definition = json::ReadText<LevelDefinition>(text, found, kLimits);
  // The texts are filled in whether or not a level came back, so the returned optional, not
  // `faults`, tells if there is one.
  FaultTexts(found, faults);
  return definition;
}

std::optional<LevelDefinition> LevelDefinition::FromJsonStream(std::istream& in,
                                                               std::vector<std::string>& faults) {
  std::vector<json::Fault> found;
  auto definition = json::ReadStream<LevelDefinition>(in, found, kLimits);
  FaultTexts(found, faults);
  return definition;
}

}  // namespace quillmoor
