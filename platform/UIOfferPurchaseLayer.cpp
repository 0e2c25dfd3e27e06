/*
 * Draws, saves, shows, sells and pays out a limited-time bundle of gems and collection pieces. One
 * offer at a time sits in the save as ColletionPkg: CreateAndSaveOffer fills it from a random
 * template, SavedOffer and LiveOffer check it when it is read, and GrantOffer removes it when its
 * order is paid. The panel keeps only the creation time and reads the rest from the save, so the
 * offer has to exist before Fill runs. RegisterProductGrants links the products to GrantOffer,
 * which works without an open panel.
 */
#include "platform/UIOfferPurchaseLayer.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "merge/CollectionData.h"
#include "merge/UICollectionLayerData.h"
#include "platform/OfferPurchase.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx {

namespace {

constexpr const char* kClass = "UIOfferPurchaseLayer";
// SavedOffer drops an offer whose product is not listed here, and RegisterProductGrants hooks up
// each entry, so an id added to Templates has to be added here as well.
constexpr const char* kOfferProducts[] = {"5001", "5002", "5003"};

bool IsOfferProduct(const std::string& iId) {
    return std::find(std::begin(kOfferProducts), std::end(kOfferProducts), iId) !=
           std::end(kOfferProducts);
}

// iTypes and iCounts run in parallel: entry i is the chest type and the piece count of the same
// draw. rewardInfos and createTime are left for CreateOffer.
CollectionPkg Template(const char* iId, const char* iPrice, const char* iOff, const char* iBefore,
                       int iGem, std::vector<ChestType> iTypes, std::vector<int> iCounts) {
    CollectionPkg pkg;
    pkg.product_id = iId;
    pkg.product_price = iPrice;
    pkg.product_off = iOff;
    pkg.original_price = iBefore;
    pkg.gem = iGem;
    for (ChestType type : iTypes) {
        pkg.chestType.push_back(static_cast<int>(type));
    }
    pkg.rewardCounts = std::move(iCounts);
    return pkg;
}

// The collection a chest row's reward item gives; 0 without rows.
int PieceOfRow(int iChestId) {
    const auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(iChestId);
    const auto item =
        row != nullptr ? EntityData_ItemCfgMgr::Instance().GetDataByID(row->RwdID) : nullptr;
    // DrawPiece compares this id with the entity_id of a piece already drawn, so both must be the
    // same kind of id. A 0 keeps the row out of the draw.
    return item != nullptr ? item->subType : 0;
}

// One piece of the chest type: a row drawn by weight among those that do not give the
// collection iUnlike (0: any), turned into its reward with the count. None when no row fits.
std::optional<RewardDropInfo> DrawPiece(int iChestType, int iCount, int iUnlike) {
    std::vector<RewardWeight> rows;
    for (const RewardWeight& row :
         UIInvestLayer::GetRewardWeights(static_cast<ChestType>(iChestType))) {
        // Filtering before the draw rules out a repeat without redrawing. With iUnlike 7, rows for
        // collection 7 drop out and the others keep their weights. Rows without weight go too, so
        // an empty list means that nothing can be drawn.
        const int piece = PieceOfRow(row.id);
        if (piece != 0 && piece != iUnlike && row.weight > 0) {
            rows.push_back(row);
        }
    }
    if (rows.empty()) {
        return std::nullopt;
    }
    const int chestId = UIHelp::RandomIndex(rows.front().id, rows);
    const auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(chestId);
    if (row == nullptr || row->RwdID <= 0) {
        return std::nullopt;
    }
    RewardDropInfo piece;
    UIInvestLayer::GenReward(piece, row->RwdID, row->RwdType, iCount, std::string("1"), false);
    return piece;
}

// The number in a price text ("$ 1.99", "0.99"); 0 without one.
double PriceValue(const std::string& iText) {
    // In "$ 1.99" the first digit is at index 2, so "1.99" is parsed; stod stops at the first
    // character that is not part of the number.
    const auto digit = iText.find_first_of("0123456789");
    if (digit == std::string::npos) {
        return 0.0;
    }
    try {
        return std::stod(iText.substr(digit));
    } catch (const std::exception&) {
        return 0.0;
    }
}

}  // namespace

// The gem amount decides the shape of an offer: above 0 it is gems plus one piece, at 0 it is two
// pieces and needs two types and two counts. Thus 5001 gives 30 gems and 10 of one epic piece,
// while 5003 gives 20 of an epic and 30 of a legendary piece.
std::vector<CollectionPkg> UIOfferPurchaseLayer::Templates() {
    return {
        Template("5001", "$ 0.99", "50%", "$ 1.99", 30, {ChestType::collectionEpic}, {10}),
        Template("5002", "$ 4.99", "60%", "$ 7.99", 180, {ChestType::collectionLegendary}, {10}),
        Template("5003", "$ 4.99", "60%", "$ 7.99", 0,
                 {ChestType::collectionEpic, ChestType::collectionLegendary}, {20, 30}),
    };
}

// Returns a pointer into the save that is valid only until the offer is reset or replaced, so use
// it at once and do not store it. Reading can change the save, as an offer that fails a check is
// removed. Age is not checked here, which lets an open panel go on showing and selling its offer
// after the time has run out.
CollectionPkg* UIOfferPurchaseLayer::SavedOffer(std::int64_t iNow) {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr || !data->otherInfo.ColletionPkg) {
        return nullptr;
    }
    std::optional<CollectionPkg>& offer = data->otherInfo.ColletionPkg;
    if (!IsOfferProduct(offer->product_id)) {
        GameLog::Error(kClass,
                       Format("SavedOffer():dropped an offer of product {0}", offer->product_id));
        offer.reset();
    } else if (offer->createTime > iNow) {
        GameLog::Error(kClass, Format("SavedOffer():dropped an offer created in the future ({0})",
                                      offer->createTime));
        offer.reset();
    }
    return offer ? &*offer : nullptr;
}

CollectionPkg* UIOfferPurchaseLayer::LiveOffer(std::int64_t iNow) {
    CollectionPkg* offer = SavedOffer(iNow);
    // The + 1 keeps the offer live at an age of exactly kLifetime: one made at 1000 still counts
    // at 1000 + kLifetime, when the countdown reads zero, and is over one tick later.
    return offer != nullptr && iNow - offer->createTime < kLifetime + 1 ? offer : nullptr;
}

// Works on a copy of the template and leaves the save alone; a failed draw returns nullopt, never
// a half-filled offer. The order of rewardInfos matters, since Fill pairs entry i with
// rewardCounts[i].
std::optional<CollectionPkg> UIOfferPurchaseLayer::CreateOffer(const CollectionPkg& iTemplate,
                                                               std::int64_t iNow) {
    if (iTemplate.chestType.empty() || iTemplate.rewardCounts.empty()) {
        GameLog::Error(kClass, "CreateOffer():a template without chest type");
        return std::nullopt;
    }
    CollectionPkg offer = iTemplate;
    offer.rewardInfos.clear();
    const auto first = DrawPiece(offer.chestType[0], offer.rewardCounts[0], 0);
    if (!first) {
        GameLog::Error(kClass,
                       Format("CreateOffer():no piece in chest type {0}", offer.chestType[0]));
        return std::nullopt;
    }
    offer.rewardInfos.push_back(*first);
    if (offer.gem <= 0) {
        if (offer.chestType.size() < 2 || offer.rewardCounts.size() < 2) {
            GameLog::Error(kClass, "CreateOffer():a two-piece template without second chest");
            return std::nullopt;
        }
        // Drawn among the rows of other collections only, so the draw always ends.
        const auto second = DrawPiece(offer.chestType[1], offer.rewardCounts[1], first->entity_id);
        if (!second) {
            GameLog::Error(kClass, Format("CreateOffer():no piece other than {0} in chest type {1}",
                                          first->entity_id, offer.chestType[1]));
            return std::nullopt;
        }
        offer.rewardInfos.push_back(*second);
    }
    offer.createTime = static_cast<int>(iNow);
    return offer;
}

bool UIOfferPurchaseLayer::CreateAndSaveOffer(std::int64_t iNow) {
    const std::vector<CollectionPkg> templates = Templates();
    // Used as an index without a further check, so it has to lie in 0 to 2 for the three
    // templates.
    const int index = UIHelp::Random(static_cast<int>(templates.size()));
    auto offer = CreateOffer(templates[static_cast<std::size_t>(index)], iNow);
    if (!offer) {
        return false;
    }
    // The product id is copied first because the next statement moves the offer away. That
    // statement overwrites an offer still in the save; GrantOffer covers an order pending on the
    // old one.
    QelSdkEvent created;
    created.type = offer->product_id;
    GameDataManager::Instance().GetGameData().otherInfo.ColletionPkg = std::move(offer);
    QelSdk::logEvent("collection_package_create", created);
    return true;
}

void UIOfferPurchaseLayer::RegisterProductGrants() {
    for (const char* id : kOfferProducts) {
        // The lambda captures nothing, so a payment that arrives with no panel open is still
        // granted.
        ProductManager::Instance().RegisterProductGrant(
            id, [](const ProductInfo& iProduct) { GrantOffer(iProduct); });
    }
}

void UIOfferPurchaseLayer::GrantOffer(const ProductInfo& iProduct) {
    GameData* data = GameDataManager::Instance().FindGameData();
    std::optional<CollectionPkg>* saved = data != nullptr ? &data->otherInfo.ColletionPkg : nullptr;
    std::optional<CollectionPkg> paid;
    if (saved != nullptr && *saved && (*saved)->product_id == iProduct.product_id) {
        // Copied, then cleared before the payout: the event at the end makes the HUD column call
        // LiveOffer, and this offer, if left in the save, could open the offer panel again.
        paid = **saved;
        saved->reset();
    } else {
        // The saved offer was replaced or dropped while the order was pending: the order is
        // paid, so it gets a fresh offer of its product's template instead of nothing.
        GameLog::Error(kClass, Format("GrantOffer():no saved offer of product {0}, a new one paid",
                                      iProduct.product_id));
        for (const CollectionPkg& pack : Templates()) {
            if (pack.product_id == iProduct.product_id) {
                // The new offer is not written to the save, so a saved offer of another product
                // stays as it is.
                paid = CreateOffer(pack, TimeUtil::GetTimeStamp());
            }
        }
        if (!paid) {
            GameLog::Error(kClass, Format("GrantOffer():no offer of product {0} could be made",
                                          iProduct.product_id));
            return;
        }
    }
    const CollectionPkg offer = std::move(*paid);
    std::vector<RewardDropInfo> shown;
    if (offer.gem > 0) {
        RewardDropInfo gems;
        gems.type = RewardType::Gem;
        gems.num = Format("{0}", offer.gem);
        shown.push_back(gems);
        UIHelp::AddGem(offer.gem, "");
    }
    for (const RewardDropInfo& piece : offer.rewardInfos) {
        RewardController::SendReward(piece, "");
        shown.push_back(piece);
    }
    auto popup = std::make_shared<UIExploreRewardLayerData>();
    popup->Datas(std::move(shown));
    popup->ShowGemEffect = false;
    popup->ShowGoldEffect = false;
    // The gems and pieces were handed out above, so the popup must only display them.
    popup->autoSendReward = false;
    UIMgr::OpenPanel(UIExploreRewardLayer::NAME, popup, PanelLevel::PopUI);
    // Raised last, when the paid offer is out of the save and its rewards are in, because
    // listeners read that state.
    EventListenerManager::Instance().Trigger(ListenerType::OnDailyGiftFinished);
}

void UIOfferPurchaseLayer::InitUI(const UIDataPtr&) {
    const std::int64_t now = TimeUtil::GetTimeStamp();
    if (LiveOffer(now) == nullptr) {
        if (!CreateAndSaveOffer(now)) {
            GameLog::Error(kClass, "InitUI():no offer could be made");
        }
    }
    engine::GameObject& root = *GetGameObject();
    txt_time = BindChild<engine::ui::Text>(root, "img_box/txt_time");
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_purchase"),
                       [this] { OnClickPurchase(); });
    Fill();
}

void UIOfferPurchaseLayer::Fill() {
    engine::GameObject& root = *GetGameObject();
    const CollectionPkg* offer = SavedOffer(TimeUtil::GetTimeStamp());
    if (offer == nullptr) {
        SetShown(BindChildObject(root, "img_box"), false);
        _empty = true;  // closed on the next frame
        return;
    }
    // Copied so the countdown can go on without the saved offer, which GrantOffer may clear while
    // the panel is open.
    _createTime = offer->createTime;
    auto* image1 = BindChild<engine::ui::Image>(root, "img_box/img_collection1");
    auto* image2 = BindChild<engine::ui::Image>(root, "img_box/img_collection2");
    auto* text1 = BindChild<engine::ui::Text>(root, "img_box/img_collection1/txt_collection1");
    auto* text2 = BindChild<engine::ui::Text>(root, "img_box/img_collection2/txt_collection2");
    const auto count = [offer](std::size_t i) {
        return i < offer->rewardCounts.size() ? offer->rewardCounts[i] : 0;
    };
    const auto piece = [offer](std::size_t i) {
        return i < offer->rewardInfos.size() ? offer->rewardInfos[i].entity_id : 0;
    };
    // Two pieces fill both slots; otherwise the gems take the first slot and the single piece the
    // second, with count(0) beside it. So 5003 reads x20 and x30, and 5002 reads x180 and x10.
    if (offer->gem <= 0) {
        ShowCollection(image1, piece(0));
        ShowCollection(image2, piece(1));
        if (text1 != nullptr) {
            text1->SetText(Format("x{0}", count(0)));
        }
        if (text2 != nullptr) {
            text2->SetText(Format("x{0}", count(1)));
        }
        SetShown(BindChildObject(root, "img_box/layer_piece1"), true);
    } else {
        if (image1 != nullptr && UIHelp::EnsureSprites("MoleGift", kGemIcon)) {
            image1->SetSprite(kGemIcon);
        }
        if (text1 != nullptr) {
            text1->SetText(Format("x{0}", offer->gem));
        }
        ShowCollection(image2, piece(0));
        if (text2 != nullptr) {
            text2->SetText(Format("x{0}", count(0)));
        }
        SetShown(BindChildObject(root, "img_box/layer_piece1"), false);
    }
    SetShown(BindChildObject(root, "img_box/layer_piece2"), true);
    // The price shown is the one the store charges (the product table's); the crossed-out
    // price and the discount only show while they are above it.
    const ProductInfo* product = ProductManager::Instance().GetProductInfoById(offer->product_id);
    const std::string charged = product != nullptr ? product->product_price : std::string();
    if (auto* price = BindChild<engine::ui::Text>(root, "img_box/btn_purchase/txt_price")) {
        price->SetText(Format("${0}", charged));
    }
    // With "$ 1.99" before and "0.99" charged, 1.99 > 0.99 shows the discount; with "1.99" charged
    // the values are equal and it is hidden.
    const bool discounted = PriceValue(offer->original_price) > PriceValue(charged);
    if (auto* before = BindChild<engine::ui::Text>(root, "img_box/txt_original_price")) {
        before->SetText(offer->original_price);
        SetShown(before->GetGameObject(), discounted);
    }
    if (auto* off = BindChild<engine::ui::Text>(root, "img_box/img_off/txt_off")) {
        off->SetText(Format("{0}\noff", offer->product_off));
    }
    SetShown(BindChildObject(root, "img_box/img_off"), discounted);
    if (txt_time != nullptr) {
        txt_time->SetText(TimeLeftText(TimeUtil::GetTimeStamp()));
    }
}

void UIOfferPurchaseLayer::ShowCollection(engine::ui::Image* iImage, int iCollectionId) {
    if (iImage == nullptr) {
        return;
    }
    const auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(iCollectionId);
    // The sprite changes only when the row names an icon that loads and is registered; otherwise
    // the image keeps the one it has.
    if (row != nullptr && !row->IconName.empty() &&
        UIHelp::EnsureSprites("Collection", row->IconName) &&
        engine::ui::SpriteRegistry::Instance().Find(row->IconName) != nullptr) {
        iImage->SetSprite(row->IconName);
    }
    auto* button = iImage->GetGameObject()->GetComponent<engine::ui::Button>();
    if (button == nullptr) {
        return;
    }
    // Only the id is captured, and the row and record are looked up at the press, so no pointer
    // into the save has to outlive this call. A piece without a record opens nothing.
    UIHelp::OnBtnClick(button, [iCollectionId] {
        auto config = EntityData_CollectionCfgMgr::Instance().GetDataByID(iCollectionId);
        PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
        auto record = player.Collections.find(iCollectionId);
        if (config == nullptr || record == player.Collections.end()) {
            GameLog::Error(kClass, Format("no collection record of {0} to show", iCollectionId));
            return;
        }
        auto shown = std::make_shared<UICollectionLayerData>();
        shown->Collections.push_back(CollectionData::Create(config, &record->second));
        shown->CurIndex = 0;
        UIMgr::OpenPanel(UICollectionLayerData::kPanelName, shown, PanelLevel::Common);
    });
}

// Clamped at zero because the panel can stay open past the end: 5 past it, the raw value would be
// -5.
std::string UIOfferPurchaseLayer::TimeLeftText(std::int64_t iNow) const {
    return Format("Time left: {0}", TimeUtil::GetTimeFormatH(
                                        std::max<std::int64_t>(0, _createTime + kLifetime - iNow)));
}

void UIOfferPurchaseLayer::Update() {
    // Fill runs inside InitUI, while the panel is still being opened, so closing is left to
    // Update.
    if (_empty) {
        CloseSelf();
        return;
    }
    if (txt_time != nullptr) {
        txt_time->SetText(TimeLeftText(TimeUtil::GetTimeStamp()));
    }
}

void UIOfferPurchaseLayer::OnClickPurchase() {
    const CollectionPkg* offer = SavedOffer(TimeUtil::GetTimeStamp());
    const ProductInfo* product =
        offer != nullptr ? ProductManager::Instance().GetProductInfoById(offer->product_id)
                         : nullptr;
    if (product == nullptr) {
        GameLog::Error(kClass, "OnClickPurchase():no offer to buy");
        return;
    }
    // The order can finish after the panel is gone, so the callback reaches it through a Handle.
    const engine::Handle<UIOfferPurchaseLayer> self(this);
    // The grant opens its own reward popup: no success tip; the payment is logged by product.
    BuyOffer(
        *product,
        [self] {
            if (UIOfferPurchaseLayer* panel = self.Get()) {
                panel->CloseSelf();
            }
        },
        OfferPurchaseStyle{.successTip = false, .paidByProduct = true});
}

}  // namespace hx
