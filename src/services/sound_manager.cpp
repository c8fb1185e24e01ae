/*
 * Turns game events into one-shot clips on two audio sources, both found in Start(); until then
 * the handles are empty and requests do nothing. Effects stop whatever their source is playing,
 * while steps go to the other source without stopping anything. Both take their volume from Vol(),
 * which reads the sound settings afresh for each clip.
 */
#include "services/sound_manager.hpp"

#include "base/random.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/singleton.hpp"
#include "services/sound_settings.hpp"

namespace quillmoor {

platform::Handle<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
  platform::ClaimSingleton(instance, *this);
}

void SoundManager::Start() {
  if (auto* output = object().GetComponent<platform::AudioSource>()) {
    source = object().HandleTo(output);
  }
  if (platform::Object* child = object().FindChild("Steps")) {
    if (auto* output = child->GetComponent<platform::AudioSource>()) {
      stepSource = child->HandleTo(output);
    }
  }
}

void SoundManager::OnDestroy() {
  platform::ReleaseSingleton(instance, *this);
}

void SoundManager::PlaySound(const Clip& clip) {
  platform::AudioSource* output = source.get();
  if (output == nullptr) return;
  // Stops before the clip is tested, so a null clip still silences the effect in progress.
  output->Stop();
  if (clip) output->PlayOnce(clip, Vol());
}

void SoundManager::PlayRandomSound(const Clips& clips) {
  platform::AudioSource* output = source.get();
  if (output == nullptr) return;
  output->Stop();
  if (clips.empty()) return;
  const auto index = platform::Random::Range(0, static_cast<int>(clips.size()));
  if (const Clip& clip = clips[static_cast<std::size_t>(index)]) output->PlayOnce(clip, Vol());
}

void SoundManager::PlayStep() {
  // The count is reset only when a step gets through, so one held back by stepGap sounds at the
  // first cell entered after the gap. With cellsPerStep 2, the first cell returns here and the
  // second goes on.
  if (++cellsWalked_ < cellsPerStep) return;
  const float now = engine().time();
  // stepped_ lets the first step through, when lastStep_ holds no real time yet.
  if (stepped_ && now - lastStep_ < stepGap) return;
  platform::AudioSource* output = stepSource.get();
  if (output == nullptr || steps.empty()) return;
  cellsWalked_ = 0;
  lastStep_ = now;
  stepped_ = true;
  // Left foot, right foot: in turn, not at random, as a walk sounds.
  const Clip& clip = steps[nextStep_++ % steps.size()];
  if (clip) output->PlayOnce(clip, Vol() * stepShare);
}

float SoundManager::Vol() {
  const std::optional<SoundSettings> settings = SoundSettings::Current();
  if (!settings) return platform::Random::Range(volLowRange, volHighRange);
  if (!settings->isEffectsOn) return 0.0f;
  // A factor of 0.5 with musicVolume 80 gives 0.4; a step then plays at 0.4 * 0.35 = 0.14.
  return platform::Random::Range(volLowRange, volHighRange) * settings->musicVolume / 100.0f;
}

}  // namespace quillmoor
