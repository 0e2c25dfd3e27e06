// Re-evaluates a red "new" mark every Interval seconds: StatusCheck tells whether the mark
// should show, StatusRefresh shows or hides it.
#pragma once

#include <functional>

#include "core/UITimeRefresher.h"

namespace hx {

using RedMarkUpdaterStatusCheck = std::function<bool()>;
using RedMarkUpdaterStatusRefresh = std::function<void(bool)>;

class UIRedMarkUpdater : public UITimeRefresher {
  public:
    RedMarkUpdaterStatusCheck StatusCheck;
    RedMarkUpdaterStatusRefresh StatusRefresh;

    void OnTimeRefresh(float iInterval, float iElapsed) override;

    template <class V>
    void Reflect(V& v) {
        UITimeRefresher::Reflect(v);
    }

  protected:
    void OnDestroy() override;
};

}  // namespace hx
