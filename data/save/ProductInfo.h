// One purchasable product of the product list, and the reward record it grants. Not saved.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

enum class ProductType {
    NONE = 0,
    Gems_Store = 1,
    Novice_Package = 2,
    NO_AD = 3,
    Skin_Package = 4,
    UnderGround_Event_Package = 5,
    Collection_Package = 6,
};

// What a product grants: currencies as decimal text, guests and collections by id with a count
// text, skins by id. Only stored here; the shop grants it.
struct RewardInfo {
    std::string coins;
    std::string gems;
    std::map<int, std::string> guests;
    std::vector<int> skins;
    std::map<int, std::string> collections;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(coins);
        HX_FIELD(gems);
        HX_FIELD(guests);
        HX_FIELD(skins);
        HX_FIELD(collections);
    }
};

struct ProductInfo {
    std::string product_id;
    std::string product_name;
    std::string product_price;
    std::string product_off;
    std::string product_count = "1";
    RewardInfo product_reward;
    std::string order_price;
    ProductType product_type = ProductType::NONE;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(product_id);
        HX_FIELD(product_name);
        HX_FIELD(product_price);
        HX_FIELD(product_off);
        HX_FIELD(product_count);
        HX_FIELD(product_reward);
        HX_FIELD(order_price);
        HX_FIELD(product_type);
    }
};

}  // namespace hx
