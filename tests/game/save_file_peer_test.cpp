// Interoperability with the .NET serializer, through the nrbf-peer tool (a small Mono program of
// ours that reads and writes the record with BinaryFormatter). Runs only where the peer has been
// built and mono is installed: set QUILLMOOR_NRBF_PEER (environment, or the CMake cache entry)
// to its bin/nrbf-peer launcher. Everywhere else the tests are skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "game/record_json.hpp"
#include "game/save_file.hpp"
#include "sample_records.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

using PeerRun = testing::ProgramRun;

// The environment comes before the path set at build time, and a variable that is set but empty
// counts as unset. The result may itself be empty, which SetUp treats as having no peer.
std::string PeerPath() {
  if (const char* path = std::getenv("QUILLMOOR_NRBF_PEER"); path != nullptr && *path != '\0') {
    return path;
  }
  return QUILLMOOR_NRBF_PEER;
}

class SaveFilePeerTest : public ::testing::Test {
 protected:
  // A skip here leaves SetUp at once and keeps the test body from running, so the tests below may
  // take both the peer and mono for granted.
  void SetUp() override {
    peer = PeerPath();
    if (peer.empty() || !fs::exists(peer)) GTEST_SKIP() << "no nrbf-peer (QUILLMOOR_NRBF_PEER)";
    if (std::system("command -v mono >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mono";
  }

  PeerRun Peer(const std::string& arguments) const {
    return testing::RunProgram(peer + " " + arguments);
  }

  // The record that the .NET reader finds in `file`, through the peer's dump.
  void ExpectDotNetReads(const std::string& file, const PlayerData& expected) const {
    // A failed assertion in this helper ends only the helper; the calling test goes on with its
    // next record or command.
    const PeerRun dump = Peer("dump " + file);
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    std::string error;
    const auto seen = RecordFromJsonText(dump.out, error);
    ASSERT_TRUE(seen.has_value()) << error;
    EXPECT_EQ(*seen, expected) << "ours:   " << RecordToJson(expected) << "\n.NET's: " << dump.out;
  }

  // A file that cannot be read is passed on as no bytes at all, so the failure shows up in the
  // status the caller checks.
  SaveFile::Loaded ReadOurs(const std::string& file) const {
    return SaveFile::Read(
        platform::Files::ReadAllBytes(file).value_or(std::vector<std::uint8_t>{}));
  }

  std::string Path(const std::string& name) const { return (folder / name).string(); }

  std::string peer;
  testing::ScratchFolder folder{"peer"};
};

std::vector<PlayerData> OurRecords() {
  std::vector<PlayerData> records = {PlayerData{}, testing::ManyLevelsRecord(300)};
  // Values at the edges of the format: empty texts as entries and keys, a text with a zero byte
  // inside (hence its explicit length of 3), and negative zero. At 16384 characters a text's
  // length no longer fits the two 7-bit groups that reach up to 16383, so its prefix takes three
  // bytes.
  PlayerData edges;
  edges.currentWorld = "";
  edges.actionCodes = {"", std::string(16384, 'k'), std::string("a\0b", 3), "🗝️_old_key"};
  edges.visitedLevels.insert("", LevelMemory{{""}, {}, {"é"}});
  edges.ammo.insert("projectile_arrow1", -5);
  edges.quests.emplace_back("", "", "", "", "", 0);
  edges.musicVolume = -0.0f;
  records.push_back(edges);
  for (std::uint32_t seed = 1; seed <= 12; ++seed) records.push_back(testing::RandomRecord(seed));
  return records;
}

TEST_F(SaveFilePeerTest, DotNetReadsWhatWeWriteAsTheSameRecord) {
  int i = 0;
  for (const PlayerData& record : OurRecords()) {
    // The number in the name tells which entry of OurRecords a kept or reported file belongs to,
    // counting from 0.
    const std::string file = Path("ours-" + std::to_string(i++) + ".nrbf");
    ASSERT_TRUE(platform::Files::WriteAllBytes(file, SaveFile::Write(record)));
    ExpectDotNetReads(file, record);
  }
}

// Here .NET both reads our stream and serializes the objects anew, so the second file tests our
// reader on .NET's own layout of a record whose contents are known in advance.
TEST_F(SaveFilePeerTest, WhatDotNetWritesBackFromOurFileReadsTheSame) {
  const PlayerData record = testing::RandomRecord(99);
  ASSERT_TRUE(platform::Files::WriteAllBytes(Path("ours.nrbf"), SaveFile::Write(record)));
  const PeerRun run = Peer("roundtrip " + Path("ours.nrbf") + " " + Path("theirs.nrbf"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const SaveFile::Loaded loaded = ReadOurs(Path("theirs.nrbf"));
  ASSERT_EQ(loaded.status, SaveFile::Status::Ok) << loaded.message;
  EXPECT_EQ(loaded.record, record);
}

TEST_F(SaveFilePeerTest, WeReadWhatDotNetWritesAsTheSameRecord) {
  std::vector<std::string> commands;
  for (int seed = 1; seed <= 8; ++seed) commands.push_back("write-random " + std::to_string(seed));
  for (const char* edge : {"empty-strings", "long-strings", "many-levels", "list-capacity"}) {
    commands.push_back(std::string("write-edge ") + edge);
  }
  // No expected record exists on our side for these streams. Instead, what we read is compared
  // with what .NET's own reader dumps from the same file, so the two readers check each other.
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    ASSERT_EQ(Peer(command + " " + Path("theirs.nrbf")).exitCode, 0);
    const SaveFile::Loaded loaded = ReadOurs(Path("theirs.nrbf"));
    ASSERT_EQ(loaded.status, SaveFile::Status::Ok) << loaded.message;
    ExpectDotNetReads(Path("theirs.nrbf"), loaded.record);
  }
}

TEST_F(SaveFilePeerTest, DotNetStreamsOffTheSchemaAreRefused) {
  // A quest as the root is a proper stream of another class and gets its own status; the streams
  // in the loop below claim to be records but break the schema, so they are Unreadable and must
  // say why.
  ASSERT_EQ(Peer("write-edge root-quest " + Path("quest.nrbf")).exitCode, 0);
  EXPECT_EQ(ReadOurs(Path("quest.nrbf")).status, SaveFile::Status::OtherClass);
  for (const char* bad :
       {"missing-member", "wrong-type", "hashsize-zero", "list-overflow", "untyped", "bad-utf8"}) {
    ASSERT_EQ(Peer(std::string("write-bad ") + bad + " " + Path("bad.nrbf")).exitCode, 0) << bad;
    const SaveFile::Loaded loaded = ReadOurs(Path("bad.nrbf"));
    EXPECT_EQ(loaded.status, SaveFile::Status::Unreadable) << bad;
    EXPECT_FALSE(loaded.message.empty()) << bad;
  }
}

}  // namespace
}  // namespace quillmoor
