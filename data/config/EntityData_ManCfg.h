// Row of the configuration table of workers of the merge board (the id is also the board token id).
// Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

// Collects the figures, pictures and prices of one worker as plain data, which Reflect presents to
// a visitor in declaration order.
struct EntityData_ManCfg {
    int32_t ID = 0;
    int32_t Level = 0;
    std::string Model;
    int32_t AvatarIcon = 0;
    std::string Icon;
    std::string BigIcon;
    std::string NickName;
    int32_t MaxDiff = 0;
    float Speed = 0.0f;
    // Text, whereas GemPrice is an int32_t; BrickPrice, CarryNum, StorageLimit, Attack, CarryNum2
    // and Gold are text too. Comparing such strings directly goes by characters, which puts "9"
    // above "10", so convert them before comparing amounts.
    std::string Price;
    std::string FirstReward;
    std::vector<int32_t> BoxReward;
    int32_t Rate = 0;
    int32_t GemPrice = 0;
    int32_t BrickNum = 0;
    std::string BrickPrice;
    int32_t MergeExp = 0;
    int32_t MergeEnergy = 0;
    int32_t LuckyHeart = 0;
    float PortraitScale = 0.0f;
    // Starts empty, so check its size before reading a coordinate.
    std::vector<float> PortraitLoc;
    std::string injured_pic;
    std::string trapped_pic;
    std::string dead_pic;
    // Starts at 0, as do the other speeds, so code that divides by a speed has to allow for a row
    // where it was not set.
    float MoveSpeed = 0.0f;
    float LoadingSpeed = 0.0f;
    float UnloadSpeed = 0.0f;
    std::string CarryNum;
    std::string StorageLimit;
    std::string Attack;
    std::string CarryNum2;
    std::string Gold;

    // A new member needs its declaration above and an HX_FIELD line here.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Level);
        HX_FIELD(Model);
        HX_FIELD(AvatarIcon);
        HX_FIELD(Icon);
        HX_FIELD(BigIcon);
        HX_FIELD(NickName);
        HX_FIELD(MaxDiff);
        HX_FIELD(Speed);
        HX_FIELD(Price);
        HX_FIELD(FirstReward);
        HX_FIELD(BoxReward);
        HX_FIELD(Rate);
        HX_FIELD(GemPrice);
        HX_FIELD(BrickNum);
        HX_FIELD(BrickPrice);
        HX_FIELD(MergeExp);
        HX_FIELD(MergeEnergy);
        HX_FIELD(LuckyHeart);
        HX_FIELD(PortraitScale);
        HX_FIELD(PortraitLoc);
        HX_FIELD(injured_pic);
        HX_FIELD(trapped_pic);
        HX_FIELD(dead_pic);
        HX_FIELD(MoveSpeed);
        HX_FIELD(LoadingSpeed);
        HX_FIELD(UnloadSpeed);
        HX_FIELD(CarryNum);
        HX_FIELD(StorageLimit);
        HX_FIELD(Attack);
        HX_FIELD(CarryNum2);
        HX_FIELD(Gold);
    }
};

}  // namespace hx
