// The 24-hour collection offer: one of three templates (gems and pieces, or two kinds of
// pieces) drawn from the collection chests, saved in the miscellaneous record and sold as the
// products "5001" to "5003". The offer's contents are granted by the product grant registered
// at start (once per paid order, also when the panel has closed); the panel shows the offer,
// its remaining time, and starts the purchase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/CollectionPkg.h"
#include "data/save/ProductInfo.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIOfferPurchaseLayerData : public PanelData {};

class UIOfferPurchaseLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIOfferPurchaseLayer";
    // An offer lives this long after its creation.
    static constexpr std::int64_t kLifetime = 86400;
    static constexpr const char* kGemIcon = "Texture/MoleGift/gem";

    // The three offer templates, in table order.
    static std::vector<CollectionPkg> Templates();
    // The saved offer; one created in the future or of a product that is not a collection offer
    // is dropped with an error. nullptr without an offer.
    static CollectionPkg* SavedOffer(std::int64_t iNow);
    // The saved offer while it is live (younger than kLifetime + 1 seconds), else nullptr.
    static CollectionPkg* LiveOffer(std::int64_t iNow);
    // Fills the template's pieces from its chest types; none, with an error, when a chest type
    // gives no piece or the two-piece template finds no second piece unlike the first.
    static std::optional<CollectionPkg> CreateOffer(const CollectionPkg& iTemplate,
                                                    std::int64_t iNow);
    // Draws a template and saves its offer ("collection_package_create"); false when none.
    static bool CreateAndSaveOffer(std::int64_t iNow);
    // Registers the grant of the three offer products with the product table.
    static void RegisterProductGrants();
    // The grant of a paid offer: the saved offer of that product pays its gems and pieces in
    // one reward popup, is cleared, and "OnDailyGiftFinished" is raised. Without a saved offer
    // of the product nothing is given, with an error.
    static void GrantOffer(const ProductInfo& iProduct);

    // The buy button.
    void OnClickPurchase();
    // The remaining time text, "hh:mm:ss".
    std::string TimeLeftText(std::int64_t iNow) const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void Update() override;

  private:
    void Fill();
    // Shows the collection's icon on the image and opens its collection panel on a tap.
    void ShowCollection(engine::ui::Image* iImage, int iCollectionId);

    std::int64_t _createTime = 0;
    bool _empty = false;
    engine::ui::Text* txt_time = nullptr;
};

}  // namespace hx
