/*
 * Keeps the process-wide pointer to the installed host and supplies the fallback behaviour for
 * hosts that don't override a query. Current() picks the host on each call, so an Install takes
 * effect at the next lookup. RoutesToEvent() combines that host's scene with a counter raised and
 * lowered by the scope objects.
 */
#include "data/host/GameDataHost.h"

#include "data/save/GuideInfo.h"
#include "engine/base/Log.h"

namespace hx {

namespace {

GameDataHost gDefaultHost;
GameDataHost* gHost = nullptr;
int gNormalSceneScopes = 0;

}  // namespace

GameDataHost& GameDataHost::Current() {
    return gHost != nullptr ? *gHost : gDefaultHost;
}

void GameDataHost::Install(GameDataHost* iHost) {
    gHost = iHost;
}

GameDataHost::NormalSceneScope::NormalSceneScope() {
    ++gNormalSceneScopes;
}

GameDataHost::NormalSceneScope::~NormalSceneScope() {
    --gNormalSceneScopes;
}

// An open scope wins over the scene: with the counter at 1 or 2 the answer is false even during an
// event.
bool GameDataHost::RoutesToEvent() {
    return gNormalSceneScopes == 0 && Current().IsEventScene();
}

bool GameDataHost::IslandHouseIndex(int, int& oIslandId, int& oIndex) const {
    oIslandId = -1;
    oIndex = -1;
    return false;
}

int GameDataHost::FinishedBuildIndex(int) const {
    return -1;
}

// Function-local static, so hosts without an override share one record; the caller must not delete
// it.
GuideInfo* GameDataHost::GuideRecord() {
    static GuideInfo record;
    return &record;
}

void GameDataHost::ResaveGuideInfo(const engine::KeyValueStore&) {}

void GameDataHost::AddCollectionBuff(int, float) {}

float GameDataHost::CollectionBuff(int) const {
    return 0.0f;
}

std::optional<engine::json::Document> GameDataHost::RemoteConfigByCfgId(const std::string&) const {
    return std::nullopt;
}

void GameDataHost::UploadErrorLog(const std::string& iText, int) {
    engine::Log::Error("[GameDataHost] error report (no server): " + iText);
}

void GameDataHost::LogErrorEvent(const std::string& iEventId, const std::string& iText, int,
                                 const std::string&, int, int) {
    engine::Log::Error("[GameDataHost] error event " + iEventId + " (no server): " + iText);
}

void GameDataHost::UploadCloudData(const std::string&) {}

}  // namespace hx
