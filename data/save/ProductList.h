// The store products the game sells, in the one place they are listed: the product manager
// grants from it, the shop writes its labels and prices from it, and configpack checks the guests
// and skins it names against the sheets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/save/ProductInfo.h"

namespace hx {

inline std::vector<ProductInfo> ShippedProducts() {
    auto make = [](const char* id, const char* name, const char* price, const char* off,
                   ProductType type, const char* gems = nullptr,
                   std::map<int, std::string> guests = {}, std::vector<int> skins = {}) {
        ProductInfo info;
        info.product_id = id;
        info.product_name = name;
        info.product_price = price;
        info.product_off = off != nullptr ? off : "";
        info.product_type = type;
        info.product_reward.gems = gems != nullptr ? gems : "";
        info.product_reward.guests = std::move(guests);
        info.product_reward.skins = std::move(skins);
        return info;
    };
    return {
        make("1001", "Gems x30", "0.99", nullptr, ProductType::Gems_Store, "30"),
        make("1002", "Gems x180", "4.99", nullptr, ProductType::Gems_Store, "180"),
        make("1003", "Gems x420", "11.99", nullptr, ProductType::Gems_Store, "420"),
        make("1004", "Gems x960", "19.99", nullptr, ProductType::Gems_Store, "960"),
        make("1005", "Gems x2550", "49.99", nullptr, ProductType::Gems_Store, "2550"),
        make("1006", "Gems x5700", "99.99", nullptr, ProductType::Gems_Store, "5700"),
        make("2001", "NoMoreAds", "9.99", nullptr, ProductType::NO_AD),
        make("2002", "Pirate outfit", "4.99", nullptr, ProductType::Skin_Package, "150", {},
             {1001}),
        make("3001", "Novice islanders pack", "0.99", "80%", ProductType::Novice_Package, "30",
             {{5007, "1"}, {6007, "1"}, {7002, "1"}}),
        make("3002", "Legendary pack", "9.99", "30%", ProductType::Novice_Package, "100",
             {{5008, "1"}, {6010, "1"}, {7008, "1"}}),
        make("4001", "Underground World Event Pack", "2.99", nullptr,
             ProductType::UnderGround_Event_Package),
        make("5001", "Time limited offer - epic collection", "0.99", nullptr,
             ProductType::Collection_Package),
        make("5002", "Time Limited Offer", "9.99", nullptr, ProductType::Collection_Package),
        make("5003", "Time Limited Offer", "9.99", nullptr, ProductType::Collection_Package),
    };
}

// The shop's texts of a gem pack: "💎 <gems>" and "$<price>".
inline std::string GemPackLabel(const ProductInfo& product) {
    return std::string("\U0001F48E ").append(product.product_reward.gems);
}
inline std::string PriceLabel(const ProductInfo& product) {
    return "$" + product.product_price;
}

}  // namespace hx
