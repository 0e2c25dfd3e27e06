/*
 * Moves an offer between open, waiting and done with two flags. Video and Gems both go through
 * Ask, which hands out a callback that settles the offer: a refused answer opens it for another
 * try, a successful one closes it for good.
 */
#include "economy/PaidOffer.h"

#include "core/UIHelp.h"

namespace hx {

void PaidOffer::RunOnce(std::function<void()>& ioAction) {
    // Emptied before the call, so an action that comes back here with the same function finds
    // nothing to run.
    std::function<void()> action = std::move(ioAction);
    ioAction = nullptr;
    if (action) {
        action();
    }
}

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

void PaidOffer::Ask(const std::function<void(Answer)>& iAsk, Grant iGrant, Answered iAnswered) {
    if (waiting_ || done_) {
        return;
    }
    waiting_ = true;
    // The callback may outlive this object, so it tests this pointer before it reads a member.
    std::weak_ptr<int> alive = alive_;
    iAsk([this, alive, grant = std::move(iGrant), answered = std::move(iAnswered)](bool iOk) {
        if (alive.expired() || done_) {
            return;  // the panel is gone or the offer ended: the answer grants nothing
        }
        waiting_ = false;
        if (answered) {
            answered(iOk);
        }
        if (!iOk) {
            return;
        }
        // Closed before the grant runs, so a grant that asks again is turned away.
        done_ = true;
        if (grant) {
            grant();
        }
    });
}

void PaidOffer::Video(const std::string& iTag, Grant iGrant, Answered iAnswered) {
    Ask([&iTag](Answer iAnswer) { UIHelp::WatchVideoAD(iTag, std::move(iAnswer)); },
        std::move(iGrant), std::move(iAnswered));
}

void PaidOffer::Gems(const std::string& iTag, int iPrice, Grant iGrant) {
    Ask([&iTag, iPrice](Answer iAnswer) { UIHelp::CostGem(iTag, iPrice, std::move(iAnswer)); },
        std::move(iGrant), nullptr);
}

}  // namespace hx
