#pragma once

namespace quillmoor {

// SIGINT and SIGTERM, caught so that a scripted run stops at the next frame instead of dying
// mid-frame or, once SDL has turned them into a quit event nobody reads, not at all.
class StopSignals {
 public:
  static void Catch();                  // from now on both only raise the flag
  static int Received();                // the signal that came, or 0
  static const char* Name(int number);  // "SIGINT", "SIGTERM"
};

}  // namespace quillmoor
