/*
 * Settles whether a tool may write its output: the flag is first taken from the arguments, then
 * the path is tested against rules that carry it.
 */
#include "output_file.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/files.hpp"

namespace quillmoor::tools {

namespace fs = std::filesystem;

std::string OutputProblem(const std::string& output, const OutputRules& rules) {
  std::error_code ec;
  const fs::file_status status = fs::status(output, ec);
  if (!fs::exists(status)) return {};
  for (const std::string& input : rules.inputs) {
    // Compares the files themselves, not their spelling, so "./a.json" matches "a.json"; standing
    // before the force test, this refusal holds even with --force.
    if (fs::equivalent(output, input, ec)) {
      return output + " is the file read (" + input + "); it would be lost: write elsewhere";
    }
  }
  if (!fs::is_regular_file(status)) return output + " is not a regular file";
  if (rules.force) return {};
  std::string fault;
  const auto bytes = platform::Files::ReadAllText(output, platform::Files::kMaxReadBytes, fault);
  // A file that cannot be read falls through to the refusal.
  if (bytes && (bytes->empty() || !rules.sameKind || rules.sameKind(*bytes))) return {};
  return output + " is there and is not " + rules.kind + "; --force replaces it";
}

bool TakeForce(std::vector<std::string>& args) {
  const auto at = std::find(args.begin(), args.end(), "--force");
  if (at == args.end()) return false;
  // Only the first is erased; a repeated flag stays among the arguments.
  args.erase(at);
  return true;
}

}  // namespace quillmoor::tools
