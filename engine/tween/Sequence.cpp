/*
 * Plays placed children and callbacks by moving a position along one timeline. The adders check
 * and adopt a tween, then Place sorts it in and extends the end. Once stepping begins, ApplyAt
 * plays the loops passed since the last step, and Render drives the children through GotoElapsed.
 * currentLoop_ and currentPos_ remember where a step stopped, so the next one can carry on from
 * there.
 */
#include "engine/tween/Sequence.h"

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// More loops than this in one step are skipped over rather than played one by one.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

Sequence::Sequence() {
    ease_ = Ease::Linear;
}

bool Sequence::CanAdd(const char* what) const {
    // GotoElapsed sets touched_ before anything plays, so a callback that tries to add is refused
    // and items_ keeps its elements in place while Render holds references to them.
    if (touched_ || killed_) {
        Log::Error(std::string("[Sequence] cannot add ") + what +
                   ": the sequence already ran or was killed");
        return false;
    }
    return true;
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!CanAdd("a tween")) {
        return false;
    }
    if (!tween || tween.get() == this) {
        Log::Error("[Sequence] cannot add an empty tween or the sequence itself");
        return false;
    }
    if (tween->parent_ != nullptr || tween->touched_ || tween->killed_) {
        Log::Error("[Sequence] cannot add a tween that is in a sequence, running or killed");
        return false;
    }
    // Walks up the parents, since adopting an ancestor would close an ownership cycle of shared
    // pointers.
    for (const Sequence* p = parent_; p != nullptr; p = p->parent_) {
        if (p == tween.get()) {
            Log::Error("[Sequence] cannot add a sequence to itself");
            return false;
        }
    }
    // An endless child has an infinite FullDuration, which would push the end of the timeline to
    // infinity.
    if (tween->loops_ < 0) {
        Log::Warning("[Sequence] an endless tween inside a sequence plays once");
        tween->loops_ = 1;
    }
    if (tween->manager_ != nullptr) {
        tween->manager_->Detach(tween.get());
    }
    tween->parent_ = this;
    return true;
}

void Sequence::Place(double start, Item item) {
    item.start = start;
    // upper_bound lands behind items with an equal start, so ties keep the order of adding.
    const auto at = std::upper_bound(items_.begin(), items_.end(), start,
                                     [](double s, const Item& i) { return s < i.start; });
    double end = start;
    if (item.tween) {
        end += item.tween->FullDuration();
    }
    items_.insert(at, std::move(item));
    duration_ = std::max(duration_, end);
}

bool Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween)) {
        return false;
    }
    lastStart_ = duration_;
    Place(duration_, Item{0.0, tween, {}});
    return true;
}

bool Sequence::Join(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween)) {
        return false;
    }
    Place(lastStart_, Item{0.0, tween, {}});
    return true;
}

bool Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween)) {
        return false;
    }
    lastStart_ = std::max(0.0, static_cast<double>(time));
    Place(lastStart_, Item{0.0, tween, {}});
    return true;
}

bool Sequence::AppendInterval(float seconds) {
    if (!CanAdd("an interval")) {
        return false;
    }
    if (seconds > 0.0f) {
        // lastStart_ stays as it is, so a Join after the interval still lines up with the last
        // placed tween.
        duration_ += seconds;
    }
    return true;
}

bool Sequence::AppendCallback(Callback callback) {
    if (!CanAdd("a callback")) {
        return false;
    }
    Place(duration_, Item{0.0, nullptr, std::move(callback)});
    return true;
}

bool Sequence::InsertCallback(float time, Callback callback) {
    if (!CanAdd("a callback")) {
        return false;
    }
    Place(std::max(0.0, static_cast<double>(time)), Item{0.0, nullptr, std::move(callback)});
    return true;
}

void Sequence::Render(double from, double to) {
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size() && !killed_; ++i) {
            Item& item = items_[i];
            if (!item.tween) {
                // The window leaves out its beginning and includes its end, so adjoining steps
                // fire a callback once. Beginning at -1 lets a callback at 0 fire.
                if (from < item.start && item.start <= to && item.callback) {
                    RunCallback(item.callback);
                }
                continue;
            }
            Tween& child = *item.tween;
            const double target = std::clamp(to - item.start, 0.0, child.FullDuration());
            // A child starts once its start time is reached, even at target 0. After that it moves
            // only when its own time changes, so a finished child gets no more updates.
            if ((!child.touched_ && to >= item.start) ||
                (child.touched_ && target != child.elapsed_)) {
                child.GotoElapsed(target);
            }
        }
        return;
    }
    // Going back, the last items are undone first, so where two children drive the same value the
    // earlier one writes last.
    for (std::size_t i = items_.size(); i-- > 0 && !killed_;) {
        Item& item = items_[i];
        if (!item.tween) {
            if (to <= item.start && item.start < from && item.callback) {
                RunCallback(item.callback);
            }
            continue;
        }
        Tween& child = *item.tween;
        const double target = std::clamp(to - item.start, 0.0, child.FullDuration());
        if (child.touched_ && target != child.elapsed_) {
            child.GotoElapsed(target);
        }
    }
}

void Sequence::Rewind() {
    for (std::size_t i = items_.size(); i-- > 0 && !killed_;) {
        Tween* child = items_[i].tween.get();
        if (child != nullptr && child->touched_ && child->elapsed_ != 0.0) {
            child->GotoElapsed(0.0);
        }
    }
}

void Sequence::ApplyAt(int loop, double loopPos) {
    const double duration = duration_;
    auto place = [&](int l, double pos) {
        // Loop 1 of a 2 s Yoyo at 0.5 s gives f = 0.75, which linear ease places at 1.5 s.
        const double f = DirectedFraction(l, pos);
        return static_cast<double>(EaseValue(ease_, static_cast<float>(f))) * duration;
    };
    if (loop < currentLoop_ || loop - currentLoop_ > kMaxLoopsPerStep) {
        // Moved back in time by a parent, or too many loops to play through: start over at the
        // loop asked for.
        Rewind();
        currentLoop_ = loop;
        currentPos_ = PlaysBackward(loop) ? duration : -1.0;
    }
    // Each passed loop is played to its end so that its callbacks run. Restart then rewinds the
    // children for the next loop; otherwise play carries on from that end.
    while (currentLoop_ < loop && !killed_) {
        const double end = PlaysBackward(currentLoop_) ? 0.0 : duration;
        Render(currentPos_, end);
        ++currentLoop_;
        if (GetLoopType() == LoopType::Restart) {
            Rewind();
            currentPos_ = -1.0;
        } else {
            currentPos_ = end;
        }
    }
    if (killed_) {
        return;
    }
    const double target = place(loop, loopPos);
    Render(currentPos_, target);
    currentPos_ = target;
}

}  // namespace engine
