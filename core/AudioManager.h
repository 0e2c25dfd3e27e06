// The game's sounds by clip name ("Audio/touch"), played through the engine's audio, with the
// sound, music and voice switches. This is the part the shared UI functions use; the music of
// the houses, the stored settings and the player pool come with the audio manager's own work.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/ClassExtension.h"

namespace hx {

class AudioManager : public ClassExtension {
  public:
    static constexpr std::size_t kPlayedKept = 64;

    static AudioManager& Instance();
    static void ResetInstance();

    static inline bool IsSoundOn = true;
    static inline bool IsMusicOn = true;
    static inline bool IsVoiceOn = true;

    // Logs "AudioManager.Init" (the start-up calls it so that the manager exists).
    void Init();
    // Plays the clip as a sound; its id, or -1 when sound is off, the name is empty (an error
    // line) or no clip of that name plays.
    int PlaySound(const std::string& iName, bool iLoop = false);
    // The names of the last sounds asked to play while sound was on, oldest first.
    const std::deque<std::string>& PlayedSounds() const { return _played; }

  private:
    AudioManager() = default;
    std::deque<std::string> _played;
    static std::unique_ptr<AudioManager> instance_;
};

}  // namespace hx
