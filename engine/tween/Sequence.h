// A timeline of tweens and callbacks that plays as one tween. Items are placed at times: Append
// puts a tween at the current end, Join at the start of the last placed tween, Insert at a
// given time; intervals stretch the end. Because every child is placed by time on one timeline,
// time a child overshoots within a frame runs the next child at once, so chains do not drift.
// A sequence's ease (Linear by default) bends the timeline as a whole. Children are owned by the
// sequence: they are no longer stepped, paused or killed by id on their own. Items can only be
// added before the sequence first runs.
#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class Sequence : public Tween {
  public:
    Sequence();

    // Each adder returns false (and logs an error) when the sequence already ran, or the tween
    // is empty, already placed in a sequence, already running or killed.
    bool Append(const std::shared_ptr<Tween>& tween);
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(float time, const std::shared_ptr<Tween>& tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(float time, Callback callback);

    float LoopDuration() const override { return static_cast<float>(duration_); }
    std::size_t ItemCount() const { return items_.size(); }

  protected:
    void ApplyAt(int loop, double loopPos) override;

  private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;  // or
        Callback callback;
    };

    bool CanAdd(const char* what) const;
    bool Adopt(const std::shared_ptr<Tween>& tween);
    void Place(double start, Item item);
    // Plays the timeline from one place to another (places in seconds of a loop, counted in
    // the direction of play; -1 means before the start).
    void Render(double from, double to);
    // Puts every child back to its start, last child first.
    void Rewind();

    std::vector<Item> items_;  // ordered by start, then by order of adding
    double duration_ = 0.0;
    double lastStart_ = 0.0;
    int currentLoop_ = 0;
    double currentPos_ = -1.0;
};

}  // namespace engine
