// The base of UI animations over a data record T: Play starts it (OnStart), each frame it runs
// RefreshStatus and, once IsAnimationFinished holds, stops playing and calls OnFinished. While
// paused or stopped nothing moves.
#pragma once

#include <functional>
#include <memory>

#include "core/LoggingBehaviour.h"
#include "engine/scene/Component.h"

namespace hx {

// Drives one animation at a time from the engine's frame update, with the record and both
// callbacks kept as members. A derived class supplies RefreshStatus, which moves things, and
// IsAnimationFinished, which is asked right after it in the same frame. Data has to be given
// through InitByData or Refresh before Play, or the hooks receive a null record.
template <class T>
class UIAnimationBase : public engine::Component {
  public:
    using OnUiAnimationStart = std::function<void(const std::shared_ptr<T>&)>;
    using OnUiAnimationFinished = std::function<void(const std::shared_ptr<T>&)>;

    virtual bool IsPlaying() const { return _isPlaying; }
    virtual bool Stoped() const { return _stoped; }
    virtual bool Paused() const { return _paused; }

    virtual void Play() {
        if (_isPlaying) {
            return;
        }
        // Set before OnStart, so a start callback that calls Play again returns at once instead of
        // recursing.
        _isPlaying = true;
        OnStart(_data);
    }
    virtual void Pause() { _paused = true; }
    // Clears the stop as well as the pause; an animation still marked as playing goes on from
    // where it stood, without a second OnStart.
    virtual void Resume() {
        _paused = false;
        _stoped = false;
    }
    virtual void Stop() { _stoped = true; }

    // Keeps the data, replaces each callback that is given, and plays when asked.
    virtual void InitByData(std::shared_ptr<T> iData, OnUiAnimationStart iOnStart,
                            OnUiAnimationFinished iOnFinished, bool iAutoPlay) {
        _data = std::move(iData);
        // An empty callback keeps the earlier one, so a refresh with new data need not pass the
        // callbacks again.
        if (iOnStart) {
            _onStart = std::move(iOnStart);
        }
        if (iOnFinished) {
            _onFinished = std::move(iOnFinished);
        }
        if (iAutoPlay) {
            Play();
        }
    }
    virtual void Refresh(std::shared_ptr<T> iData, OnUiAnimationStart iOnStart,
                         OnUiAnimationFinished iOnFinished, bool iAutoPlay) {
        InitByData(std::move(iData), std::move(iOnStart), std::move(iOnFinished), iAutoPlay);
    }

    const std::shared_ptr<T>& Data() const { return _data; }

  protected:
    // An override that skips this base version loses both the log line and the caller's callback.
    virtual void OnStart(const std::shared_ptr<T>& iData) {
        LoggingBehaviour::I(this, "OnStart():Data:{0}", iData ? iData->ToString() : "null");
        if (_onStart) {
            _onStart(iData);
        }
    }
    virtual void OnFinished(const std::shared_ptr<T>& iData) {
        LoggingBehaviour::I(this, "OnFinished():Data:{0}", iData ? iData->ToString() : "null");
        if (_onFinished) {
            _onFinished(iData);
        }
    }
    virtual bool IsAnimationFinished() = 0;
    virtual void RefreshStatus() = 0;

    void Update() override {
        if (_paused || _stoped || !_isPlaying) {
            return;
        }
        RefreshStatus();
        if (IsAnimationFinished()) {
            // Cleared before OnFinished so that the finished callback can call Play to run the
            // animation again; Play ignores the call while the flag is set.
            _isPlaying = false;
            OnFinished(_data);
        }
    }

    std::shared_ptr<T> _data;
    OnUiAnimationStart _onStart;
    OnUiAnimationFinished _onFinished;
    bool _isPlaying = false;
    bool _stoped = false;
    bool _paused = false;
};

}  // namespace hx
