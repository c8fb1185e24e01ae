#include <emscripten.h>

#include <utility>

#include "platform/host.hpp"

namespace quillmoor::platform::host {
namespace {

void CallFrame(void* frame) {
  static bool first = true;
  auto& call = *static_cast<std::function<bool()>*>(frame);
  const bool going = call();
  if (first) {
    first = false;
    // Module's names quoted: the page's script is minified, the page itself is not.
    EM_ASM({
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    });
  }
  if (!going) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrames(std::function<bool()> frame) {
  // The browser calls every frame from its refresh (0: at the screen's own rate); the throw that
  // simulates the endless loop leaves the caller's stack as it is, so the frames can use it.
  static std::function<bool()> running;
  running = std::move(frame);
  emscripten_set_main_loop_arg(CallFrame, &running, 0, 1);
}

// Mounted and read back from IndexedDB by the page before the game starts (data_folder.js).
bool PacesFrames() {
  return true;
}  // the page's animation frames; none in a hidden tab

std::optional<std::string> DataFolder() {
  return std::string("/data");
}

void DataFolderWritten() {
  EM_ASM({
    if (Module['quillmoorSyncData']) Module['quillmoorSyncData']();
  });
}

void OfferFile(const std::string& path) {
  // The page may offer it its own way; otherwise the browser downloads it at once.
  EM_ASM(
      {
        const path = UTF8ToString($0);
        if (Module['quillmoorOfferFile']) {
          Module['quillmoorOfferFile'](path);
          return;
        }
        const blob = new Blob([FS.readFile(path)], {
          type:
            "application/x-ndjson"
        });
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = path.substring(path.lastIndexOf("/") + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(link.href); }, 60000);
      },
      path.c_str());
}

// The page decides: not at all where the browser has no vibration, or before the first tap.
void Vibrate(int milliseconds) {
  EM_ASM(
      {
        if (Module['quillmoorVibrate']) Module['quillmoorVibrate']($0);
      },
      milliseconds);
}

}  // namespace quillmoor::platform::host
