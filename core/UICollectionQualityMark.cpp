/*
 * Shows a quality on the mark by using its number as an index into the sprite list and the colour
 * table, and its name as the key for the text. The image and the text are handled separately, so
 * either may be absent.
 */
#include "core/UICollectionQualityMark.h"

#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "data/const/ConstValue.h"

namespace hx {

std::optional<std::string> UICollectionQualityMark::GetSpriteByQuality(
    CollectionQuality iQuality) const {
    const int q = static_cast<int>(iQuality);
    if (q < 0 || q >= static_cast<int>(QualitySprites.size())) {
        LoggingBehaviour::E(this, "GetSpriteByQuality():Failed!!(Quality:{0} {1}/{2})",
                            CollectionQualityName(iQuality), q, QualitySprites.size());
        return std::nullopt;
    }
    return QualitySprites[static_cast<std::size_t>(q)];
}

void UICollectionQualityMark::InitByQuality(CollectionQuality iQuality) {
    Quality = iQuality;
    if (engine::ui::Image* bg = QualityBg.Get()) {
        // Without a sprite for the quality the background keeps the one it had, and the name below
        // is still updated.
        if (auto sprite = GetSpriteByQuality(iQuality)) {
            bg->SetSprite(*sprite);
        }
    }
    engine::ui::Text* text = QualityTxt.Get();
    if (text == nullptr) {
        return;
    }
    const std::string name = CollectionQualityName(iQuality);
    text->SetText(Localization::Instance().Get(name));
    const int q = static_cast<int>(iQuality);
    if (q >= 0 && q < static_cast<int>(ConstValue::ProgressColor.size())) {
        const auto& colours = ConstValue::ProgressColor[static_cast<std::size_t>(q)];
        // The colour is looked up by number first and then by the unlocalized name; if either has
        // no entry, the text keeps its colour.
        if (auto it = colours.find(name); it != colours.end()) {
            text->SetColour(it->second);
        }
    }
}

}  // namespace hx
