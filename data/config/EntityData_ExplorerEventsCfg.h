// Row of the configuration table of exploration events and their answers. Members are listed in
// file order.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct EntityData_ExplorerEventsCfg {
    int32_t ID = 0;
    std::string pic_res;
    int32_t Weights = 0;
    std::string Events_Text;
    int32_t Type = 0;
    std::string Choice1;
    std::string Choice2;
    std::string Choice3;
    std::string Reward1;
    std::string Reward2;
    std::string Reward3;
    std::string Prompt1;
    std::string Prompt2;
    std::string Prompt3;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(ID);
        HX_FIELD(pic_res);
        HX_FIELD(Weights);
        HX_FIELD(Events_Text);
        HX_FIELD(Type);
        HX_FIELD(Choice1);
        HX_FIELD(Choice2);
        HX_FIELD(Choice3);
        HX_FIELD(Reward1);
        HX_FIELD(Reward2);
        HX_FIELD(Reward3);
        HX_FIELD(Prompt1);
        HX_FIELD(Prompt2);
        HX_FIELD(Prompt3);
    }
};

}  // namespace hx
