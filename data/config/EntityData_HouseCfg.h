// Row of the configuration table of houses that can be built. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

// Gathers the settings of one house as plain values, with counts, ids, camera lists and texts side
// by side; Reflect shows them to a visitor in declaration order, and no member is checked or
// converted here.
struct EntityData_HouseCfg {
    int32_t ID = 0;
    int32_t Tag = 0;
    std::string Name;
    std::string SourceName;
    std::string IconName;
    int32_t Gems = 0;
    float Period = 0.0f;
    std::vector<int32_t> TotalBricks;
    std::vector<int32_t> OrnamentTrigger;
    std::vector<int32_t> FreeID;
    std::vector<int32_t> OrnamentID;
    std::vector<int32_t> Cameras;
    int32_t LookPos = 0;
    std::vector<int32_t> CamerasPath;
    int32_t SightCamera = 0;
    std::vector<int32_t> GemPos;
    int32_t Total = 0;
    std::string Weight;
    std::string Discrip;
    std::string FinishDiscrip;
    std::vector<int32_t> ResRange;
    std::vector<int32_t> FreshRange;
    std::string NoWalkZone;
    // Kept as text, like FarmLandIDs and TourIDs below, while FreeID and OrnamentID are lists of
    // int32_t; the text has to be converted before it can serve as an int32_t key.
    std::string FisheryIDs;
    std::string FarmLandIDs;
    std::string TourIDs;
    std::vector<float> CameraBorderMin;
    // Separate from CameraBorderMin; nothing here makes the lengths equal or keeps a minimum below
    // its maximum.
    std::vector<float> CameraBorderMax;
    std::vector<int32_t> SpecialManLimit;
    std::string Bgm;

    // Not const, so a visitor can write the members as well as read them.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Tag);
        HX_FIELD(Name);
        HX_FIELD(SourceName);
        HX_FIELD(IconName);
        HX_FIELD(Gems);
        HX_FIELD(Period);
        HX_FIELD(TotalBricks);
        HX_FIELD(OrnamentTrigger);
        HX_FIELD(FreeID);
        HX_FIELD(OrnamentID);
        HX_FIELD(Cameras);
        HX_FIELD(LookPos);
        HX_FIELD(CamerasPath);
        HX_FIELD(SightCamera);
        HX_FIELD(GemPos);
        HX_FIELD(Total);
        HX_FIELD(Weight);
        HX_FIELD(Discrip);
        HX_FIELD(FinishDiscrip);
        HX_FIELD(ResRange);
        HX_FIELD(FreshRange);
        HX_FIELD(NoWalkZone);
        HX_FIELD(FisheryIDs);
        HX_FIELD(FarmLandIDs);
        HX_FIELD(TourIDs);
        HX_FIELD(CameraBorderMin);
        HX_FIELD(CameraBorderMax);
        HX_FIELD(SpecialManLimit);
        HX_FIELD(Bgm);
    }
};

}  // namespace hx
