/*
 * Gathers the shared actions that screens and world objects call: tips and message boxes, adding
 * and spending currency, ads and purchases, reward effects, weighted draws and number texts.
 * Balances live in the player record behind Player(), and adding gold or gems is followed by an
 * event carrying the source's name. Draws go through Random, so a source given to SetRandom
 * governs them too. Reset drops the ad listener, the effect pool, that source and the pending tip,
 * while loaded effect templates stay.
 */
#include "core/UIHelp.h"
#include <filesystem>
#include "engine/assets/AssetManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PopTipsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_UITextsCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "economy/PopCoinItem.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "merge/UIMergeLayer.h"
#include "net/UISocialContactLayerData.h"
#include "platform/AdManager.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "platform/UIPurchaseLoadLayer.h"
#include "ui/UIMessageBoxData.h"
#include "ui/UITip.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/PopBrickItem.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr std::string_view kClass = "UIHelp";

// printf-style text of a number ("%.2f" and the like).
std::string Printed(const char* iFormat, double iValue) {
    char buffer[512];
    // snprintf returns the length the full text would need, which can exceed the buffer, so the
    // length is capped at the 511 characters that were really written.
    const int n = std::snprintf(buffer, sizeof(buffer), iFormat, iValue);
    return n > 0
               ? std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof(buffer) - 1)))
               : std::string("0");
}

std::function<int(int)>& RandomSource() {
    static std::function<int(int)> source;
    return source;
}

PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

// The effect templates, loaded on first use and kept for the run.
std::optional<engine::Template>& EffectTemplate(const char* iName) {
    static std::map<std::string, std::optional<engine::Template>> templates;
    auto it = templates.find(iName);
    // A failed load is stored as an empty entry and tried again on the next call. The returned
    // reference stays valid when other templates are added, because a std::map does not move its
    // entries.
    if (it == templates.end() || !it->second) {
        engine::AssetLoader loader;
        engine::AssetPtr asset = loader.Load(UIManager::PanelBundleName(iName), iName);
        std::optional<engine::Template> tpl;
        std::string error = "missing";
        if (asset != nullptr && asset->Json() != nullptr) {
            tpl = engine::Template::FromJson(*asset->Json(), &error);
        }
        if (!tpl) {
            GameLog::Error(kClass, std::string("effect template ") + iName + ": " + error);
        }
        it = templates.insert_or_assign(iName, std::move(tpl)).first;
    }
    return it->second;
}

// The open tip panel's record while its template is still loading, so that a second tip in
// the meantime is the one shown.
std::weak_ptr<UITipData>& PendingTip() {
    // Weak, so this note does not keep the record alive; once its owners let it go, lock() gives
    // null and there is nothing left to update.
    static std::weak_ptr<UITipData> pending;
    return pending;
}

}  // namespace

void UIHelp::SetRandom(std::function<int(int)> iRandom) {
    RandomSource() = std::move(iRandom);
}

// Gives a number from 0 to iCount - 1, or 0 when iCount is 0 or less. A caller indexing a list
// therefore has to rule out the empty list itself.
int UIHelp::Random(int iCount) {
    if (iCount <= 0) {
        return 0;
    }
    if (RandomSource()) {
        // A source set from outside may return anything; the clamp keeps the result a valid index
        // for callers that use it directly.
        return std::clamp(RandomSource()(iCount), 0, iCount - 1);
    }
    // Seeded once per run, on the first draw that has no source set.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, iCount - 1)(engine);
}

// The ad listener is dropped without being called, and the pooled effects are only forgotten here,
// not destroyed.
void UIHelp::Reset() {
    adlistener = nullptr;
    effPool.clear();
    RandomSource() = nullptr;
    PendingTip().reset();
}

void UIHelp::OnBtnClick(engine::ui::Button* iButton, Action iAction, bool isSoundOn,
                        const std::string& iSe) {
    if (iButton == nullptr) {
        return;
    }
    // Leaves the button with a single action, so binding it again when a panel refreshes does not
    // make one press act twice. Listeners added elsewhere on the same button go too.
    iButton->OnClick().RemoveAllListeners();
    // Everything is captured by value, since the click comes after this call's arguments are gone.
    iButton->OnClick().AddListener([action = std::move(iAction), isSoundOn, iSe] {
        if (isSoundOn) {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySound(iSe);
            }
        }
        if (action) {
            action();
        }
    });
}

void UIHelp::ShowTip(PopTipsType iTip, std::optional<std::string> iArg, float posY) {
    ShowTip(static_cast<int>(iTip), std::move(iArg), posY);
}

// Looks the tip's text up in the table, puts the argument into the localized text and hands the
// result to the overload that takes a finished message.
void UIHelp::ShowTip(int iTipId, std::optional<std::string> iArg, float posY) {
    auto row = EntityData_PopTipsCfgMgr::Instance().GetDataByID(iTipId);
    if (row == nullptr) {
        GameLog::Error(kClass, "ShowTip():no pop tip row " + std::to_string(iTipId));
        return;
    }
    std::vector<std::string> params;
    if (iArg) {
        params.push_back(*iArg);
    }
    ShowTip(Localization::Instance().Get(row->TipText, params), posY);
}

// Takes one of three ways: a loaded panel shows the message at once, a panel still loading gets
// its record changed, and otherwise a new panel is opened. Two quick tips thus end as one panel
// with the second message.
void UIHelp::ShowTip(const std::string& iMessage, float posY) {
    if (auto* tip = UIMgr::GetPanel<UITip>()) {
        tip->ShowMessage(iMessage, posY);
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (manager != nullptr && manager->IsOpen(UITip::NAME)) {
        // Still loading: the record it will open with takes the newest message.
        if (auto pending = PendingTip().lock()) {
            pending->message = iMessage;
            pending->posY = posY;
        }
        return;
    }
    auto data = std::make_shared<UITipData>();
    data->message = iMessage;
    data->posY = posY;
    // Remembered so that a call made while the panel loads can find the same record the panel was
    // opened with.
    PendingTip() = data;
    UIMgr::OpenPanel<UITip>(PanelLevel::Forward, data);
}

void UIHelp::ShowMsgBox(MsgBoxType iType, MsgBoxStyle iStyle, const std::string& iText,
                        Action iLeft, Action iMiddle, Action iRight) {
    auto data = std::make_shared<UIMessageBoxData>();
    data->Type = iType;
    data->Style = iStyle;
    data->Text = iText;
    data->LeftBtnClick = std::move(iLeft);
    data->MiddleBtnClick = std::move(iMiddle);
    data->RightBtnClick = std::move(iRight);
    // By its registered name: the box is a panel of the main screen's subsystem.
    UIMgr::OpenPanel(UIMessageBoxData::kPanelName, data, PanelLevel::Forward);
}

void UIHelp::ShowMsgBoxNoAndYes(MsgBoxType iType, const std::string& iText, Action iLeft,
                                Action iRight) {
    ShowMsgBox(iType, MsgBoxStyle::NoAndYes, iText, std::move(iLeft), nullptr, std::move(iRight));
}

void UIHelp::ShowMsgBoxConfirm(MsgBoxType iType, const std::string& iText, Action iAction) {
    // The single button's action travels in the middle slot; the left and right ones stay empty.
    ShowMsgBox(iType, MsgBoxStyle::Confirm, iText, nullptr, std::move(iAction), nullptr);
}

// Puts a zero-width space after each "<", so "<b>" no longer contains the sequence "<b" that would
// begin a tag, yet looks the same to a reader. Going byte by byte is fine for UTF-8, where the
// byte of "<" never occurs inside a longer character.
std::string UIHelp::LiteralText(const std::string& iText) {
    std::string out;
    out.reserve(iText.size());
    for (char c : iText) {
        out += c;
        if (c == '<') {
            out += "\xE2\x80\x8B";  // U+200B
        }
    }
    return out;
}

// Returns the row's text as stored, without the localization step that ShowTip applies to its
// rows; a missing row gives an empty string.
std::string UIHelp::GetUITextById(int iId) {
    auto row = EntityData_UITextsCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        GameLog::Error(kClass, "GetUITextById():no UI text row " + std::to_string(iId));
        return "";
    }
    return row->TipText;
}

// Amounts are decimal strings, compared and added through NumberUtil instead of as integers. The
// sound is played before the amount is checked, so it is heard even when nothing is added.
void UIHelp::AddCoin(const std::string& iAmount, const std::string& iFrom, bool playSoundEF) {
    if (playSoundEF) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/collect_coin");
        }
    }
    // Tested before IsDigits so that a negative amount is dropped quietly, without the error line
    // that malformed text gets.
    if (!iAmount.empty() && iAmount.front() == '-') {
        return;  // a negative amount adds nothing
    }
    if (!NumberUtil::IsDigits(iAmount)) {
        GameLog::Error(kClass, "AddCoin():not an amount of gold: \"" + iAmount + "\"");
        return;
    }
    if (NumberUtil::CompareTwoStringNum(iAmount, "0") <= 0) {
        return;
    }
    PlayerDataInfo& player = Player();
    player.SetGold(NumberUtil::GalaxyAdd(player.GetGold(), iAmount));
    // The accumulated gold grows with each addition and CostCoin leaves it alone. From 100 held
    // and 500 accumulated, adding 50 gives 150 and 550; spending 30 then gives 120 and 550.
    player.SetAccumulateGold(NumberUtil::GalaxyAdd(player.GetAccumulateGold(), iAmount));
    // Raised after both totals are stored, so a listener that reads the player sees the new
    // amounts.
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerGoldChangeEff,
                                             {EventArg(iFrom)});
}

void UIHelp::AddGem(int iCount, const std::string& iFrom) {
    if (iCount <= 0) {
        return;  // a count of 0 or less would spend gems through a function that adds them
    }
    PlayerDataInfo& player = Player();
    // Gem() reads the balance and Gem(value) replaces it, so the sum has to be passed and not the
    // difference.
    player.Gem(player.Gem() + iCount);
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerGemChangeEff,
                                             {EventArg(iFrom)});
}

void UIHelp::AddMaterial(int iCount) {
    if (iCount <= 0) {
        return;
    }
    PlayerDataInfo& player = Player();
    player.CurrentBrickResources(
        NumberUtil::GalaxyAdd(player.CurrentBrickResources(), std::to_string(iCount)));
    ShowTip(PopTipsType::AddResources, std::to_string(iCount));
}

// Answers the listener once on each path, with true only after the gold is taken. A malformed
// amount gives false and an error line, but no tip, because the player is not short of gold.
void UIHelp::CostCoin(const std::string& iAmount, BoolListener iListener) {
    if (!NumberUtil::IsDigits(iAmount)) {
        GameLog::Error(kClass, "CostCoin():not an amount of gold: \"" + iAmount + "\"");
        if (iListener) {
            iListener(false);
        }
        return;
    }
    PlayerDataInfo& player = Player();
    // Holding exactly the price is enough: 100 gold pays a cost of 100 and leaves 0.
    if (NumberUtil::CompareTwoStringNum(player.GetGold(), iAmount) < 0) {
        if (iListener) {
            iListener(false);
        }
        ShowTip(PopTipsType::NotEnoughCoins);
        QelSdk::logEvent("coin_not_enough");
        return;
    }
    // Taken before the listener hears true, so whatever it grants or redraws works with the
    // reduced balance.
    player.SetGold(NumberUtil::GalaxySub(player.GetGold(), iAmount));
    if (iListener) {
        iListener(true);
    }
}

// The sound and the "gem_use_click" event belong to the attempt, so they happen whether or not the
// gems suffice; "gem_use_click_success" is logged in addition when they were taken.
void UIHelp::CostGem(const std::string& iType, int iCount, BoolListener iListener) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/gems_spend");
    }
    QelSdkEvent payload;
    payload.type = iType;
    PlayerDataInfo& player = Player();
    // Subtracting a negative count would add gems: 10 - (-5) is 15. It would also pass the balance
    // test below, so it is caught first.
    if (iCount < 0) {
        GameLog::Error(kClass, "CostGem():a negative count of gems: " + std::to_string(iCount));
        if (iListener) {
            iListener(false);
        }
    } else if (player.Gem() < iCount) {
        if (iListener) {
            iListener(false);
        }
        ShowTip(PopTipsType::NotEnoughGems);
    } else {
        player.Gem(player.Gem() - iCount);
        if (iListener) {
            iListener(true);
        }
        QelSdk::logEvent("gem_use_click_success", payload);
    }
    QelSdk::logEvent("gem_use_click", payload);
}

void UIHelp::CostShard(int iGuestId, BoolListener iListener) {
    // UseShard's result decides the outcome; nothing more is deducted here.
    if (!BuffController::UseShard(iGuestId)) {
        if (iListener) {
            iListener(false);
        }
        ShowTip(PopTipsType::NotEnoughShard);
        return;
    }
    if (iListener) {
        iListener(true);
    }
}

// Malformed text counts as not enough, so a broken price cannot read as affordable. Nothing is
// spent; CostCoin makes its own check when the payment comes.
bool UIHelp::HadEnoughGold(const std::string& iAmount) {
    if (!NumberUtil::IsDigits(iAmount)) {
        GameLog::Error(kClass, "HadEnoughGold():not an amount of gold: \"" + iAmount + "\"");
        return false;
    }
    return NumberUtil::CompareTwoStringNum(Player().GetGold(), iAmount) >= 0;
}

void UIHelp::WatchVideoAD(const std::string& iType, BoolListener iListener) {
    adlistener = std::move(iListener);
    // The listener hears exactly once: from here, from the ad's error, or from the ad result.
    auto answer = [](bool iResult) {
        // The listener is moved out and the slot emptied before the call, so a listener that asks
        // for another ad from inside its answer does not have the new registration wiped.
        BoolListener listener = std::move(adlistener);
        adlistener = nullptr;
        if (listener) {
            listener(iResult);
        }
    };
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        answer(false);
        return;
    }
    QelSdkEvent payload;
    // The type gets a suffix in the event scene, so "gold" is logged as "gold_event" there.
    payload.type = BuildingManager::Instance().isEventScene ? iType + "_event" : iType;
    const int buildIndex = house->HouseInfo != nullptr ? house->HouseInfo->BuildIndex() : 0;
    // House 3 at build index 12 is reported as "3_12".
    payload.curStage = std::to_string(house->HouseId) + "_" + std::to_string(buildIndex);
    PlayerDataInfo& player = Player();
    payload.timeLength = std::to_string(player.TotalTimeLength);
    // Players with NoMoreAds get the positive answer at once, with no ad shown; the "watch_video"
    // event below is still logged for them.
    if (player.NoMoreAds) {
        answer(true);
    } else {
        // The first callback logs the view but does not answer the listener, which stays in
        // adlistener for the ad result. The second one answers false, because no ad came. Both
        // hold copies of the payload, as they may run after this function has returned.
        QelSdk::showReward(
            [payload] {
                AdManager::rewardAdShowed();
                EventListenerManager::Instance().Trigger(ListenerType::OnWatchVideo);
                QelSdk::logEvent("watch_video_success", payload);
            },
            [payload, answer] {
                ShowTip(Localization::Instance().Get("UITexts_B_23"));
                QelSdk::logEvent("rewardAd_not_fill", payload);
                answer(false);
            });
    }
    QelSdk::logEvent("watch_video", payload);
}

// Opens the loading layer and leaves the order itself to the layer's callback. When another
// purchase is waiting, neither listener is called, so a caller must not count on an answer to each
// press.
void UIHelp::Purchase(const std::string& iProductId, const std::string& iPrice,
                      const std::string& iProductName, TextListener iListener,
                      TextListener iErrListener) {
    if (QelSdk::PayWaiting()) {
        // One order at a time: a press while the store answers another starts nothing.
        GameLog::Warning(kClass, "Purchase(): a purchase is waiting for the store");
        return;
    }
    auto data = std::make_shared<UIPurchaseLoadLayerData>();
    // Copies the texts and both listeners, because the layer runs this later, when the caller's
    // references may no longer be valid.
    data->Callback = [iProductId, iPrice, iProductName, iListener, iErrListener] {
        QelSdk::pay(iProductId, iPrice, iProductName, iListener, iErrListener, std::nullopt);
    };
    UIMgr::OpenPanel<UIPurchaseLoadLayer>(PanelLevel::Forward, data);
}

// Shows the floating amount and, with autoAdd, also pays it; without autoAdd the caller has to
// credit the gold itself. An empty amount does nothing, and a negative one is logged and neither
// paid nor shown.
void UIHelp::PopAddCoin(const std::string& iAmount, const glm::vec3& iPos, bool bCritical,
                        bool autoAdd) {
    const bool negative = !iAmount.empty() && iAmount.front() == '-';
    if (negative) {
        GameLog::Error(kClass, "popCoin error number < 0 " + iAmount);
    }
    if (iAmount.empty()) {
        return;
    }
    if (autoAdd) {
        // Paid without a sound and with an empty source name, before the effect starts, so the
        // gold counts even if the effect cannot be created.
        AddCoin(iAmount, "", false);
    }
    if (negative) {
        return;  // no floating "-5" for gold that was not paid
    }
    PlayEff(iAmount, iPos + glm::vec3(0.0f, 2.0f, 0.0f), bCritical);
}

void UIHelp::UIPopCoin(const std::string& iAmount, const glm::vec2& iPos, bool bCritical,
                       bool autoAdd) {
    // The flat position gets z = 0, and the lift of 2 along y in PopAddCoin applies to it as well.
    PopAddCoin(iAmount, glm::vec3(iPos, 0.0f), bCritical, autoAdd);
}

void UIHelp::PlayEff(const std::string& iAmount, const glm::vec3& iPos, bool iCritical) {
    engine::GameObject* effect = nullptr;
    // Pooled entries are handles, and one whose object has been destroyed gives null. Such entries
    // are discarded until a living effect is found or the pool is empty. The chosen one leaves the
    // pool, so two pops cannot share it.
    while (!effPool.empty() && effect == nullptr) {
        effect = effPool.back().Get();
        effPool.pop_back();
    }
    if (effect == nullptr) {
        std::optional<engine::Template>& tpl = EffectTemplate(kGoldEffect);
        engine::Scene* scene = engine::Scene::Current();
        if (!tpl || scene == nullptr) {
            return;
        }
        effect = engine::Instantiate(*tpl, *scene);
        if (effect == nullptr) {
            return;
        }
    }
    auto* item = effect->GetComponent<PopCoinItem>();
    if (item == nullptr) {
        // It could never go back to the pool: every pop would leave another object behind.
        GameLog::Error(kClass, "PlayEff():the gold effect has no PopCoinItem");
        // The effect is destroyed through its own scene, since a pooled object skips the lookup of
        // the current one.
        effect->GetScene().Destroy(effect);
        return;
    }
    effect->GetTransform().SetPosition(iPos);
    item->PopGoldCoin(iAmount, iCritical);
}

// Creates a new effect for each call, in the newest house's scene and at its BricksPoint when
// there is one. Returns null when the house, scene, template or PopBrickItem is missing, so
// callers have to test the result. It only shows the amount; AddMaterial is what credits bricks.
engine::GameObject* UIHelp::PopAddBrick(const std::string& iAmount) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return nullptr;
    }
    std::optional<engine::Template>& tpl = EffectTemplate(kBrickEffect);
    engine::Scene* scene = house->GetScene();
    if (!tpl || scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* effect = engine::Instantiate(*tpl, *scene);
    if (effect == nullptr) {
        return nullptr;
    }
    auto* item = effect->GetComponent<PopBrickItem>();
    if (item == nullptr) {
        GameLog::Error(kClass, "PopAddBrick():the brick effect has no PopBrickItem");
        scene->Destroy(effect);  // it would never go
        return nullptr;
    }
    if (engine::Transform* point = house->BricksPoint.Get()) {
        effect->GetTransform().SetPosition(point->Position());
    }
    item->PopGoldCoin(iAmount);
    return effect;
}

void UIHelp::PopAddBrick(const std::string& iAmount, engine::Transform* iParent) {
    engine::GameObject* effect = PopAddBrick(iAmount);
    if (effect != nullptr && iParent != nullptr) {
        // The local position is zeroed after the parent is set, so the effect sits at the parent's
        // origin and the place it got from BricksPoint no longer matters.
        effect->GetTransform().SetParent(iParent, false);
        effect->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
}

void UIHelp::PopAddBrick(const std::string& iAmount, const glm::vec3& iPos) {
    if (engine::GameObject* effect = PopAddBrick(iAmount)) {
        // Replaces the BricksPoint position given a moment earlier.
        effect->GetTransform().SetPosition(iPos);
    }
}

// Draws an id with a chance proportional to its weight. For weights 10, 30 and 60 the draw runs
// from 0 to 99; a draw of 35 passes the first running sum, 10, and stops at the second, 40. An
// empty list or one without positive weights gives iDefault.
int UIHelp::RandomIndex(int iDefault, const std::vector<RewardWeight>& iWeights) {
    long long sum = 0;
    for (const RewardWeight& w : iWeights) {
        sum += std::max(0, w.weight);  // a negative weight counts as 0
    }
    if (sum <= 0) {
        return iDefault;
    }
    // The sum is kept in 64 bits so that large weights cannot overflow it, and is capped because
    // Random takes an int.
    const int r = Random(static_cast<int>(std::min<long long>(sum, INT32_MAX)));
    long long running = 0;
    for (const RewardWeight& w : iWeights) {
        running += std::max(0, w.weight);
        // Strictly greater, so the draw 0 goes to the first entry with a positive weight and an
        // entry of weight 0 is never chosen.
        if (running > r) {
            return w.id;
        }
    }
    return iDefault;
}

bool UIHelp::IsArchivedTypeGuarentee(int iGuestId) {
    const std::vector<int>& list = Player().TypeGuranteeList;
    return std::find(list.begin(), list.end(), iGuestId) != list.end();
}

void UIHelp::ArchiveTypeGuarentee(int iGuestId) {
    // Keeps the list free of duplicates, so archiving the same guest twice is harmless.
    if (!IsArchivedTypeGuarentee(iGuestId)) {
        Player().TypeGuranteeList.push_back(iGuestId);
    }
}

// Steers early guests through a fixed list of types: TypeGuranteeCnt is the position in the list,
// and the entry there is the type wanted now. Once the count is past the end, the given guest is
// returned unchanged.
int UIHelp::GetRandomSameTypeWorker(int iGuestId) {
    PlayerDataInfo& player = Player();
    const auto& list = ConstValue::TYPE_GUARENTEE_LIST;
    const int count = player.TypeGuranteeCnt;
    if (count < 0 || count >= static_cast<int>(list.size())) {
        return iGuestId;
    }
    const int wanted = list[static_cast<std::size_t>(count)];
    auto& guests = EntityData_SpecialGuestInfoCfgMgr::Instance();
    auto row = guests.GetDataByID(iGuestId);
    if (row == nullptr) {
        GameLog::Error(kClass,
                       "GetRandomSameTypeWorker():no guest row " + std::to_string(iGuestId));
        return iGuestId;
    }
    int id = iGuestId;
    if (row->Type != wanted) {
        std::vector<int> candidates;
        for (const auto& [key, candidate] : guests.Dict()) {
            // The replacement must match the original guest's quality, so the swap alters the type
            // but not the quality that was drawn.
            if (candidate->Type == wanted && candidate->Quality == row->Quality) {
                candidates.push_back(candidate->ID);
            }
        }
        if (candidates.empty()) {
            GameLog::Error(kClass, "GetRandomSameTypeWorker():no guest of type " +
                                       std::to_string(wanted) + " and quality " +
                                       std::to_string(row->Quality) + "; keeping " +
                                       std::to_string(iGuestId));
        } else {
            id = candidates[static_cast<std::size_t>(Random(static_cast<int>(candidates.size())))];
        }
    }
    GuestInfo* guest = SpecialGuestInfo::GetDataById(id);
    // The position moves on only for a guest that is still locked and not yet archived. Drawing
    // one the player already has leaves the same type wanted for the next call.
    if (guest != nullptr && guest->Lock() && !IsArchivedTypeGuarentee(id)) {
        // Pushed directly, because the condition above has just shown that the id is not in the
        // list.
        player.TypeGuranteeList.push_back(id);
        player.TypeGuranteeCnt = count + 1;
    }
    return id;
}

// Adds pieces of a collection the player record already has an entry for; it does not create
// entries. A bad count leaves the item untouched, while a count of 0 is accepted and still marks
// it new and unlocked.
void UIHelp::AchiveACollection(int iId, const std::string& iCount) {
    PlayerDataInfo& player = Player();
    auto it = player.Collections.find(iId);
    if (it == player.Collections.end()) {
        GameLog::Error(
            kClass, "UIHelp:AchiveACollection():该收藏品不存在!(Id:" + std::to_string(iId) + ")");
        return;
    }
    int count = 0;
    const auto [end, ec] = std::from_chars(iCount.data(), iCount.data() + iCount.size(), count);
    // The whole text has to be used up: "3x" parses as 3 but stops early and is refused, and an
    // empty text fails with an error code.
    if (ec != std::errc() || end != iCount.data() + iCount.size() || count < 0) {
        GameLog::Error(kClass, "AchiveACollection():not a count: \"" + iCount + "\"");
        return;
    }
    CollectionItem& item = it->second;
    // Pieces saturate rather than wrap past the largest count.
    item.Num = static_cast<int>(std::min<long long>(static_cast<long long>(item.Num) + count,
                                                    std::numeric_limits<int>::max()));
    item.IsNew = true;
    item.Locked = false;
    QelSdkEvent payload;
    payload.type = std::to_string(item.ID);
    payload.price = std::to_string(item.Quality);
    QelSdk::logEvent("collection_get", payload);
}

// Opens a chest of the given type and fills oReward from its row. With iAutoAdd the pieces are
// credited here; otherwise the caller has to pass the reward on. True means a reward was
// generated, not that crediting it succeeded.
bool UIHelp::RandomCollection(int iChestType, RewardDropInfo& oReward, bool iAutoAdd) {
    const int chestId = UIInvestLayer::OpenAChest(iChestType);
    // Cleared before the row is checked, so after a false result the caller finds an empty reward
    // and not one from an earlier chest.
    oReward = RewardDropInfo{};
    auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(chestId);
    if (row == nullptr || row->RwdID <= 0) {
        return false;
    }
    UIInvestLayer::GenReward(oReward, row->RwdID, row->RwdType, row->Num, std::nullopt, false);
    if (iAutoAdd) {
        AchiveACollection(oReward.entity_id, oReward.num);
    }
    return true;
}

// Covers the change with the loading panel, closes the ranking and then opens the contact layer,
// which receives the user id and the completion action in its record. This function does not run
// the action itself.
void UIHelp::LoadFriendHouse(const std::string& iPlatformUid, Action iOnCompleted) {
    if (UIMgr::GetPanel<UILoading>() == nullptr) {
        UIMgr::OpenPanel<UILoading>(PanelLevel::Forward);
    }
    UIMgr::ClosePanel("UIRankLayer");
    auto data = std::make_shared<UISocialContactLayerData>();
    data->UserPlatformUid = iPlatformUid;
    data->OnHouseLoadCompleted = std::move(iOnCompleted);
    UIMgr::OpenPanel(UISocialContactLayerData::kPanelName, data, PanelLevel::Common);
}

// Needs the merge board to be open. Without it the zero vector comes back, which looks like any
// other position, so the error line is the only sign of the failure.
glm::vec2 UIHelp::GetGridPosByIndex(int iIndex) {
    auto* board = UIMgr::GetPanel<UIMergeLayer>();
    if (board == nullptr) {
        GameLog::Error(kClass, "GetGridPosByIndex():the merge board is not open (cell " +
                                   std::to_string(iIndex) + ")");
        return glm::vec2(0.0f);
    }
    return board->GetGridPosById(iIndex);
}

void UIHelp::LogEventByTypeHouseId(const std::string& iEventName) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return;
    }
    QelSdkEvent payload;
    payload.type = std::to_string(house->HouseId);
    QelSdk::logEvent(iEventName, payload);
}

bool UIHelp::ShowSheetSprite(engine::ui::Image* iImage, const std::string& iFolder,
                             const std::string& iName) {
    // The order matters: a null image or empty name stops before any file is read, and
    // EnsureSprites has to run before the registry is searched. The second search is needed
    // because a sheet can load without containing iName. On false the image keeps its sprite.
    if (iImage == nullptr || iName.empty() || !EnsureSprites(iFolder, iName) ||
        engine::ui::SpriteRegistry::Instance().Find(iName) == nullptr) {
        return false;
    }
    iImage->SetSprite(iName);
    return true;
}

// Uses one sprite name as the sign that its whole sheet is loaded, so the file is read only when
// iProbe is unknown. Pass a name the sheet really holds: otherwise each call reads the file again
// and still returns true.
bool UIHelp::EnsureSprites(const std::string& iFolder, const std::string& iProbe) {
    engine::ui::SpriteRegistry& sprites = engine::ui::SpriteRegistry::Instance();
    if (sprites.Find(iProbe) != nullptr) {
        return true;
    }
    const std::filesystem::path file = engine::AssetManager::Instance().Root() / "resources" /
                                       "Texture" / iFolder / "sprites.json";
    std::string error;
    if (!sprites.LoadFile(file, &error)) {
        GameLog::Error(kClass, "EnsureSprites():" + error);
        return false;
    }
    return true;
}

int UIHelp::GetWorkManSpeedInfo(int iId) {
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        GameLog::Error(kClass, "GetWorkManSpeedInfo():no worker row " + std::to_string(iId));
        return 0;
    }
    // A speed of 2.0 gives 5 and 1.5 gives 0; 1.75 gives 2.5, which rounds to 2.
    const float speed = row->Speed * 10.0f - 15.0f;
    return static_cast<int>(std::nearbyint(speed));  // halves to even
}

// Shows whole numbers, cut and not rounded: 1.9 becomes "1". Below 1, values up to 0.9 show as "0"
// and those above it as "1". Infinity and NaN also give "0".
std::string UIHelp::CvtDouble(double iValue, bool noUnit) {
    if (!std::isfinite(iValue) || iValue <= 0.9) {
        return "0";
    }
    if (iValue < 1.0) {
        return "1";
    }
    // The floor comes first because "%.0f" rounds by itself and would print 1.7 as "2".
    const std::string whole = Printed("%.0f", std::floor(iValue));
    return noUnit ? whole : NumberUtil::UnitFormat(whole);
}

std::string UIHelp::CvtDouble(float iValue, bool noUnit) {
    // Widening keeps the float's own error: 0.9f becomes about 0.89999998 and so shows as "0".
    return CvtDouble(static_cast<double>(iValue), noUnit);
}

// Shows fewer decimals as the value grows, cutting the rest: 9.876 gives "9.87", 45.67 gives
// "45.6", and from 100 on the whole part goes through UnitFormat.
std::string UIHelp::ConvertPerSecGain(double iValue) {
    if (!std::isfinite(iValue)) {
        return "0";
    }
    // A value stored just below its decimal (0.29 as 0.28999...) still shows as itself.
    constexpr double kNudge = 1e-9;
    // In doubles 0.29 * 100 comes out just under 29, so the floor alone would give 28 and show
    // "0.28"; the nudge lifts it over the edge.
    if (iValue < 10.0) {
        return Printed("%.2f", std::floor(iValue * 100.0 + kNudge) / 100.0);
    }
    if (iValue < 100.0) {
        return Printed("%.1f", std::floor(iValue * 10.0 + kNudge) / 10.0);
    }
    return NumberUtil::UnitFormat(Printed("%.0f", std::floor(iValue)));
}

}  // namespace hx
