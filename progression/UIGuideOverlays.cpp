/*
 * Opening either guide overlay clears its isClose flag and closing sets it; the data passed is
 * ignored.
 */
#include "progression/UIGuideLayer.h"
#include "progression/UIOnlyLook.h"

namespace hx {

void UIGuideLayer::OnOpen(const UIDataPtr&) {
    isClose = false;
}

void UIGuideLayer::OnClose() {
    isClose = true;
}

void UIOnlyLook::OnOpen(const UIDataPtr&) {
    isClose = false;
}

void UIOnlyLook::OnClose() {
    isClose = true;
}

}  // namespace hx
