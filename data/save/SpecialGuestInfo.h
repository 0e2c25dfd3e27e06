// The saved collection of special guests, stored under "SpecialGuestInfo": one GuestInfo per
// guest id of the special-guest table.
#pragma once

#include <map>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/GuestInfo.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class SpecialGuestInfo : public ClassExtension {
  public:
    std::string _storageKey = "SpecialGuestInfo";
    std::map<int, GuestInfo> guestInfoDict;

    // The saved record of the guest held by the game data. A table id without a record gets
    // a new locked record (warning); an id the table does not know gives nothing (error).
    static GuestInfo* GetDataById(int id);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        HX_FIELD(guestInfoDict);
    }
};

}  // namespace hx
