/*
 * Fills a small widget from a collection row and a count text handed in by the caller. The child
 * parts are looked up once, on Awake or on the first fill, whichever comes first, and each write
 * checks its handle, so a missing part leaves the others working. The row's Rarity picks both the
 * background sprite and the colour of the piece mark.
 */
#include "merge/CollectionPiece.h"

#include "core/CollectionQuality.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_CollectionCfg.h"
#include "data/const/ConstValue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

void CollectionPiece::Awake() {
    Bind();
}

// A fill may arrive before Awake has run, so both call this and the flag turns the later call into
// a no-op.
void CollectionPiece::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& self = *GetGameObject();
    txt_name = DeepPart<engine::ui::Text>(self, "txt_name");
    txt_count = DeepPart<engine::ui::Text>(self, "txt_count");
    img_quality = DeepPart<engine::ui::Image>(self, "img_quality");
    img_icon = DeepPart<engine::ui::Image>(self, "img_icon");
    img_piece = DeepPart<engine::ui::Image>(self, "img_piece");
}

void CollectionPiece::InitByData(std::shared_ptr<EntityData_CollectionCfg> iData,
                                 const std::string& iNum) {
    Bind();
    _data = std::move(iData);
    _piece_num = iNum;
    // A null row still replaces the stored row and count, but the parts keep showing the previous
    // fill.
    if (_data == nullptr) {
        return;
    }
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(Localization::Instance().Get(_data->Name));
    }
    const int quality = _data->Rarity;
    const std::string qualityName = CollectionQualityName(static_cast<CollectionQuality>(quality));
    if (engine::ui::Image* bg = img_quality.Get()) {
        // The sign is tested before the cast, because a negative int would become a huge index.
        // With four backgrounds, qualities 0 to 3 pass and 4 is logged.
        if (quality >= 0 && static_cast<std::size_t>(quality) < img_quality_bgs.size()) {
            UIHelp::ShowSheetSprite(bg, kSpriteFolder,
                                    img_quality_bgs[static_cast<std::size_t>(quality)]);
        } else {
            GameLog::Error(NAME,
                           Format("GetQualityBgSprite():品质背景图未指定!请检查预制体(name:{0} "
                                  "{1}:{2}/{3})!",
                                  GetGameObject()->Name(), qualityName, quality,
                                  static_cast<int>(img_quality_bgs.size())));
        }
    }
    if (engine::ui::Image* icon = img_icon.Get()) {
        // The icons are sprites of the collections' sheet, like the museum rows'.
        if (!UIHelp::ShowSheetSprite(icon, kSpriteFolder, _data->IconName)) {
            GameLog::Error(NAME,
                           Format("InitByData():TextureUtil.LoadImage Failed!!(ID:{0} Icon:{1})",
                                  _data->ID, _data->IconName));
        }
    }
    if (engine::ui::Image* piece = img_piece.Get()) {
        const auto& colours = ConstValue::CollectionShardColor;
        // The colour needs both a list entry at the quality and a match on its name; without
        // either the mark keeps its present colour.
        if (quality >= 0 && static_cast<std::size_t>(quality) < colours.size()) {
            const auto& byName = colours[static_cast<std::size_t>(quality)];
            if (auto it = byName.find(qualityName); it != byName.end()) {
                piece->SetColour(it->second);
            }
        }
    }
    if (engine::ui::Text* count = txt_count.Get()) {
        count->SetText("+ " + iNum);
    }
}

}  // namespace hx
