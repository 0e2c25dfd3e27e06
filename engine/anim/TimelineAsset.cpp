/*
 * Turns JSON text into a cut-scene the caller can only read, or into null with one reason. Parse
 * hands the parsed document to FromDocument, which walks the tracks and their clips, checks times
 * and strings through ReadTime and ReadString, and gives up at the first problem, so the caller
 * never gets a half-read cut-scene. An explicit duration is fixed before the tracks go in;
 * otherwise AddTrack works it out from the clips again after each track.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/json/JsonText.h"

namespace engine {

namespace {

using json::Document;

// An absent key and an explicit null count the same: an error when required, else out takes the
// fallback. On failure out is left as it was.
bool ReadTime(const Document& object, const char* key, double fallback, bool required, double& out,
              const std::string& where, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        if (required) {
            error = where + ": \"" + key + "\" is missing";
            return false;
        }
        out = fallback;
        return true;
    }
    // A day is far beyond any cut-scene; the bound keeps sums of times finite.
    constexpr double kMaxSeconds = 86400.0;
    // The type test comes first so that get runs only on a number. The negated >= also refuses
    // NaN, which fails every such comparison; 0 and 86400 themselves pass.
    if (!it->is_number() || !(it->get<double>() >= 0.0) || it->get<double>() > kMaxSeconds) {
        error = where + ": \"" + key + "\" must be a number of seconds from 0 to 86400";
        return false;
    }
    out = it->get<double>();
    return true;
}

// An absent or null string is not an error: out keeps what it had, so the caller's default stands.
// Callers that need a value must check for an empty one themselves.
bool ReadString(const Document& object, const char* key, std::string& out, const std::string& where,
                std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        error = where + ": \"" + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAsset::Parse(std::string_view text,
                                                          std::string* error) {
    Document doc;
    const json::Result r = json::JsonText::Parse(text, doc);
    if (!r) {
        if (error != nullptr) {
            *error = r.error;
        }
        return nullptr;
    }
    return FromDocument(doc, error);
}

std::shared_ptr<const TimelineAsset> TimelineAsset::FromDocument(const Document& doc,
                                                                 std::string* error) {
    std::string reason;
    auto fail = [&]() -> std::shared_ptr<const TimelineAsset> {
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    };
    if (!doc.is_object()) {
        reason = "the cut-scene must be an object";
        return fail();
    }
    auto asset = std::make_shared<TimelineAsset>();
    // A null duration counts as not given, so the length follows the clips. An explicit 0 is kept
    // as a real length of 0.
    if (doc.contains("duration") && !doc["duration"].is_null()) {
        double d = 0.0;
        if (!ReadTime(doc, "duration", 0.0, true, d, "the cut-scene", reason)) {
            return fail();
        }
        asset->SetDuration(d);
    }
    auto tracks = doc.find("tracks");
    if (tracks != doc.end() && !tracks->is_null()) {
        if (!tracks->is_array()) {
            reason = "\"tracks\" must be an array";
            return fail();
        }
        for (std::size_t t = 0; t < tracks->size(); ++t) {
            const Document& td = (*tracks)[t];
            // Places count from 0, so a clip without a start reads: tracks[1].clips[0]: "start" is
            // missing.
            const std::string where = "tracks[" + std::to_string(t) + "]";
            if (!td.is_object()) {
                reason = where + " must be an object";
                return fail();
            }
            TimelineTrack track;
            if (!ReadString(td, "name", track.name, where, reason) ||
                !ReadString(td, "kind", track.kind, where, reason)) {
                return fail();
            }
            // A missing, null or empty kind ends here alike, since ReadString leaves the string
            // empty for the first two. Whether the kind is registered is not checked here.
            if (track.kind.empty()) {
                reason = where + ": \"kind\" is missing";
                return fail();
            }
            if (auto m = td.find("muted"); m != td.end() && !m->is_null()) {
                if (!m->is_boolean()) {
                    reason = where + ": \"muted\" must be true or false";
                    return fail();
                }
                track.muted = m->get<bool>();
            }
            auto clips = td.find("clips");
            if (clips != td.end() && !clips->is_null()) {
                if (!clips->is_array()) {
                    reason = where + ": \"clips\" must be an array";
                    return fail();
                }
                for (std::size_t c = 0; c < clips->size(); ++c) {
                    const Document& cd = (*clips)[c];
                    const std::string at = where + ".clips[" + std::to_string(c) + "]";
                    if (!cd.is_object()) {
                        reason = at + " must be an object";
                        return fail();
                    }
                    TimelineClip clip;
                    if (!ReadString(cd, "name", clip.name, at, reason) ||
                        !ReadTime(cd, "start", 0.0, true, clip.start, at, reason) ||
                        !ReadTime(cd, "duration", 0.0, true, clip.duration, at, reason)) {
                        return fail();
                    }
                    // Only the outer shape is checked. What the fields mean depends on the kind's
                    // behaviour type, so they are kept as JSON; without them the clip keeps its
                    // empty object.
                    if (auto f = cd.find("fields"); f != cd.end() && !f->is_null()) {
                        if (!f->is_object()) {
                            reason = at + ": \"fields\" must be an object";
                            return fail();
                        }
                        clip.fields = *f;
                    }
                    track.clips.push_back(std::move(clip));
                }
            }
            asset->AddTrack(std::move(track));
        }
    }
    return asset;
}

// Clips may arrive in any order and are sorted here, once. The sort is stable, so clips that start
// together keep the order they were given in.
void TimelineAsset::AddTrack(TimelineTrack track) {
    std::stable_sort(
        track.clips.begin(), track.clips.end(),
        [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    tracks_.push_back(std::move(track));
    Finish();
}

// A negative or non-finite length is ignored and the earlier duration stays. An accepted one stops
// Finish from replacing it, even if clips run past it.
void TimelineAsset::SetDuration(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0) {
        duration_ = seconds;
        durationSet_ = true;
    }
}

// Takes the latest end, not the end of the last clip to start: clips at 0 to 10 and 4 to 6 give
// 10. Muted tracks count too, and no clips give 0.
void TimelineAsset::Finish() {
    if (durationSet_) {
        return;
    }
    double end = 0.0;
    for (const TimelineTrack& t : tracks_) {
        for (const TimelineClip& c : t.clips) {
            end = std::max(end, c.End());
        }
    }
    duration_ = end;
}

}  // namespace engine
