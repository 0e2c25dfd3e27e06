/*
 * Keeps the special guests of the save: hands out their records, groups them by role and by house,
 * and converts them to and from JSON. Lookups by id and the working lists go through the
 * collection of the current game data, whichever object they are called on, while the other
 * methods use their own guestInfoDict. Reading is tolerant: a bad entry or value is logged,
 * counted in _readProblems and skipped or replaced, and the rest still loads.
 */
#include "data/save/SpecialGuestInfo.h"

#include <charconv>
#include <limits>

#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/host/GameDataHost.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/json/Json.h"

namespace hx {

namespace {

// The whole text must be one int: "12a", "", "+5" and numbers out of range give nothing, while
// "-3" passes. "07" and "7" both give 7, so two different keys can name the same id.
std::optional<int> ParseId(const std::string& iText) {
    int value = 0;
    const char* end = iText.data() + iText.size();
    auto [at, ec] = std::from_chars(iText.data(), end, value);
    if (ec != std::errc() || at != end || iText.empty()) {
        return std::nullopt;
    }
    return value;
}

// A role read from a save may be any number, so it is checked here. Unkown is accepted because it
// is also the value a refused role is replaced with.
bool KnownRole(WorkerType iType) {
    switch (iType) {
        case WorkerType::Fisher:
        case WorkerType::Farmer:
        case WorkerType::Passenger:
        case WorkerType::Unkown:
            return true;
        default:
            return false;
    }
}

SpecialGuestInfo& GameCollection() {
    return GameDataManager::Instance().GetGameData().specialGuestInfo;
}

}  // namespace

// A lookup can change the save: an id that the config sheet knows but the collection lacks is
// added as a locked guest. Null is returned only for an id found in neither place.
GuestInfo* SpecialGuestInfo::GetDataById(int id) {
    SpecialGuestInfo& info = GameCollection();
    auto found = info.guestInfoDict.find(id);
    if (found != info.guestInfoDict.end()) {
        return &found->second;
    }
    if (EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(id) == nullptr) {
        info.E("GetDataByID():special worker has wrong id:{0}", id);
        return nullptr;
    }
    info.W("GetDataByID():special worker does not exist in your save file!(Id:{0})", id);
    GuestInfo guest;
    guest.Id(id);
    guest.ExpLevel(1);
    guest.Level(0);
    guest.Shard(0);
    guest.Lock(true);
    return &info.guestInfoDict.emplace(id, guest).first->second;
}

// The role comes from the config sheet and is written back to each guest, locked ones included,
// before the comparison, so a stale saved role cannot misplace anyone. Guests without a sheet row
// are left out. The pointers lead into guestInfoDict, so edits through them change the record.
std::vector<GuestInfo*> SpecialGuestInfo::GetGuestInfosByType(WorkerType iType) {
    std::vector<GuestInfo*> list;
    for (auto& [id, guest] : guestInfoDict) {
        auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(id);
        if (row == nullptr) {
            continue;
        }
        guest.WorkType(static_cast<WorkerType>(row->Type));
        if (guest.WorkType() == iType && !guest.Lock()) {
            list.push_back(&guest);
        }
    }
    return list;
}

int SpecialGuestInfo::GetUnlockGuestCount() {
    return static_cast<int>(GetGuestInfosByType(WorkerType::Farmer).size() +
                            GetGuestInfosByType(WorkerType::Fisher).size() +
                            GetGuestInfosByType(WorkerType::Passenger).size());
}

int SpecialGuestInfo::GetLimitAssignedCountByType(WorkerType iType) {
    const int houseId = GameDataHost::Current().NewestHouseId();
    if (houseId <= 0) {
        E("GetLimitAssignedCountByType():GetNewestHouse Failed!!");
        return 0;
    }
    auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(houseId);
    if (row == nullptr) {
        return 0;
    }
    // Limits are stored from role number 1 on: role 3 reads entry 2. A role without an entry gets
    // a limit of 0.
    const int index = static_cast<int>(iType) - 1;
    if (index < 0 || index >= static_cast<int>(row->SpecialManLimit.size())) {
        return 0;
    }
    return row->SpecialManLimit[static_cast<std::size_t>(index)];
}

// Nothing means there is no house yet, which differs from a result whose lists are empty.
std::optional<SpecialWorkingList> SpecialGuestInfo::GetWorkingList(WorkerType iType) {
    const int houseId = GameDataHost::Current().NewestHouseId();
    if (houseId <= 0) {
        E("GetWorkingList():GetNewestHouse Failed!!");
        return std::nullopt;
    }
    return GetWorkingList(iType, houseId);
}

SpecialWorkingList SpecialGuestInfo::GetWorkingList(WorkerType iType, int iHouseId) {
    SpecialWorkingList result;
    // normalList takes every unlocked guest of the role not working in this house, including those
    // at work in another one.
    for (GuestInfo* guest : GameCollection().GetGuestInfosByType(iType)) {
        result.allWorkerList.push_back(guest);
        (guest->WorkHouseId() == iHouseId ? result.workingList : result.normalList)
            .push_back(guest);
    }
    return result;
}

engine::json::Document SpecialGuestInfo::GuestsDocument() {
    engine::json::Document object = engine::json::Document::object();
    for (auto& [id, guest] : guestInfoDict) {
        object[std::to_string(id)] = engine::json::ToDocument(guest);
    }
    return object;
}

// Entries are merged into guestInfoDict, which is not cleared first; a guest already there under
// the same id is replaced. Null counts as no saved guests, not as a problem.
void SpecialGuestInfo::ReadGuests(const engine::json::Document& iDoc) {
    if (iDoc.is_null()) {
        return;
    }
    if (!iDoc.is_object()) {
        E("guestInfoDict: expected an object of guests; the saved guests are skipped");
        ++_readProblems;
        return;
    }
    std::size_t read = 0;
    for (const auto& [key, entry] : iDoc.items()) {
        const std::optional<int> id = ParseId(key);
        if (!id) {
            E("guestInfoDict: \"{0}\" is not a guest id; the entry is skipped", key);
            ++_readProblems;
            continue;
        }
        // Only guests that were accepted count towards the limit, so skipped entries use up no
        // room.
        if (read == kMaxMapEntries) {
            E("guestInfoDict: more than {0} guests; the rest are skipped", kMaxMapEntries);
            ++_readProblems;
            break;
        }
        GuestInfo guest;
        if (ReadGuest(key, entry, guest)) {
            // The map key and the guest's own Id must agree, since lookups go by key. An entry
            // under "5007" that says 5008 is stored as 5007.
            if (guest.Id() != *id) {
                E("guestInfoDict[{0}]: Id {1} differs from its key; the key is kept", key,
                  guest.Id());
                ++_readProblems;
                guest.Id(*id);
            }
            guestInfoDict[*id] = std::move(guest);
            ++read;
        }
    }
}

bool SpecialGuestInfo::ReadGuest(const std::string& iKey, const engine::json::Document& iDoc,
                                 GuestInfo& oGuest) {
    if (!iDoc.is_object()) {
        E("guestInfoDict[{0}]: expected an object; the guest is skipped", iKey);
        ++_readProblems;
        return false;
    }
    // Member by member, so a value of the wrong kind keeps its default and the rest is read.
    for (const auto& [name, value] : iDoc.items()) {
        const std::string path = "guestInfoDict[" + iKey + "]." + name;
        if (name == "WorkHouses") {
            ReadIntMap(path, value, oGuest.WorkHouses);
            continue;
        }
        if (name == "WorkIndexes") {
            ReadIntMap(path, value, oGuest.WorkIndexes);
            continue;
        }
        // Each member is wrapped in an object of its own, so a failed conversion costs that value
        // and not the whole guest.
        engine::json::Document one = engine::json::Document::object();
        one[name] = value;
        engine::json::Result res = engine::json::FromDocument(one, oGuest);
        if (!res) {
            E("{0}: {1}; the value is skipped", path, res.error);
            ++_readProblems;
        }
    }
    // Range checks wait until all members are read, and they also cover values that converted
    // without error but make no sense.
    if (oGuest.Shard() < 0) {
        E("guestInfoDict[{0}].Shard: {1} is negative; read as 0", iKey, oGuest.Shard());
        ++_readProblems;
        oGuest.Shard(0);
    }
    if (!KnownRole(oGuest.WorkType())) {
        E("guestInfoDict[{0}].WorkType: {1} is no guest role; read as Unkown", iKey,
          static_cast<int>(oGuest.WorkType()));
        ++_readProblems;
        oGuest.WorkType(WorkerType::Unkown);
    }
    return true;
}

void SpecialGuestInfo::ReadIntMap(const std::string& iPath, const engine::json::Document& iDoc,
                                  std::map<int, int>& oMap) {
    if (iDoc.is_null()) {
        return;
    }
    if (!iDoc.is_object()) {
        E("{0}: expected an object; the map is skipped", iPath);
        ++_readProblems;
        return;
    }
    for (const auto& [key, value] : iDoc.items()) {
        const std::optional<int> id = ParseId(key);
        // Unsigned values are compared as unsigned, because a huge one such as
        // 18446744073709551615 would turn into -1 as a signed number and pass. Fractions and texts
        // fail both branches.
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <=
                                    static_cast<unsigned long long>(std::numeric_limits<int>::max())
                              : value.is_number_integer() &&
                                    value.get<long long>() >= std::numeric_limits<int>::min() &&
                                    value.get<long long>() <= std::numeric_limits<int>::max();
        if (!id || !fits) {
            E("{0}: entry \"{1}\" is not an id with a whole number; skipped", iPath, key);
            ++_readProblems;
            continue;
        }
        // A full map still accepts a new value for an id it already holds; the first new id ends
        // the reading.
        if (oMap.size() == kMaxMapEntries && !oMap.contains(*id)) {
            E("{0}: more than {1} entries; the rest are skipped", iPath, kMaxMapEntries);
            ++_readProblems;
            return;
        }
        oMap[*id] = value.get<int>();
    }
}

}  // namespace hx
