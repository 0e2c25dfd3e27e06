/*
 * Enters the widget types in the shared component registry under fixed names. RegisterUiWidgets is
 * a flat list that passes each type through Once, which looks the name up first, so a repeated
 * call leaves the existing entries in place.
 */
#include "core/UiWidgets.h"

#include "core/AnimationCurveListCache.h"
#include "core/AreaScroll.h"
#include "core/AutoRotation.h"
#include "core/BtnItem.h"
#include "core/ChildMask.h"
#include "core/FrameAnimation.h"
#include "core/GradualChange.h"
#include "core/ListViewCtrl.h"
#include "core/MeshRenderAlpha.h"
#include "core/OnClickScript.h"
#include "core/Rotate.h"
#include "core/ShardDetail.h"
#include "core/TextTyper.h"
#include "core/ToggleGroupLayer.h"
#include "core/ToggleScaler.h"
#include "core/ToggleTabeItem.h"
#include "core/UICollectionQualityBar.h"
#include "core/UIProgressBar.h"
#include "core/UIRecycleView.h"
#include "core/UIRedMarkUpdater.h"
#include "core/UIRotation.h"
#include "core/UIStarProgressBar.h"
#include "core/UIStarProgressBarStar.h"
#include "engine/template/ComponentRegistry.h"

namespace hx {

namespace {

// Registers T under iName unless the name is taken. The test is on the name alone, so whichever
// type claims a name first keeps it, even if T is another type.
template <class T>
void Once(const char* iName) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(iName) == nullptr) {
        registry.Register<T>(iName);
    }
}

}  // namespace

// The strings are lookup keys written by hand, so a renamed class must keep its string or layouts
// that use it no longer find it. A new widget needs a line here and its include above.
void RegisterUiWidgets() {
    Once<UIRecycleView>("UIRecycleView");
    Once<UIRecycleGridView>("UIRecycleGridView");
    Once<ListViewCtrl>("ListViewCtrl");
    Once<GridViewCtrl>("GridViewCtrl");
    Once<TextTyper>("TextTyper");
    // The bar looks for a UIStarProgressBarStar on each object made from its template, so both
    // types are listed.
    Once<UIStarProgressBar>("UIStarProgressBar");
    Once<UIStarProgressBarStar>("UIStarProgressBarStar");
    Once<UIProgressBar>("UIProgressBar");
    Once<UICollectionQualityBar>("UICollectionQualityBar");
    Once<ShardDetail>("ShardDetail");
    Once<UIRedMarkUpdater>("UIRedMarkUpdater");
    Once<UIRotation>("UIRotation");
    Once<ToggleGroupLayer>("ToggleGroupLayer");
    Once<ToggleTabeItem>("ToggleTabeItem");
    Once<ToggleScaler>("ToggleScaler");
    Once<GradualChange>("GradualChange");
    Once<FrameAnimation>("FrameAnimation");
    Once<Rotate>("Rotate");
    Once<AutoRotation>("AutoRotation");
    Once<MeshRenderAlpha>("MeshRenderAlpha");
    Once<OnClickScript>("OnClickScript");
    Once<BtnItem>("BtnItem");
    Once<AreaScroll>("AreaScroll");
    Once<ChildMask>("ChildMask");
    Once<AnimationCurveListCache>("AnimationCurveListCache");
}

}  // namespace hx
