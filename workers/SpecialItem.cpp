#include "workers/SpecialItem.h"

#include "core/Localization.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

namespace {

engine::ui::Text* TextAt(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
}

const char* WorkTypeName(int iType) {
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

}  // namespace

void SpecialItem::init(int iGuestId) {
    _id = iGuestId;
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    const GuestInfo* guest = row != nullptr ? SpecialGuestInfo::GetDataById(iGuestId) : nullptr;
    workTypeId = row != nullptr ? row->Type : 0;
    _locked = guest == nullptr || guest->Lock();
    engine::GameObject& root = *GetGameObject();
    if (engine::ui::Text* name = TextAt(root, "txt_name")) {
        name->SetText(row != nullptr ? Localization::Instance().Get(row->Name, {}) : std::string());
    }
    if (engine::ui::Text* type = TextAt(root, "txt_workType")) {
        type->SetText(WorkTypeName(workTypeId));
    }
    if (engine::Transform* lock = root.GetTransform().Find("img_lock")) {
        lock->GetGameObject().SetActive(_locked);
    }
    if (auto* bg = root.GetComponent<engine::ui::Image>()) {
        bg->SetColour(_locked ? glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)
                              : glm::vec4(1.0f, 0.97f, 0.9f, 1.0f));
    }
}

std::string SpecialItem::NameText() const {
    engine::ui::Text* t = TextAt(*GetGameObject(), "txt_name");
    return t != nullptr ? t->GetText() : std::string();
}

}  // namespace hx
