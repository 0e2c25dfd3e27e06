#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/render/Image.h"

namespace engine::ui {

namespace {

bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

bool ParseShape(const std::string& s, Sprite::Shape& out) {
    static const std::pair<const char*, Sprite::Shape> kShapes[] = {
        {"rect", Sprite::Shape::Rect},
        {"roundedRect", Sprite::Shape::RoundedRect},
        {"circle", Sprite::Shape::Circle},
        {"glyph", Sprite::Shape::Glyph},
        {"png", Sprite::Shape::Png}};
    for (const auto& [name, shape] : kShapes) {
        if (s == name) {
            out = shape;
            return true;
        }
    }
    return false;
}

}  // namespace

SpriteRegistry& SpriteRegistry::Instance() {
    static SpriteRegistry registry;
    return registry;
}

SpriteRegistry::SpriteRegistry() = default;
SpriteRegistry::~SpriteRegistry() = default;

std::optional<glm::vec4> SpriteRegistry::ParseHexColour(std::string_view t) {
    if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) {
        return std::nullopt;
    }
    glm::vec4 c{1.0f};
    for (std::size_t i = 1, k = 0; i < t.size(); i += 2, ++k) {
        int v = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char ch = t[j];
            int d = 0;
            if (ch >= '0' && ch <= '9') {
                d = ch - '0';
            } else if (ch >= 'a' && ch <= 'f') {
                d = ch - 'a' + 10;
            } else if (ch >= 'A' && ch <= 'F') {
                d = ch - 'A' + 10;
            } else {
                return std::nullopt;
            }
            v = v * 16 + d;
        }
        c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

bool SpriteRegistry::Add(Sprite sprite, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error != nullptr) {
            *error = message;
        }
        Log::Error("[SpriteRegistry] " + message);
        return false;
    };
    if (sprite.name.empty()) {
        return fail("a sprite needs a name");
    }
    if (sprite.shape == Sprite::Shape::Png && !SafeRelativePath(sprite.path)) {
        return fail("sprite \"" + sprite.name + "\": path \"" + sprite.path +
                    "\" must be relative and stay inside the assets root");
    }
    pixels_.erase(sprite.name);
    std::string name = sprite.name;
    sprites_[name] = std::move(sprite);
    return true;
}

bool SpriteRegistry::LoadJson(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error != nullptr) {
            *error = message;
        }
        Log::Error("[SpriteRegistry] " + message);
        return false;
    };
    json::Document doc;
    if (json::Result parsed = json::JsonText::Parse(text, doc); !parsed) {
        return fail("the sprite descriptions are not JSON: " + parsed.error);
    }
    const json::Document* list = &doc;
    if (doc.is_object()) {
        if (!doc.contains("sprites")) {
            return fail("the sprite descriptions have no \"sprites\" list");
        }
        list = &doc["sprites"];
    }
    if (!list->is_array()) {
        return fail("\"sprites\" is not a list");
    }
    std::vector<Sprite> parsed;
    for (const auto& e : *list) {
        const std::string where = "sprite " + std::to_string(parsed.size());
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            return fail(where + " has no name");
        }
        Sprite s;
        s.name = e["name"].get<std::string>();
        const std::string shape = e.value("shape", std::string("rect"));
        if (!ParseShape(shape, s.shape)) {
            return fail("sprite \"" + s.name + "\": unknown shape \"" + shape + "\"");
        }
        if (e.contains("colour")) {
            const auto& c = e["colour"];
            if (c.is_string()) {
                auto parsedColour = ParseHexColour(c.get<std::string>());
                if (!parsedColour) {
                    return fail("sprite \"" + s.name + "\": bad colour");
                }
                s.colour = *parsedColour;
            } else if (c.is_array() && c.size() == 4 &&
                       std::all_of(c.begin(), c.end(),
                                   [](const auto& x) { return x.is_number(); })) {
                for (int i = 0; i < 4; ++i) {
                    s.colour[i] = c[static_cast<std::size_t>(i)].get<float>();
                }
            } else {
                return fail("sprite \"" + s.name + "\": bad colour");
            }
        }
        if (e.contains("size")) {
            const auto& z = e["size"];
            if (!z.is_array() || z.size() != 2 || !z[0].is_number() || !z[1].is_number() ||
                z[0].get<float>() < 0.0f || z[1].get<float>() < 0.0f) {
                return fail("sprite \"" + s.name + "\": bad size");
            }
            s.size = {z[0].get<float>(), z[1].get<float>()};
        }
        if (e.contains("cornerRadius")) {
            if (!e["cornerRadius"].is_number()) {
                return fail("sprite \"" + s.name + "\": bad cornerRadius");
            }
            s.cornerRadius = std::max(0.0f, e["cornerRadius"].get<float>());
        }
        if (e.contains("edge")) {
            const auto& edge = e["edge"];
            const bool widthOk = edge.is_object() && edge.contains("width") &&
                                 edge["width"].is_number() && edge["width"].get<float>() >= 0.0f;
            std::optional<glm::vec4> edgeColour;
            if (widthOk && edge.contains("colour") && edge["colour"].is_string()) {
                edgeColour = ParseHexColour(edge["colour"].get<std::string>());
            }
            if (!widthOk || !edgeColour) {
                return fail("sprite \"" + s.name + "\": bad edge");
            }
            s.edgeWidth = edge["width"].get<float>();
            s.edgeColour = *edgeColour;
        }
        if (e.contains("fixedCorners")) {
            if (!e["fixedCorners"].is_boolean()) {
                return fail("sprite \"" + s.name + "\": bad fixedCorners");
            }
            s.fixedCorners = e["fixedCorners"].get<bool>();
        }
        if (e.contains("glyph")) {
            if (!e["glyph"].is_string()) {
                return fail("sprite \"" + s.name + "\": bad glyph");
            }
            s.glyph = e["glyph"].get<std::string>();
        }
        if (e.contains("badge")) {
            if (!e["badge"].is_string()) {
                return fail("sprite \"" + s.name + "\": bad badge");
            }
            s.badge = e["badge"].get<std::string>();
        }
        if (e.contains("badgeColour")) {
            std::optional<glm::vec4> c;
            if (e["badgeColour"].is_string()) {
                c = ParseHexColour(e["badgeColour"].get<std::string>());
            }
            if (!c) {
                return fail("sprite \"" + s.name + "\": bad badgeColour");
            }
            s.badgeColour = *c;
        }
        if (e.contains("path")) {
            if (!e["path"].is_string()) {
                return fail("sprite \"" + s.name + "\": bad path");
            }
            s.path = e["path"].get<std::string>();
        }
        if (s.shape == Sprite::Shape::Png && !SafeRelativePath(s.path)) {
            return fail("sprite \"" + s.name + "\": path \"" + s.path +
                        "\" must be relative and stay inside the assets root");
        }
        parsed.push_back(std::move(s));
    }
    for (auto& s : parsed) {
        Add(std::move(s));
    }
    return true;
}

bool SpriteRegistry::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string message = "cannot read " + path.string();
        if (error != nullptr) {
            *error = message;
        }
        Log::Error("[SpriteRegistry] " + message);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadJson(text.str(), error);
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() ? &it->second : nullptr;
}

void SpriteRegistry::Clear() {
    sprites_.clear();
    pixels_.clear();
    assetsRoot_.clear();
}

const ::engine::Image* SpriteRegistry::Pixels(const Sprite& sprite) {
    if (sprite.shape != Sprite::Shape::Png) {
        return nullptr;
    }
    auto it = pixels_.find(sprite.name);
    if (it == pixels_.end()) {
        std::string error;
        auto image = ::engine::Image::LoadPng((assetsRoot_ / sprite.path).string(), &error);
        if (!image) {
            Log::Warning("[SpriteRegistry] sprite \"" + sprite.name + "\": " + error);
        }
        it = pixels_
                 .emplace(sprite.name,
                          image ? std::make_unique<::engine::Image>(std::move(*image)) : nullptr)
                 .first;
    }
    return it->second.get();
}

Sprite Sprite::FromTexture(TexturePtr texture, std::string name) {
    Sprite s;
    s.name = std::move(name);
    s.shape = Shape::Texture;
    if (texture != nullptr) {
        s.size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    s.texture = std::move(texture);
    return s;
}

glm::vec2 SpriteRegistry::NativeSize(const Sprite& sprite) {
    if (sprite.shape == Sprite::Shape::Texture && sprite.texture != nullptr) {
        return {static_cast<float>(sprite.texture->Width()),
                static_cast<float>(sprite.texture->Height())};
    }
    if (sprite.size.x > 0.0f || sprite.size.y > 0.0f) {
        return sprite.size;
    }
    if (const auto* img = Pixels(sprite)) {
        return {static_cast<float>(img->Width()), static_cast<float>(img->Height())};
    }
    return glm::vec2(0.0f);
}

float SpriteRegistry::AlphaAt(const Sprite& sprite, glm::vec2 uv) {
    if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) {
        return 0.0f;
    }
    switch (sprite.shape) {
        case Sprite::Shape::Rect:
        case Sprite::Shape::Glyph:
            return sprite.colour.a;
        case Sprite::Shape::Circle: {
            const glm::vec2 d = uv * 2.0f - glm::vec2(1.0f);
            return glm::dot(d, d) <= 1.0f ? sprite.colour.a : 0.0f;
        }
        case Sprite::Shape::RoundedRect: {
            const glm::vec2 size = NativeSize(sprite);
            if (size.x <= 0.0f || size.y <= 0.0f || sprite.cornerRadius <= 0.0f) {
                return sprite.colour.a;
            }
            const glm::vec2 p = uv * size;
            const float r = std::min(sprite.cornerRadius, std::min(size.x, size.y) * 0.5f);
            const glm::vec2 inner = glm::clamp(p, glm::vec2(r), size - glm::vec2(r));
            return glm::length(p - inner) <= r ? sprite.colour.a : 0.0f;
        }
        case Sprite::Shape::Png:
        case Sprite::Shape::Texture: {
            const auto* img = sprite.shape == Sprite::Shape::Texture
                                  ? (sprite.texture ? &sprite.texture->Pixels() : nullptr)
                                  : Pixels(sprite);
            if (img == nullptr || img->Empty()) {
                return 0.0f;
            }
            const int x = std::min(img->Width() - 1, static_cast<int>(uv.x * img->Width()));
            const int y =
                std::min(img->Height() - 1, static_cast<int>((1.0f - uv.y) * img->Height()));
            return sprite.colour.a * static_cast<float>(img->Pixel(x, y).a) / 255.0f;
        }
    }
    return 0.0f;
}

}  // namespace engine::ui
