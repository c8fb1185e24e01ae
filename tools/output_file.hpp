#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmoor::tools {

// What a tool checks before it writes a file, so that a slip in its arguments loses nothing:
// the output must be none of the files it reads, and a file already there must be one of the
// kind the tool writes (`sameKind` says so from its bytes; an empty file counts as any kind),
// unless `force` is given. A folder, a device or a pipe there is never replaced. Empty when the
// tool may write; else the reason, for its message ("out.dat is not a save file; --force
// replaces it").
struct OutputRules {
  std::vector<std::string> inputs;  // the files the tool reads
  bool force = false;               // --force: a file of another kind may be replaced
  const char* kind = "";            // what the tool writes, "a save file"
  std::function<bool(const std::string& bytes)> sameKind;
};
std::string OutputProblem(const std::string& output, const OutputRules& rules);

// Takes "--force" out of `args`; true when it was there.
bool TakeForce(std::vector<std::string>& args);

}  // namespace quillmoor::tools
