/*
 * Creates the game-data root on first request and answers ratio and type lookups from one remote
 * configuration object. Both lookups go through GetJToken, which needs the root to exist already,
 * because the player's DLPlatform selects the entry. Until an entry is found, a ratio reads 1 and
 * a type 0.
 */
#include "data/save/GameDataManager.h"

#include <cmath>

#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"

namespace hx {

std::unique_ptr<GameDataManager> GameDataManager::instance_;

// Defined here because the header only forward-declares GameData, and destroying the unique_ptr
// needs the complete type.
GameDataManager::~GameDataManager() = default;

GameDataManager& GameDataManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<GameDataManager>();
    }
    return *instance_;
}

void GameDataManager::ResetInstance() {
    instance_.reset();
}

GameData& GameDataManager::GetGameData() {
    if (!_gameData) {
        _gameData = std::make_unique<GameData>();
    }
    return *_gameData;
}

const engine::json::Document* GameDataManager::GetJToken() {
    // A miss is not remembered, so the next call asks the host again. A hit is copied and kept
    // until ResetInstance, even if DLPlatform changes meanwhile.
    if (!_jToken && _gameData) {
        auto entry = GameDataHost::Current().RemoteConfigByCfgId(_gameData->playerInfo.DLPlatform);
        if (entry && entry->is_object()) {
            auto config = entry->find("config");
            if (config != entry->end() && config->is_object()) {
                _jToken = *config;
            }
        }
    }
    return _jToken ? &*_jToken : nullptr;
}

double GameDataManager::GetRatioByIdWithKey(int iId, std::string_view iKey,
                                            std::optional<std::string_view> iValueKey) {
    const engine::json::Document* config = GetJToken();
    if (config == nullptr) {
        return 1.0;
    }
    auto ranges = config->find(std::string(iKey));
    if (ranges == config->end() || !ranges->is_array()) {
        return 1.0;
    }
    const std::string valueKey(iValueKey.value_or("value"));
    for (const auto& range : *ranges) {
        if (!range.is_object()) {
            continue;
        }
        auto start = range.find("start");
        auto end = range.find("end");
        if (start == range.end() || end == range.end() || !start->is_number_integer() ||
            !end->is_number_integer()) {
            continue;
        }
        // Both ends are inclusive and the first match wins: with ranges 1..10 and 10..20, id 10
        // uses the first.
        if (start->get<long long>() > iId || iId > end->get<long long>()) {
            continue;
        }
        auto value = range.find(valueKey);
        if (value == range.end() || !value->is_number()) {
            // A matching range without a numeric value ends the search; later overlapping ranges
            // are not tried.
            return 1.0;
        }
        const double ratio = value->get<double>();
        if (!std::isfinite(ratio) || ratio <= 0.0) {
            E("GetRatioByIdWithKey(): ratio {0} of \"{1}\" for id {2} is not a positive number; "
              "ignored",
              ratio, iKey, iId);
            return 1.0;
        }
        return ratio;
    }
    return 1.0;
}

int GameDataManager::GetTypeByKey(std::string_view iKey) {
    const engine::json::Document* config = GetJToken();
    if (config == nullptr) {
        return 0;
    }
    auto value = config->find(std::string(iKey));
    if (value == config->end() || !value->is_number_integer()) {
        return 0;
    }
    const long long type = value->get<long long>();
    // Checked before narrowing, so 3000000000 gives 0 instead of a wrapped number.
    if (type < INT32_MIN || type > INT32_MAX) {
        return 0;
    }
    return static_cast<int>(type);
}

}  // namespace hx
