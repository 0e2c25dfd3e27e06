// Row of the configuration table of special guests. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

// Carries the data of one special guest as plain values and hands them to a visitor through
// Reflect. Numbers default to 0 and texts to empty, so a member that no visitor fills keeps that
// value.
struct EntityData_SpecialGuestInfoCfg {
    int32_t ID = 0;
    int32_t Type = 0;
    int32_t Level = 0;
    int32_t AvatarIcon = 0;
    std::string Avatar;
    std::string PrefabName;
    std::string Name;
    int32_t SkillCD = 0;
    int32_t Quality = 0;
    int32_t ToShards = 0;
    int32_t AttrType = 0;
    int32_t RelevantID = 0;
    int32_t Produce = 0;
    int32_t ProduceType = 0;
    std::string SpecIcon;
    std::string AttrDescri;
    std::string DetailInfo;

    // Passes the members to the visitor in the order they are declared; keep both lists alike when
    // adding or moving one.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(Level);
        HX_FIELD(AvatarIcon);
        HX_FIELD(Avatar);
        HX_FIELD(PrefabName);
        HX_FIELD(Name);
        HX_FIELD(SkillCD);
        HX_FIELD(Quality);
        HX_FIELD(ToShards);
        HX_FIELD(AttrType);
        HX_FIELD(RelevantID);
        HX_FIELD(Produce);
        HX_FIELD(ProduceType);
        HX_FIELD(SpecIcon);
        HX_FIELD(AttrDescri);
        HX_FIELD(DetailInfo);
    }
};

}  // namespace hx
