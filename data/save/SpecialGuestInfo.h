// The saved collection of special guests, stored under "SpecialGuestInfo": one GuestInfo per
// guest id of the special-guest table, with the queries the workers and guest panels ask.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "data/save/GuestInfo.h"
#include "engine/json/Document.h"
#include "engine/reflect/Reflect.h"

namespace hx {

// The unlocked guests of one role split by a house: those working there and the others.
struct SpecialWorkingList {
    std::vector<GuestInfo*> workingList;
    std::vector<GuestInfo*> normalList;
    std::vector<GuestInfo*> allWorkerList;
};

class SpecialGuestInfo : public ClassExtension {
  public:
    // Saved maps larger than this are cut with an error line (a record holds one entry per
    // island and per timed event).
    static constexpr std::size_t kMaxMapEntries = 4096;

    std::string _storageKey = "SpecialGuestInfo";
    std::map<int, GuestInfo> guestInfoDict;

    // The saved record of the guest held by the game data. A table id without a record gets
    // a new locked record (warning); an id the table does not know gives nothing (error).
    static GuestInfo* GetDataById(int id);

    // The unlocked guests of the game's collection whose row has the role, in collection
    // order; every record's WorkType is refreshed from its row on the way.
    std::vector<GuestInfo*> GetGuestInfosByType(WorkerType iType);
    // Unlocked farmers, fishers and tourists together.
    int GetUnlockGuestCount();
    // The loaded house's limit for the role (SpecialManLimit, the fisher's first); 0 without a
    // loaded house or for a role the list does not reach.
    int GetLimitAssignedCountByType(WorkerType iType);
    // The guests of the role at the loaded house; nothing without one.
    std::optional<SpecialWorkingList> GetWorkingList(WorkerType iType);
    SpecialWorkingList GetWorkingList(WorkerType iType, int iHouseId);

    // Saved values that could not be read and were skipped by the last read (each with an
    // error line); the loader keeps the stored text before the repair when there were any.
    int ReadProblems() const { return _readProblems; }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        // Read entry by entry, so one bad guest or value is skipped and the rest is kept.
        v.Property(
            "guestInfoDict", [this] { return GuestsDocument(); },
            [this](const engine::json::Document& d) { ReadGuests(d); });
    }

  private:
    engine::json::Document GuestsDocument();
    void ReadGuests(const engine::json::Document& iDoc);
    bool ReadGuest(const std::string& iKey, const engine::json::Document& iDoc, GuestInfo& oGuest);
    void ReadIntMap(const std::string& iPath, const engine::json::Document& iDoc,
                    std::map<int, int>& oMap);
    int _readProblems = 0;
};

}  // namespace hx
