// Row of the configuration table of museum collection items. Members are listed in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

// Holds one collection item as plain data: numbers start at 0 and texts and lists start empty
// until a visitor fills them through Reflect.
struct EntityData_CollectionCfg {
    int32_t ID = 0;
    int32_t Type = 0;
    std::string Name;
    std::string Desc;
    int32_t Rarity = 0;
    std::string IconName;
    std::string ModelName;
    std::vector<int32_t> LevelList;
    int32_t BuffType = 0;
    // A list separate from LevelList; nothing here ties their lengths, so check an index against
    // both.
    std::vector<float> BuffValue;
    std::string Question;
    std::string RightAnswer;
    std::string WrongAnswer;

    // A member added without its own HX_FIELD line still compiles but stays unknown to visitors.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(Type);
        HX_FIELD(Name);
        HX_FIELD(Desc);
        HX_FIELD(Rarity);
        HX_FIELD(IconName);
        HX_FIELD(ModelName);
        HX_FIELD(LevelList);
        HX_FIELD(BuffType);
        HX_FIELD(BuffValue);
        HX_FIELD(Question);
        HX_FIELD(RightAnswer);
        HX_FIELD(WrongAnswer);
    }
};

}  // namespace hx
