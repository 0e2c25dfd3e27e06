// The rectangles of a screen's elements, read from their own rect transforms (screen pixels from
// the bottom-left), and the checks every screen of the game passes: no two of the named elements
// overlap, each lies on the screen, and how much of a region (the island view of the HUD) none of
// them covers. Screen tests of every folder share it.
#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace hx::testing {

class ScreenLayout {
  public:
    struct Element {
        std::string name;
        engine::ui::Rect rect;
    };

    explicit ScreenLayout(engine::ui::Rect iScreen) : screen_(iScreen) {}

    // Whether the object is drawn: active in the hierarchy, not faded out by a canvas group, with
    // a size, and not wholly moved off the screen (the way some panels hide a part).
    static bool Shown(engine::Transform* iObject) {
        if (iObject == nullptr || !iObject->GetGameObject().ActiveInHierarchy()) {
            return false;
        }
        if (engine::ui::CanvasGroup::CombinedAlpha(iObject->GetGameObject()) <= 0.01f) {
            return false;
        }
        auto* rect = iObject->GetGameObject().GetComponent<engine::ui::RectTransform>();
        if (rect == nullptr || rect->ScreenRect().Empty()) {
            return false;
        }
        return true;
    }

    // Adds the element under its name when it is shown and not wholly off the screen (the way
    // some panels hide a part); whether it was.
    bool Add(const std::string& iName, engine::Transform* iObject) {
        if (!Shown(iObject)) {
            return false;
        }
        const engine::ui::Rect r =
            iObject->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
        if (r.Intersect(screen_).Empty()) {
            return false;
        }
        elements_.push_back({iName, r});
        return true;
    }
    void Add(const std::string& iName, engine::ui::Rect iRect) {
        elements_.push_back({iName, iRect});
    }

    // Adds every shown widget under the root, named "prefix/path": an object that draws something
    // (a visible image, a text with letters) stands for itself and all its children; an object that
    // draws nothing (a holder, an invisible hit area) is looked through. Paths in iSkip (relative
    // to the root) are left out with everything under them; a holder in iWhole stands for itself
    // and its children by its own rectangle (a widget made of parts side by side).
    void AddWidgets(const std::string& iPrefix, engine::Transform& iRoot,
                    const std::vector<std::string>& iSkip = {},
                    const std::vector<std::string>& iWhole = {}) {
        for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
            Walk(iPrefix, "", *iRoot.GetChild(i), iSkip, iWhole);
        }
    }

    const std::vector<Element>& Elements() const { return elements_; }
    const Element* Find(const std::string& iName) const {
        for (const Element& e : elements_) {
            if (e.name == iName) {
                return &e;
            }
        }
        return nullptr;
    }

    // Every pair of elements that overlap by more than the tolerance in both directions (pixels).
    std::vector<std::string> Overlaps(float iTolerance = 0.5f) const {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            for (std::size_t j = i + 1; j < elements_.size(); ++j) {
                const engine::ui::Rect o = elements_[i].rect.Intersect(elements_[j].rect);
                if (o.width > iTolerance && o.height > iTolerance) {
                    std::ostringstream s;
                    s << elements_[i].name << " and " << elements_[j].name << " overlap by "
                      << o.width << " x " << o.height;
                    found.push_back(s.str());
                }
            }
        }
        return found;
    }

    // Every element not wholly on the screen (half a pixel of tolerance).
    std::vector<std::string> OffScreen() const {
        std::vector<std::string> found;
        for (const Element& e : elements_) {
            if (e.rect.x < screen_.x - 0.5f || e.rect.y < screen_.y - 0.5f ||
                e.rect.x + e.rect.width > screen_.x + screen_.width + 0.5f ||
                e.rect.y + e.rect.height > screen_.y + screen_.height + 0.5f) {
                found.push_back(e.name + " at " + Describe(e.rect) + " leaves the screen " +
                                Describe(screen_));
            }
        }
        return found;
    }

    // Every shown button under the root (named "prefix/path") narrower or lower than the touch
    // target in screen pixels.
    static std::vector<std::string> SmallTargets(const std::string& iPrefix,
                                                 engine::Transform& iRoot, float iTarget) {
        std::vector<std::string> found;
        Targets(iPrefix, "", iRoot, iTarget, found);
        return found;
    }

    // The share (0..1) of the region that no element covers.
    double UncoveredShare(const engine::ui::Rect& iRegion) const {
        const double area = static_cast<double>(iRegion.width) * iRegion.height;
        if (area <= 0.0) {
            return 0.0;
        }
        std::vector<engine::ui::Rect> parts;
        std::vector<float> xs{iRegion.x, iRegion.x + iRegion.width};
        std::vector<float> ys{iRegion.y, iRegion.y + iRegion.height};
        for (const Element& e : elements_) {
            const engine::ui::Rect r = e.rect.Intersect(iRegion);
            if (!r.Empty()) {
                parts.push_back(r);
                xs.insert(xs.end(), {r.x, r.x + r.width});
                ys.insert(ys.end(), {r.y, r.y + r.height});
            }
        }
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        double covered = 0.0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
                const engine::ui::Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (cell.Empty()) {
                    continue;
                }
                const glm::vec2 c = cell.Center();
                const bool hit = std::any_of(parts.begin(), parts.end(), [c](const auto& r) {
                    return c.x > r.x && c.x < r.x + r.width && c.y > r.y && c.y < r.y + r.height;
                });
                covered += hit ? static_cast<double>(cell.width) * cell.height : 0.0;
            }
        }
        return 1.0 - covered / area;
    }

    static std::string Describe(const engine::ui::Rect& iRect) {
        std::ostringstream s;
        s << "(" << iRect.x << ", " << iRect.y << " " << iRect.width << " x " << iRect.height
          << ")";
        return s.str();
    }
    // One line per element, for failure messages.
    std::string Describe() const {
        std::ostringstream s;
        for (const Element& e : elements_) {
            s << "  " << e.name << " " << Describe(e.rect) << "\n";
        }
        return s.str();
    }

  private:
    static void Targets(const std::string& iPrefix, const std::string& iPath,
                        engine::Transform& iObject, float iTarget,
                        std::vector<std::string>& oFound) {
        if (!Shown(&iObject) && !iPath.empty()) {
            return;
        }
        auto* button = iObject.GetGameObject().GetComponent<engine::ui::Button>();
        if (button != nullptr && button->IsEnabled() && !iPath.empty()) {
            const engine::ui::Rect r =
                iObject.GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            if (r.width < iTarget - 0.5f || r.height < iTarget - 0.5f) {
                oFound.push_back(iPrefix + "/" + iPath + " is " + Describe(r));
            }
        }
        for (std::size_t i = 0; i < iObject.ChildCount(); ++i) {
            engine::Transform& c = *iObject.GetChild(i);
            Targets(
                iPrefix,
                iPath.empty() ? c.GetGameObject().Name() : iPath + "/" + c.GetGameObject().Name(),
                c, iTarget, oFound);
        }
    }

    static bool Draws(engine::GameObject& iObject) {
        if (auto* text = iObject.GetComponent<engine::ui::Text>()) {
            if (text->IsEnabled() && !text->GetText().empty() && text->Colour().a > 0.01f) {
                return true;
            }
        }
        for (engine::ui::Graphic* g : iObject.GetComponents<engine::ui::Graphic>()) {
            if (g->IsEnabled() && g->Colour().a > 0.01f &&
                dynamic_cast<engine::ui::Text*>(g) == nullptr) {
                return true;
            }
        }
        return false;
    }

    void Walk(const std::string& iPrefix, const std::string& iParentPath,
              engine::Transform& iObject, const std::vector<std::string>& iSkip,
              const std::vector<std::string>& iWhole) {
        const std::string path = iParentPath.empty()
                                     ? iObject.GetGameObject().Name()
                                     : iParentPath + "/" + iObject.GetGameObject().Name();
        if (std::find(iSkip.begin(), iSkip.end(), path) != iSkip.end() || !Shown(&iObject)) {
            return;
        }
        if (Draws(iObject.GetGameObject()) ||
            std::find(iWhole.begin(), iWhole.end(), path) != iWhole.end()) {
            Add(iPrefix + "/" + path, &iObject);
            return;
        }
        for (std::size_t i = 0; i < iObject.ChildCount(); ++i) {
            Walk(iPrefix, path, *iObject.GetChild(i), iSkip, iWhole);
        }
    }

    engine::ui::Rect screen_;
    std::vector<Element> elements_;
};

}  // namespace hx::testing
