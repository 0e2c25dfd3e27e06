// The game's music and sounds by clip name ("Audio/touch"), played through the engine's audio:
// the sound, music and voice switches and volumes (kept in the key-value store), a pool of
// sound players, the music and voice players, and the music of the house being built.
//
// One manager exists; AudioManager::Instance() creates the object "AudioManager" on first use,
// and it survives scene reloads. Every clip name is "Audio/" followed by the clip's file name.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace hx {

class AudioManager;

// A loaded clip: its short name ("touch"), the resource it plays from ("Audio/touch") and its
// length in seconds.
struct AudioClipEntry {
    std::string name;
    std::string resource;
    double seconds = 0.0;
};

// The player of one clip on one channel of the engine's audio.
class AudioUnit {
  public:
    using Listener = std::function<void(AudioUnit*)>;

    explicit AudioUnit(engine::AudioChannel iChannel, bool iPooled)
        : channel_(iChannel), pooled_(iPooled) {}

    // Nothing for an empty name or the name the player holds. Otherwise records the name and
    // loop flag, finds the clip (by the part after the first "/", else by the full name) and
    // plays it, calling the start listener; a clip found nowhere releases the player.
    void SetAudio(engine::GameObject* iRoot, const std::string& iName, bool iLoop);
    // Loads the clip by its full name and plays it at once (music); calls neither listener.
    // False (with the engine's error line) when the clip cannot be played.
    bool InitialSource(engine::GameObject* iRoot, const std::string& iName, bool iLoop);
    // Stops the player and clears its clip; a pooled player goes back to the pool.
    void Release();
    void Pause();
    void Resume();
    void SetVolume(float iVolume);

    const std::string& Name() const { return name_; }
    bool Loop() const { return loop_; }
    bool HasClip() const { return clip_ != nullptr; }
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    float Volume() const { return volume_; }
    engine::AudioChannel Channel() const { return channel_; }
    bool Pooled() const { return pooled_; }
    // The engine's id of the sound being played (sound channel), or -1.
    int SoundId() const { return soundId_; }

    Listener onStart;
    Listener onFinish;
    int customEventId = -1;

  private:
    friend class AudioManager;
    bool Play();
    // Advances the clip's timer; true when the player was released.
    bool Tick(double iSeconds);
    void Finish();

    engine::AudioChannel channel_;
    bool pooled_;
    std::string name_;
    bool loop_ = false;
    const AudioClipEntry* clip_ = nullptr;
    int soundId_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    bool inPool_ = false;
    float volume_ = 1.0f;
    double remaining_ = 0.0;
    std::uint64_t started_ = 0;  // order of starting, for giving way to newer sounds
};

using AudioUnitPtr = std::shared_ptr<AudioUnit>;

enum class VolumeLevel { Max = 0, Normal = 1, Min = 2 };

// The messages the manager answers on the framework's message channel.
enum class AudioEvent {
    Began = 6000,
    SoundSwitch = 6001,
    MusicSwitch = 6002,
    VoiceSwitch = 6003,
    SetSoundVolume = 6004,
    SetMusicVolume = 6005,
    SetVoiceVolume = 6006,
    PlayMusic = 6007,
    PlaySound = 6008,
    PlayVoice = 6009,
    PlayNode = 6016,
    AddRetainAudio = 6017,
    RemoveRetainAudioAudio = 6018,
    Ended = 6019,
};

// One message to the manager: what it names, with the fields its kind reads.
struct AudioMessage {
    AudioEvent id = AudioEvent::Began;
    bool flag = false;  // the switch of SoundSwitch / MusicSwitch / VoiceSwitch
    std::string name;   // the clip of PlayMusic / PlaySound / PlayVoice / retain
    bool loop = false;
    bool allowMusicOff = true;  // PlayMusic: only the callbacks run while music is off
    float volume = 1.0f;
    AudioUnit::Listener began;
    AudioUnit::Listener ended;
    std::function<engine::Routine()> node;  // PlayNode
};

class AudioManager : public SceneSingleton<AudioManager> {
  public:
    static constexpr int ManagerId = 6000;
    static constexpr const char* kObjectName = "AudioManager";
    static constexpr std::size_t kPoolKept = 10;
    static constexpr std::size_t kPoolMadeUpFront = 1;
    static constexpr std::size_t kPlayedKept = 64;

    static constexpr const char* KEY_SOUND_ON = "KEY_AUDIO_MANAGER_SOUND_ON";
    static constexpr const char* KEY_MUSIC_ON = "KEY_AUDIO_MANAGER_MUSIC_ON";
    static constexpr const char* KEY_VOICE_ON = "KEY_AUDIO_MANAGER_VOICE_ON";
    static constexpr const char* KEY_SOUND_VOLUME = "KEY_AUDIO_MANAGER_SOUND_VOLUME";
    static constexpr const char* KEY_MUSIC_VOLUME = "KEY_AUDIO_MANAGER_MUSIC_VOLUME";
    static constexpr const char* KEY_VOICE_VOLUME = "KEY_AUDIO_MANAGER_VOICE_VOLUME";

    // The manager, on the object "AudioManager" made on first use; nullptr without a scene.
    // Once made it is returned from its handle, without a search.
    static AudioManager* Instance();
    // Forgets the manager and the switches (tests).
    static void ResetInstance();

    static inline bool IsSoundOn = true;
    static inline bool IsMusicOn = true;
    static inline bool IsVoiceOn = true;
    // Clip short name -> clip, filled by LoadAllAudioClip and GetClipByName.
    static std::map<std::string, AudioClipEntry>& audioClipList();

    // Sets the manager up at its creation (players, stored settings) and logs "AudioManager.Init";
    // the start-up calls it again so that the manager exists, which only logs.
    void Init() override;

    // Loads every clip of the built-in resource folder; audioClipList becomes a new dictionary
    // keyed by clip name. Returns how many clips it holds.
    int LoadAllAudioClip(const std::string& iFolder);
    // The clip of that short name in audioClipList; else the resource of that name, added under
    // its own name; nullptr when found nowhere.
    const AudioClipEntry* GetClipByName(const std::string& iName);

    // A sound on a pooled player, or nullptr when sound is off or the name is empty ("soundName
    // 为空"). When every sound channel of the mixer is taken, the oldest one-shot gives way.
    AudioUnitPtr PlaySound(const std::string& iName, bool iLoop = false,
                           AudioUnit::Listener iFinish = nullptr, int iCustomEventId = -1);
    void PlayMusic(const std::string& iName, bool iLoop = true,
                   const std::function<void()>& iBegan = nullptr,
                   const std::function<void()>& iEnded = nullptr, bool allowMusicOff = true,
                   float iVolume = 1.0f);
    // The newest house's music ("Audio/<Bgm>"): played when bChange is false or it is not the
    // current music. Without a house or with an empty Bgm: an error line, music left alone.
    void ChangeBGM(bool bChange = true);
    const std::string& GetCurrentMusicClipName() const { return mCurMusicName; }
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    AudioUnit* MusicUnit() const { return mMainUnit.get(); }

    // A voice on the voice channel (replacing the one that plays); nothing for an empty name
    // or while the voice switch is off.
    AudioUnitPtr PlayVoice(const std::string& iName, bool iLoop = false);
    void StopVoice();
    AudioUnit* VoiceUnit() const { return mVoiceUnit.get(); }

    void SetSoundOn();
    void SetSoundOff();
    void SetMusicOn();
    void SetMusicOff();
    void SetVoiceOn();
    void SetVoiceOff();
    void On();
    void Off();
    bool IsOn() const { return IsSoundOn && IsMusicOn && IsVoiceOn; }
    bool MusicOn() const { return IsMusicOn; }
    void MusicOn(bool iOn) { iOn ? SetMusicOn() : SetMusicOff(); }
    bool VoiceOn() const { return IsVoiceOn; }
    void VoiceOn(bool iOn) { iOn ? SetVoiceOn() : SetVoiceOff(); }

    // Volumes 0..1, applied to their channel of the engine's audio and stored.
    float SoundVolume() const { return _soundVolume; }
    void SoundVolume(float iVolume);
    float MusicVolume() const { return _musicVolume; }
    void MusicVolume(float iVolume);
    float VoiceVolume() const { return _voiceVolume; }
    void VoiceVolume(float iVolume);
    // 1 for Max, 0.5 for Normal, 0.2 for Min.
    static void SetVolume(AudioUnit* iUnit, VolumeLevel iLevel);

    void AddRetainAudio(const std::string& iName);
    void RemoveRetainAudio(const std::string& iName);
    const std::set<std::string>& RetainAudioNames() const { return mRetainAudioNames; }

    // The six stored settings; a value of the wrong kind or out of range reads as its default
    // (volumes clamped) with a warning.
    void ReadAudioSetting();
    // Writes the six settings and commits them to the store.
    void SaveAudioSetting();

    // Answers one message of the channel (the twelve ids of RegisteredMessages); false for an
    // id the manager does not handle.
    bool OnMessage(const AudioMessage& iMessage);
    static const std::vector<AudioEvent>& RegisteredMessages();

    // The names of the last sounds asked to play while sound was on, oldest first.
    const std::deque<std::string>& PlayedSounds() const { return _played; }
    // Players waiting in the pool, and players playing.
    std::size_t PooledCount() const { return _pool.size(); }
    std::size_t ActiveCount() const { return _active.size(); }

    template <class V>
    void Reflect(V&) {}

  protected:
    void Update() override;
    void OnApplicationPause(bool iPaused) override;
    void OnApplicationQuit() override;

  private:
    friend class AudioUnit;
    static engine::AudioSystem* Audio();
    AudioUnitPtr TakeUnit();
    void ReturnUnit(AudioUnit* iUnit);
    void Started(AudioUnit* iUnit);
    void MakeRoomForSound();
    void ApplyVolumes();
    void OnSingletonInit();

    AudioUnitPtr mMainUnit;
    AudioUnitPtr mVoiceUnit;
    std::string mCurMusicName;
    std::set<std::string> mRetainAudioNames;
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    float _voiceVolume = 1.0f;
    std::vector<AudioUnitPtr> _pool;
    std::vector<AudioUnitPtr> _active;
    std::vector<AudioUnitPtr> _pendingStart;  // the player being started by PlaySound
    std::uint64_t _startCounter = 0;
    bool _setUp = false;
    std::deque<std::string> _played;
};

}  // namespace hx
