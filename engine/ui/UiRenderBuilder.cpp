/*
 * Walks the cached draw order and lets each graphic that passes the checks emit itself into the
 * render list. One UiDrawContext serves the whole walk: the list, the helpers and the target
 * height are set once, while clip, masks, material, order and alpha are set again for each graphic
 * before Emit. A graphic is left out when it belongs to another target, its own mask hides it, its
 * masks have no common area or its alpha is zero.
 */
#include "engine/ui/UiRenderBuilder.h"

#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawOrder.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {

// The rectangles of the masks above the graphic, up to the nearest canvas that overrides
// sorting, innermost first.
void MasksAbove(const Graphic& g, std::vector<Rect>& out) {
    out.clear();
    const Transform* start = g.GetTransform();
    // A graphic whose own canvas overrides sorting is cut by no mask above it.
    if (auto* own = start->GetGameObject().GetComponent<Canvas>();
        own != nullptr && own->OverrideSorting()) {
        return;
    }
    for (const Transform* t = start->Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        if (Mask::EnabledOn(o) != nullptr) {
            if (auto* rt = o.GetComponent<RectTransform>()) {
                out.push_back(rt->ScreenRect());
            }
        }
        // Tested after the mask, so a mask on the overriding canvas's own object still counts.
        if (auto* c = o.GetComponent<Canvas>(); c != nullptr && c->OverrideSorting()) {
            break;
        }
    }
}

// The camera a graphic's world-space root canvas is seen through; nullptr for screen-space UI.
const SceneCamera* SeenThrough(Canvas* canvas) {
    Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    return root != nullptr && root->IsWorldSpace() ? root->EventCamera() : nullptr;
}

}  // namespace

void UiRenderBuilder::Build(const Scene& scene, RenderList& list, const UiRenderOptions& options) {
    UiDrawContext ctx;
    ctx.list = &list;
    ctx.measurer = options.measurer != nullptr ? options.measurer : &TextMeasurer::Default();
    ctx.sprites = options.sprites != nullptr ? options.sprites : &SpriteRegistry::Instance();
    ctx.textures = options.textures;
    ctx.screenHeight = options.camera != nullptr ? static_cast<float>(options.camera->PixelHeight())
                                                 : static_cast<float>(Screen::Instance().Height());
    UiLayout::Resolve();
    std::vector<Rect> masks;
    const auto entries = UiDrawOrder::Get(scene);
    for (const auto& e : *entries) {
        const SceneCamera* seen = SeenThrough(e.canvas);
        // Without a camera, a world-space canvas is skipped only when its camera has a target
        // texture; otherwise it is drawn with the screen's UI.
        if (options.camera != nullptr ? seen != options.camera
                                      : seen != nullptr && seen->TargetTexture() != nullptr) {
            continue;
        }
        Graphic& g = *e.graphic;
        // Only the mask's own graphic is hidden; the ones below it still get its rectangle from
        // MasksAbove.
        if (Mask* own = Mask::EnabledOn(*g.GetGameObject());
            own != nullptr && !own->ShowMaskGraphic()) {
            continue;
        }
        ctx.clip.reset();
        ctx.stencilMasks.clear();
        ctx.material = g.MaterialForRendering();
        if (g.Maskable()) {
            MasksAbove(g, masks);
        } else {
            masks.clear();
        }
        if (ctx.material.stencil) {
            // The masks were gathered innermost first and the stencil test counts them from the
            // outermost, hence the reversed copy.
            ctx.stencilMasks.assign(masks.rbegin(), masks.rend());
        } else if (!masks.empty()) {
            // Two 100 by 100 masks at 0, 0 and 50, 50 leave a 50 by 50 clip at 50, 50.
            Rect r = masks.front();
            for (std::size_t i = 1; i < masks.size(); ++i) {
                r = r.Intersect(masks[i]);
            }
            if (r.Empty()) {
                continue;
            }
            ctx.clip = r;
        }
        ctx.sortingOrder = e.sortingOrder;
        ctx.alpha = CanvasGroup::CombinedAlpha(*g.GetGameObject());
        if (ctx.alpha <= 0.0f) {
            continue;
        }
        g.Emit(ctx);
    }
}

}  // namespace engine::ui
