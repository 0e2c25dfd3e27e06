// Owner of the one game-data root of the run, and the remote cost-ratio lookups over the
// remote A/B configuration entry of the player's DLPlatform.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ClassExtension.h"
#include "engine/json/Document.h"

namespace hx {

class GameData;

class GameDataManager : public ClassExtension {
  public:
    static GameDataManager& Instance();
    // Drops the root and the cached configuration (tests).
    static void ResetInstance();

    // The root, created on first use.
    GameData& GetGameData();
    // The root when it exists, else nothing (never creates it).
    GameData* FindGameData() { return _gameData.get(); }

    // The cached remote configuration object ("config" of the entry for DLPlatform).
    const engine::json::Document* GetJToken();
    // The ratio of the first range of the array under iKey holding iId: its member iValueKey
    // (or "value"). 1 when there is none, on any failure, and for a value that is not a
    // positive number (logged), so a bad reply can never make costs zero or negative.
    double GetRatioByIdWithKey(int iId, std::string_view iKey,
                               std::optional<std::string_view> iValueKey = std::nullopt);
    // The member iKey as an integer; 0 when missing or not an integer.
    int GetTypeByKey(std::string_view iKey);

    ~GameDataManager() override;

  private:
    std::unique_ptr<GameData> _gameData;
    std::optional<engine::json::Document> _jToken;
    static std::unique_ptr<GameDataManager> instance_;
};

}  // namespace hx
