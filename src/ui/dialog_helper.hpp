#pragma once

#include <string>
#include <vector>

#include "platform/image.hpp"
#include "ui/i_speaker.hpp"

namespace quillmoor {

// One request to open the dialog box, as ShowDialog received it.
struct DialogRequest {
  std::string speakerName;      // localization key of the name
  std::string phrase1;          // localization key of the heading; empty for none
  std::string phrase2;          // localization key of the phrase
  bool hasFace = false;         // a face sprite was given (otherwise the player's portrait)
  ISpeaker* speaker = nullptr;  // the speaker to call back on closing, or null
};

// Opens the dialog box. For now no box exists: ShowDialog only records each request, in order,
// for tests to read, and shows nothing, calls no speaker and writes nothing else.
class DialogHelper {
 public:
  // Opens the box with a single phrase: the same as the 5-argument form with no heading.
  static void ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                         const std::string& phrase, ISpeaker* c);
  // Opens the box with a face (none: an empty sprite), a name, an optional heading phrase1 and
  // phrase2; `c`, when set, is called back when the player closes the box.
  static void ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                         const std::string& phrase1, const std::string& phrase2, ISpeaker* c);

  static const std::vector<DialogRequest>& lastRequests();  // every request since the last clear
  static void ClearRequests();                              // forgets the recorded requests
};

}  // namespace quillmoor
