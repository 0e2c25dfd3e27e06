// Small helpers the guest cards and panels share: texts and sprites set on widgets that a layout
// may leave out, the words of a guest's quality, the turn of a dragged portrait and the share of
// a guest with its one-time gem reward.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx::guest_widgets {

// The component of the child at the path, or none.
template <class T>
engine::Handle<T> Child(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return engine::Handle<T>(t != nullptr ? t->GetGameObject().GetComponent<T>() : nullptr);
}

// The child at the path, or none.
inline engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot,
                                                      const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return engine::Handle<engine::GameObject>(t != nullptr ? &t->GetGameObject() : nullptr);
}

inline void Show(engine::GameObject* iObject, bool iShown) {
    if (iObject != nullptr) {
        iObject->SetActive(iShown);
    }
}

template <class T>
void Show(const engine::Handle<T>& iWidget, bool iShown) {
    if (T* w = iWidget.Get()) {
        Show(w->GetGameObject(), iShown);
    }
}

inline void SetText(const engine::Handle<engine::ui::Text>& iText, const std::string& iValue) {
    if (engine::ui::Text* t = iText.Get()) {
        t->SetText(iValue);
    }
}

// The sprite at the index of the list; nothing for an index outside it or a name that is not a
// plain asset name.
inline void SetSprite(const engine::Handle<engine::ui::Image>& iImage,
                      const std::vector<std::string>& iList, int iIndex, bool iNativeSize) {
    engine::ui::Image* image = iImage.Get();
    if (image == nullptr || iIndex < 0 || iIndex >= static_cast<int>(iList.size())) {
        return;
    }
    const std::string& name = iList[static_cast<std::size_t>(iIndex)];
    if (name.empty() || !engine::AssetPath::CheckName(name).empty()) {
        return;
    }
    image->SetSprite(name);
    if (iNativeSize) {
        image->SetNativeSize();
    }
}

// Quality 1 rare, 2 epic, 3 legendary; any other value reads as rare.
inline int Quality(int iQuality) {
    return iQuality >= 1 && iQuality <= 3 ? iQuality : 1;
}

inline const char* QualityName(int iQuality) {
    switch (iQuality) {
        case 3:
            return "Legendary";
        case 2:
            return "Epic";
        default:
            return "Rare";
    }
}

// The word written in place of a portrait the sprites lack: the work type.
inline const char* WorkTypeName(int iType) {
    switch (iType) {
        case 1:
            return "Fisher";
        case 2:
            return "Farmer";
        case 3:
            return "Visitor";
        default:
            return "";
    }
}

// Shows the sprite (a plain asset name) at its native size; without such a sprite the image is
// hidden rather than drawn as a blank square. Whether the sprite was shown.
inline bool ShowPortrait(engine::ui::Image* iImage, const std::string& iSprite) {
    if (iImage == nullptr) {
        return false;
    }
    iImage->SetSprite(!iSprite.empty() && engine::AssetPath::CheckName(iSprite).empty()
                          ? iSprite
                          : std::string());
    const bool shown = iImage->CurrentSprite() != nullptr;
    if (shown) {
        iImage->SetNativeSize();
    }
    iImage->GetGameObject()->SetActive(shown);
    return shown;
}

// The largest turn one drag event makes, in degrees.
inline constexpr float kMaxTurn = 360.0f;

// The turn about the vertical axis for a drag of iDeltaX pixels over iFrameTime seconds:
// -iDeltaX / iRotateSpeed x iFrameTime degrees, at most kMaxTurn either way; 0 for a value that
// is not finite or a divisor that is not positive.
inline float TurnFor(float iRotateSpeed, float iDeltaX, float iFrameTime) {
    if (!(iRotateSpeed > 0.0f)) {
        return 0.0f;
    }
    const float turn = -iDeltaX / iRotateSpeed * iFrameTime;
    return std::isfinite(turn) ? std::clamp(turn, -kMaxTurn, kMaxTurn) : 0.0f;
}

// A drag step of a shown model: the model (if any) turns by TurnFor for the pointer's move from
// ioFrom to iTo, and ioFrom becomes iTo.
inline void DragTurn(engine::GameObject* iModel, float iRotateSpeed, glm::vec2& ioFrom,
                     const glm::vec2& iTo, float iFrameTime) {
    if (iModel != nullptr) {
        engine::Transform& t = iModel->GetTransform();
        const float turn = TurnFor(iRotateSpeed, iTo.x - ioFrom.x, iFrameTime);
        t.SetLocalEulerAngles(t.LocalEulerAngles() + glm::vec3(0.0f, turn, 0.0f));
    }
    ioFrom = iTo;
}

// The gems of a guest's first share.
inline constexpr int kShareGems = 3;

// Shares the guest through the system share (the text is handed over as data), lists it in the
// saved share list once and stores the list; when ioReward is set, pays kShareGems with their tip
// and clears it.
void ShareGuest(const char* iTag, int iGuestId, bool& ioReward);

}  // namespace hx::guest_widgets
