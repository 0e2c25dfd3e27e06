/*
 * Runs StatusCheck on each time refresh and hands the answer to StatusRefresh; destruction clears
 * both callbacks.
 */
#include "core/UIRedMarkUpdater.h"

namespace hx {

void UIRedMarkUpdater::OnTimeRefresh(float, float) {
    if (!StatusCheck) {
        return;
    }
    const bool show = StatusCheck();
    if (StatusRefresh) {
        StatusRefresh(show);
    }
}

void UIRedMarkUpdater::OnDestroy() {
    StatusCheck = nullptr;
    StatusRefresh = nullptr;
}

}  // namespace hx
