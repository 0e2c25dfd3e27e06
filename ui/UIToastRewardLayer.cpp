/*
 * Pays and shows reward batches, with the two kept apart: initList sends all rewards of a gain in
 * its loop, while the lines follow through delayed routines. Each routine ends in ShowLine, which
 * clones the template, triggers the top bar effect, joins Label and amount into the text, and sets
 * a second timer that removes the line. A missing template or column therefore costs the player
 * the display, not the reward.
 */
#include "ui/UIToastRewardLayer.h"

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hx {

namespace {

// The vertical distance between two lines of a batch.
constexpr float kLineHeight = 64.0f;

std::string Text(std::string_view iKey) {
    return Localization::Instance().Get(iKey);
}

}  // namespace

void UIToastRewardLayer::InitUI(const UIDataPtr&) {
    // Without a column of its own in the layout, the panel itself becomes the parent of the lines.
    if (engine::Transform* lines = GetTransform()->Find("layer_lines")) {
        layer_lines = lines;
    } else {
        layer_lines = GetTransform();
    }
    if (reward_item.Empty()) {
        GameLog::Error(NAME, "layout has no reward_item: the rewards are paid without lines");
    }
}

void UIToastRewardLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIToastRewardLayerData>(iData);
    if (data == nullptr) {
        data = std::make_shared<UIToastRewardLayerData>();
    }
    initList(data->datas, data->isAdd);
}

// The result is the front part of a line, to which ShowLine adds the amount: a gem gain of 5 gives
// the localized word, then " + ", then 5. A worker or collection row that is not found is logged
// and leaves the name empty, so the line still appears.
std::string UIToastRewardLayer::Label(const RewardDropInfo& iReward, bool isAdd) {
    const std::string sign = isAdd ? "+" : "-";
    switch (iReward.type) {
        case RewardType::Gem:
            return Text("Gems") + " " + sign + " ";
        case RewardType::ExploreTicket:
            return Text("Tickets") + " " + sign + " ";
        case RewardType::WorkMan: {
            std::string name;
            if (auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iReward.entity_id)) {
                name = Text(row->NickName);
            } else {
                GameLog::Error(NAME, Format("Label(): no worker row {0}", iReward.entity_id));
            }
            return name + " " + Text("Worker") + " " + sign;
        }
        case RewardType::Tips:
            // A tip carries its whole text in num, which is why ShowLine adds no amount to this
            // type.
            return iReward.num;
        case RewardType::Materials: {
            std::string label("Resources ");
            label += sign;
            label += ' ';
            return label;
        }
        case RewardType::Collection: {
            std::string name;
            if (auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(iReward.entity_id)) {
                name = Text(row->Name);
            } else {
                GameLog::Error(NAME, Format("Label(): no collection row {0}", iReward.entity_id));
            }
            return name + " " + sign + " ";
        }
        // Gold is handled here, as is every other type without a case of its own.
        default:
            return Text("Coins") + " " + sign + " ";
    }
}

void UIToastRewardLayer::initList(const std::vector<RewardDropInfo>& iDatas, bool isAdd) {
    for (std::size_t i = 0; i < iDatas.size(); ++i) {
        const RewardDropInfo& reward = iDatas[i];
        // Tips are plain text and hold nothing to pay. The payment happens before any delay
        // starts, so closing the panel early does not take a reward away.
        if (isAdd && reward.type != RewardType::Tips) {
            RewardController::SendReward(reward, "");
        }
        const int index = static_cast<int>(i);
        // The reward is captured by copy because iDatas is a reference that may be gone when the
        // line is due. The third reward has i = 2 and appears after 1.0 second.
        StartRoutine(WaitTimeManager::Delay(
            kLineDelay * static_cast<float>(i),
            [this, reward, isAdd, index] { ShowLine(reward, isAdd, index); }));
    }
}

void UIToastRewardLayer::ShowLine(const RewardDropInfo& iReward, bool isAdd, int iIndex) {
    engine::Transform* column = layer_lines.Get();
    engine::GameObject* line = column != nullptr ? reward_item.Instantiate(*column) : nullptr;
    if (line == nullptr) {
        return;
    }
    // Reached once the line exists, so a line that could not be made plays no effect either.
    PlayParticle(static_cast<int>(iReward.type), isAdd);
    std::string label = Label(iReward, isAdd);
    if (iReward.type != RewardType::Tips) {
        label += NumberUtil::UnitFormat(iReward.num);
    }
    if (engine::Transform* tip = line->GetTransform().Find("txt_tip")) {
        if (auto* text = tip->GetGameObject().GetComponent<engine::ui::Text>()) {
            text->SetText(label);
        }
    }
    if (auto* rect = line->GetComponent<engine::ui::RectTransform>()) {
        const glm::vec2 at = rect->AnchoredPosition();
        // Lines are placed by their position in the batch, not by what is on screen: index 0 stays
        // where the template stands, and index 2 sits 128 units lower.
        rect->SetAnchoredPosition(at - glm::vec2(0.0f, kLineHeight * static_cast<float>(iIndex)));
    }
    line->SetActive(true);
    engine::Handle<engine::GameObject> handle(line);
    // The handle gives null if the line was destroyed before its time is up. The line is hidden
    // first so that ShownLines, which skips inactive children, stops reporting it at once.
    StartRoutine(WaitTimeManager::Delay(kLineTime, [handle] {
        if (engine::GameObject* live = handle.Get()) {
            live->SetActive(false);
            engine::Destroy(live);
        }
    }));
}

// The type arrives as an int and is cast back to RewardType. The string sent with the event names
// a source; UITopLayer compares the one for gems with its list of accepted sources, but does not
// look at the one for gold.
void UIToastRewardLayer::PlayParticle(int iType, bool isAdd) {
    if (!isAdd) {
        return;
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    switch (static_cast<RewardType>(iType)) {
        case RewardType::Gold:
            bus.Trigger(ListenerType::OnTopLayerExploreGoldChangeEff, {EventArg("UIOffLineLayer")});
            break;
        case RewardType::Gem:
            bus.Trigger(ListenerType::OnTopLayerGemChangeEff, {EventArg("UIGemPercent")});
            break;
        case RewardType::ExploreTicket:
            bus.Trigger(ListenerType::OnTopLayerExploreTicketChangeEff, {});
            break;
        default:
            break;
    }
}

std::vector<std::string> UIToastRewardLayer::ShownLines() const {
    std::vector<std::string> out;
    const engine::Transform* column = layer_lines.Get();
    if (column == nullptr) {
        return out;
    }
    for (std::size_t i = 0; i < column->ChildCount(); ++i) {
        const engine::Transform* child = column->GetChild(i);
        if (child == nullptr || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        if (const engine::Transform* tip = child->Find("txt_tip")) {
            if (auto* text = tip->GetGameObject().GetComponent<engine::ui::Text>()) {
                out.push_back(text->GetText());
            }
        }
    }
    return out;
}

}  // namespace hx
