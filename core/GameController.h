// The start-up of the game: the component on the scene object "GameController". At creation it
// starts the services, reads the configuration file across frames and then loads (or creates)
// the save and the house being built; each frame, once the save is loaded, it drives the
// one-second clock; it saves when the application goes to the background or quits, and reports
// every distinct exception once to the game server.
//
// A configuration file that is missing, cut, padded or unreadable, or that holds no row in a
// table the game needs, stops the start-up with one line naming the file and the table: headless on
// stderr with exit code 2, in a window in a message box whose button quits with exit code 2.
//
// The save file: one that is not a database is kept aside under a time stamp and a new one made;
// saves that fail are told to the player (SaveNotice), and a headless session in which a save
// failed exits with SaveNotice::kSaveFailedExitCode (3).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class KeyValueStore;
class Light;
}  // namespace engine

namespace hx {

class PlatformHost;

class GameController : public engine::Component {
  public:
    GameController();
    ~GameController() override;

    static constexpr const char* kObjectName = "GameController";
    static constexpr const char* kConfigPath = "Config/Config.data";
    static constexpr int kConfigErrorExitCode = 2;

    static inline std::string GLOBAL_STREAMING_PATH;
    // Keeps the game's info lines (--verbose); otherwise start-up logs errors only.
    static inline bool keepInfoLog = false;

    // The text of a failed configuration read ("" while none failed).
    const std::string& ConfigError() const { return _configError; }
    bool ConfigRead() const { return _configRead; }
    const std::vector<std::string>& LogEntries() const { return m_logEntries; }
    // The scene's main light (a directional light the controller carries), or nullptr.
    engine::Light* MainLight() const;

    void LoadGame();
    void Restart();
    // The exception hook: reports each distinct text (condition and stack trace) once.
    void OnException(const std::string& iCondition, const std::string& iStackTrace);

    template <class V>
    void Reflect(V&) {}

  protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool iPaused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void InitialLogic();
    void StartPlatformSdk();
    void LoadConfig();
    void CatchException();
    engine::Routine ReadData(std::string iPath);
    void ConfigFailed(const std::string& iMessage);
    static bool SaveLoaded();

    // The player's key-value store in the data folder, open while the controller lives.
    std::unique_ptr<engine::KeyValueStore> _store;
    // The platform SDK host the bridge talks to (the desktop sandbox host in the data folder).
    std::unique_ptr<PlatformHost> _sdkHost;
    engine::Handle<engine::Light> _mainLight;
    std::vector<std::string> m_logEntries;
    bool bFirstOnShow = true;
    bool _configRead = false;
    std::string _configError;
};

}  // namespace hx
