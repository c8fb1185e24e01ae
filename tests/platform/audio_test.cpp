/*
 * Follows sounds from a file to the mixer's output: reading WAV and Ogg clips, playing them
 * through sources, and opening and closing the card. SquareWav and OggPages build the files in
 * memory, and the fixtures write them to a scratch folder. An open card is state of the whole
 * process, so a test holds it as a local AudioDevice, and leaving the scope closes it. Short clips
 * sound at once, long WAV clips are decoded aside and start on a later update, and Ogg clips are
 * streamed. Many tests count log lines, so the log is cleared before each test.
 */
#include "engine/audio.hpp"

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

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Low byte first, as WAV and Ogg files need it: 0x1234 is written as 34 12. Higher bits are
// dropped, so the caller need not mask them.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // The low half goes first, so 0x11223344 becomes 44 33 22 11.
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A 16-bit WAV of a square wave: loud, so the output meter cannot miss it.
std::vector<std::uint8_t> SquareWav(int rate, int frames, int channels = 1) {
  // A frame holds one 16-bit sample per channel: two bytes for mono, four for stereo.
  const auto frameBytes = static_cast<std::uint32_t>(2 * channels);
  const auto dataBytes = static_cast<std::uint32_t>(frames) * frameBytes;
  std::vector<std::uint8_t> wav{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own eight bytes: the 44 bytes of header count as 36 here.
  Put32(wav, 36 + dataBytes);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // Length of the format block that follows, from the format number to the bits per sample.
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, static_cast<std::uint32_t>(channels));
  Put32(wav, static_cast<std::uint32_t>(rate));
  // Bytes per second: 22050 frames of two bytes make 44100.
  Put32(wav, static_cast<std::uint32_t>(rate) * frameBytes);
  Put16(wav, frameBytes);
  Put16(wav, 16);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  Put32(wav, dataBytes);
  for (int i = 0; i < frames; ++i) {
    // The sign turns every 20 frames, which at 22050 frames a second is a tone of about 551 Hz.
    // Read as signed samples, 0x6000 is 24576 and 0xA000 is -24576.
    for (int c = 0; c < channels; ++c) Put16(wav, (i / 20) % 2 ? 0x6000 : 0xA000);
  }
  return wav;
}

// Waits, in real time, until `done` holds or five seconds have passed; whether it holds.
template <class Done>
bool WaitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The condition is asked once more after the loop, even when it has just held. Some callers run
  // AudioDevice::Update inside it, so it must bear being called again.
  return done();
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  // Folders within the name are not made here; tests that write to "Sounds/" create that folder
  // first.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = (folder_ / name).string();
    EXPECT_TRUE(Files::WriteAllBytes(path, bytes));
    return path;
  }
  // Each call writes clip.wav anew, so a test that needs a second, different file writes one under
  // another name. Half a second is 11025 frames.
  std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::LoadWav(
        Write("clip.wav", SquareWav(22050, static_cast<int>(seconds * 22050))));
  }
  AudioSource& Source() { return engine_.CreateObject("Speaker").AddComponent<AudioSource>(); }

  // Members go in reverse order, so the engine with its sources is gone before the folder is
  // removed. A device opened inside a test closes before both.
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
  // The format block ends at byte 36, so 30 bytes break off inside it.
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
  // The assets folder and the clip cache belong to the whole process, so the test restores the one
  // and empties the other when it ends.
  const std::string previous = Files::AssetsFolder();
  Files::SetAssetsFolder(folder_.string());
  AudioClip::ClearCache();
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
  // The failed lookup is remembered: the second request gives no clip either, but adds no line.
  EXPECT_EQ(Log::Count(), 1u);
  fs::create_directories(folder_ / "Sounds");
  Write("Sounds/beep.wav", SquareWav(8000, 800));
  auto beep = AudioClip::Load("Sounds/beep");
  EXPECT_NE(beep, nullptr);
  // The cache hands out the very same clip, not a second one read from the same file.
  EXPECT_EQ(AudioClip::Load("Sounds/beep"), beep);
  AudioClip::ClearCache();
  Files::SetAssetsFolder(previous);
}

TEST_F(AudioTest, AResourceIsReadWhenFirstPlayedAndABrokenOneThenSaysSoOnce) {
  const std::string previous = Files::AssetsFolder();
  Files::SetAssetsFolder(folder_.string());
  AudioClip::ClearCache();
  fs::create_directories(folder_ / "Sounds");
  Write("Sounds/beep.wav", SquareWav(8000, 800));
  Write("Sounds/noise.wav", std::vector<std::uint8_t>(200, 'x'));
  auto beep = AudioClip::Load("Sounds/beep");
  auto noise = AudioClip::Load("Sounds/noise");
  ASSERT_NE(noise, nullptr);  // found on disk; nothing read yet, so nothing to say
  EXPECT_EQ(Log::Count(), 0u);
  {
    AudioDevice device;
    AudioSource& source = Source();
    source.PlayOnce(beep, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    source.PlayOnce(noise, 0.5f);
    // The beep was sounding on this source; asking for a clip that cannot be played still ends it.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(HasSubstr("noise.wav")));
    source.PlayOnce(noise, 0.5f);
    // The first failure is remembered with the clip, so playing it again adds no line.
    EXPECT_EQ(Log::Count(), 1u);
  }
  // 800 frames at 8000 a second are 0.1 seconds.
  EXPECT_NEAR(beep->length(), 0.1f, 1e-4f);
  EXPECT_EQ(noise->length(), 0.0f);
  AudioClip::ClearCache();
  Files::SetAssetsFolder(previous);
}

TEST_F(AudioTest, WithoutACardASourceKeepsItsClipAndSoundsNothing) {
  // The checks below mean something only while no card is open, so one left open by another test
  // ends this test here.
  ASSERT_FALSE(AudioDevice::IsOpen());
  AudioSource& source = Source();
  auto clip = Clip(0.2f);
  source.PlayOnce(clip, 0.5f);
  EXPECT_EQ(source.clip(), clip);
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.mixerVolume(), 0.0f);
  // There is no channel to halt, and Stop has to cope with that.
  source.Stop();
}

TEST_F(AudioTest, WithNoCardTheDeviceSaysSoOnceAndTheGameRunsSilent) {
  // The value is copied into a string, because the pointer from getenv may no longer hold once the
  // environment changes.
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
  // With the variable gone, the silent driver can only come from the argument below.
  unsetenv("SDL_AUDIODRIVER");
  {
    AudioDevice headless(AudioDevice::Driver::Silent);  // the dummy driver needs no card
    EXPECT_TRUE(headless.ok());
  }
  // Later tests of the same process rely on the driver that was set, so it is put back.
  if (!driver.empty()) setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

TEST_F(AudioTest, ASourcePlaysOnItsChannelAtItsVolumeAndANewClipCutsTheOldOne) {
  AudioDevice device;  // SDL_AUDIODRIVER=dummy in tests
  ASSERT_TRUE(device.ok());
  AudioSource& source = Source();
  auto first = Clip(2.0f);
  source.PlayOnce(first, 0.15f);
  EXPECT_TRUE(source.isPlaying());
  // The mixer knows 128 steps of volume, and the tolerance is half a step: 0.15 becomes 19 of 128,
  // about 0.148.
  EXPECT_NEAR(source.mixerVolume(), 0.15f, 0.5f / 128);
  auto second = AudioClip::LoadWav(Write("second.wav", SquareWav(22050, 22050)));
  source.PlayOnce(second, 0.7f);
  EXPECT_EQ(source.clip(), second);
  EXPECT_TRUE(source.isPlaying());
  // 0.7 times 128 is 89.6. Rounded to 90 it lies within half a step; cut off to 89 it would be
  // about 0.005 away and fail.
  EXPECT_NEAR(source.mixerVolume(), 0.7f, 0.5f / 128);
  source.PlayOnce(nullptr, 1.0f);  // nothing to play still stops the previous clip
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, VolumesOutsideTheRangeAreClamped) {
  AudioDevice device;
  AudioSource& source = Source();
  auto clip = Clip(1.0f);
  // A volume that is not a number fails every comparison, so plain limits could let it through; it
  // has to come out as 0.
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
  // Stopping the fourth source must leave its neighbour playing, which fails if two of them share
  // a channel.
  sources[3]->Stop();
  EXPECT_FALSE(sources[3]->isPlaying());
  EXPECT_TRUE(sources[4]->isPlaying());
  // A copy of an object plays on a channel of its own too.
  Object& copy = engine_.Instantiate(sources[0]->object(), nullptr, {});
  // If the copy had taken over the channel number of its original, this call would cut the
  // original off.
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
  // Destroy only marks the object; the engine's next frame takes it away and frees the channel.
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
  // The test keeps no hold on this clip, so the source has to keep it alive while it sounds.
  source.PlayOnce(Clip(1.0f), 1.0f);
  // The dummy driver mixes in real time; a buffer is about 23 ms.
  EXPECT_TRUE(WaitFor([] { return AudioDevice::AudibleFrames() >= 2048; }));
}

// A clip as long as the music is decoded aside: the source counts as playing at once and
// sounds once the engine's frame after the decoding starts it.
TEST_F(AudioTest, ALongClipIsDecodedAsideAndThenReachesTheOutput) {
  // The three kinds differ in how much must be converted for the card: the channels, nothing, or
  // channels and rate. Each lasts seven seconds, long enough to be decoded aside.
  const struct {
    const char* what;
    int rate, channels;
  } cases[] = {{"mono at the card's rate", 22050, 1},
               {"in the card's own format", 22050, 2},
               {"mono at twice the rate", 44100, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioDevice device;
    AudioSource& source = Source();
    auto clip = AudioClip::LoadWav(Write("long.wav", SquareWav(c.rate, c.rate * 7, c.channels)));
    ASSERT_NE(clip, nullptr);
    source.PlayOnce(clip, 1.0f);
    EXPECT_TRUE(AudioDevice::Decoding());
    // The source counts as playing although no sound can come out yet, so a caller need not tell a
    // waiting clip from a sounding one.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.mixerVolume(), 1.0f, 0.5f / 128);
    // No engine frame runs in this test, so the condition calls Update itself; that is where a
    // finished decoding is taken up and the waiting source started.
    ASSERT_TRUE(WaitFor([] {
      AudioDevice::Update();
      return !AudioDevice::Decoding();
    }));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(WaitFor([] { return AudioDevice::AudibleFrames() >= 2048; }));
    EXPECT_TRUE(Log::Lines().empty());
    source.object().Destroy();
  }
}

TEST_F(AudioTest, ALongClipStoppedOrDroppedBeforeItIsDecodedNeverStarts) {
  AudioDevice device;
  auto clip = AudioClip::LoadWav(Write("long.wav", SquareWav(22050, 22050 * 7)));
  AudioSource& stopped = Source();
  AudioSource& doomed = Source();
  AudioSource& replaced = Source();
  stopped.PlayOnce(clip, 1.0f);
  doomed.PlayOnce(clip, 1.0f);
  replaced.PlayOnce(clip, 1.0f);
  // Three ways to give up a waiting clip: stopping the source, destroying its object, and playing
  // nothing in its place.
  stopped.Stop();
  doomed.object().Destroy();
  replaced.PlayOnce(nullptr, 1.0f);
  EXPECT_FALSE(stopped.isPlaying());
  EXPECT_FALSE(replaced.isPlaying());
  engine_.Frame(16'667);  // frees the destroyed source
  ASSERT_TRUE(WaitFor([] {
    AudioDevice::Update();
    return !AudioDevice::Decoding();
  }));
  EXPECT_FALSE(stopped.isPlaying());
  EXPECT_FALSE(replaced.isPlaying());
  // Leaves the output time for several buffers, so a clip started by mistake would be heard in the
  // count below.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(AudioDevice::AudibleFrames(), 0u);
}

TEST_F(AudioTest, ClosingTheCardWhileALongClipIsDecodedWaitsForItAndStartsNothingLater) {
  auto clip = AudioClip::LoadWav(Write("long.wav", SquareWav(22050, 22050 * 7)));
  AudioSource& source = Source();
  {
    AudioDevice device;
    source.PlayOnce(clip, 1.0f);
    // Closing must happen in the middle of the decoding, so the test ends here if there is nothing
    // to wait for.
    ASSERT_TRUE(AudioDevice::Decoding());
  }
  // Leaving the block closed the card, and that waited for the decoding to end.
  EXPECT_FALSE(AudioDevice::Decoding());
  EXPECT_FALSE(source.isPlaying());
  AudioDevice again;
  AudioDevice::Update();
  EXPECT_FALSE(source.isPlaying());  // the old card's wait is gone with it
  source.PlayOnce(clip, 1.0f);       // decoded anew for the new card
  EXPECT_TRUE(AudioDevice::Decoding());
}

TEST_F(AudioTest, ALongFileThatIsNoSoundSaysSoOnceDecodedAndPlaysNothing) {
  // A file this long is decoded aside, so the fault comes to light only after PlayOnce has
  // returned.
  std::vector<std::uint8_t> broken = SquareWav(22050, 22050 * 7);
  // Byte 20 is the low byte of the format number: 12 bytes of RIFF header and 8 of block name and
  // size come before it.
  broken[20] = 0x77;  // an audio format no decoder knows
  AudioDevice device;
  AudioSource& source = Source();
  source.PlayOnce(std::make_shared<AudioClip>(Write("odd.wav", broken)), 1.0f);
  ASSERT_TRUE(WaitFor([] {
    AudioDevice::Update();
    return !AudioDevice::Decoding();
  }));
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(HasSubstr("Cannot play sound")));
}

TEST_F(AudioTest, ReopeningTheCardGivesSourcesFreshChannels) {
  AudioSource& source = Source();
  auto clip = Clip(2.0f);
  {
    AudioDevice device;
    source.PlayOnce(clip, 0.5f);
    EXPECT_TRUE(source.isPlaying());
  }
  // Closing the card ends the sound. The source lives on and must not trust its old channel, which
  // means nothing to the next card.
  EXPECT_FALSE(source.isPlaying());
  AudioDevice again;
  source.PlayOnce(clip, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.mixerVolume(), 0.25f, 0.5f / 128);
}

// A clip read from its file lets go of the file's bytes once the mixer holds its samples; a
// card opened again reads them anew, for an effect and for a clip as long as the music alike.
TEST_F(AudioTest, AResourcePlaysAgainOnACardOpenedAgain) {
  const std::string previous = Files::AssetsFolder();
  Files::SetAssetsFolder(folder_.string());
  AudioClip::ClearCache();
  fs::create_directories(folder_ / "Sounds");
  Write("Sounds/short.wav", SquareWav(22050, 22050));
  Write("Sounds/long.wav", SquareWav(22050, 22050 * 7));
  for (const char* name : {"Sounds/short", "Sounds/long"}) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::Load(name);
    ASSERT_NE(clip, nullptr);
    AudioSource& source = Source();
    // The second opening is the one that matters, as the clip has by then given up the bytes it
    // was read from.
    for (int opening = 0; opening < 2; ++opening) {
      AudioDevice device;
      source.PlayOnce(clip, 1.0f);
      // Update is there for the long clip, which waits for its decoding; the short one sounds
      // without it.
      EXPECT_TRUE(WaitFor([] {
        AudioDevice::Update();
        return AudioDevice::AudibleFrames() >= 2048;
      })) << "opening "
          << opening;
    }
    // Comparing with a std::string compares the text; two character pointers would compare only
    // addresses.
    EXPECT_NEAR(clip->length(), name == std::string("Sounds/short") ? 1.0f : 7.0f, 1e-3f);
    source.object().Destroy();
  }
  EXPECT_TRUE(Log::Lines().empty());
  AudioClip::ClearCache();
  Files::SetAssetsFolder(previous);
}

// The pages of an Ogg Vorbis file as far as its length goes: a first page holding the start of
// the identification header (mono, `rate`), and a last page at sample `samples`.
std::vector<std::uint8_t> OggPages(std::uint32_t rate, std::uint32_t samples) {
  // Writes a page of 27 bytes of header, then at most one entry of packet length, then the packet.
  auto page = [](std::vector<std::uint8_t>& out, std::uint32_t position,
                 const std::vector<std::uint8_t>& packet) {
    out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 0});
    // The position takes eight bytes, low half first; the high half is always 0 here.
    Put32(out, position);
    Put32(out, 0);
    Put32(out, 7);  // stream number
    Put32(out, 0);  // page number
    Put32(out, 0);  // checksum: not read for the length
    out.push_back(packet.empty() ? 0 : 1);
    // The length entry is one byte, and 255 would mean that the packet goes on, so a packet must
    // stay shorter than that. The header used here has 30 bytes.
    if (!packet.empty()) out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
  };
  // The packet type 1, the word "vorbis", four bytes of version and one channel; the rate follows
  // at byte 12.
  std::vector<std::uint8_t> header{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
  Put32(header, rate);
  // Fills the header up to its full 30 bytes; the fields after the rate stay 0.
  header.resize(30, 0);
  std::vector<std::uint8_t> ogg;
  page(ogg, 0, header);
  page(ogg, samples, {});
  return ogg;
}

// The shipped music is Ogg Vorbis; a scratch copy of one piece, found as Sounds/piece.
class OggTest : public AudioTest {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the one of AudioTest, so it is called by hand to clear the log.
    AudioTest::SetUp();
    previous_ = Files::AssetsFolder();
    fs::create_directories(folder_ / "Sounds");
    fs::copy_file(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Sounds" / "music_ending.ogg",
                  folder_ / "Sounds" / "piece.ogg");
    Files::SetAssetsFolder(folder_.string());
    // Clips found in another folder under the same names must not be handed out here.
    AudioClip::ClearCache();
  }
  void TearDown() override {
    AudioClip::ClearCache();
    Files::SetAssetsFolder(previous_);
  }
  std::string previous_;
};

TEST_F(OggTest, AnOggFileIsFoundWhereNoWavFileIsAndItsLengthReadWithoutDecoding) {
  Write("Sounds/both.wav", SquareWav(22050, 2205));
  // The two files of this name differ in length, 0.1 against 2 seconds, so the length shows which
  // one was taken.
  Write("Sounds/both.ogg", OggPages(22050, 44100));
  Write("Sounds/two_seconds.ogg", OggPages(22050, 44100));
  // The length is the last page's sample over the rate: 11025 / 11025 is one second, while 44100 /
  // 22050 above is two.
  Write("Sounds/one_second.ogg", OggPages(11025, 11025));
  const struct {
    const char* name;
    bool streamed;
    float seconds;
  } cases[] = {{"Sounds/both", false, 0.1f},  // the WAV file comes first
               {"Sounds/two_seconds", true, 2.0f},
               {"Sounds/one_second", true, 1.0f}};
  for (const auto& c : cases) {
    const auto clip = AudioClip::Load(c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->streamed(), c.streamed) << c.name;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4f) << c.name;
  }
  // Made from bytes, a clip is streamed when they are Ogg's.
  EXPECT_TRUE(AudioClip(OggPages(22050, 22050), "bytes", 1.0f).streamed());
  EXPECT_FALSE(AudioClip(SquareWav(22050, 22050), "bytes", 1.0f).streamed());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(OggTest, ABrokenOggFileSaysSoOnceAndPlaysNothing) {
  std::vector<std::uint8_t> noVorbis = OggPages(22050, 44100);
  // The packet starts at byte 28, after 27 bytes of header and one length entry. Byte 28 is the
  // packet type, so byte 29 is the "v".
  noVorbis[29] = 'x';  // the header's "vorbis"
  std::vector<std::uint8_t> cut{'O', 'g', 'g', 'S', 0, 0, 0};
  const struct {
    const char* name;
    // The second file ends inside its first page header, and the third is well formed but puts its
    // last page at sample 0, which leaves no length.
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"no_vorbis", noVorbis}, {"cut", cut}, {"no_samples", OggPages(22050, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(std::string("Sounds/") + c.name + ".ogg", c.bytes);
    const auto clip = AudioClip::Load(std::string("Sounds/") + c.name);
    // The clip exists although its file is broken, because loading only finds the file; the fault
    // shows when the length is asked or the clip is played.
    ASSERT_NE(clip, nullptr);
    Log::Clear();
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(HasSubstr(c.name)));
    AudioDevice device;
    AudioSource& source = Source();
    // Cleared again, so that only lines from playing are counted. Two attempts must leave a single
    // line.
    Log::Clear();
    for (int i = 0; i < 2; ++i) {
      source.PlayOnce(clip, 1.0f);
      EXPECT_FALSE(source.isPlaying());
    }
    EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(HasSubstr(c.name)));
    source.object().Destroy();
  }
}

// A streamed clip sounds from the frame that plays it, none of it decoded aside, at its
// source's volume; the mixer streams one at a time, and pausing holds it.
TEST_F(OggTest, AStreamedClipPlaysAtOnceOneAtATimeAndHoldsWhilePaused) {
  const auto piece = AudioClip::Load("Sounds/piece");
  ASSERT_NE(piece, nullptr);
  AudioDevice device;
  AudioSource& first = Source();
  AudioSource& second = Source();
  first.PlayOnce(piece, 0.5f);
  EXPECT_FALSE(AudioDevice::Decoding());
  EXPECT_TRUE(first.isPlaying());
  EXPECT_NEAR(first.mixerVolume(), 0.5f, 0.5f / 128);
  EXPECT_TRUE(WaitFor([] { return AudioDevice::AudibleFrames() >= 4096; }));

  AudioDevice::SetPaused(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // what was mixed before
  // Taken after the short wait, so buffers already on their way when the pause began do not count
  // as sound during it.
  const std::uint64_t held = AudioDevice::AudibleFrames();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(AudioDevice::AudibleFrames(), held);
  // A paused source still counts as playing, so nobody takes the pause for the end of the piece.
  EXPECT_TRUE(first.isPlaying());
  AudioDevice::SetPaused(false);
  // Counted from the held number, so that only sound mixed after the pause can satisfy it.
  EXPECT_TRUE(WaitFor([held] { return AudioDevice::AudibleFrames() > held + 2048; }));

  second.PlayOnce(piece, 0.25f);  // takes the stream from the first
  // The first source must notice that it lost the stream, though nobody called Stop on it.
  EXPECT_FALSE(first.isPlaying());
  EXPECT_TRUE(second.isPlaying());
  EXPECT_NEAR(second.mixerVolume(), 0.25f, 0.5f / 128);
  second.Stop();
  EXPECT_FALSE(second.isPlaying());
  AudioDevice::Update();  // nothing is left to let go of
  EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
}  // namespace quillmoor::platform
