// Exploration tickets and their recovery timer, stored under "ExploreDataInfo".
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

class ExploreDataInfo {
  public:
    std::string _storageKey = "ExploreDataInfo";

    int ExploreTicket() const { return _exploreTicket; }
    // Stores and raises "OnRefreshExploreTicket", also when the value does not change.
    void ExploreTicket(int v);
    int RecoverTicketTime() const { return _recoverTicketTime; }
    void RecoverTicketTime(int v) { _recoverTicketTime = v; }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        v.Property(
            "ExploreTicket", [this] { return ExploreTicket(); },
            [this](int x) { ExploreTicket(x); });
        v.Property(
            "RecoverTicketTime", [this] { return RecoverTicketTime(); },
            [this](int x) { RecoverTicketTime(x); });
    }

  private:
    int _exploreTicket = 10;
    int _recoverTicketTime = 0;
};

}  // namespace hx
