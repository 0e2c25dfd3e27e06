/*
 * Carries the saved records between the key-value store, the cloud text and the game data, and
 * keeps copies of texts that could not be read whole. GetObj asks ReadText for a record's text and
 * hands what went wrong to the Keep methods, which stage a backup, log an error and, for damage
 * and repairs, add to the load report. needLoadCloudData steers the whole path: while it is set,
 * reads prefer the cloud text, and OnRestartFinished clears it and saves the result locally. A
 * cloud load therefore runs in a fixed order: flag set, Restart, reload, OnRestartFinished.
 */
#include "data/save/StorageUtil.h"

#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "engine/json/JsonText.h"

namespace hx {

namespace {
constexpr const char* kTag = "StorageUtil";
}

// Needs a store: GetObj and KeepBeforeRepair both test store_ before calling. With the flag set
// but an empty cloud text, the store's text is still used. A key the cloud text lacks gives ""
// with oFromStore false, so GetObj falls back to defaults without making a backup.
std::optional<std::string> StorageUtil::ReadText(const std::string& iKey, bool& oFromStore) {
    oFromStore = true;
    std::string text = store_->GetString(iKey);
    if (needLoadCloudData && !ConstValue::CLOUND_SERVER_DATA.empty()) {
        text = GetCloudDataByKey(iKey);
        oFromStore = false;
    }
    return text;
}

std::string StorageUtil::KeepBackup(const std::string& iKey, const std::string& iText,
                                    std::string_view iSuffix) {
    // An empty text is kept only as what a damaged record held.
    if (store_ == nullptr || (iText.empty() && iSuffix != ".corrupt")) {
        return "";
    }
    const std::string prefix = iKey + std::string(iSuffix);
    // The prefix has no timestamp, so a backup from an earlier load with the same text is found
    // too. Without this, a record that stays damaged would gain another copy at each load.
    for (const std::string& existing : store_->KeysWithPrefix(prefix)) {
        if (store_->GetString(existing) == iText) {
            return "";  // kept already
        }
    }
    const std::string stamp = std::to_string(TimeUtil::GetTimeStamp());
    std::string backup = prefix + stamp;
    // Two backups within one second keep both texts.
    for (int n = 1; store_->HasKey(backup); ++n) {
        // With stamp 1000 the keys become "<prefix>1000", then "<prefix>1000_1", then
        // "<prefix>1000_2".
        backup = prefix + stamp + "_" + std::to_string(n);
    }
    store_->SetString(backup, iText);
    return backup;
}

// An empty backup key means the text was kept before, and it reaches Report as iFirstTime false,
// so the player is not told again at each load.
void StorageUtil::KeepUnreadable(const std::string& iKey, const std::string& iText,
                                 const std::string& iError) {
    const std::string backup = KeepBackup(iKey, iText, ".corrupt");
    GameLog::Error(
        kTag, "record \"" + iKey + "\" cannot be read (" + iError + "); its text is " +
                  (backup.empty() ? std::string("kept already") : "kept under \"" + backup + "\"") +
                  " and the defaults are used");
    Report(iKey, "could not be read (" + iError + "); it starts again from its defaults",
           !backup.empty());
}

// Needs at least one entry in iNotes.faultyMembers, because the report line quotes the first one;
// GetObj calls this only when faultyCount is above 0.
void StorageUtil::KeepFaultyMembers(const std::string& iKey, const std::string& iText,
                                    const engine::json::ReadNotes& iNotes) {
    const std::string backup = KeepBackup(iKey, iText, ".corrupt");
    std::string faults;
    for (const std::string& fault : iNotes.faultyMembers) {
        faults += (faults.empty() ? "" : "; ") + fault;
    }
    // The count can be higher than the number of names listed: 12 faults with 10 names end in ";
    // and 2 more".
    if (iNotes.faultyCount > iNotes.faultyMembers.size()) {
        faults +=
            "; and " + std::to_string(iNotes.faultyCount - iNotes.faultyMembers.size()) + " more";
    }
    GameLog::Error(
        kTag, "record \"" + iKey + "\": " + std::to_string(iNotes.faultyCount) +
                  " values cannot be read and keep their defaults (" + faults +
                  "); the rest is read, and the text is " +
                  (backup.empty() ? std::string("kept already") : "kept under \"" + backup + "\""));
    Report(iKey,
           std::to_string(iNotes.faultyCount) + (iNotes.faultyCount == 1 ? " value" : " values") +
               " could not be read and start from their defaults (" + iNotes.faultyMembers.front() +
               (iNotes.faultyCount > 1 ? ", ..." : "") + ")",
           !backup.empty());
}

void StorageUtil::Report(const std::string& iKey, const std::string& iWhat, bool iFirstTime) {
    if (!iFirstTime && !reportedKeys_.contains(iKey)) {
        return;  // the same damage was told when its text was kept
    }
    // The set outlives this call: a later line for the same key passes the test above even with
    // iFirstTime false, and KeepBeforeRepair uses it to look for a copy made in this load.
    reportedKeys_.insert(iKey);
    report_.push_back(iKey + ": " + iWhat);
}

bool StorageUtil::Reported(const std::string& iKey) {
    return reportedKeys_.contains(iKey);
}

std::vector<std::string> StorageUtil::TakeLoadReport() {
    std::vector<std::string> report = std::move(report_);
    // A moved-from vector has no promised content, so it is cleared explicitly. Clearing the keys
    // with it starts a new round, in which Reported answers false for every key again.
    report_.clear();
    reportedKeys_.clear();
    return report;
}

// Unlike damage, unknown members are only logged and do not enter the load report.
void StorageUtil::KeepUnknownMembers(const std::string& iKey, const std::string& iText,
                                     const engine::json::ReadNotes& iNotes) {
    const std::string backup = KeepBackup(iKey, iText, ".unknown");
    if (backup.empty()) {
        return;  // said when the backup was made
    }
    std::string names;
    for (const std::string& name : iNotes.unknownMembers) {
        names += (names.empty() ? "" : ", ") + name;
    }
    if (iNotes.unknownCount > iNotes.unknownMembers.size()) {
        names +=
            " and " + std::to_string(iNotes.unknownCount - iNotes.unknownMembers.size()) + " more";
    }
    GameLog::Error(kTag, "record \"" + iKey + "\" holds members this version does not read (" +
                             names +
                             "); they keep their defaults, the rest is read, and the text "
                             "is kept under \"" +
                             backup + "\"");
}

void StorageUtil::KeepBeforeRepair(const std::string& iKey, const std::string& iWhat) {
    if (store_ == nullptr || !store_->HasKey(iKey)) {
        return;
    }
    bool fromStore = true;
    std::optional<std::string> text = ReadText(iKey, fromStore);
    // A record read from the cloud text is left alone, since the text in the store is not the one
    // being repaired.
    if (!fromStore || !text) {
        return;
    }
    // A text kept as damaged in this load is not kept a second time for its repair.
    bool keptAsDamaged = false;
    if (reportedKeys_.contains(iKey)) {
        for (const std::string& existing : store_->KeysWithPrefix(iKey + ".corrupt")) {
            keptAsDamaged = keptAsDamaged || store_->GetString(existing) == *text;
        }
    }
    const std::string backup = keptAsDamaged ? "" : KeepBackup(iKey, *text, ".beforerepair");
    GameLog::Error(
        kTag, "record \"" + iKey + "\": " + iWhat + "; the stored text is " +
                  (backup.empty() ? std::string("kept already") : "kept under \"" + backup + "\""));
    // When the text was already kept as damaged, backup is empty, yet the line is still added
    // because the key is in reportedKeys_. The report then holds both the damage and the repair.
    Report(iKey, iWhat, !backup.empty());
}

std::string StorageUtil::GetCloudDataByKey(const std::string& iKey) {
    engine::json::Document doc;
    if (!engine::json::JsonText::Parse(ConstValue::CLOUND_SERVER_DATA, doc) || !doc.is_object()) {
        return "";
    }
    auto found = doc.find(iKey);
    if (found == doc.end() || found->is_null()) {
        return "";
    }
    // CloudText writes each record as a JSON string holding the record's own text, which comes
    // back unchanged here. A record nested as an object is turned back into text below, so callers
    // get record text in both cases.
    if (found->is_string()) {
        return found->get<std::string>();
    }
    return engine::json::JsonText::Write(*found);
}

std::string StorageUtil::CloudText() {
    engine::json::Document doc = engine::json::Document::object();
    for (const auto& [key, text] : cloudDataDic) {
        doc[key] = text;
    }
    return engine::json::JsonText::Write(doc, 2);
}

void StorageUtil::UploadCloudData() {
    GameDataHost::Current().UploadCloudData(CloudText());
}

bool StorageUtil::SaveCurLocalData(const std::string& iKey) {
    // The save comes first because CloudText is built from cloudDataDic, which SetObj fills as
    // records are written.
    if (!GameDataManager::Instance().GetGameData().SavePlayerDataInfo()) {
        return false;
    }
    if (store_ == nullptr) {
        return false;
    }
    store_->SetString(iKey, CloudText());
    return store_->Flush();
}

void StorageUtil::LoadSavedLocalData(const std::string& iKey) {
    GameDataManager::Instance().GetGameData();
    if (store_ == nullptr) {
        return;
    }
    // Both the flag and the text must be in place before Restart, as ReadText consults them during
    // the reload.
    needLoadCloudData = true;
    ConstValue::CLOUND_SERVER_DATA = store_->GetString(iKey);
    Restart();
}

bool StorageUtil::ReloadCloudData() {
    GameData& data = GameDataManager::Instance().GetGameData();
    if (data.playerInfo.NeedReloadData && !data.isFirstLogin) {
        GameLog::Info(kTag,
                      "ReloadCloudData(): a save of an earlier version was repaired and kept");
    }
    // Lowered before the save, so the player record is written with the flag already down.
    data.playerInfo.NeedReloadData = false;
    data.SavePlayerDataInfo();
    return false;
}

void StorageUtil::CheckNeedUpdateCloudData() {
    // The cloud text is the player's whole save: only its size is logged (the levels below).
    GameLog::Info(kTag, "CheckNeedUpdateCloudData : " +
                            std::to_string(ConstValue::CLOUND_SERVER_DATA.size()) + " bytes");
    if (ConstValue::CLOUND_SERVER_DATA.empty()) {
        return;
    }
    engine::json::Document doc;
    engine::json::Result parsed =
        engine::json::JsonText::Parse(ConstValue::CLOUND_SERVER_DATA, doc);
    if (!parsed || !doc.is_object()) {
        GameLog::Error(kTag,
                       "CheckNeedUpdateCloudData(): the cloud text is not a JSON object; refused");
        return;
    }
    GameData& data = GameDataManager::Instance().GetGameData();
    const std::string playerKey = data.playerInfo._storageKey;
    auto member = doc.find(playerKey);
    if (member == doc.end() || !(member->is_string() || member->is_object())) {
        GameLog::Error(kTag,
                       "CheckNeedUpdateCloudData(): the cloud text has no player record; refused");
        return;
    }
    const std::string playerText =
        member->is_string() ? member->get<std::string>() : engine::json::JsonText::Write(*member);
    // The cloud record is read into a scratch object, so the player data in memory stays untouched
    // whatever the outcome.
    PlayerDataInfo cloudPlayer;
    cloudPlayer.BeginRead(true);
    engine::json::Result read = engine::json::FromJson(playerText, cloudPlayer);
    const int cloudLevel = read ? cloudPlayer.UserLevel() : 0;
    cloudPlayer.EndRead();
    if (!read) {
        GameLog::Error(kTag,
                       "CheckNeedUpdateCloudData(): the cloud player record cannot be read (" +
                           read.error + "); refused");
        return;
    }
    const int localLevel = data.playerInfo.UserLevel();
    GameLog::Info(kTag, "CheckNeedUpdateCloudData local level " + std::to_string(localLevel) +
                            ", cloud level " + std::to_string(cloudLevel));
    // Equal levels keep the local save: local 12 against cloud 12 stops here, cloud 13 goes on. A
    // flag already set means a cloud load is under way, and a second restart is not begun.
    if (localLevel >= cloudLevel || needLoadCloudData) {
        return;
    }
    if (store_ == nullptr) {
        return;
    }
    // Keep the local records before the cloud copy replaces them.
    const std::string suffix = ".beforecloud" + std::to_string(TimeUtil::GetTimeStamp());
    for (const std::string& key : GameData::StorageKeys()) {
        if (store_->HasKey(key)) {
            store_->SetString(key + suffix, store_->GetString(key));
        }
    }
    // The copies must be committed before the restart, because OnRestartFinished saves the cloud
    // records over the local keys. On failure the flag is still false, so later reads stay with
    // the local store.
    if (!store_->Flush()) {
        GameLog::Error(kTag,
                       "CheckNeedUpdateCloudData(): the local save cannot be backed up; the cloud "
                       "copy is not loaded");
        return;
    }
    needLoadCloudData = true;
    GameLog::Info(kTag, "CheckNeedUpdateCloudData check Success");
    Restart();
}

// An installed handler replaces the whole default path, including the closing OnRestartFinished
// call, which it must then make itself.
void StorageUtil::Restart() {
    if (restart_) {
        restart_();
        return;
    }
    GameData& data = GameDataManager::Instance().GetGameData();
    data.ResetHouseBuildState();
    data.UnserializeData();
    OnRestartFinished();
}

void StorageUtil::OnRestartFinished() {
    // An ordinary restart ends here without a save.
    if (!needLoadCloudData) {
        return;
    }
    // The records now in memory came from the cloud text: write them to the local store and
    // read the local store again from now on.
    needLoadCloudData = false;
    GameDataManager::Instance().GetGameData().SavePlayerDataInfo();
}

// The store is not owned, so only the pointer is dropped. The text in
// ConstValue::CLOUND_SERVER_DATA stays, but ReadText ignores it while the flag is false.
void StorageUtil::Reset() {
    report_.clear();
    reportedKeys_.clear();
    needLoadCloudData = false;
    cloudDataDic.clear();
    restart_ = nullptr;
    store_ = nullptr;
}

}  // namespace hx
