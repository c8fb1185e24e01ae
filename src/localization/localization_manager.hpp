#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/handle.hpp"

namespace quillmoor {

// The localized text table, a singleton kept across scene loads. For now it only remembers which
// language file the start-up asked for; reading the file and looking keys up arrive with the
// texts themselves.
class LocalizationManager : public platform::ComponentOf<LocalizationManager> {
 public:
  static platform::Handle<LocalizationManager> instance;  // the live table; empty until created

  bool isReady = false;       // a load has finished, whatever its outcome
  std::string requestedFile;  // the language file last asked for

  void Awake()
      override;  // the first one becomes `instance` and is kept; later ones destroy themselves
  void LoadLocalizedText(const std::string& fileName);  // reads the table from the assets folder
};

}  // namespace quillmoor
