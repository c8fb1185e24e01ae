// A save killed at any moment (SIGKILL: no handler, no flush, no destructor) must leave the old
// progress or the new one. A child process saves numbered records one after the other and
// reports each finished save through a pipe; the test kills it after a delay spread over a
// couple of saves' time, then reads the data folder as the next start would.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "base/files.hpp"
#include "base/log.hpp"
#include "game/game_control.hpp"
#include "game/save_file.hpp"
#include "sample_records.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;
using Clock = std::chrono::steady_clock;

// Save number n holds record n: records of different sizes, so a new file may be shorter or
// longer than the one it replaces. The money carries the number, so a read tells which it is.
PlayerData Numbered(std::uint32_t n) {
  PlayerData record = testing::RandomRecord(n);
  record.currentMoney = static_cast<std::int32_t>(n);
  return record;
}

// The number of the record a file holds, when the file reads as a player record.
std::optional<std::uint32_t> NumberIn(const std::string& path) {
  const SaveFile::Loaded loaded = SaveFile::ReadFile(path);
  if (loaded.status != SaveFile::Status::Ok) return std::nullopt;
  const auto n = static_cast<std::uint32_t>(loaded.record.currentMoney);
  if (!(loaded.record == Numbered(n))) return std::nullopt;  // a mixture of two records
  return n;
}

// In the child: saves records first, first + 1, ... until killed, writing each number to `out`
// once its save has returned.
[[noreturn]] void SaveForever(std::uint32_t first, int out) {
  Log::SetEcho(false);
  GameControl control;
  for (std::uint32_t n = first;; ++n) {
    control.playerData = Numbered(n);
    control.Save();
    if (control.saveFailed || ::write(out, &n, sizeof n) != sizeof n) ::_exit(3);
  }
}

struct KillResult {
  std::optional<std::uint32_t> lastSaved;  // the last save the child reported finished
  int status = 0;                          // the child's wait status
};

// Forks a saving child, kills it `delay` after the fork and collects what it reported.
KillResult SaveAndKill(std::uint32_t first, Clock::duration delay) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    SaveForever(first, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  std::this_thread::sleep_for(delay);
  KillResult result;
  if (child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &result.status, 0);
  }
  // What the child wrote before it died stays in the pipe.
  for (std::uint32_t n = 0; ::read(pipeEnds[0], &n, sizeof n) == sizeof n;) result.lastSaved = n;
  ::close(pipeEnds[0]);
  return result;
}

class SaveKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = Files::PersistentDataPath();
    Files::SetPersistentDataPath(folder_.string());
    Log::Clear();
  }
  void TearDown() override { Files::SetPersistentDataPath(previousFolder_); }

  testing::ScratchFolder folder_{"save-kill"};

 private:
  std::string previousFolder_;
};

TEST_F(SaveKillTest, AKillAtAnyMomentOfASaveLeavesTheOldProgressOrTheNew) {
  // How long one save takes here, so that the kills fall over the whole of a save, whatever
  // the disk: the first save of a round also pays for the fork.
  const auto started = Clock::now();
  constexpr int kTimed = 8;
  for (std::uint32_t n = 1; n <= kTimed; ++n) {
    GameControl control;
    control.playerData = Numbered(n);
    control.Save();
  }
  const auto oneSave = (Clock::now() - started) / kTimed;
  fs::remove_all(folder_.path());
  fs::create_directories(folder_.path());

  std::mt19937 rng(15);
  std::uniform_int_distribution<long long> spread(0, 2 * oneSave.count());
  std::optional<std::uint32_t> onDisk;  // the record the data folder holds
  std::map<std::string, int> seen;      // what the kills left, for the failure message
  constexpr int kKills = 32;
  for (int kill = 0; kill < kKills; ++kill) {
    const std::uint32_t next = onDisk.value_or(0) + 1;
    const KillResult killed = SaveAndKill(next, Clock::duration(spread(rng)));
    ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL)
        << "kill " << kill << ": the saving child ended by itself, status " << killed.status;
    const std::uint32_t finished = killed.lastSaved.value_or(next - 1);

    // The next start: the main file reads, and holds the last finished save or the one that
    // was under way.
    Log::Clear();
    GameControl control;
    control.Load();
    // The journey's figures are written after the save: a kill between the two leaves a first
    // save without them, which the start says in one line and takes as a journey just begun.
    for (const std::string& line : Log::Lines()) {
      if (line.starts_with("No journey file ")) continue;
      ADD_FAILURE() << "kill " << kill << ": " << line;
    }
    const std::string path = GameControl::SaveFilePath(), backup = GameControl::BackupFilePath();
    const std::optional<std::uint32_t> main = NumberIn(path);
    if (finished == 0 && !Files::Exists(path)) {
      EXPECT_EQ(control.playerData, PlayerData{});
      seen["no file yet"]++;
      continue;
    }
    ASSERT_TRUE(main.has_value()) << "kill " << kill << ": the save file does not read back";
    EXPECT_TRUE(*main == finished || *main == finished + 1)
        << "kill " << kill << ": the file holds save " << *main << ", the child had finished "
        << finished;
    EXPECT_EQ(control.playerData, Numbered(*main));
    // The backup, which would stand in for a damaged file, is good too: the save before the
    // file's, or the file's own when the kill fell between the two renames.
    if (Files::Exists(backup)) {
      const std::optional<std::uint32_t> previous = NumberIn(backup);
      ASSERT_TRUE(previous.has_value()) << "kill " << kill << ": the backup does not read back";
      EXPECT_TRUE(*previous + 1 == *main || *previous == *main)
          << "kill " << kill << ": backup " << *previous << " beside save " << *main;
    } else {
      EXPECT_EQ(*main, 1u) << "kill " << kill << ": no backup beside save " << *main;
    }
    seen[*main == finished ? "the finished save" : "the save under way"]++;
    // Temporary files a kill left (each write makes one of its own): counted, then cleared
    // so that the next kill's are its own.
    for (const std::string& name : Files::ListFolder(folder_.string())) {
      if (name.starts_with("QuillmoorPlayerData.dat.tmp-")) seen["a temporary file left"]++;
      if (name.starts_with("QuillmoorPlayerData.dat.bak.tmp-")) seen["a temporary backup left"]++;
      if (name.find(".tmp-") != std::string::npos) fs::remove(folder_ / name);
    }
    onDisk = *main;
  }
  std::string summary;
  for (const auto& [what, count] : seen) summary += what + ": " + std::to_string(count) + "; ";
  RecordProperty("kills", summary);
  if (HasFailure()) ADD_FAILURE() << "after " << kKills << " kills: " << summary;
}

}  // namespace
}  // namespace quillmoor
