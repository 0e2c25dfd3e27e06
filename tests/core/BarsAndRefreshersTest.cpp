// Star bars, fill bars, shard counters, and the periodic refreshers.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetFixture.h"
#include "core/ShardDetail.h"
#include "core/UIProgressBar.h"
#include "core/UIRedMarkUpdater.h"
#include "core/UIStarProgressBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx::testing {
namespace {

// Builds star bars, fill bars and shard counters from JSON prefabs and checks what they show, then
// drives the periodic refreshers by hand with ticks of 1/30 s. The widget tests go through the
// fixture's Make, while the refreshers are plain local objects that need no scene. A refresher's
// callback records into its own vectors or into captured locals, and the test compares those after
// the last tick.
const char* kBar = R"({"name": "Stars", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
    {"type": "UIStarProgressBar", "fields": {
        "StarDisplayCount": 5, "ProgressRoot": {"ref": "Root"},
        "StarItem": {"name": "Star", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [50, 50]}},
            {"type": "UIStarProgressBarStar", "fields": {"img_bg": {"ref": ""},
                                                         "img_star": {"ref": "Fill"}}},
            {"type": "Image"}],
          "children": [{"name": "Fill", "components": [{"type": "RectTransform"},
              {"type": "Image", "fields": {"type": "Filled", "fillAmount": 0}}]}]}}}],
  "children": [{"name": "Root", "components": [{"type": "RectTransform"}]}]})";

class BarsTest : public WidgetFixture {
  protected:
    // Reads the fills in the order of the bar's star list, so index 0 is the star that fills
    // first.
    std::vector<float> Fills(const UIStarProgressBar& iBar) const {
        std::vector<float> out;
        for (const auto& star : iBar.Stars()) {
            out.push_back(star->img_star->FillAmount());
        }
        return out;
    }
};

TEST_F(BarsTest, StarsFillByTheCountsAndIgnoreTheSameFractionTwice) {
    auto* bar = Make(kBar)->GetComponent<UIStarProgressBar>();
    // An assertion that stops the test, because the loops below index five stars without checking
    // the size.
    ASSERT_EQ(bar->Stars().size(), 5u);
    const struct {
        int cur;
        int max;
        std::vector<float> fills;
    } cases[] = {
        {3, 5, {1, 1, 1, 0, 0}},
        {7, 5, {1, 1, 1, 1, 1}},
        {2, 0, {0, 0, 0, 0, 0}},  // no maximum: the fraction 0
        {1, 4, {1, 0.25f, 0, 0, 0}},
    };
    // The fraction is cur/max held to at most 1 and spread over five stars: 1/4 gives 1.25 stars,
    // so fills of 1, 0.25, 0, 0, 0. The 1/4 case has to stay last, since the repeat check below
    // relies on the bar still holding that fraction.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.max));
        bar->UpdateByCount(c.cur, c.max, false);
        const auto fills = Fills(*bar);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(fills[i], c.fills[i], 1e-5f) << i;
        }
    }
    // The same fraction again leaves the stars alone (a fill changed meanwhile stays).
    bar->Stars()[0]->img_star->SetFillAmount(0.5f);
    // 2/8 equals the 1/4 already shown, so the update is skipped although both counts differ; a
    // redraw would put star 0 back to 1.
    bar->UpdateByCount(2, 8, false);
    EXPECT_NEAR(bar->Stars()[0]->img_star->FillAmount(), 0.5f, 1e-5f);
    bar->SetGrey(true);
    EXPECT_TRUE(bar->Stars()[3]->img_star->IsGrey());
    bar->SetGrey(false);
    EXPECT_FALSE(bar->Stars()[3]->img_bg->IsGrey());
}

TEST_F(BarsTest, MissingPartsAreReported) {
    engine::LogCapture log;
    Make(R"({"name": "NoRoot", "components": [{"type": "UIStarProgressBar"}]})");
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Awake():根节点未指定！请检查预制体设定!(Name:NoRoot)"),
        1);
    // The empty Detail reference resolves to the Text on the same object, which is why the counter
    // can be read through Detail.
    auto* shards = Make(R"({"name": "Shards", "components": [{"type": "RectTransform"},
        {"type": "ShardDetail", "fields": {"iconList": ["UI/rare", "UI/epic"],
                                           "Icon": {"ref": "Icon"}, "Detail": {"ref": ""}}},
        {"type": "Text"}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})")
                       ->GetComponent<ShardDetail>();
    // Quality is a zero-based index into iconList, so 1 picks the second entry, UI/epic.
    shards->Refresh(1, 3, 10);
    EXPECT_EQ(shards->Detail->GetText(), "3/10");
    EXPECT_EQ(shards->Icon->SpriteName(), "UI/epic");
    shards->Refresh(5, 4, 10);
    // Quality 5 is outside the list of two: one error gives the index and the list size, and the
    // earlier icon stays.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetIconByQuality():越界!!(Quality:5/2)"), 1);
    EXPECT_EQ(shards->Icon->SpriteName(), "UI/epic");
    auto* fill = Make(R"({"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "UIProgressBar", "fields": {"Progress": {"ref": ""}}},
        {"type": "Image", "fields": {"type": "Filled"}}]})")
                     ->GetComponent<UIProgressBar>();
    fill->UpdateDetail(0.25f, "1/4");  // no text: only the fill
    EXPECT_NEAR(fill->Progress->FillAmount(), 0.25f, 1e-5f);
}

class CountingRefresher : public UITimeRefresher {
  public:
    // Stores the time that the driving loop put in now, as the callback itself receives no
    // absolute time.
    void OnTimeRefresh(float iInterval, float iElapsed) override {
        times.push_back(now);
        intervals.push_back(iInterval);
        (void)iElapsed;
    }
    std::vector<double> times;
    std::vector<float> intervals;
    double now = 0.0;
};

TEST(TimeRefresherTest, IntervalsDelaysPausesAndStops) {
    // Stepped at 30 frames a second for two minutes.
    auto run = [](float iInterval, float iDelay, int iFrames,
                  const std::function<void(int, CountingRefresher&)>& iAt = nullptr) {
        CountingRefresher r;
        r.Interval = iInterval;
        r.StartDelay = iDelay;
        for (int f = 1; f <= iFrames; ++f) {
            // Set before Tick because the callback reads it; dividing the frame number keeps
            // rounding from building up in the recorded times.
            r.now = f / 30.0;
            if (iAt) {
                // Runs ahead of the frame's Tick, so a pause or stop already holds for that frame.
                iAt(f, r);
            }
            r.Tick(1.0f / 30.0f);
        }
        return std::make_pair(r.times, r.intervals);
    };
    const auto [unset, unsetIntervals] = run(0.0f, 0.0f, 30 * 130);
    ASSERT_EQ(unset.size(), 2u);  // 0 counts as 60 s
    EXPECT_NEAR(unset[0], 60.0, 0.1);
    // The callback receives the effective 60 s, not the 0 that was set.
    EXPECT_EQ(unsetIntervals[0], 60.0f);
    const auto delayed = run(0.0f, 2.0f, 30 * 70).first;
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_NEAR(delayed[0], 62.0, 0.1);
    // Paused from 10 s to 40 s: the 20 s counted before go on counting after.
    const auto paused = run(30.0f, 0.0f, 30 * 61, [](int f, CountingRefresher& r) {
                            if (f == 30 * 10) {
                                r.Pause();
                            } else if (f == 30 * 40) {
                                r.Resume();
                            }
                        }).first;
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_NEAR(paused[0], 60.0, 0.1);
    // The stop comes before the tick of frame 90, so only the refreshes at about 1 s and 2 s are
    // recorded, even though the run lasts 10 s.
    const auto stopped = run(1.0f, 0.0f, 30 * 10, [](int f, CountingRefresher& r) {
                             if (f == 30 * 3) {
                                 r.Stop();
                                 r.Resume();  // clears only the pause
                             }
                         }).first;
    EXPECT_EQ(stopped.size(), 2u);
}

TEST(RedMarkUpdaterTest, ChecksAndRefreshesOnEachInterval) {
    UIRedMarkUpdater updater;
    updater.Interval = 1.0f;
    std::vector<bool> marks;
    int checks = 0;
    // True on odd calls, so successive checks give true, false, true.
    updater.StatusCheck = [&] { return ++checks % 2 == 1; };
    updater.StatusRefresh = [&](bool on) { marks.push_back(on); };
    // The one extra frame leaves room for rounding in the summed float steps.
    for (int f = 0; f < 3 * 30 + 1; ++f) {
        updater.Tick(1.0f / 30.0f);
    }
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));
    updater.StatusRefresh = nullptr;  // a check without a refresh shows nothing
    for (int f = 0; f < 31; ++f) {
        updater.Tick(1.0f / 30.0f);
    }
    // The fourth check still ran without a refresh callback, while marks kept its three entries.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(marks.size(), 3u);
}

}  // namespace
}  // namespace hx::testing
