#include "platform/audio.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A mono 16-bit WAV of a square wave: loud, so the output meter cannot miss it.
std::vector<std::uint8_t> SquareWav(int rate, int frames) {
  std::vector<std::uint8_t> wav{'R', 'I', 'F', 'F'};
  Put32(wav, 36 + frames * 2);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, rate);
  Put32(wav, rate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  Put32(wav, frames * 2);
  for (int i = 0; i < frames; ++i) Put16(wav, (i / 20) % 2 ? 0x6000 : 0xA000);
  return wav;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = (folder_ / name).string();
    EXPECT_TRUE(Files::WriteAllBytes(path, bytes));
    return path;
  }
  std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::LoadWav(
        Write("clip.wav", SquareWav(22050, static_cast<int>(seconds * 22050))));
  }
  AudioSource& Source() { return engine_.CreateObject("Speaker").AddComponent<AudioSource>(); }

  testing::ScratchFolder folder_{"audio"};
  Engine engine_;
};

TEST_F(AudioTest, AWavFileIsReadWithItsLength) {
  auto clip = Clip(0.5f);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
  EXPECT_THAT(clip->source(), HasSubstr("clip.wav"));
}

TEST_F(AudioTest, ABrokenFileGivesNoClipAndOneLineNamingIt) {
  std::vector<std::uint8_t> truncated = SquareWav(22050, 100);
  truncated.resize(30);
  std::vector<std::uint8_t> notWav(200, 'x');
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"empty.wav", {}}, {"truncated.wav", truncated}, {"text.wav", notWav}};
  for (const auto& c : cases) {
    Log::Clear();
    EXPECT_EQ(AudioClip::LoadWav(Write(c.name, c.bytes)), nullptr) << c.name;
    ASSERT_EQ(Log::Count(), 1u) << c.name;
    EXPECT_THAT(Log::Lines()[0], HasSubstr(c.name));
  }
  Log::Clear();
  EXPECT_EQ(AudioClip::LoadWav((folder_ / "absent.wav").string()), nullptr);
  EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(HasSubstr("absent.wav: the file is missing")));
}

TEST_F(AudioTest, AMissingResourceIsLoggedOnceHoweverOftenItIsAsked) {
  const std::string previous = Files::AssetsFolder();
  Files::SetAssetsFolder(folder_.string());
  AudioClip::ClearCache();
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  EXPECT_EQ(Log::Count(), 1u);
  fs::create_directories(folder_ / "Sounds");
  Write("Sounds/beep.wav", SquareWav(8000, 800));
  auto beep = AudioClip::Load("Sounds/beep");
  EXPECT_NE(beep, nullptr);
  EXPECT_EQ(AudioClip::Load("Sounds/beep"), beep);
  AudioClip::ClearCache();
  Files::SetAssetsFolder(previous);
}

TEST_F(AudioTest, WithoutACardASourceKeepsItsClipAndSoundsNothing) {
  ASSERT_FALSE(AudioDevice::IsOpen());
  AudioSource& source = Source();
  auto clip = Clip(0.2f);
  source.PlayOnce(clip, 0.5f);
  EXPECT_EQ(source.clip(), clip);
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.mixerVolume(), 0.0f);
  source.Stop();
}

TEST_F(AudioTest, WithNoCardTheDeviceSaysSoOnceAndTheGameRunsSilent) {
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-card", 1);
  {
    AudioDevice device;
    EXPECT_FALSE(device.ok());
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(HasSubstr("the game runs silent")));
    AudioSource& source = Source();
    source.PlayOnce(Clip(0.2f), 0.5f);
    EXPECT_FALSE(source.isPlaying());
  }
  unsetenv("SDL_AUDIODRIVER");
  {
    AudioDevice headless(AudioDevice::Driver::Silent);  // the dummy driver needs no card
    EXPECT_TRUE(headless.ok());
  }
  if (!driver.empty()) setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

TEST_F(AudioTest, ASourcePlaysOnItsChannelAtItsVolumeAndANewClipCutsTheOldOne) {
  AudioDevice device;  // SDL_AUDIODRIVER=dummy in tests
  ASSERT_TRUE(device.ok());
  AudioSource& source = Source();
  auto first = Clip(2.0f);
  source.PlayOnce(first, 0.15f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.mixerVolume(), 0.15f, 0.5f / 128);
  auto second = AudioClip::LoadWav(Write("second.wav", SquareWav(22050, 22050)));
  source.PlayOnce(second, 0.7f);
  EXPECT_EQ(source.clip(), second);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.mixerVolume(), 0.7f, 0.5f / 128);
  source.PlayOnce(nullptr, 1.0f);  // nothing to play still stops the previous clip
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, VolumesOutsideTheRangeAreClamped) {
  AudioDevice device;
  AudioSource& source = Source();
  auto clip = Clip(1.0f);
  const struct {
    float asked, played;
  } cases[] = {{-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    source.PlayOnce(clip, c.asked);
    EXPECT_EQ(source.volume(), c.played) << c.asked;
    EXPECT_EQ(source.mixerVolume(), c.played) << c.asked;
  }
}

TEST_F(AudioTest, SourcesHaveChannelsOfTheirOwn) {
  AudioDevice device;
  auto clip = Clip(2.0f);
  std::vector<AudioSource*> sources;
  sources.reserve(20);
  for (int i = 0; i < 20; ++i) sources.push_back(&Source());  // more than the first channels
  for (auto* s : sources) s->PlayOnce(clip, 0.3f);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  sources[3]->Stop();
  EXPECT_FALSE(sources[3]->isPlaying());
  EXPECT_TRUE(sources[4]->isPlaying());
  // A copy of an object plays on a channel of its own too.
  Object& copy = engine_.Instantiate(sources[0]->object(), nullptr, {});
  copy.GetComponent<AudioSource>()->PlayOnce(clip, 0.3f);
  EXPECT_TRUE(sources[0]->isPlaying());
}

TEST_F(AudioTest, ADestroyedSourceFallsSilent) {
  AudioDevice device;
  AudioSource& keeper = Source();
  AudioSource& doomed = Source();
  auto clip = Clip(2.0f);
  keeper.PlayOnce(clip, 0.5f);
  doomed.PlayOnce(clip, 0.5f);
  doomed.object().Destroy();
  engine_.Frame(16'667);
  EXPECT_TRUE(keeper.isPlaying());
  // Its channel is free again, and goes to the next source without cutting the keeper off.
  AudioSource& next = Source();
  next.PlayOnce(clip, 0.5f);
  EXPECT_TRUE(next.isPlaying());
  EXPECT_TRUE(keeper.isPlaying());
}

TEST_F(AudioTest, APlayedClipReachesTheOutput) {
  AudioDevice device;
  AudioSource& source = Source();
  source.PlayOnce(Clip(1.0f), 1.0f);
  // The dummy driver mixes in real time; a buffer is about 23 ms.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (AudioDevice::AudibleFrames() < 2048 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(AudioDevice::AudibleFrames(), 2048u);
}

TEST_F(AudioTest, ReopeningTheCardGivesSourcesFreshChannels) {
  AudioSource& source = Source();
  auto clip = Clip(2.0f);
  {
    AudioDevice device;
    source.PlayOnce(clip, 0.5f);
    EXPECT_TRUE(source.isPlaying());
  }
  EXPECT_FALSE(source.isPlaying());
  AudioDevice again;
  source.PlayOnce(clip, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.mixerVolume(), 0.25f, 0.5f / 128);
}

}  // namespace
}  // namespace quillmoor::platform
