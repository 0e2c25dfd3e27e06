#include "core/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"

namespace hx {

std::unique_ptr<AudioManager> AudioManager::instance_;

AudioManager& AudioManager::Instance() {
    if (!instance_) {
        instance_.reset(new AudioManager());
    }
    return *instance_;
}

void AudioManager::ResetInstance() {
    instance_.reset();
    IsSoundOn = true;
    IsMusicOn = true;
    IsVoiceOn = true;
}

void AudioManager::Init() {
    I("AudioManager.Init");
}

int AudioManager::PlaySound(const std::string& iName, bool iLoop) {
    if (!IsSoundOn) {
        return -1;
    }
    if (iName.empty()) {
        E("soundName 为空");
        return -1;
    }
    _played.push_back(iName);
    if (_played.size() > kPlayedKept) {
        _played.pop_front();
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->Audio().PlaySound(iName, iLoop) : -1;
}

}  // namespace hx
