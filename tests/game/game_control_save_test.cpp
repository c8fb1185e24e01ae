#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/save_file.hpp"
#include "game/save_schema.hpp"
#include "sample_records.hpp"
#include "scenes/scene_chain.hpp"
#include "serialization/nrbf/reader.hpp"
#include "serialization/nrbf/writer.hpp"
#include "support/file_size_cap.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;
using Bytes = std::vector<std::uint8_t>;

// Each test saves into a data folder of its own.
class SaveAndLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = Files::PersistentDataPath();
    Files::SetPersistentDataPath(folder_.string());
    Log::Clear();
  }
  void TearDown() override { Files::SetPersistentDataPath(previousFolder_); }

  // Saves `record` as a game-control object would at a door.
  static void SaveRecord(const PlayerData& record) {
    GameControl control;  // Load and Save need the files only, not an engine
    control.playerData = record;
    control.Save();
  }
  static PlayerData LoadRecord() {
    GameControl control;
    control.Load();
    return control.playerData;
  }
  static Bytes FileBytes(const std::string& path) {
    return Files::ReadAllBytes(path).value_or(Bytes{});
  }
  static void Damage(const std::string& path) {
    Bytes bytes = FileBytes(path);
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
  }

  testing::ScratchFolder folder_{"save"};

 private:
  std::string previousFolder_;
};

TEST_F(SaveAndLoadTest, TheSaveFileLivesInTheDataFolderUnderItsName) {
  EXPECT_EQ(GameControl::SaveFilePath(), folder_.string() + "/QuillmoorPlayerData.dat");
  SaveRecord(PlayerData{});
  EXPECT_TRUE(fs::exists(folder_ / "QuillmoorPlayerData.dat"));
  EXPECT_FALSE(fs::exists(GameControl::BackupFilePath()));  // nothing before it to keep
}

TEST_F(SaveAndLoadTest, NoSaveFileGivesANewRecordWithoutALogLine) {
  EXPECT_EQ(LoadRecord(), PlayerData{});
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SaveAndLoadTest, ASavedRecordLoadsBackEqual) {
  const PlayerData record = testing::RandomRecord(7);
  SaveRecord(record);
  EXPECT_EQ(LoadRecord(), record);
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SaveAndLoadTest, SavingKeepsThePreviousSaveAsTheBackup) {
  const PlayerData first = testing::RandomRecord(1), second = testing::RandomRecord(2);
  SaveRecord(first);
  SaveRecord(second);
  EXPECT_EQ(SaveFile::ReadFile(GameControl::SaveFilePath()).record, second);
  EXPECT_EQ(SaveFile::ReadFile(GameControl::BackupFilePath()).record, first);
}

TEST_F(SaveAndLoadTest, AnUnreadableSaveFileIsLoggedAndTheBackupResumes) {
  const PlayerData first = testing::RandomRecord(1);
  SaveRecord(first);
  SaveRecord(testing::RandomRecord(2));
  Damage(GameControl::SaveFilePath());
  EXPECT_EQ(LoadRecord(), first);
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0].rfind(
                "Cannot read the save file " + GameControl::SaveFilePath() + ": at byte ", 0),
            0u)
      << Log::Lines()[0];
  EXPECT_EQ(Log::Lines()[1], "Resumed from the previous save, " + GameControl::BackupFilePath());
}

TEST_F(SaveAndLoadTest, AnUnreadableSaveFileWithoutAGoodBackupGivesANewRecord) {
  SaveRecord(testing::RandomRecord(1));
  Damage(GameControl::SaveFilePath());
  EXPECT_EQ(LoadRecord(), PlayerData{});
  EXPECT_EQ(Log::Lines().size(), 1u);

  Log::Clear();
  ASSERT_TRUE(Files::WriteAllText(GameControl::BackupFilePath(), "not a save"));
  EXPECT_EQ(LoadRecord(), PlayerData{});
  ASSERT_EQ(Log::Lines().size(), 2u);  // the save file's failure, then the backup's
  EXPECT_NE(Log::Lines()[1].find(GameControl::BackupFilePath()), std::string::npos);
}

TEST_F(SaveAndLoadTest, ADamagedSaveFileNeverReplacesTheBackup) {
  const PlayerData first = testing::RandomRecord(1);
  SaveRecord(first);
  SaveRecord(testing::RandomRecord(2));
  Damage(GameControl::SaveFilePath());
  const PlayerData third = testing::RandomRecord(3);
  SaveRecord(third);
  EXPECT_EQ(SaveFile::ReadFile(GameControl::BackupFilePath()).record, first);
  EXPECT_EQ(LoadRecord(), third);
}

TEST_F(SaveAndLoadTest, AFileOfAnotherClassGivesANewRecordWithoutALogLine) {
  SaveRecord(testing::RandomRecord(1));
  SaveRecord(testing::RandomRecord(2));  // a good backup, which is not what the file holds
  platform::nrbf::ObjectGraph quest;
  const auto text = platform::nrbf::Value::Link(quest.AddString("quest_root"));
  quest.root = quest.AddClass(SaveSchema::Get().Info(SaveSchema::Kind::Quest),
                              {text, text, text, text, platform::nrbf::Value::Boolean(true), text,
                               platform::nrbf::Value::Int32(3)});
  ASSERT_TRUE(
      Files::WriteAllBytes(GameControl::SaveFilePath(), platform::nrbf::Writer::Write(quest)));
  EXPECT_EQ(LoadRecord(), PlayerData{});
  EXPECT_TRUE(Log::Lines().empty());
}

// A root id damaged to name another object of the record reads like a file of another class,
// yet the record is there: it is taken as damage, and the backup resumes.
TEST_F(SaveAndLoadTest, ASaveFileWithADamagedRootIdResumesFromTheBackup) {
  const PlayerData first = testing::RandomRecord(1);
  SaveRecord(first);
  SaveRecord(testing::RandomRecord(2));
  Bytes bytes = FileBytes(GameControl::SaveFilePath());
  const auto graph = platform::nrbf::Reader::Read(bytes).graph;
  ASSERT_TRUE(graph.has_value());
  std::int32_t achievements = 0;
  for (const auto& object : graph->objects) {
    if (object.ClassName() == "Achievements") achievements = object.streamId;
  }
  ASSERT_TRUE(achievements > 0 && achievements < 128);
  ASSERT_EQ(bytes.at(1), 1);  // the root's id, 1, where the header holds it
  bytes[1] = static_cast<std::uint8_t>(achievements);
  ASSERT_TRUE(Files::WriteAllBytes(GameControl::SaveFilePath(), bytes));
  EXPECT_EQ(LoadRecord(), first);
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_THAT(Log::Lines()[0], ::testing::EndsWith("a damaged root id"));
  EXPECT_EQ(Log::Lines()[1], "Resumed from the previous save, " + GameControl::BackupFilePath());
}

// A save file that is no regular file (an endless device, a pipe nobody writes into, a folder)
// is refused at once, with one line, as an unreadable one: the backup resumes, and the next
// save puts a real file in its place.
TEST_F(SaveAndLoadTest, ASaveFileThatIsNoRegularFileIsUnreadableAndTheBackupResumes) {
  const PlayerData first = testing::RandomRecord(1), second = testing::RandomRecord(2);
  const std::string path = GameControl::SaveFilePath();
  const struct {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a folder", [&] { fs::create_directory(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path);
    fs::remove(GameControl::BackupFilePath());
    SaveRecord(first);
    SaveRecord(second);
    fs::remove(path);
    c.plant();
    Log::Clear();
    EXPECT_EQ(LoadRecord(), first);
    EXPECT_EQ(Log::Lines(),
              (std::vector<std::string>{
                  "Cannot read the save file " + path + ": not a regular file",
                  "Resumed from the previous save, " + GameControl::BackupFilePath()}));
    if (fs::is_directory(path)) continue;  // a folder is not replaced by a file
    SaveRecord(second);
    EXPECT_EQ(LoadRecord(), second);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  }
}

// A link planted at the temporary name an older writer used: a door save writes neither
// through it nor as a link, and the file it points to is left alone.
TEST_F(SaveAndLoadTest, ADoorSaveNeverWritesThroughALinkAtItsTemporaryName) {
  const std::string victim = folder_.Path("elsewhere.txt");
  std::ofstream(victim) << "not the game's";
  fs::create_symlink(victim, GameControl::SaveFilePath() + ".tmp");
  const PlayerData record = testing::RandomRecord(3);
  SaveRecord(record);
  SaveRecord(record);
  EXPECT_EQ(LoadRecord(), record);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(GameControl::SaveFilePath())));
  EXPECT_EQ(Files::ReadAllText(victim), "not the game's");
}

TEST_F(SaveAndLoadTest, AFailedWriteLogsALineAndLeavesThePreviousFileIntact) {
  SaveRecord(testing::RandomRecord(1));
  const Bytes before = FileBytes(GameControl::SaveFilePath());
  {
    // Files may not grow past 64 bytes, as on a full disk: the new file cannot be written.
    const testing::FileSizeCap full(64);
    SaveRecord(testing::RandomRecord(2));
  }
  EXPECT_EQ(FileBytes(GameControl::SaveFilePath()), before);
  EXPECT_TRUE(Log::Contains("The player record was not saved; " + GameControl::SaveFilePath() +
                            " stays as it was"));
}

// The reader refuses a file over its cap, so the writer does not write one: the file and its
// backup stay, and the game is told.
TEST_F(SaveAndLoadTest, ARecordTooLargeToBeReadBackIsNotWritten) {
  SaveRecord(testing::RandomRecord(1));
  SaveRecord(testing::RandomRecord(2));
  const Bytes before = FileBytes(GameControl::SaveFilePath());
  const Bytes backup = FileBytes(GameControl::BackupFilePath());
  GameControl control;
  control.playerData = testing::RandomRecord(3);
  // Seventeen different codes of a mebibyte each: more than the reader's 16 MiB.
  for (char c = 'a'; c < 'a' + 17; ++c) {
    control.playerData.actionCodes.emplace_back(std::size_t{1} << 20, c);
  }
  Log::Clear();
  control.Save();
  EXPECT_TRUE(control.saveFailed);
  EXPECT_EQ(FileBytes(GameControl::SaveFilePath()), before);
  EXPECT_EQ(FileBytes(GameControl::BackupFilePath()), backup);
  const std::string tail =
      "more than a save file may (16777216); " + GameControl::SaveFilePath() + " stays as it was";
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_THAT(Log::Lines()[0], ::testing::StartsWith("The player record was not saved: it takes "));
  EXPECT_THAT(Log::Lines()[0], ::testing::EndsWith(tail));
}

// Nor a record of more objects than the reader takes, although its file would be small.
TEST_F(SaveAndLoadTest, ARecordOfMoreObjectsThanTheReaderTakesIsNotWritten) {
  SaveRecord(testing::RandomRecord(1));
  const Bytes before = FileBytes(GameControl::SaveFilePath());
  GameControl control;
  control.playerData = testing::RandomRecord(3);
  // One string object a code: a few megabytes, past the reader's count of objects.
  for (std::size_t i = 0; i < SaveFile::kMaxObjects; ++i) {
    control.playerData.actionCodes.push_back(std::to_string(i));
  }
  Log::Clear();
  control.Save();
  EXPECT_TRUE(control.saveFailed);
  EXPECT_EQ(FileBytes(GameControl::SaveFilePath()), before);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_THAT(Log::Lines()[0],
              ::testing::StartsWith("The player record was not saved: it would not read back ("));
  EXPECT_THAT(Log::Lines()[0], ::testing::HasSubstr("objects"));

  control.playerData.actionCodes.resize(SaveFile::kMaxObjects / 2);  // well within: saved
  Log::Clear();
  control.Save();
  EXPECT_FALSE(control.saveFailed);
  EXPECT_EQ(LoadRecord(), control.playerData);
}

TEST_F(SaveAndLoadTest, ARunThatNeverGoesThroughADoorLeavesTheSaveFileAsItWas) {
  const PlayerData record = testing::RandomRecord(5);
  SaveRecord(record);
  const Bytes before = FileBytes(GameControl::SaveFilePath());
  {
    platform::Engine engine;
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup);
    for (int i = 0; i < 6; ++i) engine.Frame(1'000'000 / 60);
    ASSERT_TRUE(GameControl::control);
    EXPECT_EQ(GameControl::control->playerData, record);  // read once, at creation
    GameControl::control->playerData.currentMoney += 100;
    platform::Ui::FindButton(engine.SceneRoot(), "Play")->Press();
    for (int i = 0; i < 60; ++i) engine.Frame(1'000'000 / 60);
    EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  }
  EXPECT_EQ(FileBytes(GameControl::SaveFilePath()), before);
  EXPECT_FALSE(fs::exists(GameControl::BackupFilePath()));
}

}  // namespace
}  // namespace quillmoor
