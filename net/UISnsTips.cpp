/*
 * Builds a strip of notice rows and scrolls it up one row at a time. InitUI takes the row height
 * from the template and lets Fill choose the notices, mark them seen and create the rows; OnShow
 * then starts the timer. From there Update alternates between a wait and a move, with StartMove
 * and EndMove as the switches, until the index passes the count and the panel closes. Coins of a
 * watering row can be paid from StartMove or OnClose, and the row itself makes sure this happens
 * once.
 */
#include "net/UISnsTips.h"

#include <algorithm>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/UtilsJson.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/RankItem.h"
#include "net/SocialContactManager.h"

namespace hx {

namespace {

// These sentences are also the keys for the translation lookup, so rewording one here loses its
// translations. {0} is the friend's name and {1} the amount.
constexpr const char* kWatered =
    "{0} helped you water the field and sent you extra <color=#FFDA4F>{1}</color> coins.";
constexpr const char* kStole = "{0} stole your farm and got <color=#FFDA4F>{1}</color> coins.";
constexpr const char* kThanked = "thanks for your help";

// The localized sentence (the sentence itself without a translation), its placeholders replaced
// in one pass, so that a name holding "{1}" stays as it is.
std::string Sentence(const char* iKey, const std::vector<std::string>& iParams) {
    std::string text = Localization::Instance().GetTranslation(iKey);
    if (text.empty()) {
        text = iKey;
    }
    return FormatArgs(text, iParams);
}

std::string MsgJson(const SnsMsgData& iMsg) {
    SnsMsgData copy = iMsg;
    return UtilsJson<SnsMsgData>::ConvertToJsonString(copy);
}

}  // namespace

// --- A notice row ------------------------------------------------------------------------

UISnsTipsItem::UISnsTipsItem() = default;

UISnsTipsItem::~UISnsTipsItem() = default;

void UISnsTipsItem::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// Looks the label up on each call and gives an empty string when the label or its text component
// is missing.
std::string UISnsTipsItem::DetailText() const {
    engine::Transform* detail = FindDeep(GetGameObject()->GetTransform(), "DetailInfo");
    auto* text =
        detail != nullptr ? detail->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

void UISnsTipsItem::InitByData(int iIndex, const SnsMsgData& iMsg) {
    Index = iIndex;
    MsgData = iMsg;
    engine::GameObject& row = *GetGameObject();
    row.SetName(Format("{0}_{1}", static_cast<int>(iMsg.Type), iIndex));
    // The coin mark stays hidden until PopUpGold shows it.
    engine::Transform* coin = FindDeep(row.GetTransform(), "EffectGold");
    SetShown(coin != nullptr ? &coin->GetGameObject() : nullptr, false);
    const FriendSnsData* actor =
        SocialContactManager::Instance().GetFriendSnsDataById(iMsg.InteractUid);
    // Leaving here keeps PopUpGoldValue empty, so PopUpGold later pays nothing for this row.
    if (actor == nullptr) {
        GameLog::Error(NAME, Format("SetAvatarIcon():无效好友数据!(Data:{0})", MsgJson(iMsg)));
        return;
    }
    std::string text;
    switch (iMsg.Type) {
        case SnsCommentType::watered:
            // The plain value is kept for crediting; only the sentence gets the shortened unit
            // format. PopUpGold tests the value with IsNumeric, so formatted text must not be
            // stored here.
            PopUpGoldValue = EarningController::Instance().GetWateredGainValue(60);
            text = Sentence(kWatered, {UIHelp::LiteralText(actor->NickName),
                                       NumberUtil::UnitFormat(PopUpGoldValue)});
            break;
        case SnsCommentType::stole:
            // A stolen amount that is not a number is shown as 0 rather than printed as it came.
            text = Sentence(kStole, {UIHelp::LiteralText(actor->NickName),
                                     NumberUtil::UnitFormat(NumberUtil::IsNumeric(iMsg.StealNum)
                                                                ? iMsg.StealNum
                                                                : std::string("0"))});
            break;
        case SnsCommentType::thanked:
            text = Sentence(kThanked, {});
            break;
        default:
            GameLog::Error(NAME, Format("SetDetailTxt():错误数据!!(Data:{0})", MsgJson(iMsg)));
            row.SetActive(false);
            return;
    }
    if (engine::Transform* detail = FindDeep(row.GetTransform(), "DetailInfo")) {
        if (auto* label = detail->GetGameObject().GetComponent<engine::ui::Text>()) {
            label->SetText(text);
        }
    }
    if (engine::Transform* avatar = FindDeep(row.GetTransform(), "AvatarIcon")) {
        // The loader is taken only when the row has a picture to fill, and is reused if the row is
        // bound again.
        if (_loader == nullptr) {
            _loader = engine::AssetLoader::Allocate();
        }
        RankItem::ShowAvatar(_loader.get(),
                             avatar->GetGameObject().GetComponent<engine::ui::Image>(), nullptr,
                             actor->Avatar);
    }
    row.SetActive(true);
}

void UISnsTipsItem::PopUpGold() {
    engine::Transform* coin = FindDeep(GetGameObject()->GetTransform(), "EffectGold");
    // Both StartMove and OnClose may call this for the same row, and _goldPaid lets only the first
    // call pay. It is set only after the other checks pass, so a call that pays nothing does not
    // use up the payment.
    if (_goldPaid || PopUpGoldValue.empty() || !NumberUtil::IsNumeric(PopUpGoldValue) ||
        coin == nullptr) {
        return;
    }
    _goldPaid = true;
    coin->GetGameObject().SetActive(true);
    UIHelp::AddCoin(PopUpGoldValue, "", true);
}

// --- The strip -----------------------------------------------------------------------------

glm::vec2 UISnsTips::GetItemDisplayPos(float iX, int iIndex) const {
    // Rows hang downwards from the strip's top. With ItemHeight 100 and Spacing 10, row 0 is at
    // -50 - 20 + 4 = -66 and row 1 at -150 - 30 + 4 = -176. The distance of 110 is ItemHeight +
    // Spacing, the same as one move in StartMove; change both together.
    const float i = static_cast<float>(iIndex);
    return {iX, -(i + 0.5f) * ItemHeight - Spacing * (i + 2.0f) + 4.0f};
}

void UISnsTips::InitUI(const UIDataPtr&) {
    if (engine::ui::RectTransform* view = ViewRect.Get()) {
        if (auto* scroll = view->GetGameObject()->GetComponent<engine::ui::ScrollRect>()) {
            scroll->SetEnabled(false);  // only the panel moves the strip
        }
    }
    // The height comes from the second number of the template's sizeDelta and is not among the
    // reflected fields. It must be known before Fill, which uses it for the strip's size and the
    // row positions. Without a usable sizeDelta the field keeps its value.
    if (const engine::TemplateJson* rect = ItemTemplate.RootFields("RectTransform")) {
        auto size = rect->find("sizeDelta");
        if (size != rect->end() && size->is_array() && size->size() == 2) {
            ItemHeight = (*size)[1].get<float>();
        }
    }
    Fill();
}

void UISnsTips::Fill() {
    // Nothing in the class clears isPoping, so a panel instance is filled once and a repeated call
    // leaves its rows alone.
    if (isPoping) {
        return;
    }
    _curIndex = 0;
    isPoping = true;
    SocialContactManager& social = SocialContactManager::Instance();
    const std::vector<SnsMsgData> messages = social.GetNewestMsgList();
    if (messages.empty()) {
        CloseSelf();
        return;
    }
    // The messages above are a copy, while this is a reference to the stored history. Seen marks
    // have to be written here, or saving would not keep them.
    std::vector<SnsMsgData>& held = social.OptHistory().SnsMessages;
    auto markSeen = [&held](const SnsMsgData& iMsg) {
        for (SnsMsgData& record : held) {
            // An id counts as the same notice only together with its Fake flag. The loop does not
            // stop at a match, so duplicates are marked too.
            if (record.MsgId == iMsg.MsgId && record.Fake == iMsg.Fake) {
                record.IsNew = false;
            }
        }
    };
    // Only notices of known friends are shown; the others are marked seen, or they would stay
    // new for ever.
    std::vector<const SnsMsgData*> shownMessages;
    for (const SnsMsgData& msg : messages) {
        if (!msg.PlatformUid.empty() &&
            social.GetFriendSnsDataByPlatformUid(msg.PlatformUid) != nullptr) {
            shownMessages.push_back(&msg);
        } else {
            GameLog::Error(NAME, Format("Init():非好友数据:{0}", MsgJson(msg)));
            markSeen(msg);
        }
    }
    _itemsCount = std::min(static_cast<int>(shownMessages.size()), MaxCount);
    // Notices beyond the strip's count stay new for the next showing.
    shownMessages.resize(static_cast<std::size_t>(_itemsCount));
    engine::ui::RectTransform* strip = Content.Get();
    if (strip != nullptr) {
        // The height depends on MaxCount, not on the rows really present. With ItemHeight 100,
        // Spacing 10 and MaxCount 50 it is 10 + 110 * 51 = 5620.
        strip->SetSizeDelta(
            glm::vec2(strip->SizeDelta().x,
                      Spacing + (ItemHeight + Spacing) * static_cast<float>(MaxCount + 1)));
        if (ViewRect.Get() != nullptr) {
            strip->SetAnchoredPosition(glm::vec2(strip->AnchoredPosition().x, 0.0f));
        }
    }
    _items.clear();
    int k = 0;
    for (const SnsMsgData* msgPtr : shownMessages) {
        const SnsMsgData& msg = *msgPtr;
        // Marked before the row is built, so a notice whose row cannot be created does not come
        // back either.
        markSeen(msg);
        if (strip == nullptr || ItemTemplate.Empty()) {
            continue;
        }
        engine::GameObject* row = ItemTemplate.Instantiate(*strip->GetTransform());
        auto* item = row != nullptr ? row->GetComponent<UISnsTipsItem>() : nullptr;
        if (item == nullptr) {
            continue;
        }
        // Must come before InitByData, which hides a row of unknown kind; activating afterwards
        // would bring that row back.
        row->SetActive(true);
        _items.emplace_back(item);
        item->InitByData(k, msg);
        if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(GetItemDisplayPos(rect->AnchoredPosition().x, k));
        }
        // Counts built rows only, so a row that could not be created leaves no gap in the strip.
        ++k;
    }
    // One save after the loops covers both the shown and the skipped notices.
    social.Data().SaveLocalOptHistory();
    if (_items.empty()) {
        CloseSelf();
    }
}

void UISnsTips::OnShow() {
    if (Content.Get() == nullptr || _items.empty()) {
        return;
    }
    // Update does nothing until this is set, so the first notice gets its full DisplayTime counted
    // from the showing.
    _stepping = true;
    _wait = DisplayTime;
}

void UISnsTips::StartMove() {
    engine::ui::RectTransform* strip = Content.Get();
    if (strip == nullptr) {
        return;
    }
    // A zero target means that no move has been made yet, so the strip's own position is the
    // start. Later moves start from the previous target: 0 to 110, then 110 to 220 for a row
    // distance of 110. With PopupTime 0.5 the speed is 220 per second.
    _popupStartPos = _popupDestPos != glm::vec2(0.0f) ? _popupDestPos : strip->AnchoredPosition();
    _popupDestPos = _popupStartPos + glm::vec2(0.0f, ItemHeight + Spacing);
    _popupSpeed = PopupTime > 0.0f ? (ItemHeight + Spacing) / PopupTime : 0.0f;
    _startPopUp = true;
    // The index can lie past the last row, as EndMove allows one more move, hence the range check.
    if (_curIndex >= 0 && _curIndex < static_cast<int>(_items.size())) {
        UISnsTipsItem* item = _items[static_cast<std::size_t>(_curIndex)].Get();
        if (item != nullptr && item->MsgData.Type == SnsCommentType::watered) {
            item->PopUpGold();
        }
    }
}

void UISnsTips::EndMove() {
    _startPopUp = false;
    ++_curIndex;
    // With 3 notices the first three moves bring the index to 1, 2 and 3, each followed by another
    // wait; the fourth makes it 4 and closes the panel.
    if (_curIndex > _itemsCount) {
        _stepping = false;
        CloseSelf();
        return;
    }
    _wait = DisplayTime;
}

// A watering notice pays its coins also when the panel goes before the strip reached it.
void UISnsTips::OnClose() {
    _stepping = false;
    // Goes over all rows, including those already paid; their own flag stops a second payment.
    for (auto& handle : _items) {
        UISnsTipsItem* item = handle.Get();
        if (item != nullptr && item->MsgData.Type == SnsCommentType::watered) {
            item->PopUpGold();
        }
    }
}

void UISnsTips::Update() {
    if (!_stepping) {
        return;
    }
    const float dt = GetScene()->GetTime().DeltaTime();
    if (!_startPopUp) {
        _wait -= dt;
        if (_wait <= 0.0f) {
            StartMove();
        }
        return;
    }
    engine::ui::RectTransform* strip = Content.Get();
    if (strip == nullptr) {
        _stepping = false;
        return;
    }
    const glm::vec2 at = strip->AnchoredPosition();
    const glm::vec2 rest = _popupDestPos - at;
    const float left = glm::length(rest);
    const float step = _popupSpeed * dt;
    // The last step lands exactly on the target instead of overshooting. A speed of 0, from a
    // PopupTime of 0 or less, jumps there in one frame. Leaving here also keeps a zero distance
    // out of the division below.
    if (left <= step || _popupSpeed <= 0.0f) {
        strip->SetAnchoredPosition(_popupDestPos);
        EndMove();
        return;
    }
    strip->SetAnchoredPosition(at + rest / left * step);
}

}  // namespace hx
