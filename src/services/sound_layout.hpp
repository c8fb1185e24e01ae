#pragma once

namespace quillmoor {

namespace platform {
class Object;
}

// Adds the sound and music managers under `root`, each with its audio output and the game's
// clips from assets/Sounds. They keep themselves alive across scene loads.
void AddSoundPlayers(platform::Object& root);

}  // namespace quillmoor
