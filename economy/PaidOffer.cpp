#include "economy/PaidOffer.h"

#include "core/UIHelp.h"

namespace hx {

bool PaidOffer::Decline() {
    if (waiting_ || done_) {
        return false;
    }
    done_ = true;
    return true;
}

bool PaidOffer::Free(const Grant& iGrant) {
    if (!Decline()) {
        return false;
    }
    if (iGrant) {
        iGrant();
    }
    return true;
}

void PaidOffer::Ask(const std::function<void(Answer)>& iAsk, Grant iGrant) {
    if (waiting_ || done_) {
        return;
    }
    waiting_ = true;
    std::weak_ptr<int> alive = alive_;
    iAsk([this, alive, grant = std::move(iGrant)](bool iOk) {
        if (alive.expired() || done_) {
            return;  // the panel is gone or the offer ended: the answer grants nothing
        }
        waiting_ = false;
        if (!iOk) {
            return;
        }
        done_ = true;
        if (grant) {
            grant();
        }
    });
}

void PaidOffer::Video(const std::string& iTag, Grant iGrant) {
    Ask([&iTag](Answer iAnswer) { UIHelp::WatchVideoAD(iTag, std::move(iAnswer)); },
        std::move(iGrant));
}

void PaidOffer::Gems(const std::string& iTag, int iPrice, Grant iGrant) {
    Ask([&iTag, iPrice](Answer iAnswer) { UIHelp::CostGem(iTag, iPrice, std::move(iAnswer)); },
        std::move(iGrant));
}

}  // namespace hx
