#include <gtest/gtest.h>

#include <cstdlib>

#include "base/files.hpp"
#include "base/log.hpp"
#include "support/scratch_folder.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests never touch the real per-user folder, nor print the game's log over their own output.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // CTest runs tests in parallel processes: each gets its own data folder.
  const quillmoor::testing::ScratchFolder scratch("tests-data");
  setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
  quillmoor::platform::Files::SetPersistentDataPath(scratch.string());
  quillmoor::platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS);
  quillmoor::platform::Log::SetEcho(false);
  return RUN_ALL_TESTS();
}
