/*
 * Plays sounds, music and voice through the engine's audio and tells listeners when clips start
 * and end. A request, made by call or by message, resolves a name to a clip entry, and a player
 * unit starts it on its channel. Music and voice have one lasting unit each, while sounds borrow
 * units from a pool and are tracked in the active list through Started and ReturnUnit. The end of
 * a clip is counted down in Update from its length, not reported by the audio system. Switches and
 * volumes are read at set-up and stored on pause and quit.
 */
#include "core/AudioManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/LoggingBehaviour.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/StorageUtil.h"
#include "engine/app/App.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The part of a clip name after the first "/" ("Audio/touch" -> "touch").
std::string ShortName(const std::string& iName) {
    // Only the first folder is cut: "Audio/ui/touch" gives "ui/touch".
    const std::size_t slash = iName.find('/');
    return slash == std::string::npos ? iName : iName.substr(slash + 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// AudioUnit

void AudioUnit::SetAudio(engine::GameObject* iRoot, const std::string& iName, bool iLoop) {
    (void)iRoot;
    // A unit that already carries this name is left as it is. To start the same clip again, call
    // Release first, since that clears the name.
    if (iName.empty() || iName == name_) {
        return;
    }
    name_ = iName;
    loop_ = iLoop;
    AudioManager* manager = AudioManager::Instance();
    clip_ = nullptr;
    if (manager != nullptr) {
        auto& clips = AudioManager::audioClipList();
        auto found = clips.find(ShortName(iName));
        clip_ = found != clips.end() ? &found->second : manager->GetClipByName(iName);
    }
    if (clip_ == nullptr || !Play()) {
        // Nothing to play: the player gives itself back without a sound.
        Release();
        return;
    }
    // Called only after Play succeeded, so a sound already has its id here and the listener can
    // set its volume.
    if (onStart) {
        onStart(this);
    }
}

// Unlike SetAudio, this starts the same name again, does not call onStart and does not release the
// unit on failure. The clip is looked up before any field changes.
bool AudioUnit::InitialSource(engine::GameObject* iRoot, const std::string& iName, bool iLoop) {
    (void)iRoot;
    AudioManager* manager = AudioManager::Instance();
    const AudioClipEntry* clip = manager != nullptr ? manager->GetClipByName(iName) : nullptr;
    if (clip == nullptr) {
        // An unknown or refused name (logged): the music that plays goes on.
        return false;
    }
    name_ = iName;
    loop_ = iLoop;
    clip_ = clip;
    if (!Play()) {
        clip_ = nullptr;
        playing_ = false;
        return false;
    }
    return true;
}

// Starts clip_ on the unit's channel and, on success, sets the countdown that Tick uses and
// reports to the manager. On failure it returns false and leaves the cleanup to the caller.
bool AudioUnit::Play() {
    engine::AudioSystem* audio = AudioManager::Audio();
    if (audio == nullptr || clip_ == nullptr) {
        return false;
    }
    bool ok = false;
    switch (channel_) {
        case engine::AudioChannel::Music:
            ok = audio->PlayMusic(clip_->resource, loop_);
            break;
        case engine::AudioChannel::Voice:
            ok = audio->PlayVoice(clip_->resource);
            break;
        case engine::AudioChannel::Sound:
            // A channel has to be freed before the start, because afterwards the new sound would
            // itself be one of those competing for it.
            if (AudioManager* manager = AudioManager::Instance()) {
                manager->MakeRoomForSound();
            }
            soundId_ = audio->PlaySound(clip_->resource, loop_);
            ok = soundId_ >= 0;
            // PlaySound takes no volume, so one chosen earlier can be sent only now that the id
            // exists.
            if (ok && volume_ != 1.0f) {
                audio->SetSoundVolume(soundId_, volume_);
            }
            break;
    }
    if (!ok) {
        return false;
    }
    playing_ = true;
    paused_ = false;
    remaining_ = clip_->seconds;
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->Started(this);
    }
    return true;
}

// Counts the clip down and returns true when the unit has ended in this step. Paused units keep
// their remaining time.
bool AudioUnit::Tick(double iSeconds) {
    if (!playing_ || paused_) {
        return false;
    }
    remaining_ -= iSeconds;
    if (remaining_ > 0.0) {
        return false;
    }
    // The time past the end is carried into the next round. For a 2 s clip at -0.2 s, ceil(0.1)
    // adds one length and leaves 1.8 s; at exactly 0 the small 1e-9 makes the factor 1 instead of
    // 0, so remaining_ is above zero again. A long frame that spans several repetitions still
    // calls Finish once.
    if (loop_ && clip_ != nullptr && clip_->seconds > 0.0) {
        // A loop tells its listener after every repetition.
        remaining_ += clip_->seconds * std::ceil(-remaining_ / clip_->seconds + 1e-9);
        Finish();
        return !playing_;
    }
    Finish();
    // The listener may already have released the unit, in which case playing_ is false and there
    // is nothing left to give back.
    if (!loop_ && playing_) {
        Release();
    }
    return true;
}

// Calls the listener first and then triggers the event whose name is the id in decimal, so 12
// triggers "12". Ids below 1, such as the default -1, trigger nothing.
void AudioUnit::Finish() {
    if (onFinish) {
        onFinish(this);
    }
    if (customEventId >= 1) {
        EventListenerManager::Instance().Trigger(std::to_string(customEventId));
    }
}

// Stops the channel if this unit is playing and resets the unit for its next use. onFinish is not
// called, so a stopped or replaced clip does not count as finished.
void AudioUnit::Release() {
    engine::AudioSystem* audio = AudioManager::Audio();
    if (audio != nullptr && playing_) {
        switch (channel_) {
            case engine::AudioChannel::Music:
                audio->StopMusic();
                break;
            case engine::AudioChannel::Voice:
                audio->StopVoice();
                break;
            case engine::AudioChannel::Sound:
                audio->StopSound(soundId_);
                break;
        }
    }
    playing_ = false;
    paused_ = false;
    clip_ = nullptr;
    soundId_ = -1;
    name_.clear();
    remaining_ = 0.0;
    volume_ = 1.0f;
    // This stays the last step: the fields are already reset when the unit enters the pool, and
    // the manager may drop its last reference to a unit that it does not keep.
    if (AudioManager* manager = AudioManager::Instance()) {
        manager->ReturnUnit(this);
    }
}

// Tick skips paused units, so the end moves back by the length of the pause: with 10 s left, a
// minute's pause still leaves 10 s.
void AudioUnit::Pause() {
    if (!playing_ || paused_) {
        return;
    }
    paused_ = true;
    if (engine::AudioSystem* audio = AudioManager::Audio()) {
        if (channel_ == engine::AudioChannel::Music) {
            audio->PauseMusic();
        }
    }
}

void AudioUnit::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (engine::AudioSystem* audio = AudioManager::Audio()) {
        if (channel_ == engine::AudioChannel::Music) {
            audio->ResumeMusic();
        }
    }
}

void AudioUnit::SetVolume(float iVolume) {
    // NaN and infinity become silence here, while the channel volumes in ValidVolume fall back to
    // full. A value of 1.7 becomes 1.
    volume_ = std::isfinite(iVolume) ? std::clamp(iVolume, 0.0f, 1.0f) : 0.0f;
    // Before the sound starts there is no id; the value then waits in volume_ until Play sends it.
    if (channel_ == engine::AudioChannel::Sound && soundId_ >= 0) {
        if (engine::AudioSystem* audio = AudioManager::Audio()) {
            audio->SetSoundVolume(soundId_, volume_);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// AudioManager

std::map<std::string, AudioClipEntry>& AudioManager::audioClipList() {
    static std::map<std::string, AudioClipEntry> clips;
    return clips;
}

AudioManager* AudioManager::Instance() {
    // Found or made once, the manager answers from its handle: it lives for the whole run.
    if (AudioManager* manager = Existing(); manager != nullptr && manager->_setUp) {
        return manager;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene != nullptr && scene->FindFirst<AudioManager>() == nullptr) {
        // Made here under its own name, so the first use does not read as a missing instance.
        scene->CreateObject(kObjectName)->AddComponent<AudioManager>();
    }
    AudioManager* manager = SceneSingleton<AudioManager>::Instance();
    if (manager != nullptr && !manager->_setUp) {
        // A manager of a new scene (the set-up of the type ran on an earlier one).
        manager->OnSingletonInit();
    }
    return manager;
}

// The clip table is a function-local static that outlives any manager, so it has to be emptied
// separately.
void AudioManager::ResetInstance() {
    ResetForTests();
    audioClipList().clear();
    IsSoundOn = true;
    IsMusicOn = true;
    IsVoiceOn = true;
}

// Gives null while no runtime is current; callers have to check.
engine::AudioSystem* AudioManager::Audio() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? &runtime->Audio() : nullptr;
}

void AudioManager::Init() {
    if (!_setUp) {
        OnSingletonInit();
    }
    LoggingBehaviour::I(this, "AudioManager.Init");
}

void AudioManager::OnSingletonInit() {
    // Set first, so an Instance() call made during the set-up does not begin it again.
    _setUp = true;
    LoggingBehaviour::I(this, "AudioManager OnSingletonInit");
    _pool.clear();
    _active.clear();
    for (std::size_t i = 0; i < kPoolMadeUpFront; ++i) {
        auto unit = std::make_shared<AudioUnit>(engine::AudioChannel::Sound, true);
        // The flag must agree with membership of _pool, because ReturnUnit uses it to refuse a
        // second return of the same unit.
        unit->inPool_ = true;
        _pool.push_back(std::move(unit));
    }
    mMainUnit = std::make_shared<AudioUnit>(engine::AudioChannel::Music, false);
    mVoiceUnit = std::make_shared<AudioUnit>(engine::AudioChannel::Voice, false);
    GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    ReadAudioSetting();
}

// Replaces the clip table with the .wav files directly inside the folder and returns their number.
// For "Audio", touch.wav gets the key "touch" and the resource "Audio/touch". Without an app or an
// audio system the table ends up empty.
int AudioManager::LoadAllAudioClip(const std::string& iFolder) {
    std::map<std::string, AudioClipEntry> clips;
    engine::App* app = engine::App::Current();
    engine::AudioSystem* audio = Audio();
    if (app != nullptr && audio != nullptr) {
        audio->LoadFolder(iFolder);  // a missing folder is logged by the engine's audio
        std::error_code ec;
        const std::filesystem::path folder = app->AssetsDir() / "resources" / iFolder;
        if (!std::filesystem::is_directory(folder, ec)) {
            audioClipList().clear();
            return 0;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".wav") {
                files.push_back(entry.path());
            }
        }
        if (ec) {
            LoggingBehaviour::E(this, "LoadAllAudioClip():cannot list {0}: {1}", iFolder,
                                ec.message());
        }
        // Directory order is unspecified; sorting makes the clips get measured in the same order
        // on each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string stem = file.stem().string();
            const std::string resource = iFolder + "/" + stem;
            const double seconds = audio->ClipSeconds(resource);
            // A negative length marks a clip that the audio system cannot give, so it gets no
            // entry.
            if (seconds < 0.0) {
                continue;
            }
            clips[stem] = AudioClipEntry{stem, resource, seconds};
        }
    }
    audioClipList() = std::move(clips);
    return static_cast<int>(audioClipList().size());
}

// Tries the name as a key, then its short form, and last asks the audio system and adds an entry.
// Null means the clip cannot be played. Adding to a std::map does not move its other entries, so
// pointers handed out earlier survive the insertion.
const AudioClipEntry* AudioManager::GetClipByName(const std::string& iName) {
    auto& clips = audioClipList();
    if (auto found = clips.find(iName); found != clips.end()) {
        return &found->second;
    }
    // The short name counts only if the entry has exactly this resource. Otherwise "Other/touch"
    // would be answered with the entry made for "Audio/touch".
    const std::string shortName = ShortName(iName);
    if (auto found = clips.find(shortName);
        found != clips.end() && found->second.resource == iName) {
        return &found->second;
    }
    engine::AudioSystem* audio = Audio();
    if (audio == nullptr || iName.empty()) {
        return nullptr;
    }
    // An unknown or refused name is logged by the engine's audio.
    const double seconds = audio->ClipSeconds(iName);
    if (seconds < 0.0) {
        return nullptr;
    }
    // The key is the bare file name, so a clip with the same file name in another folder takes
    // over the entry.
    std::string own = std::filesystem::path(iName).filename().string();
    AudioClipEntry& clip = clips[own];
    clip = AudioClipEntry{own, iName, seconds};
    return &clip;
}

// Takes a unit from the pool or makes a new one, with listeners and event id cleared so that
// nothing from an earlier sound is called. The caller must put it in _pendingStart before
// SetAudio.
AudioUnitPtr AudioManager::TakeUnit() {
    AudioUnitPtr unit;
    if (!_pool.empty()) {
        unit = std::move(_pool.back());
        _pool.pop_back();
    } else {
        unit = std::make_shared<AudioUnit>(engine::AudioChannel::Sound, true);
    }
    unit->inPool_ = false;
    unit->onStart = nullptr;
    unit->onFinish = nullptr;
    unit->customEventId = -1;
    return unit;
}

void AudioManager::Started(AudioUnit* iUnit) {
    // The counter only grows, so a smaller number means an earlier start; MakeRoomForSound picks
    // the oldest sound by it.
    iUnit->started_ = ++_startCounter;
    // The music and voice units are not listed in _active, because Update ticks them through their
    // own members.
    if (!iUnit->pooled_) {
        return;
    }
    for (const AudioUnitPtr& active : _active) {
        if (active.get() == iUnit) {
            return;
        }
    }
    // The unit passes only a raw pointer to itself. The shared pointer needed for the active list
    // comes from _pendingStart, where the caller placed it before the start.
    for (const AudioUnitPtr& unit : _pendingStart) {
        if (unit.get() == iUnit) {
            _active.push_back(unit);
            return;
        }
    }
}

void AudioManager::ReturnUnit(AudioUnit* iUnit) {
    auto it = std::find_if(_active.begin(), _active.end(),
                           [iUnit](const AudioUnitPtr& unit) { return unit.get() == iUnit; });
    // Holds a reference across the erase, since the unit is still running its own Release and must
    // not be destroyed under it.
    AudioUnitPtr kept;
    if (it != _active.end()) {
        kept = *it;
        _active.erase(it);
    }
    if (!iUnit->pooled_ || iUnit->inPool_) {
        return;
    }
    // A sound that failed to start never reached the active list, so its shared pointer is taken
    // from the pending one.
    if (!kept) {
        for (const AudioUnitPtr& unit : _pendingStart) {
            if (unit.get() == iUnit) {
                kept = unit;
            }
        }
    }
    // Above kPoolKept the unit is not stored and goes away with its last reference, so a burst of
    // sounds does not enlarge the pool for good.
    if (kept && _pool.size() < kPoolKept) {
        iUnit->inPool_ = true;
        iUnit->onStart = nullptr;
        iUnit->onFinish = nullptr;
        iUnit->customEventId = -1;
        _pool.push_back(std::move(kept));
    }
}

// Releases playing sounds until one channel is free. With 8 channels and 8 sounds playing, one
// goes and 7 remain, leaving room for the sound that Play is about to start.
void AudioManager::MakeRoomForSound() {
    engine::AudioSystem* audio = Audio();
    if (audio == nullptr) {
        return;
    }
    // At least 1, because a negative count would turn into a huge unsigned number.
    const std::size_t channels = static_cast<std::size_t>(std::max(1, audio->SoundChannelCount()));
    std::size_t playing = 0;
    for (const AudioUnitPtr& unit : _active) {
        playing += unit->playing_ && unit->channel_ == engine::AudioChannel::Sound ? 1 : 0;
    }
    while (playing >= channels) {
        // The oldest one-shot gives way; loops are kept unless nothing else is playing.
        AudioUnitPtr oldest;
        for (const AudioUnitPtr& unit : _active) {
            if (!unit->playing_ || unit->channel_ != engine::AudioChannel::Sound) {
                continue;
            }
            // A one-shot beats a loop as the choice, and within the same kind the earlier start
            // wins. With a loop started 1st and one-shots started 5th and 3rd, the 3rd is
            // released.
            if (!oldest || (oldest->loop_ && !unit->loop_) ||
                (oldest->loop_ == unit->loop_ && unit->started_ < oldest->started_)) {
                oldest = unit;
            }
        }
        if (!oldest) {
            return;
        }
        // Release erases the unit from _active, which is why it is called after the search loop
        // and not inside it.
        oldest->Release();
        --playing;
    }
}

AudioUnitPtr AudioManager::PlaySound(const std::string& iName, bool iLoop,
                                     AudioUnit::Listener iFinish, int iCustomEventId) {
    if (!IsSoundOn) {
        return nullptr;
    }
    if (iName.empty()) {
        LoggingBehaviour::E(this, "soundName 为空");
        return nullptr;
    }
    // Keeps the latest requested names, up to kPlayedKept. A name is recorded even if its clip
    // then fails to start.
    _played.push_back(iName);
    if (_played.size() > kPlayedKept) {
        _played.pop_front();
    }
    AudioUnitPtr unit = TakeUnit();
    unit->onFinish = std::move(iFinish);
    unit->customEventId = iCustomEventId;
    // Started and ReturnUnit find the unit's owner here while SetAudio runs; without this entry
    // the sound would play but never be ticked.
    _pendingStart.push_back(unit);
    unit->SetAudio(GetGameObject(), iName, iLoop);
    _pendingStart.clear();
    return unit;
}

void AudioManager::PlayMusic(const std::string& iName, bool iLoop,
                             const std::function<void()>& iBegan,
                             const std::function<void()>& iEnded, bool allowMusicOff,
                             float iVolume) {
    // Remembered even when music is off, because SetMusicOn starts music again only if a name has
    // been asked for.
    mCurMusicName = iName;
    // With music off the request counts as begun and ended at once, so a caller waiting for either
    // is not left hanging. Passing allowMusicOff as false plays the music in spite of the switch.
    if (!IsMusicOn && allowMusicOff) {
        if (iBegan) {
            iBegan();
        }
        if (iEnded) {
            iEnded();
        }
        return;
    }
    if (iName.empty()) {
        LoggingBehaviour::E(this, "PlayMusic():music name is empty");
        return;
    }
    mMainUnit->onStart = nullptr;
    mMainUnit->onFinish = nullptr;
    mMainUnit->InitialSource(GetGameObject(), iName, iLoop);
    mMainUnit->SetVolume(iVolume);
}

// Plays the music of the newest house; a Bgm of "park" becomes "Audio/park". With bChange true,
// music that is already the current name is left running, while false starts it again in any case.
void AudioManager::ChangeBGM(bool bChange) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "ChangeBGM():no house is loaded; the music stays");
        return;
    }
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId);
    if (row == nullptr || row->Bgm.empty()) {
        LoggingBehaviour::E(this, "ChangeBGM():house {0} has no music; the music stays",
                            house->HouseId);
        return;
    }
    const std::string name = Format("Audio/{0}", row->Bgm);
    if (!bChange || name != mCurMusicName) {
        PlayMusic(name, true);
    }
}

void AudioManager::StopMusic() {
    mMainUnit->Release();
}

void AudioManager::PauseMusic() {
    mMainUnit->Pause();
}

void AudioManager::ResumeMusic() {
    mMainUnit->Resume();
}

AudioUnitPtr AudioManager::PlayVoice(const std::string& iName, bool iLoop) {
    if (iName.empty() || !IsVoiceOn) {
        return nullptr;
    }
    // Besides stopping the old line, this clears the unit's name; otherwise SetAudio would ignore
    // a request for the same line.
    mVoiceUnit->Release();
    mVoiceUnit->SetAudio(GetGameObject(), iName, iLoop);
    // A failed start has released the unit and dropped its clip, so the caller gets null instead
    // of a silent unit.
    return mVoiceUnit->HasClip() ? mVoiceUnit : nullptr;
}

void AudioManager::StopVoice() {
    if (mVoiceUnit) {
        mVoiceUnit->Release();
    }
}

void AudioManager::SetSoundOn() {
    IsSoundOn = true;
}

void AudioManager::SetSoundOff() {
    IsSoundOn = false;
}

void AudioManager::SetMusicOn() {
    IsMusicOn = true;
    // The name serves only as a sign that music was wanted before; the track itself is chosen from
    // the newest house. ChangeBGM gets false because the remembered name may match although
    // nothing is playing.
    if (!mCurMusicName.empty()) {
        ChangeBGM(false);
    }
}

void AudioManager::SetMusicOff() {
    IsMusicOn = false;
    // Releases the music unit but keeps mCurMusicName, which SetMusicOn needs later.
    StopMusic();
}

void AudioManager::SetVoiceOn() {
    IsVoiceOn = true;
}

void AudioManager::SetVoiceOff() {
    IsVoiceOn = false;
}

void AudioManager::On() {
    SetSoundOn();
    SetMusicOn();
    SetVoiceOn();
}

void AudioManager::Off() {
    SetSoundOff();
    SetMusicOff();
    SetVoiceOff();
}

namespace {

float ValidVolume(float iVolume) {
    return std::isfinite(iVolume) ? std::clamp(iVolume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void AudioManager::SoundVolume(float iVolume) {
    _soundVolume = ValidVolume(iVolume);
    ApplyVolumes();
}

void AudioManager::MusicVolume(float iVolume) {
    _musicVolume = ValidVolume(iVolume);
    ApplyVolumes();
}

void AudioManager::VoiceVolume(float iVolume) {
    _voiceVolume = ValidVolume(iVolume);
    ApplyVolumes();
}

// Sends all three channel volumes each time. Without an audio system the values just stay in the
// fields.
void AudioManager::ApplyVolumes() {
    if (engine::AudioSystem* audio = Audio()) {
        audio->SetVolume(engine::AudioChannel::Sound, _soundVolume);
        audio->SetVolume(engine::AudioChannel::Music, _musicVolume);
        audio->SetVolume(engine::AudioChannel::Voice, _voiceVolume);
    }
}

void AudioManager::SetVolume(AudioUnit* iUnit, VolumeLevel iLevel) {
    if (iUnit == nullptr) {
        return;
    }
    switch (iLevel) {
        case VolumeLevel::Max:
            iUnit->SetVolume(1.0f);
            break;
        case VolumeLevel::Normal:
            iUnit->SetVolume(0.5f);
            break;
        case VolumeLevel::Min:
            iUnit->SetVolume(0.2f);
            break;
    }
}

void AudioManager::AddRetainAudio(const std::string& iName) {
    // The insert also serves as the duplicate test, so a name already retained is not looked up
    // again.
    if (iName.empty() || !mRetainAudioNames.insert(iName).second) {
        return;
    }
    // An unknown clip is taken out again. A known one now has an entry in the clip table as a side
    // effect of the lookup.
    if (GetClipByName(iName) == nullptr) {
        mRetainAudioNames.erase(iName);
    }
}

void AudioManager::RemoveRetainAudio(const std::string& iName) {
    mRetainAudioNames.erase(iName);
}

// Reads switches and volumes, with on and full volume wherever the store or a key is missing, then
// applies the volumes.
void AudioManager::ReadAudioSetting() {
    engine::KeyValueStore* store = StorageUtil::Store();
    auto readSwitch = [&](const char* iKey) {
        if (store == nullptr || !store->HasKey(iKey)) {
            return true;
        }
        // A value that is no integer reads the two different defaults back.
        const int low = store->GetInt(iKey, INT_MIN);
        const int high = store->GetInt(iKey, INT_MAX);
        if (low != high) {
            LoggingBehaviour::W(this, "ReadAudioSetting():{0} is not a switch; it is on", iKey);
            return true;
        }
        // Only 1 means on; 0 and any other integer mean off.
        return low == 1;
    };
    auto readVolume = [&](const char* iKey) {
        if (store == nullptr || !store->HasKey(iKey)) {
            return 1.0f;
        }
        // Two different defaults reveal unreadable text: it returns -1 and -2, which differ. A
        // stored -1 returns -1 both times, so it counts as a number and is clamped to 0 below.
        const float low = store->GetFloat(iKey, -1.0f);
        const float high = store->GetFloat(iKey, -2.0f);
        if (low != high || !std::isfinite(low)) {
            LoggingBehaviour::W(this, "ReadAudioSetting():{0} is not a volume; it is 1", iKey);
            return 1.0f;
        }
        if (low < 0.0f || low > 1.0f) {
            LoggingBehaviour::W(this, "ReadAudioSetting():{0} = {1} is out of 0..1; clamped", iKey,
                                low);
            return std::clamp(low, 0.0f, 1.0f);
        }
        return low;
    };
    IsSoundOn = readSwitch(KEY_SOUND_ON);
    IsMusicOn = readSwitch(KEY_MUSIC_ON);
    IsVoiceOn = readSwitch(KEY_VOICE_ON);
    _soundVolume = readVolume(KEY_SOUND_VOLUME);
    _musicVolume = readVolume(KEY_MUSIC_VOLUME);
    _voiceVolume = readVolume(KEY_VOICE_VOLUME);
    ApplyVolumes();
}

void AudioManager::SaveAudioSetting() {
    engine::KeyValueStore* store = StorageUtil::Store();
    if (store == nullptr) {
        return;
    }
    // Written as 1 or 0 to match readSwitch, which takes only 1 as on.
    store->SetInt(KEY_SOUND_ON, IsSoundOn ? 1 : 0);
    store->SetInt(KEY_MUSIC_ON, IsMusicOn ? 1 : 0);
    store->SetInt(KEY_VOICE_ON, IsVoiceOn ? 1 : 0);
    store->SetFloat(KEY_SOUND_VOLUME, _soundVolume);
    store->SetFloat(KEY_MUSIC_VOLUME, _musicVolume);
    store->SetFloat(KEY_VOICE_VOLUME, _voiceVolume);
    // A store that is not open is not flushed, and this is not reported as an error.
    if (store->IsOpen() && !store->Flush()) {
        LoggingBehaviour::E(this, "SaveAudioSetting():the settings could not be stored");
    }
}

// Each id listed here has a case in OnMessage; keep the two in step when adding one.
const std::vector<AudioEvent>& AudioManager::RegisteredMessages() {
    static const std::vector<AudioEvent> ids{
        AudioEvent::SoundSwitch,    AudioEvent::MusicSwitch,    AudioEvent::VoiceSwitch,
        AudioEvent::SetSoundVolume, AudioEvent::SetMusicVolume, AudioEvent::SetVoiceVolume,
        AudioEvent::PlayMusic,      AudioEvent::PlaySound,      AudioEvent::PlayVoice,
        AudioEvent::PlayNode,       AudioEvent::AddRetainAudio, AudioEvent::RemoveRetainAudioAudio};
    return ids;
}

// Carries out one audio message and returns true if its id is known, even when a switch or an
// empty name means that nothing plays.
bool AudioManager::OnMessage(const AudioMessage& iMessage) {
    switch (iMessage.id) {
        case AudioEvent::SoundSwitch:
            IsSoundOn = iMessage.flag;
            return true;
        case AudioEvent::MusicSwitch:
            IsMusicOn = iMessage.flag;
            if (!IsMusicOn) {
                StopMusic();
            }
            return true;
        case AudioEvent::VoiceSwitch:
        case AudioEvent::SetSoundVolume:
        case AudioEvent::SetMusicVolume:
        case AudioEvent::SetVoiceVolume:
            return true;
        case AudioEvent::PlayMusic: {
            LoggingBehaviour::I(this, "play music msg: {0}, is musicOn: {1}", iMessage.name,
                                IsMusicOn);
            if (!IsMusicOn && iMessage.allowMusicOff) {
                if (iMessage.began) {
                    iMessage.began(nullptr);
                }
                if (iMessage.ended) {
                    iMessage.ended(nullptr);
                }
                return true;
            }
            mCurMusicName = iMessage.name;
            // Release must come before the new listeners are set and SetAudio is called: it clears
            // the old name, so the same track can start again, and it ends the old track without
            // calling its onFinish.
            mMainUnit->Release();
            mMainUnit->onStart = iMessage.began;
            mMainUnit->onFinish = iMessage.ended;
            mMainUnit->SetAudio(GetGameObject(), iMessage.name, iMessage.loop);
            return true;
        }
        case AudioEvent::PlaySound: {
            if (!IsSoundOn || iMessage.name.empty()) {
                return true;
            }
            AudioUnitPtr unit = TakeUnit();
            const float volume = iMessage.volume;
            AudioUnit::Listener began = iMessage.began;
            // The volume is set from onStart because the sound id exists only then. The lambda
            // holds copies of the volume and the listener, so it does not depend on the message
            // staying alive.
            unit->onStart = [volume, began](AudioUnit* iUnit) {
                iUnit->SetVolume(volume);
                if (began) {
                    began(iUnit);
                }
            };
            unit->onFinish = iMessage.ended;
            _pendingStart.push_back(unit);
            unit->SetAudio(GetGameObject(), iMessage.name, iMessage.loop);
            _pendingStart.clear();
            return true;
        }
        case AudioEvent::PlayVoice:
            mVoiceUnit->Release();
            mVoiceUnit->onStart = iMessage.began;
            mVoiceUnit->onFinish = iMessage.ended;
            mVoiceUnit->SetAudio(GetGameObject(), iMessage.name, iMessage.loop);
            return true;
        case AudioEvent::PlayNode:
            if (iMessage.node) {
                StartRoutine(iMessage.node());
            }
            return true;
        case AudioEvent::AddRetainAudio:
            AddRetainAudio(iMessage.name);
            return true;
        case AudioEvent::RemoveRetainAudioAudio:
            RemoveRetainAudio(iMessage.name);
            return true;
        default:
            return false;
    }
}

void AudioManager::Update() {
    // Unscaled time keeps the countdown in step with playback when the game's time scale changes.
    const double seconds = engine::Time::Current().UnscaledDeltaTimeAsDouble();
    // A copy: listeners may start or release players.
    std::vector<AudioUnitPtr> units = _active;
    // These two never enter _active, so they are added by hand to get their ticks.
    units.push_back(mMainUnit);
    units.push_back(mVoiceUnit);
    for (const AudioUnitPtr& unit : units) {
        if (unit) {
            unit->Tick(seconds);
        }
    }
}

void AudioManager::OnApplicationPause(bool iPaused) {
    (void)iPaused;
    // Saved on both pausing and resuming, as the argument is ignored.
    SaveAudioSetting();
}

void AudioManager::OnApplicationQuit() {
    // Stored before the base class handles the quit, while this manager is still fully set up.
    SaveAudioSetting();
    SceneSingleton<AudioManager>::OnApplicationQuit();
}

}  // namespace hx
