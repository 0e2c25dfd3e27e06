// The answer state of one paid offer panel: one video or gem payment is asked at a time, the
// offer grants at most once, and an answer that arrives after the panel went grants nothing.
// A panel keeps one as a member; its buttons ask through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace hx {

class PaidOffer {
  public:
    using Grant = std::function<void()>;

    PaidOffer() = default;
    PaidOffer(const PaidOffer&) = delete;
    PaidOffer& operator=(const PaidOffer&) = delete;

    // True while a video or a gem payment is being answered.
    bool Waiting() const { return waiting_; }
    // True once the offer granted or was declined.
    bool Done() const { return done_; }
    // Ends the offer without a payment; false (nothing happens) while an answer is pending or
    // once it ended.
    bool Decline();
    // Grants at once, free of charge (the tutorial's offer); false as for Decline.
    bool Free(const Grant& iGrant);
    // Every answer that still counts (the panel is there and the offer open), before a grant.
    using Answered = std::function<void(bool)>;
    // Runs the action once and forgets it (a panel's close action, whatever closed it).
    static void RunOnce(std::function<void()>& ioAction);
    // A rewarded video with the placement tag; the grant runs on success.
    void Video(const std::string& iTag, Grant iGrant, Answered iAnswered = nullptr);
    // The gem price with the tag; the grant runs when the gems were paid.
    void Gems(const std::string& iTag, int iPrice, Grant iGrant);

  private:
    using Answer = std::function<void(bool)>;
    void Ask(const std::function<void(Answer)>& iAsk, Grant iGrant, Answered iAnswered);

    bool waiting_ = false;
    bool done_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hx
