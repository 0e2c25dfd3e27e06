// Small helpers the guest cards and panels share: texts and sprites set on widgets that a layout
// may leave out, and the words of a guest's quality.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/base/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx::guest_widgets {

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

}  // namespace hx::guest_widgets
