// The one way the saved state reaches the key-value store: plain values under their own keys,
// whole records as compact JSON text (one record per key), the cloud copy of the save, and the
// cloud restore check.
//
// A damaged record costs only what is damaged. A member that cannot be read (a wrong kind, a
// number out of range, a bad map key, a list element that does not read) is left at its
// default and the rest of the record is read; a record whose text is not JSON at all, or is
// empty, gives nothing (the caller builds the default). Either way its text is kept under
// "<key>.corrupt<unixtime>" and an error is logged. A record that reads but holds members this
// version does not know (a renamed member, a changed byte in a name) is read as far as it
// goes, and its text is kept under "<key>.unknown<unixtime>" with an error naming the members.
// A repair of the load that drops or changes saved entries keeps the record's text under
// "<key>.beforerepair<unixtime>" first. Each text is kept once: a backup of the same record
// with the same text is not made again. Writes stay pending until a Flush, so the save-all
// commits every record and its backups in one transaction.
//
// What a load found damaged or repaired (for the first time: a text kept already was told when
// it was kept) is gathered in the load report, which the game tells the player once.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/GameLog.h"
#include "core/TimeUtil.h"
#include "data/const/ConstValue.h"
#include "engine/json/Json.h"
#include "engine/storage/KeyValueStore.h"

namespace hx {

class StorageUtil {
  public:
    static inline std::string GameName = "Halvornix";
    // When true, records are read from the cloud text (ConstValue::CLOUND_SERVER_DATA).
    static inline bool needLoadCloudData = false;
    // Storage key to the record text last written for it.
    static inline std::map<std::string, std::string> cloudDataDic;

    // The store the saved state lives in (not owned); nothing before the app installs one.
    static void SetStore(engine::KeyValueStore* iStore) { store_ = iStore; }
    static engine::KeyValueStore* Store() { return store_; }
    // The first-login marker key: GameName + "_FirstLogin".
    static std::string FirstLoginKey() { return GameName + "_FirstLogin"; }

    template <class T>
    static std::optional<T> GetObj(const std::string& iKey);
    // Stages the value (record text for records) and copies record text into cloudDataDic;
    // with iImmedSave the store is flushed. False when there is no store or anything fails.
    template <class T>
    static bool SetObj(const std::string& iKey, T& iValue, bool iImmedSave);

    // The text of the cloud text's member iKey ("" when absent or unreadable).
    static std::string GetCloudDataByKey(const std::string& iKey);
    // cloudDataDic as an indented JSON object.
    static std::string CloudText();
    static void UploadCloudData();
    // Save-all, then the cloud text stored under iKey (debug snapshots).
    static bool SaveCurLocalData(const std::string& iKey);
    // Restarts reading every record from the snapshot stored under iKey.
    static void LoadSavedLocalData(const std::string& iKey);
    // Run after every load: an earlier version's save is kept (it has been repaired like any
    // other), marked current and saved. Always false: no restart is made.
    static bool ReloadCloudData();
    // The cloud restore check: a cloud copy whose player level is above the local one replaces
    // the local save (the local records are kept under "<key>.beforecloud<unixtime>" first);
    // cloud text that is not a JSON object with a readable player record is refused.
    static void CheckNeedUpdateCloudData();

    // The game restart; the default reloads the game data. A handler must call
    // OnRestartFinished once the reload has run.
    static void SetRestartHandler(std::function<void()> iHandler) {
        restart_ = std::move(iHandler);
    }
    static void Restart();
    // After a restart: a cloud load is saved locally at once and the cloud flag cleared, so
    // later loads read the local store again.
    static void OnRestartFinished();

    // Before a repair drops or changes entries of the record stored under iKey: keeps the
    // stored text under "<key>.beforerepair<unixtime>" (once per text) and logs what the repair
    // does (iWhat). Nothing when the record did not come from the store.
    static void KeepBeforeRepair(const std::string& iKey, const std::string& iWhat);
    // Keeps the stored text of iKey under "<key><iSuffix><unixtime>" unless a backup with that
    // suffix holds the same text already. The backup key, or "" when none was needed or
    // possible (no store, no text).
    static std::string KeepBackup(const std::string& iKey, const std::string& iText,
                                  std::string_view iSuffix);

    // Adds a line to the load report: the record under iKey was found damaged or was repaired
    // (iWhat says how). iFirstTime false: the same text was kept, and told, by an earlier load,
    // so the line is left out unless this load has told of iKey already.
    static void Report(const std::string& iKey, const std::string& iWhat, bool iFirstTime);
    // Whether the record under iKey has been reported in this load.
    static bool Reported(const std::string& iKey);
    // The lines gathered since the last call, and a fresh report.
    static std::vector<std::string> TakeLoadReport();

    // Puts the static state back to its start (tests).
    static void Reset();

  private:
    static std::optional<std::string> ReadText(const std::string& iKey, bool& oFromStore);
    static void KeepUnreadable(const std::string& iKey, const std::string& iText,
                               const std::string& iError);
    static void KeepFaultyMembers(const std::string& iKey, const std::string& iText,
                                  const engine::json::ReadNotes& iNotes);
    static void KeepUnknownMembers(const std::string& iKey, const std::string& iText,
                                   const engine::json::ReadNotes& iNotes);

    static inline engine::KeyValueStore* store_ = nullptr;
    static inline std::function<void()> restart_;
    static inline std::vector<std::string> report_;
    static inline std::set<std::string> reportedKeys_;
};

template <class T>
std::optional<T> StorageUtil::GetObj(const std::string& iKey) {
    if (store_ == nullptr) {
        return std::nullopt;
    }
    if (!store_->HasKey(iKey) && !needLoadCloudData) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, unsigned int>) {
        return static_cast<T>(store_->GetInt(iKey));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(store_->GetFloat(iKey));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return store_->GetString(iKey);
    } else {
        bool fromStore = true;
        std::optional<std::string> text = ReadText(iKey, fromStore);
        if (!text) {
            return std::nullopt;
        }
        if (text->empty()) {
            // Nothing writes an empty record: the text was lost.
            if (fromStore) {
                KeepUnreadable(iKey, *text, "the record is empty");
            }
            return std::nullopt;
        }
        T record{};
        if constexpr (requires(T & t) { t.BeginRead(); }) {
            record.BeginRead();
        }
        engine::json::ReadNotes notes;
        engine::json::Result res = engine::json::FromJsonSkippingFaults(*text, record, &notes);
        if constexpr (requires(T & t) { t.EndRead(); }) {
            record.EndRead();
        }
        if (!res) {
            GameLog::Error("StorageUtil", "读取配置错误, key = " + iKey + ", " + res.error);
            if (fromStore) {
                KeepUnreadable(iKey, *text, res.error);
            }
            return std::nullopt;
        }
        if (notes.faultyCount > 0) {
            GameLog::Error("StorageUtil",
                           "读取配置错误, key = " + iKey + ", " + notes.faultyMembers.front());
            if (fromStore) {
                KeepFaultyMembers(iKey, *text, notes);
            }
        }
        if (notes.unknownCount > 0 && fromStore) {
            KeepUnknownMembers(iKey, *text, notes);
        }
        return record;
    }
}

template <class T>
bool StorageUtil::SetObj(const std::string& iKey, T& iValue, bool iImmedSave) {
    if (store_ == nullptr || !store_->IsOpen()) {
        return false;
    }
    try {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, unsigned int>) {
            store_->SetInt(iKey, static_cast<int>(iValue));
        } else if constexpr (std::is_floating_point_v<T>) {
            store_->SetFloat(iKey, static_cast<float>(iValue));
        } else if constexpr (std::is_same_v<T, std::string>) {
            store_->SetString(iKey, iValue);
        } else {
            std::string text = engine::json::ToJson(iValue);
            store_->SetString(iKey, text);
            cloudDataDic[iKey] = std::move(text);
        }
    } catch (const std::exception&) {
        return false;
    }
    return iImmedSave ? store_->Flush() : true;
}

}  // namespace hx
