#pragma once

#include <string>
#include <vector>

namespace quillmoor {

// Anything that speaks in several phrases through the dialog box (non-player characters, doors).
// The dialog box calls ContinueDialog() when the player closes it.
class ISpeaker {
 public:
  virtual ~ISpeaker() = default;

  virtual void StartDialog() = 0;                           // starts speaking from the first phrase
  virtual void ContinueDialog() = 0;                        // says the next phrase, if any
  virtual std::vector<std::string> GetPhrases() const = 0;  // the phrases (localization keys)
  virtual std::string GetName() const = 0;                  // the name key shown in the box
  virtual std::string GetBaseName() const = 0;              // an identifying text of the speaker
  virtual void SetName(const std::string& name) = 0;        // replaces the name key
};

}  // namespace quillmoor
