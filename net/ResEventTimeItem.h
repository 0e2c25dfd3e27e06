// One announced timed event of the server's event list (times in milliseconds), with its
// mission rewards, settings and rank rewards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

// Ratios of 1.0 are what a fresh record holds before anything is read into it.
struct ResEventSettings {
    float buy_ratio = 1.0f;
    float build_ratio = 1.0f;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(buy_ratio);
        HX_FIELD(build_ratio);
    }
};

struct ResEventDataMissionRewardItem {
    int Condition = 0;
    int ID = 0;
    int RwdID = 0;
    int RwdType = 0;
    int RwdNum = 0;
    std::string Discrip;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Condition);
        HX_FIELD(ID);
        HX_FIELD(RwdID);
        HX_FIELD(RwdType);
        HX_FIELD(RwdNum);
        HX_FIELD(Discrip);
    }
};

struct ResEventMissionReward {
    // Unset when no settings were read, which stays distinct from settings whose two ratios both
    // hold 1.0.
    std::optional<ResEventSettings> settings;
    std::vector<ResEventDataMissionRewardItem> mission_rewards;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(settings);
        HX_FIELD(mission_rewards);
    }
};

struct ResEventDataRankRewardItemDetail {
    int id = 0;
    int num = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(id);
        HX_FIELD(num);
    }
};

struct ResEventDataRankRewardItem {
    // Both bounds are kept as read: nothing here checks their order.
    int minRankNo = 0;
    int maxRankNo = 0;
    std::vector<ResEventDataRankRewardItemDetail> rewards;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(minRankNo);
        HX_FIELD(maxRankNo);
        HX_FIELD(rewards);
    }
};

// GetNewestEventList in net/ServerUtil.cpp reads one of these from each "event_list" row on its
// own, so a row that does not read is dropped and its neighbours stay.
struct ResEventTimeItem {
    int event_id = 0;
    int type = 0;
    std::string event_title;
    // Needs 64 bits: a millisecond stamp such as 1,700,000,000,000 is far above the 32-bit limit
    // of 2,147,483,647.
    std::int64_t show_start_time = 0;
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::int64_t show_end_time = 0;
    int related_id = 0;
    // Test before use, as an event may come without it; rank_reward needs no such test and is
    // simply empty.
    std::optional<ResEventMissionReward> reward;
    std::vector<ResEventDataRankRewardItem> rank_reward;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(event_id);
        HX_FIELD(type);
        HX_FIELD(event_title);
        HX_FIELD(show_start_time);
        HX_FIELD(start_time);
        HX_FIELD(end_time);
        HX_FIELD(show_end_time);
        HX_FIELD(related_id);
        HX_FIELD(reward);
        HX_FIELD(rank_reward);
    }
};

// Read from the "receive_rank_reward" rows of the reply that also carries the events.
struct ResEventSettlementData {
    int event_id = 0;
    std::int64_t start_time = 0;
    int rank = 0;
    std::optional<ResEventDataRankRewardItem> rank_reward;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(event_id);
        HX_FIELD(start_time);
        HX_FIELD(rank);
        HX_FIELD(rank_reward);
    }
};

}  // namespace hx
