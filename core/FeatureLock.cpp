/*
 * Builds a lock's caption from the unlock level that ConstValue gives for the feature, and writes
 * it into the text component of the lock's child; a null lock, a missing child or a child without
 * that component changes nothing.
 */
#include "core/FeatureLock.h"

#include "data/const/ConstValue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace hx {

std::string FeatureLock::Text(FuncUnLockType iType) {
    // U+1F512 padlock, drawn from the emoji font.
    return "\xF0\x9F\x94\x92Lv " + std::to_string(ConstValue::GetUnlockLevel(iType));
}

void FeatureLock::ShowLevel(engine::GameObject* iLock, FuncUnLockType iType) {
    if (iLock == nullptr) {
        return;
    }
    engine::Transform* child = iLock->GetTransform().Find("txt_lock");
    engine::ui::Text* text =
        child != nullptr ? child->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (text != nullptr) {
        text->SetText(Text(iType));
    }
}

}  // namespace hx
