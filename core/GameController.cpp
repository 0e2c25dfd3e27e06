#include "core/GameController.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <span>

#include "core/AudioManager.h"
#include "core/DebugCanvas.h"
#include "core/EventListenerManager.h"
#include "core/GameDataLink.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/SaveNotice.h"
#include "core/StorageImage.h"
#include "core/TimeController.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UtilsJson.h"
#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "economy/EarningController.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/view/Frontend.h"
#include "engine/view/Light.h"
#include "engine/view/SceneRenderer.h"
#include "merge/MergeController.h"
#include "net/ResEventTimeItem.h"
#include "net/ServerUtil.h"
#include "platform/DesktopSdkHost.h"
#include "platform/GPArchivementManager.h"
#include "platform/PlatformBridge.h"
#include "platform/QelSdk.h"
#include "platform/SDKDemo.h"
#include "progression/GuideManager.h"
#include "world/BuildingManager.h"

namespace hx {

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Awake() {
    InitialLogic();
    LoadConfig();
    CatchException();
}

void GameController::InitialLogic() {
    // The shared shapes and icons of every panel (rounded buttons and cards, picture glyphs).
    UIHelp::EnsureSprites("Common", "UI/Common/button");
    // The saved state routes its values through the running game's scene and island.
    GameDataLink::Install();
    // Reports of unreadable JSON and bad numbers go to the data host from now on.
    ServerUtil::InstallErrorReporter();
    if (engine::App* app = engine::App::Current()) {
        // A save file that is not a database (or fails its check) is kept aside under a time
        // stamp and a new one made; the player is told where the old one is.
        engine::KeyValueStore::Options options;
        options.setAsideDamaged = true;
        _store = std::make_unique<engine::KeyValueStore>(app->DataDir(), options);
        StorageUtil::SetStore(_store.get());
        if (!_store->SetAsidePath().empty()) {
            SaveNotice::Tell("The saved game in " + _store->Path().string() +
                             " could not be read, so a new game starts; the old file is kept as " +
                             _store->SetAsidePath().string() + ".");
        }
        if (!_store->SetAsideLogPath().empty()) {
            SaveNotice::Tell("The saved game in " + _store->Path().string() +
                             " had the log of another database beside it; the save is read "
                             "without it, and the log is kept as " +
                             _store->SetAsideLogPath().string() + ".");
        }
    }
    // A cloud copy that replaced the save restarts the game through this controller.
    engine::Handle<GameController> self(this);
    StorageUtil::SetRestartHandler([self] {
        if (GameController* controller = self.Get()) {
            controller->Restart();
        }
        StorageUtil::OnRestartFinished();
    });
    // A panel whose template is missing is told, naming its file.
    UIManager::SetTemplateFailureHandler([](const std::string& iFile, const std::string& iWhy) {
        SaveNotice::TellGameFileMissing(iFile, iWhy);
    });
    UIMgr::SetResolution(750.0f, 1334.0f, 0.0f);
    // The log level is set before the audio starts, so a headless run that fails says only
    // its one line (the audio manager's start-up lines are information).
    GameLog::SetLevel(keepInfoLog ? GameLogLevel::Normal : GameLogLevel::Error);
    StartPlatformSdk();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Init();
        audio->LoadAllAudioClip("Audio");
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayMusic("Audio/bgm", true, nullptr, nullptr, true, 1.0f);
    }
    StorageImage::SetStore(_store.get());
    // The play-test tools exist only with the debug tools on (--debug-tools).
    if (ServerUtil::bIsDebug) {
        DebugCanvas::InstallTools(GetGameObject()->GetScene());
    }
    // The main light: the sun over the islands, as the view's default light shines.
    engine::GameObject* sun =
        GetGameObject()->GetScene().CreateObject("Directional Light", GetTransform());
    sun->GetTransform().SetRotation(
        engine::TweenManager::LookRotation(engine::SceneRendererSettings{}.light.direction));
    _mainLight = sun->AddComponent<engine::Light>();
}

void GameController::StartPlatformSdk() {
    // The platform host is made in process (the desktop sandbox: its order ledger and script are
    // in the data folder); the bridge object exists once and pumps the host's results each
    // frame; the publisher layer registers with it once.
    if (engine::App* app = engine::App::Current()) {
        _sdkHost = std::make_unique<DesktopSdkHost>(app->DataDir());
        PlatformBridge::SetHost(_sdkHost.get());
    }
    if (GetGameObject()->GetScene().FindFirst<PlatformBridge>() == nullptr) {
        engine::GameObject* bridge =
            GetGameObject()->GetScene().CreateObject(PlatformBridge::kObjectName);
        bridge->SetSurvivesReload(true);
        bridge->AddComponent<PlatformBridge>();
    }
    QelSdk::init();
}

engine::Light* GameController::MainLight() const {
    return _mainLight.Get();
}

void GameController::LoadConfig() {
    engine::App* app = engine::App::Current();
    GLOBAL_STREAMING_PATH = app != nullptr ? (app->AssetsDir() / "streaming").string() + "/" : "";
    const std::string path = kConfigPath;
    LoggingBehaviour::I(this, "kkkkkkkkkkkkkkkk____path = {0}", GLOBAL_STREAMING_PATH + path);
    StartRoutine(ReadData(path));
}

engine::Routine GameController::ReadData(std::string iPath) {
    engine::App* app = engine::App::Current();
    if (app == nullptr) {
        ConfigFailed(iPath + ": no application to read it");
        co_return;
    }
    // Lines logged while the file is read and its tables deserialized are held back: when the
    // read fails, the one line of ConfigFailed says what the file reader and the table reader
    // said; otherwise they are written as they came.
    auto capture = std::make_unique<engine::LogCapture>();
    auto release = [&capture](bool iFailed) {
        std::vector<engine::LogCapture::Line> lines = capture->Lines();
        capture.reset();
        for (const auto& line : lines) {
            const bool fromRead = line.text.rfind("[StreamingAssets]", 0) == 0 ||
                                  line.text.rfind("[ConfigManager]", 0) == 0 ||
                                  line.text.rfind("[ServerUtil]", 0) == 0;
            if (!(iFailed && fromRead)) {
                engine::Log::Write(line.level, line.text);
            }
        }
    };
    std::shared_ptr<engine::FileRequest> request = app->ReadStreamingFile(iPath);
    co_await request->Wait();
    if (!request->Succeeded()) {
        release(true);
        ConfigFailed(iPath + ": cannot be read (" + request->Error() + "); no table was read");
        co_return;
    }
    const std::string& bytes = request->Data();
    std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size());
    std::string failure;
    try {
        // The length header must match the body, and an empty table the game needs is as
        // fatal as a damaged one: the save's repairs would otherwise drop what it names.
        ConfigManager::DeserializeFile(file);
        ConfigManager::RequireGameTables();
    } catch (const std::exception& e) {
        failure = e.what();
        OnException(ClassExtension::ExceptionText(e), "");
    }
    release(!failure.empty());
    if (!failure.empty()) {
        ConfigFailed(iPath + ": " + failure);
        co_return;
    }
    _configRead = true;
    // The language table every text goes through, once the game can start.
    Localization::Instance().Table().Load(app->AssetsDir() / "resources" / "localization",
                                          engine::Localization::kDefaultLanguage);
    LoadGame();
}

void GameController::ConfigFailed(const std::string& iMessage) {
    _configError = iMessage;
    engine::App* app = engine::App::Current();
    if (app == nullptr || app->Headless()) {
        std::fprintf(stderr, "halvornix: %s\n", iMessage.c_str());
        if (app != nullptr) {
            app->Quit(kConfigErrorExitCode);
        }
        return;
    }
    engine::Log::Error("[GameController] " + iMessage);
    UIHelp::ShowMsgBoxConfirm(MsgBoxType::Error, iMessage, [] {
        if (engine::App* current = engine::App::Current()) {
            current->Quit(kConfigErrorExitCode);
        }
    });
}

void GameController::CatchException() {
    // Every exception the frame loop catches (component hooks, routines and delayed calls,
    // tween and request callbacks, frame hooks) reaches OnException, with where it was caught
    // standing in for the stack trace. The event bus catches its listeners' exceptions itself
    // and logs them as errors, so they are not reported here.
    engine::Handle<GameController> self(this);
    engine::Log::SetExceptionHandler([self](std::string_view iCondition, std::string_view iWhere) {
        if (GameController* controller = self.Get()) {
            controller->OnException(std::string(iCondition), std::string(iWhere));
        }
    });
}

void GameController::OnException(const std::string& iCondition, const std::string& iStackTrace) {
    const std::string text = iCondition + "\n" + iStackTrace;
    for (const auto& entry : m_logEntries) {
        if (entry == text) {
            return;
        }
    }
    m_logEntries.push_back(text);
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    ServerUtil::LogErrorEvent("3003001", text, player.UserLevel(), player.GetAccumulateGold(),
                              player.Gem(), 0);
}

bool GameController::SaveLoaded() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr && data->isLoadKeyChar;
}

namespace {

void AfterLoad(bool iEventLists) {
    if (iEventLists) {
        ServerUtil::GetNewestEventList([](const std::vector<ResEventTimeItem>& iEvents,
                                          const std::vector<ResEventSettlementData>& iSettlements) {
            if (GameData* data = GameDataManager::Instance().FindGameData()) {
                data->playerInfo.AddEventLists(iEvents, iSettlements);
            }
        });
    }
    if (!iEventLists && BuildingManager::Instance().isEventScene) {
        EarningController::Instance().CalculateOfflineGoldReward();
    } else {
        EarningController::Instance().CalculateOffline();
    }
    TimeController::Instance().Pause(false);
    QelSdk::logEvent("on_game_page");
    // The house is shown: notices held while it loaded can be shown now.
    SaveNotice::SetReady(true);
    // The debug tools show the platform SDK's diagnostic panel.
    if (ServerUtil::bIsDebug && UIMgr::GetPanel<SDKDemo>() == nullptr) {
        UIMgr::OpenPanel<SDKDemo>(PanelLevel::Const);
    }
}

}  // namespace

void GameController::LoadGame() {
    TimeController::Instance().Pause(true);
    SaveNotice::SetReady(false);
    GameData& data = GameDataManager::Instance().GetGameData();
    data.UnserializeData();
    if (StorageUtil::ReloadCloudData()) {
        return;
    }
    if (!data.isLoadKeyChar) {
        return;
    }
    // The board's rules listen to the tutorial's gate from here on.
    MergeController::Instance();
    MergeController::RepairBoard();
    MergeController::OpenAllBox();
    MergeController::UnlockAllItem();
    // The tutorial's modules are built over the loaded progress before its first condition.
    GuideManager::Instance().Init();
    GPArchivementManager::Init();
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"gamestart"});
    LoadingController::Instance().LoadingHouse(true, [] { AfterLoad(false); });
}

void GameController::Restart() {
    SaveNotice::SetReady(false);
    UIMgr::CloseAllPanel();
    GuideManager::Instance().StopGuideRoutines();
    EventListenerManager::Instance().Trigger(ListenerType::OnCleanPlatformItemOperation);
    GameData& data = GameDataManager::Instance().GetGameData();
    data.UnserializeData();
    if (!data.isLoadKeyChar) {
        return;
    }
    MergeController::Instance();
    MergeController::RepairBoard();
    MergeController::OpenAllBox();
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"gamestart"});
    data.ResetHouseBuildState();
    LoadingController::Instance().LoadingHouse(true, [] { AfterLoad(true); });
}

void GameController::Update() {
    // The outcomes of the saves the store's writer has finished (its log is folded into the
    // file there too, off this thread).
    if (_store != nullptr) {
        _store->Poll();
    }
    if (SaveLoaded()) {
        TimeController::Instance().GameUpdate(engine::Time::Current().DeltaTime());
    }
}

void GameController::OnApplicationPause(bool iPaused) {
    if (iPaused) {
        GameDataManager::Instance().GetGameData().playerInfo.OfflineTime(
            static_cast<int>(TimeUtil::GetTimeStamp(true)));
        EventListenerManager::Instance().Trigger(ListenerType::OnApplicationHide);
        TimeController::Instance().Pause(true);
        if (SaveLoaded()) {
            // In the background the process may be stopped at any time: the save lands first.
            GameDataManager::Instance().GetGameData().SavePlayerDataInfo(
                GameData::SaveWait::Stored);
        }
        LoggingBehaviour::I(this, "OnApplicationPause(): paused {0}", true);
        return;
    }
    if (bFirstOnShow) {
        bFirstOnShow = false;
        return;
    }
    EarningController::Instance().CalculateOffline();
    EventListenerManager::Instance().Trigger(ListenerType::OnApplicationShow);
    TimeController::Instance().Pause(false);
    LoggingBehaviour::I(this, "OnApplicationPause(): paused {0}", false);
}

void GameController::OnDestroy() {
    engine::Log::SetExceptionHandler(nullptr);
    UIManager::SetTemplateFailureHandler(nullptr);
    if (StorageUtil::Store() == _store.get()) {
        StorageUtil::SetStore(nullptr);
    }
    if (StorageImage::Store() == _store.get()) {
        StorageImage::SetStore(nullptr);
    }
    StorageUtil::SetRestartHandler(nullptr);
    if (_sdkHost != nullptr && PlatformBridge::Host() == _sdkHost.get()) {
        PlatformBridge::SetHost(nullptr);
    }
}

void GameController::OnApplicationQuit() {
    if (SaveLoaded()) {
        LoggingBehaviour::I(this, "OnApplicationQuit(): saving");
        // The last save lands before the game ends (and its outcome decides the exit code).
        GameDataManager::Instance().GetGameData().SavePlayerDataInfo(GameData::SaveWait::Stored);
        StorageImage::Instance().ClearImageCache();
    }
    // A session without a window (headless or a screenshot) in which progress was not saved,
    // or a file of the game was missing, does not end as a success.
    engine::App* app = engine::App::Current();
    if (app != nullptr && app->ExitCode() == 0 &&
        engine::Frontend::ModeOf(app->Options()) != engine::Frontend::Mode::Window) {
        if (SaveNotice::SaveFailedInSession()) {
            app->Quit(SaveNotice::kSaveFailedExitCode);
        } else if (SaveNotice::GameFileMissingInSession()) {
            app->Quit(SaveNotice::kGameFileMissingExitCode);
        }
    }
}

}  // namespace hx
