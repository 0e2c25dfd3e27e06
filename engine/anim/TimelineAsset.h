// A cut-scene as data: tracks of clips laid out on a time line, read from JSON:
//
//   {
//     "duration": 12.0,
//     "tracks": [
//       {"name": "Talk", "kind": "DialogPlayTrack",
//        "clips": [{"name": "Hello", "start": 0.5, "duration": 2.0,
//                   "fields": {"textList": ["Hi!", "Build a house."]}}]}
//     ]
//   }
//
// A track's kind names a clip behaviour type registered in TrackKindRegistry; each clip's
// "fields" are applied to the behaviour made for it. Without "duration" the cut-scene lasts to
// the end of its last clip.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Document.h"

namespace engine {

struct TimelineClip {
    std::string name;
    double start = 0.0;
    double duration = 0.0;
    json::Document fields = json::Document::object();

    double End() const { return start + duration; }
};

struct TimelineTrack {
    std::string name;
    std::string kind;
    bool muted = false;
    std::vector<TimelineClip> clips;  // by start time
};

class TimelineAsset {
  public:
    // Null (and the reason in error) when the text is not JSON, a track has no kind, or a
    // time is negative or not a number.
    static std::shared_ptr<const TimelineAsset> Parse(std::string_view text,
                                                      std::string* error = nullptr);
    static std::shared_ptr<const TimelineAsset> FromDocument(const json::Document& doc,
                                                             std::string* error = nullptr);

    double Duration() const { return duration_; }
    const std::vector<TimelineTrack>& Tracks() const { return tracks_; }

    // Built in code (tests, tools): adds a track; the duration follows the clips unless set.
    void AddTrack(TimelineTrack track);
    void SetDuration(double seconds);

  private:
    void Finish();

    double duration_ = 0.0;
    bool durationSet_ = false;
    std::vector<TimelineTrack> tracks_;
};

}  // namespace engine
