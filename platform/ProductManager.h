// The game's built-in table of store products, and the grant of a product once its payment is
// confirmed (or when the game server hands it out as a forced reward at login).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/ProductInfo.h"

namespace hx {

class ProductManager : public ClassExtension {
  public:
    static ProductManager& Instance();
    static void ResetInstance();
    ProductManager();

    std::map<std::string, ProductInfo> productDic;

    // The product, or nullptr with the log line "获取不到商品Id : <id>".
    const ProductInfo* GetProductInfoById(const std::string& iProductId);
    // Grants the product's gems, guests and skins, records the purchase and raises the
    // product type's bus event (no analytics).
    void SendProductReward(const ProductInfo& iProductInfo);
    bool isProductPurchased(const std::string& iProductId) const;

  private:
    static std::unique_ptr<ProductManager> instance_;
};

}  // namespace hx
