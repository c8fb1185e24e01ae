#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.hpp"
#include "platform/log.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests never touch the real per-user folder, nor print the game's log over their own output.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // CTest runs tests in parallel processes: each gets its own data folder.
  auto scratch = std::filesystem::temp_directory_path() /
                 ("quillmoor-tests-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  setenv("XDG_DATA_HOME", scratch.c_str(), 1);
  quillmoor::platform::Files::SetPersistentDataPath(scratch.string());
  quillmoor::platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS);
  quillmoor::platform::Log::SetEcho(false);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return result;
}
