/*
 * Expands a JSON house design into scene templates and brick records, and writes such records as
 * .NET binary (NRBF) streams. BuildHouse creates an Expander, whose Run assembles the node tree
 * and fills the HouseOutput; SceneBlocks then derives the blocks of the finished scene. Blocks
 * have to be built before the routes and the container, since routes read brick positions and the
 * container lists the colours that bricks registered in the palette. The stream writers walk
 * blocks and bricks in the same order, so given the same list their entries match by position.
 */
#include "tools/housebuild/HouseBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/nrbf/NrbfWriter.h"

namespace hx::housebuild {

namespace {

// A block's tag follows its kind: "dig" gets kTagDig, "water" gets kTagWater and the remaining
// kinds get kTagBuild. The water tag also excuses a block from having bricks.
constexpr const char* kTagBuild = "BuildHouse";
constexpr const char* kTagDig = "Potholing";
constexpr const char* kTagWater = "Watering";

// Raised inside the expansion; BuildHouse turns it into its error message.
struct DesignError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json Vec(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}
// The components are stored as x, y, z, w, while the glm::quat constructor used here takes w
// first: the identity glm::quat(1, 0, 0, 0) is written as [0, 0, 0, 1].
Json Quat(const glm::quat& q) {
    return Json::array({q.x, q.y, q.z, q.w});
}
Json Colour(const glm::vec4& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// The value is tested as a double before it is narrowed. The limit of 1e30 lies well below the
// float maximum of about 3.4e38, so the conversion cannot overflow. Integers in the JSON pass as
// well.
float Number(const Json& j, const std::string& what) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || std::abs(j.get<double>()) > 1e30) {
        throw DesignError(what + ": a finite number is expected");
    }
    return j.get<float>();
}

glm::vec3 Vec3(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 3) {
        throw DesignError(what + ": three numbers are expected");
    }
    return {Number(j[0], what), Number(j[1], what), Number(j[2], what)};
}

glm::vec2 Vec2(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) {
        throw DesignError(what + ": two numbers are expected");
    }
    return {Number(j[0], what), Number(j[1], what)};
}

// Returns a reference into the design, not a copy, so it is good for as long as the design lives.
// The object test comes first, which lets callers pass an array element or any other value without
// looking at its type.
const Json& Member(const Json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) {
        throw DesignError(where + ": member \"" + key + "\" is missing");
    }
    return j[key];
}

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A rotation turning +Z (forward) toward `direction`.
glm::quat LookRotation(const glm::vec3& direction) {
    // The direction must be neither zero nor vertical: normalising a zero vector gives NaN, and
    // the right axis comes from a cross product with the up vector.
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The event tower: floors of ten blocks, 36 of them in the scene.
constexpr std::size_t kFloorBlocks = 10;
// With ten blocks on a floor, SceneBlocks returns 360 blocks for a tower.
constexpr std::size_t kTowerFloors = 36;

// Carries the state of one expansion: the palette, the brick counter and the tower's floor heights
// grow while Run works and are not reset. An instance therefore serves one design and one Run, and
// SceneBlocks gives a meaningful result after that Run. The design is held by reference and must
// outlive the object.
class Expander {
  public:
    explicit Expander(const Json& design) : design_(design) {}

    // Fills `out` step by step, so a DesignError thrown half way leaves it partly filled. The
    // steps before the blocks matter too: the named colours must be known before the first
    // ColourOf call.
    void Run(HouseOutput& out) {
        out.name = Member(design_, "name", "design").get<std::string>();
        if (out.name.empty()) {
            throw DesignError("design: the name is empty");
        }
        out.houseId = Member(design_, "houseId", "design").get<int>();
        name_ = out.name;
        if (design_.contains("colours")) {
            for (const auto& [key, value] : design_["colours"].items()) {
                // The values go straight to ParseHex, so a named colour must be given as "#rrggbb"
                // and cannot refer to another name.
                named_[key] = ParseHex(value.get<std::string>(), "colours." + key);
            }
        }

        Json root = Node(out.name);
        Json children = Json::array();
        children.push_back(Ground());
        Json blockRefs = Json::array();
        Json floorRefs = Json::array();
        // The presence of "floors" selects the tower, and the design's top-level "blocks" is then
        // not read. In both branches blockRefs grows together with out.blocks, so entry i of the
        // two lists means the same block.
        if (design_.contains("floors")) {
            children.push_back(Tower(out, blockRefs, floorRefs));
        } else {
            Json blocksNode = Node("Blocks");
            Json blockNodes = Json::array();
            const Json& blocks = Member(design_, "blocks", "design");
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                blockNodes.push_back(Block(blocks[i], out, "blocks[" + std::to_string(i) + "]"));
                blockRefs.push_back({{"ref", "Blocks/" + out.blocks.back().name}});
            }
            blocksNode["children"] = std::move(blockNodes);
            children.push_back(std::move(blocksNode));
        }
        if (out.blocks.size() < 1) {
            throw DesignError("design: a house needs at least one block");
        }
        children.push_back(Scenery());
        children.push_back(WayPoints());
        children.push_back(Workbench());
        children.push_back(QuickBuildSign());
        const bool hasWater = design_.contains("water");
        if (hasWater) {
            children.push_back(WaterArea());
        }
        children.push_back(CameraRig());
        Json bricksPoint = Node("BricksPoint");
        bricksPoint["position"] = Vec(Point("bricksPoint", glm::vec3(0.0f, 3.0f, 0.0f)));
        children.push_back(std::move(bricksPoint));

        // A {"ref": path} names a node by its path below the house root. The paths here and in the
        // component fields must match the node names built in the other methods, so renaming a
        // node such as "Workbench" means changing its refs as well.
        Json fields = Json::object();
        fields["HouseName"] = out.name;
        fields["HouseId"] = out.houseId;
        fields["BricksPoint"] = {{"ref", "BricksPoint"}};
        // The ref is written under the same condition as the WaterArea node, so it does not point
        // at a node that was not made.
        fields["waterArea"] = hasWater ? Json{{"ref", "WaterArea"}} : Json(nullptr);
        fields["WorkShop"] = {{"ref", "Workbench"}};
        StationPoints(fields);
        PosInfos(fields, "FarmLandPos", "farm", "blocks");
        PosInfos(fields, "FisheryPos", "fishery", "points");
        Json share = Json::array();
        if (design_.contains("shareBoxes")) {
            for (const Json& p : design_["shareBoxes"]) {
                share.push_back(Vec(Vec3(p, "shareBoxes")));
            }
        }
        fields["ShareBoxesPos"] = std::move(share);
        fields["EventFloorPrefab"] = std::move(floorRefs);
        fields["Blocks"] = std::move(blockRefs);
        RoutesFields(fields, out);

        root["components"] =
            Json::array({{{"type", "DogHouseController"}, {"fields", fields}},
                         {{"type", "OrnamentController"}, {"fields", OrnamentControllerFields()}}});
        root["children"] = std::move(children);
        out.houseTemplate = std::move(root);
        out.containerTemplate = Container(out.name);
    }

  private:
    static Json Node(const std::string& name) { return Json{{"name", name}}; }

    // A text on a world-space canvas (a hundredth of a unit per pixel) that turns to the camera;
    // the text object is the child textName.
    static Json WorldLabel(const std::string& name, const std::string& textName,
                           const std::string& text, glm::ivec2 size, int fontSize,
                           const glm::vec4& colour) {
        Json label = Node(name);
        // At this scale a canvas of 120 by 90 pixels measures 1.2 by 0.9 units in the scene.
        label["scale"] = Vec({0.01f, 0.01f, 0.01f});
        label["components"] =
            Json::array({{{"type", "RectTransform"},
                          {"fields", {{"sizeDelta", Json::array({size.x, size.y})}}}},
                         {{"type", "Canvas"},
                          {"fields", {{"renderMode", "WorldSpace"}, {"sortingOrder", -100}}}},
                         {{"type", "FaceCamera"}, {"fields", {{"isUI", false}}}}});
        // Anchors from 0 to 1 with a zero sizeDelta stretch the text over the whole canvas, so the
        // size is given in one place, on the label.
        Json node = Node(textName);
        node["components"] = Json::array({{{"type", "RectTransform"},
                                           {"fields",
                                            {{"anchorMin", Json::array({0, 0})},
                                             {"anchorMax", Json::array({1, 1})},
                                             {"sizeDelta", Json::array({0, 0})}}}},
                                          {{"type", "Text"},
                                           {"fields",
                                            {{"text", text},
                                             {"fontSize", fontSize},
                                             {"colour", Colour(colour)},
                                             {"alignment", "MiddleCenter"},
                                             {"raycastTarget", false}}}}});
        label["children"] = Json::array({std::move(node)});
        return label;
    }

    static glm::vec4 ParseHex(const std::string& text, const std::string& what) {
        unsigned r = 0;
        unsigned g = 0;
        unsigned b = 0;
        // The length is tested first, so skipping the '#' is valid and the three two-digit fields
        // have their six characters. "#ff8000" gives 1.0, about 0.502 and 0.0; alpha is fixed at
        // 1.
        if (text.size() != 7 || text[0] != '#' ||
            std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) {
            throw DesignError(what + ": a colour is \"#rrggbb\" or a name from \"colours\"");
        }
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, 1.0f};
    }

    glm::vec4 ColourOf(const Json& j, const std::string& what) const {
        if (!j.is_string()) {
            throw DesignError(what + ": a colour text is expected");
        }
        const std::string text = j.get<std::string>();
        // Names are looked up before the text is read as hex. A name missing from the table falls
        // through to ParseHex, whose message mentions both forms.
        if (auto found = named_.find(text); found != named_.end()) {
            return found->second;
        }
        return ParseHex(text, what);
    }

    // The index of a brick template of that colour in the container, added when new.
    int Prefab(const glm::vec4& colour) {
        // Channels are compared with a tolerance of 0.0001, so rounding does not create a second
        // template. Neighbouring steps of an 8-bit channel are about 0.0039 apart, so different
        // hex colours stay separate. The returned index is also the number in the template's name
        // in Container, so palette entries must not be reordered or removed.
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            if (glm::all(glm::lessThan(glm::abs(palette_[i] - colour), glm::vec4(1e-4f)))) {
                return static_cast<int>(i);
            }
        }
        palette_.push_back(colour);
        return static_cast<int>(palette_.size() - 1);
    }

    // The key doubles as the prefix of the error message when the design's value is not three
    // numbers.
    glm::vec3 Point(const char* key, const glm::vec3& fallback) const {
        return design_.contains(key) ? Vec3(design_[key], key) : fallback;
    }

    // Size and colour can be overridden one at a time; what the design leaves out keeps its
    // default.
    Json Ground() const {
        Json ground = Node("Ground");
        glm::vec2 size{24.0f, 24.0f};
        glm::vec4 colour{0.45f, 0.72f, 0.33f, 1.0f};
        if (design_.contains("ground")) {
            const Json& g = design_["ground"];
            if (g.contains("size")) {
                size = Vec2(g["size"], "ground.size");
            }
            if (g.contains("colour")) {
                colour = ColourOf(g["colour"], "ground.colour");
            }
        }
        // The slab is 0.2 thick and placed 0.1 below zero, so with a mesh centred on its node the
        // upper face lies at height 0, where blocks without a "y" begin.
        ground["position"] = Vec({0.0f, -0.1f, 0.0f});
        ground["components"] = Json::array(
            {{{"type", "HouseMesh"},
              {"fields", {{"Size", Vec({size.x, 0.2f, size.y})}, {"Colour", Colour(colour)}}}}});
        return ground;
    }

    // One brick: its record for the brick files and its node in the house template. The block
    // objects stay at the origin, so a brick's local placement is its world placement.
    Json Brick(BlockRecord& block, const glm::vec3& position, const glm::quat& rotation,
               const glm::vec3& size, const glm::vec4& colour) {
        BrickRecord brick;
        // The counter runs on across blocks and floors, so brick names are unique in the whole
        // house and not just within one block.
        brick.name = "brick" + std::to_string(brickCounter_++);
        // The record refers to its colour by palette index, while the node below carries the
        // colour itself. Both must come from the same `colour` for the two forms of the house to
        // match.
        brick.prefab = Prefab(colour);
        brick.position = position;
        brick.rotation = rotation;
        brick.scale = size;
        Json node = Node(brick.name);
        node["position"] = Vec(position);
        node["rotation"] = Quat(rotation);
        node["scale"] = Vec(size);
        node["components"] =
            Json::array({{{"type", "HouseMesh"}, {"fields", {{"Colour", Colour(colour)}}}}});
        block.bricks.push_back(std::move(brick));
        return node;
    }

    // Bricks of size `brick` filling the rectangle [min, max] on the XZ plane at height y.
    void Fill(BlockRecord& block, Json& nodes, glm::vec2 min, glm::vec2 max, float y,
              const glm::vec3& brick, const glm::vec4& colour, bool ringOnly) {
        // The count is rounded to the nearest whole number, at least one, and the cells are then
        // stretched to fill the rectangle exactly. A width of 5 with bricks 2 long rounds 2.5 up
        // to 3 cells of about 1.67, and each brick is 96 % of that, 1.6.
        const int nx = std::max(1, static_cast<int>(std::lround((max.x - min.x) / brick.x)));
        const int nz = std::max(1, static_cast<int>(std::lround((max.y - min.y) / brick.z)));
        const float sx = (max.x - min.x) / static_cast<float>(nx);
        const float sz = (max.y - min.y) / static_cast<float>(nz);
        for (int iz = 0; iz < nz; ++iz) {
            for (int ix = 0; ix < nx; ++ix) {
                // Leaves out the inner cells. A grid of 5 by 4 loses 3 by 2 = 6 cells and keeps
                // 14; a grid at most two cells wide in either direction has no inner cells and
                // stays full.
                if (ringOnly && ix > 0 && iz > 0 && ix < nx - 1 && iz < nz - 1) {
                    continue;
                }
                // The y argument is the underside of the layer, while a brick's position is its
                // centre, hence the half height. The y of the glm::vec2 values is the scene's Z.
                const glm::vec3 p{min.x + (static_cast<float>(ix) + 0.5f) * sx, y + brick.y * 0.5f,
                                  min.y + (static_cast<float>(iz) + 0.5f) * sz};
                // Width and depth are cut to 96 % so that a narrow joint shows between neighbours;
                // the height is kept in full, so stacked layers meet.
                nodes.push_back(Brick(block, p, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      {sx * 0.96f, brick.y, sz * 0.96f}, colour));
            }
        }
    }

    // Rows of bricks of size `brick` (length, height, thickness) along the line from -> to.
    void Line(BlockRecord& block, Json& nodes, glm::vec2 from, glm::vec2 to, float y, int rows,
              const glm::vec3& brick, const glm::vec4& colour, const std::vector<int>& gaps,
              const std::string& what) {
        const glm::vec2 d = to - from;
        const float length = glm::length(d);
        if (length <= 0.0f) {
            throw DesignError(what + ": \"from\" and \"to\" are the same point");
        }
        // As in Fill, the count is rounded and the step adjusted so the bricks span the line
        // exactly: a line of 10 with bricks 3 long gets 3 bricks with a step of about 3.33, each
        // 3.2 long.
        const int n = std::max(1, static_cast<int>(std::lround(length / brick.x)));
        const float step = length / static_cast<float>(n);
        // A positive turn about +Y swings +X toward -Z, so the Z difference is negated. A line
        // running along +Z has d = (0, 1) and gets -90 degrees, which lays the brick's long side
        // along +Z.
        const glm::quat rotation = Yaw(glm::degrees(std::atan2(-d.y, d.x)));
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < n; ++i) {
                // Gap numbers count bricks from the "from" end, starting at 0. With 4 rows, gap 2
                // leaves out that brick in rows 0 to 2 and the top row bridges the opening. With a
                // single row nothing is left out, since that row is the top one.
                if (std::find(gaps.begin(), gaps.end(), i) != gaps.end() && row < rows - 1) {
                    continue;  // door and window openings leave out bricks below the top row
                }
                // The fraction along the line of the brick's centre: with n = 4 the centres lie at
                // 0.125, 0.375, 0.625 and 0.875.
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
                const glm::vec2 p = from + d * t;
                nodes.push_back(Brick(block,
                                      {p.x, y + (static_cast<float>(row) + 0.5f) * brick.y, p.y},
                                      rotation, {step * 0.96f, brick.y * 0.96f, brick.z}, colour));
            }
        }
    }

    // Expands one design entry by its "kind": appends the record to out.blocks and returns the
    // scene node. Callers read out.blocks.back() right afterwards to learn the name, which works
    // because the append is the last step before the return.
    Json Block(const Json& b, HouseOutput& out, const std::string& what) {
        const std::string kind = Member(b, "kind", what).get<std::string>();
        const std::size_t index = out.blocks.size();
        BlockRecord block;
        char fallback[32];
        // The number counts the blocks of the whole house so far, not those of the same kind: a
        // wall that is the third block becomes "wall02". A kind too long for the buffer is cut by
        // snprintf, and is refused as unknown further down anyway.
        std::snprintf(fallback, sizeof fallback, "%s%02zu", kind.c_str(), index);
        block.name = b.contains("name") ? b["name"].get<std::string>() : fallback;
        // Refs address blocks by name, so a duplicate would make a path ambiguous. The search
        // covers out.blocks as a whole, so in the tower a name may not return on another floor
        // either.
        for (const BlockRecord& other : out.blocks) {
            if (other.name == block.name) {
                throw DesignError(what + ": the block name \"" + block.name + "\" is taken");
            }
        }
        const glm::vec4 colour =
            b.contains("colour") ? ColourOf(b["colour"], what + ".colour") : glm::vec4(0.8f);
        const glm::vec3 brick =
            b.contains("brick") ? Vec3(b["brick"], what + ".brick") : glm::vec3(1.0f, 0.5f, 0.5f);
        const float y = b.contains("y") ? Number(b["y"], what + ".y") : 0.0f;
        std::vector<int> gaps;
        if (b.contains("gaps")) {
            gaps = b["gaps"].get<std::vector<int>>();
        }

        Json node = Node(block.name);
        Json bricks = Json::array();
        if (kind == "floor" || kind == "pool" || kind == "dig") {
            block.tag = kind == "dig" ? kTagDig : kTagBuild;
            // These three kinds share the rectangle layout and differ in tag and filling: a "pool"
            // keeps just the rim, the other two are filled.
            Fill(block, bricks, Vec2(Member(b, "min", what), what + ".min"),
                 Vec2(Member(b, "max", what), what + ".max"), y, brick, colour, kind == "pool");
        } else if (kind == "roof") {
            block.tag = kTagBuild;
            glm::vec2 min = Vec2(Member(b, "min", what), what + ".min");
            glm::vec2 max = Vec2(Member(b, "max", what), what + ".max");
            const int layers = b.value("layers", 1);
            const float inset = b.contains("inset") ? Number(b["inset"], what) : brick.x * 0.5f;
            // Layers rise by one brick height and shrink by the inset on all four sides, ending
            // early once less than half a brick is left. A 6 by 4 roof with bricks 1 x 0.5 x 0.5
            // and inset 0.5 gives layers of 6x4, 5x3, 4x2 and 3x1; the next would have depth 0, so
            // a request for more than four layers still gives four.
            for (int layer = 0; layer < layers; ++layer) {
                if (max.x - min.x < brick.x * 0.5f || max.y - min.y < brick.z * 0.5f) {
                    break;
                }
                Fill(block, bricks, min, max, y + static_cast<float>(layer) * brick.y, brick,
                     colour, false);
                min += glm::vec2(inset);
                max -= glm::vec2(inset);
            }
        } else if (kind == "wall" || kind == "fence") {
            block.tag = kTagBuild;
            const glm::vec2 from = Vec2(Member(b, "from", what), what + ".from");
            const glm::vec2 to = Vec2(Member(b, "to", what), what + ".to");
            if (kind == "wall") {
                Line(block, bricks, from, to, y, b.value("rows", 1), brick, colour, gaps, what);
            } else {
                // Posts at the ends and every `spacing` units, a rail on top.
                const float spacing = b.contains("spacing") ? Number(b["spacing"], what) : 2.0f;
                const float height = b.contains("height") ? Number(b["height"], what) : 1.0f;
                const glm::vec2 d = to - from;
                // A fence 7 long with spacing 2 rounds 3.5 up to 4 intervals, so 5 posts stand
                // 1.75 apart. The minimum of two posts puts one at either end and keeps the
                // division by posts - 1 below from dividing by zero.
                const int posts =
                    std::max(2, static_cast<int>(std::lround(glm::length(d) / spacing)) + 1);
                for (int i = 0; i < posts; ++i) {
                    const glm::vec2 p =
                        from + d * (static_cast<float>(i) / static_cast<float>(posts - 1));
                    bricks.push_back(Brick(block, {p.x, y + height * 0.5f, p.y},
                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                           {0.25f, height, 0.25f}, colour));
                }
                // The rail starts at 70 % of the post height. Its brick length is the spacing,
                // which Line rounds the same way as the post count, so there is one rail piece
                // between neighbouring posts.
                Line(block, bricks, from, to, y + height * 0.7f, 1, {spacing, 0.15f, 0.12f}, colour,
                     {}, what);
            }
        } else if (kind == "stack") {
            // A single column of bricks; "at" is the centre of its underside. With the default
            // height of 0.5 and a base at 0, three bricks have their centres at 0.25, 0.75 and
            // 1.25.
            block.tag = kTagBuild;
            const glm::vec3 at = Vec3(Member(b, "at", what), what + ".at");
            const int count = b.value("count", 3);
            for (int i = 0; i < count; ++i) {
                bricks.push_back(
                    Brick(block, {at.x, at.y + (static_cast<float>(i) + 0.5f) * brick.y, at.z},
                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f), brick, colour));
            }
        } else if (kind == "water") {
            // The block object is the water surface itself; the build loop raises it.
            block.tag = kTagWater;
            const glm::vec2 min = Vec2(Member(b, "min", what), what + ".min");
            const glm::vec2 max = Vec2(Member(b, "max", what), what + ".max");
            // The node carries the height alone, and the rectangle's centre goes into the mesh
            // offset. No bricks are made, so the record's brick list stays empty and the node gets
            // no children.
            node["position"] = Vec({0.0f, y, 0.0f});
            const glm::vec2 centre = (min + max) * 0.5f;
            node["components"] =
                Json::array({{{"type", "HouseMesh"},
                              {"fields",
                               {{"Offset", Vec({centre.x, 0.0f, centre.y})},
                                {"Size", Vec({max.x - min.x, 0.1f, max.y - min.y})},
                                {"Colour", Colour(b.contains("colour")
                                                      ? colour
                                                      : glm::vec4(0.25f, 0.55f, 0.9f, 1.0f))}}}}});
        } else {
            throw DesignError(what + ": unknown block kind \"" + kind + "\"");
        }
        // Catches layouts that came out empty, such as a stack with count 0, a roof with no layers
        // or a roof smaller than half a brick.
        if (block.tag != kTagWater && block.bricks.empty()) {
            throw DesignError(what + ": the block has no bricks");
        }
        // The tag is read here because the record is moved into out.blocks below.
        node["tag"] = block.tag;
        if (!bricks.empty()) {
            node["children"] = std::move(bricks);
        }
        out.blocks.push_back(std::move(block));
        return node;
    }

    // The event tower: floors with "buildBlocks" and a number plate "Floor/Event_Number".
    Json Tower(HouseOutput& out, Json& blockRefs, Json& floorRefs) {
        Json tower = Node("Tower");
        Json floors = Json::array();
        const Json& list = design_["floors"];
        for (std::size_t f = 0; f < list.size(); ++f) {
            const std::string what = "floors[" + std::to_string(f) + "]";
            const std::string floorName = "floor" + std::to_string(f);
            Json floor = Node(floorName);
            floor["position"] = Vec({0.0f, Number(Member(list[f], "y", what), what + ".y"), 0.0f});
            Json buildBlocks = Node("buildBlocks");
            Json blockNodes = Json::array();
            const Json& blocks = Member(list[f], "blocks", what);
            // The exact count is a rule of the data layout: SceneBlocks finds block j of template
            // t at t * kFloorBlocks + j in the flat list, so one floor with another count would
            // shift the blocks of the floors after it.
            if (!blocks.is_array() || blocks.size() != kFloorBlocks) {
                throw DesignError(what + ": an event floor holds exactly " +
                                  std::to_string(kFloorBlocks) + " blocks");
            }
            // Remembers where this floor's blocks begin in the shared list, so the height shift
            // below touches those blocks and leaves earlier floors as they are.
            const std::size_t first = out.blocks.size();
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                blockNodes.push_back(
                    Block(blocks[i], out, what + ".blocks[" + std::to_string(i) + "]"));
                blockRefs.push_back(
                    {{"ref", "Tower/" + floorName + "/buildBlocks/" + out.blocks.back().name}});
            }
            // Bricks are placed relative to their floor; the brick files hold world placements.
            const float floorY = floor["position"][1].get<float>();
            for (std::size_t i = first; i < out.blocks.size(); ++i) {
                for (BrickRecord& brick : out.blocks[i].bricks) {
                    // Just the records are shifted; the nodes were built with local heights and
                    // hang under the floor node. For a floor at y = 5 a brick at 0.25 is recorded
                    // at 5.25, while its node keeps 0.25.
                    brick.position.y += floorY;
                }
            }
            buildBlocks["children"] = std::move(blockNodes);
            Json plate = WorldLabel("Event_Number", "txt_floor", std::to_string(f + 1), {120, 90},
                                    64, {1.0f, 0.9f, 0.4f, 1.0f});
            // The plate starts hidden. Its text counts from 1, so "floor0" reads 1.
            plate["active"] = false;
            plate["position"] = Vec({-4.5f, 1.2f, -3.2f});
            Json floorPlate = Node("Floor");
            floorPlate["children"] = Json::array({std::move(plate)});
            floor["children"] = Json::array({std::move(buildBlocks), std::move(floorPlate)});
            floors.push_back(std::move(floor));
            floorRefs.push_back({{"ref", "Tower/" + floorName}});
            // Besides the height, this list tells SceneBlocks how many templates there are, and
            // that the design is a tower at all.
            floorY_.push_back(floorY);
        }
        // SceneBlocks fills the remaining floors with template i % 3, so templates 0, 1 and 2 must
        // exist. More than three are allowed.
        if (floorY_.size() < 3) {
            throw DesignError("floors: the event tower needs three floor templates");
        }
        tower["children"] = std::move(floors);
        return tower;
    }

  public:
    // The blocks of the finished scene: the design's own, or for the event tower every floor
    // the scene makes from the three templates (floor i copies template i mod 3, five units
    // below floor i - 1; the last block of floor i is named farmland, fishingspot or checkin
    // after i mod 3, numbered i / 3).
    std::vector<BlockRecord> SceneBlocks(const HouseOutput& out) const {
        if (floorY_.empty()) {
            return out.blocks;
        }
        static const char* const kNames[] = {"farmland", "fishingspot", "checkin"};
        std::vector<BlockRecord> scene;
        float y = 0.0f;
        for (std::size_t i = 0; i < kTowerFloors; ++i) {
            // Floors with a template of their own use it at its own height; the rest reuse
            // templates 0 to 2. With templates at 0, -5 and -10, floor 3 copies template 0 at -15
            // and floor 4 copies template 1 at -20.
            const std::size_t t = i < floorY_.size() ? i : i % 3;
            y = i < floorY_.size() ? floorY_[i] : y - 5.0f;
            for (std::size_t j = 0; j < kFloorBlocks; ++j) {
                // Works on a copy, because the same template block is used again for later floors
                // and out.blocks must keep its values.
                BlockRecord block = out.blocks[t * kFloorBlocks + j];
                for (BrickRecord& brick : block.bricks) {
                    // The records already hold the template's height, so just the difference is
                    // added: template 1 at -5 copied to -20 moves its bricks by -15.
                    brick.position.y += y - floorY_[t];
                }
                // The last block is renamed on the template floors too. Floor 7 has 7 % 3 = 1 and
                // 7 / 3 = 2, so its last block becomes "fishingspot2".
                if (j + 1 == kFloorBlocks) {
                    block.name = kNames[i % 3] + std::to_string(i / 3);
                }
                scene.push_back(std::move(block));
            }
        }
        return scene;
    }

  private:
    Json Scenery() const {
        Json scene = Node("scene");
        Json sundries = Node("Sundries");
        Json items = Json::array();
        // In the event tower the cover moves from floor to floor: its node stands at the first
        // sundry, the sundries hang under it and the station markers ride along.
        const bool tower = design_.contains("floors");
        glm::vec3 origin{0.0f};
        if (tower && design_.contains("sundries") && !design_["sundries"].empty()) {
            // Taking the first sundry as origin means that later positions are written relative to
            // it. With sundries at (2, 5, 0) and (3, 5, 1) the parent stands at (2, 5, 0) and the
            // items at (0, 0, 0) and (1, 0, 1), so their places in the house do not change.
            origin = Vec3(Member(design_["sundries"][0], "at", "sundries"), "sundries.at");
            sundries["position"] = Vec(origin);
        }
        if (design_.contains("sundries")) {
            int n = 0;
            for (const Json& s : design_["sundries"]) {
                Json item = Node("sundry" + std::to_string(n++));
                item["position"] = Vec(Vec3(Member(s, "at", "sundries"), "sundries.at") - origin);
                item["components"] = Json::array(
                    {{{"type", "HouseMesh"},
                      {"fields",
                       {{"Size", Vec(Vec3(Member(s, "size", "sundries"), "sundries.size"))},
                        {"Colour",
                         Colour(ColourOf(Member(s, "colour", "sundries"), "sundries.colour"))}}}}});
                items.push_back(std::move(item));
            }
        }
        const Json* stations = nullptr;
        // In the tower the station markers hang here instead of under the workbench. Workbench
        // tests the same "floors" member when it writes the ref to them, so the two conditions
        // have to stay in step.
        if (tower && design_.contains("workbench") &&
            design_["workbench"].contains("eventResourcePoints")) {
            stations = &design_["workbench"]["eventResourcePoints"];
        }
        if (stations != nullptr) {
            // Heights are taken from the floor's walking height, just under the cover.
            items.push_back(EventResourcePoints(*stations, glm::vec3(origin.x, 0.3f, origin.z)));
        }
        if (!items.empty()) {
            sundries["children"] = std::move(items);
        }
        scene["children"] = Json::array({std::move(sundries)});
        return scene;
    }

    // The points that walkers use, gathered under one node. Home and superMan fall back to
    // defaults, whereas tour spots have none: without "tourSpots" the TourSpot node is still made,
    // but has no children.
    Json WayPoints() const {
        Json way = Node("wayPoints");
        Json home = Node("homePos");
        home["position"] = Vec(Point("home", glm::vec3(0.0f, 0.0f, -6.0f)));
        Json superMan = Node("superManPos");
        superMan["position"] = Vec(Point("superMan", glm::vec3(2.0f, 0.0f, -6.0f)));
        Json tour = Node("TourSpot");
        Json spots = Json::array();
        if (design_.contains("tourSpots")) {
            int n = 0;
            for (const Json& p : design_["tourSpots"]) {
                Json spot = Node("spot" + std::to_string(n++));
                spot["position"] = Vec(Vec3(p, "tourSpots"));
                spots.push_back(std::move(spot));
            }
        }
        if (!spots.empty()) {
            tour["children"] = std::move(spots);
        }
        way["children"] = Json::array(
            {std::move(home), std::move(tour), std::move(superMan), OrnamentShowPaths()});
        return way;
    }

    // The raccoon show's paths under wayPoints/Ornament: "show0" and "show1", each a few points
    // from beside the home point round to the front of the house, the last one where the box is
    // dropped. A design may give its own paths as "ornamentShow" (lists of points).
    Json OrnamentShowPaths() const {
        std::vector<std::vector<glm::vec3>> paths;
        if (design_.contains("ornamentShow")) {
            const Json& given = design_["ornamentShow"];
            if (!given.is_array()) {
                throw DesignError("ornamentShow: a list of paths is expected");
            }
            for (const Json& path : given) {
                // A path of one point would have no stretch to walk. The test comes before the
                // points are read, so a non-array entry gets the same message.
                if (!path.is_array() || path.size() < 2) {
                    throw DesignError("ornamentShow: a path has at least two points");
                }
                std::vector<glm::vec3> points;
                for (const Json& p : path) {
                    points.push_back(Vec3(p, "ornamentShow"));
                }
                paths.push_back(std::move(points));
            }
        } else {
            const glm::vec3 home = Point("home", glm::vec3(0.0f, 0.0f, -6.0f));
            // The two default paths mirror each other left and right of the home point. For home
            // at (0, 0, -6), show0 runs through (4, 0, -7), (3, 0, -5), (1.5, 0, -4) and (1.5,
            // 0.3, -3); show1 has the same points with x negated.
            for (const float side : {1.0f, -1.0f}) {
                paths.push_back({home + glm::vec3(4.0f * side, 0.0f, -1.0f),
                                 home + glm::vec3(3.0f * side, 0.0f, 1.0f),
                                 home + glm::vec3(1.5f * side, 0.0f, 2.0f),
                                 home + glm::vec3(1.5f * side, 0.3f, 3.0f)});
            }
        }
        Json shows = Json::array();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            Json show = Node("show" + std::to_string(i));
            Json points = Json::array();
            for (std::size_t k = 0; k < paths[i].size(); ++k) {
                Json point = Node("point" + std::to_string(k));
                point["position"] = Vec(paths[i][k]);
                points.push_back(std::move(point));
            }
            show["children"] = std::move(points);
            shows.push_back(std::move(show));
        }
        Json ornament = Node("Ornament");
        ornament["children"] = std::move(shows);
        return ornament;
    }

    // The ornament controller: the raccoon template and the show paths.
    Json OrnamentControllerFields() const {
        Json refs = Json::array();
        // The count must equal the number of "show" nodes made by OrnamentShowPaths; the 2 stands
        // for its two default sides. WayPoints has run by then, so a given "ornamentShow" is known
        // to be a list.
        const std::size_t count =
            design_.contains("ornamentShow") ? design_["ornamentShow"].size() : 2;
        for (std::size_t i = 0; i < count; ++i) {
            refs.push_back({{"ref", "wayPoints/Ornament/show" + std::to_string(i)}});
        }
        return {{"raccon", "Raccoon"}, {"racconBundle", "ornament_prefab"}, {"wayPoints", refs}};
    }

    // The quick-build sign: a tall post with a board at the front left of the house (or at
    // "quickBuild"), high enough to show above the merge board and clear of the workbench's board
    // as the house camera sees them; a tap on its box collider opens the quick-build board.
    Json QuickBuildSign() const {
        const glm::vec3 at = Point("quickBuild", glm::vec3(-1.2f, 0.0f, -4.4f));
        Json sign = Node("QuickBuildSign");
        sign["position"] = Vec(at);
        // One size serves the board mesh and the collider, both centred at height 2.6, so the
        // tappable area is the board and not the post. The post reaches up to 2.2, exactly where
        // the 0.8 high board begins.
        const glm::vec3 board{1.2f, 0.8f, 0.12f};
        sign["components"] = Json::array(
            {{{"type", "ToQuickBuildBtn"}},
             {{"type", "HouseMesh"},
              {"fields",
               {{"Offset", Vec({0.0f, 1.1f, 0.0f})},
                {"Size", Vec({0.12f, 2.2f, 0.12f})},
                {"Colour", Colour({0.45f, 0.3f, 0.18f, 1.0f})}}}},
             {{"type", "BoxCollider"},
              {"fields", {{"center", Vec({0.0f, 2.6f, 0.0f})}, {"size", Vec(board)}}}}});
        Json face = Node("Board");
        face["position"] = Vec({0.0f, 2.6f, 0.0f});
        face["components"] = Json::array(
            {{{"type", "HouseMesh"},
              {"fields",
               {{"Size", Vec(board)}, {"Colour", Colour({0.98f, 0.78f, 0.25f, 1.0f})}}}}});
        // The label, on a world-space canvas that turns to the camera.
        Json label =
            WorldLabel("Label", "txt_label", "Build", {120, 80}, 36, {1.0f, 0.97f, 0.85f, 1.0f});
        // The board is 0.12 thick, so its front lies 0.06 from its centre; at -0.1 the label
        // stands 0.04 clear of it and is not buried in the mesh.
        label["position"] = Vec({0.0f, 2.6f, -0.1f});
        sign["children"] = Json::array({std::move(face), std::move(label)});
        return sign;
    }

    // The design gives positions in house coordinates, while the children made here hang under the
    // bench node, so `at` is subtracted from them. Optional station markers are attached at the
    // end.
    Json Workbench() const {
        const Json& w = Member(design_, "workbench", "design");
        const glm::vec3 at = Vec3(Member(w, "at", "workbench"), "workbench.at");
        const glm::vec3 born = Vec3(Member(w, "born", "workbench"), "workbench.born");
        Json bench = Node("Workbench");
        bench["position"] = Vec(at);
        // The mesh and the collider share this size and are lifted by half its height, which puts
        // the foot of the bench at the node's own height. The smoke, the boxes and the fire derive
        // their places from it as well.
        const glm::vec3 size{1.6f, 0.8f, 0.9f};
        // Where the builder and the other workers stand at the workbench in the event tower:
        // the heads of their queues, else beside the workbench.
        const Json& r = Member(design_, "routes", "design");
        const std::vector<glm::vec3> front = Queue(r, "front");
        const std::vector<glm::vec3> left = Queue(r, "left");
        // The last entry of a queue is its head, hence back(). An empty queue, also one the design
        // leaves out, falls back to a place beside the bench.
        const glm::vec3 playerStand = front.empty() ? at + glm::vec3(1.2f, 0, -1.0f) : front.back();
        const glm::vec3 workerStand = left.empty() ? at + glm::vec3(-1.2f, 0, -1.0f) : left.back();
        bench["components"] = Json::array(
            {{{"type", "Workbench"},
              {"fields",
               {{"BornPos", {{"ref", "Workbench/BornPos"}}},
                {"PlayerStandPos", {{"ref", "Workbench/PlayerStandPos"}}},
                {"canvas", {{"ref", "Workbench/Board"}}},
                {"uiAnim", {{"ref", "Workbench/Board"}}},
                {"needGroup", {{"ref", "Workbench/Board/needGroup"}}},
                {"txt_count", {{"ref", "Workbench/Board/needGroup/txt_count"}}},
                {"enoughGroup", {{"ref", "Workbench/Board/enoughGroup"}}},
                {"img_symbol", {{"ref", "Workbench/Board/enoughGroup/img_symbol"}}},
                {"smoke", {{"ref", "Workbench/Smoke"}}},
                {"anim", {{"ref", "Workbench/CoinFx"}}},
                {"WorkerStandPos", {{"ref", "Workbench/WorkerStandPos"}}},
                {"effect", {{"ref", "Workbench/BoxEffect"}}},
                {"RefreshFloorCount", 5}}}},
             {{"type", "HouseMesh"},
              {"fields",
               {{"Offset", Vec({0.0f, size.y * 0.5f, 0.0f})},
                {"Size", Vec(size)},
                {"Colour", Colour({0.55f, 0.38f, 0.22f, 1.0f})}}}},
             {{"type", "BoxCollider"},
              {"fields", {{"center", Vec({0.0f, size.y * 0.5f, 0.0f})}, {"size", Vec(size)}}}}});
        Json bornNode = Node("BornPos");
        // Turns a house position into a local one: with the bench at (2, 0, -3) and born at (2, 1,
        // -3) the node gets (0, 1, 0).
        bornNode["position"] = Vec(born - at);
        Json playerNode = Node("PlayerStandPos");
        playerNode["position"] = Vec(playerStand - at);
        Json workerNode = Node("WorkerStandPos");
        workerNode["position"] = Vec(workerStand - at);
        // Where delivered gold pops up as coins.
        Json coins = Node("ResourcePoint_Ani");
        Json resource = Node("Resource");
        resource["position"] = Vec({0.0f, size.y + 0.3f, 0.0f});
        coins["children"] = Json::array({std::move(resource)});
        // The children that the Workbench component's refs name are created here, directly or
        // inside Board and Boxes. Leaving one out or renaming it would leave a ref without its
        // node.
        bench["children"] = Json::array(
            {std::move(bornNode), std::move(playerNode), std::move(workerNode), std::move(coins),
             Board(), Smoke(size), Node("CoinFx"), Boxes(size), BrickFire(size)});
        if (w.contains("eventResourcePoints")) {
            if (design_.contains("floors")) {
                // Relies on the Workbench component being the first entry of the array built
                // above; putting another component in front would attach this field to the wrong
                // one.
                bench["components"][0]["fields"]["EventResourcePoints"] = {
                    {"ref", "scene/Sundries/EventResourcePoints"}};
            } else {
                bench["components"][0]["fields"]["EventResourcePoints"] = {
                    {"ref", "Workbench/EventResourcePoints"}};
                // Without floors the markers become children of the bench, so its position is
                // handed over to be subtracted.
                bench["children"].push_back(EventResourcePoints(w["eventResourcePoints"], at));
            }
        }
        return bench;
    }

    // The event tower's station markers ("eventResourcePoints": {"stones": [[x, y, z], ...],
    // "trees": [...]}, in house coordinates): children "Stones" and "Trees" of
    // "EventResourcePoints", one marker per point, in order.
    static Json EventResourcePoints(const Json& points, const glm::vec3& benchAt) {
        // `benchAt` is the position of whichever parent the markers will hang under: the bench, or
        // in the tower the sundries' place with a height of 0.3.
        if (!points.is_object()) {
            throw DesignError("workbench.eventResourcePoints: an object with stones and trees");
        }
        Json root = Node("EventResourcePoints");
        root["children"] = Json::array();
        for (const auto& [key, name] :
             {std::pair{"stones", "Stones"}, std::pair{"trees", "Trees"}}) {
            // A missing list leaves its group out altogether, while an empty list gives a group
            // without markers.
            if (!points.contains(key)) {
                continue;
            }
            const std::string where = std::string("workbench.eventResourcePoints.") + key;
            if (!points[key].is_array()) {
                throw DesignError(where + ": a list of points is expected");
            }
            Json group = Node(name);
            group["children"] = Json::array();
            int n = 0;
            for (const Json& p : points[key]) {
                const std::string at = where + "[" + std::to_string(n) + "]";
                Json marker = Node(std::string(name) + std::to_string(n++));
                marker["position"] = Vec(Vec3(p, at) - benchAt);
                group["children"].push_back(std::move(marker));
            }
            root["children"].push_back(std::move(group));
        }
        return root;
    }

    // The brick boxes of the check sequence: eight hidden bricks that rise from the workbench
    // one after another and fly in an arc to the builder.
    static Json Boxes(const glm::vec3& benchSize) {
        // One constant sets both the number of box nodes and the component's "num", so the two
        // cannot drift apart.
        constexpr int kBoxes = 8;
        Json effect = Node("BoxEffect");
        // The curve starts at 0, peaks at 1 half way through and returns to 0.
        Json curve = Json::array({{{"time", 0.0f}, {"value", 0.0f}},
                                  {{"time", 0.5f}, {"value", 1.0f}},
                                  {{"time", 1.0f}, {"value", 0.0f}}});
        effect["components"] =
            Json::array({{{"type", "BoxEffect"},
                          {"fields",
                           {{"startPoint", {{"ref", "Workbench/BoxEffect/Start"}}},
                            {"bxoLayer", {{"ref", "Workbench/BoxEffect/Boxes"}}},
                            {"curve", curve},
                            {"num", kBoxes},
                            {"IntervalDuration.min", 0.08f},
                            {"IntervalDuration.max", 0.12f},
                            {"moveTime", 1.0f},
                            {"height", 2.0f}}}}});
        Json start = Node("Start");
        // Just above the bench top: with a bench 0.8 high the start lies at 1.0.
        start["position"] = Vec({0.0f, benchSize.y + 0.2f, 0.0f});
        Json layer = Node("Boxes");
        Json boxes = Json::array();
        for (int i = 0; i < kBoxes; ++i) {
            Json box = Node("box" + std::to_string(i));
            box["active"] = false;
            box["components"] =
                Json::array({{{"type", "HouseMesh"},
                              {"fields",
                               {{"Size", Vec({0.35f, 0.2f, 0.25f})},
                                {"Colour", Colour({0.78f, 0.36f, 0.24f, 1.0f})}}}}});
            boxes.push_back(std::move(box));
        }
        layer["children"] = std::move(boxes);
        effect["children"] = Json::array({std::move(start), std::move(layer)});
        return effect;
    }

    // Serves two layouts. With both anchors at one point, `size` is the real size and `pos` the
    // offset from that point; with anchors 0 and 1 the rectangle stretches with its parent and
    // `size` is added to the parent's size, so zero means an exact fit.
    static Json Rect(glm::vec2 amin, glm::vec2 amax, glm::vec2 pos, glm::vec2 size) {
        return {{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", {amin.x, amin.y}},
                  {"anchorMax", {amax.x, amax.y}},
                  {"anchoredPosition", {pos.x, pos.y}},
                  {"sizeDelta", {size.x, size.y}},
                  {"pivot", {0.5, 0.5}}}}};
    }
    // The "children" member is written just when there is something in it, so leaf nodes stay free
    // of empty lists.
    static Json UiNode(const std::string& name, Json components, Json children = Json::array()) {
        Json node = Node(name);
        node["components"] = std::move(components);
        if (!children.empty()) {
            node["children"] = std::move(children);
        }
        return node;
    }
    // A text of fixed box size, placed relative to the centre of its parent.
    static Json Label(const std::string& name, const std::string& text, int size,
                      const glm::vec4& colour, glm::vec2 pos, glm::vec2 box) {
        return UiNode(name, Json::array({Rect({0.5f, 0.5f}, {0.5f, 0.5f}, pos, box),
                                         {{"type", "Text"},
                                          {"fields",
                                           {{"text", text},
                                            {"fontSize", size},
                                            {"colour", Colour(colour)},
                                            {"alignment", "MiddleCenter"},
                                            {"raycastTarget", false}}}}}));
    }
    // The board over the builder: a world-space panel facing the camera, one face with the gold
    // the next step needs, one with the step's icon once it is affordable.
    static Json Board() {
        const glm::vec2 size{300.0f, 130.0f};
        auto face = [](const char* name, const glm::vec4& colour, Json children) {
            // The background is the first child, so it lies behind the ones appended after it.
            // Both it and the face stretch over the whole board.
            Json kids = Json::array({UiNode(
                "bg", Json::array({Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}),
                                   {{"type", "Image"},
                                    {"fields",
                                     {{"colour", Colour(colour)}, {"raycastTarget", false}}}}}))});
            for (Json& c : children) {
                kids.push_back(std::move(c));
            }
            // Either face starts with alpha 0, as does the board itself, so nothing shows until
            // the alphas are raised. The board's alpha and that of one face both have to rise
            // before that face can be seen.
            return UiNode(name,
                          Json::array({Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}),
                                       {{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.0}}}}}),
                          std::move(kids));
        };
        Json need =
            face("needGroup", {0.35f, 0.22f, 0.12f, 0.9f},
                 Json::array(
                     {Label("txt_gold", "Gold", 30, {1.0f, 0.86f, 0.2f, 1.0f}, {-85, 0}, {110, 60}),
                      Label("txt_count", "", 44, {1, 1, 1, 1}, {45, 0}, {190, 70})}));
        Json enough = face(
            "enoughGroup", {0.22f, 0.5f, 0.25f, 0.9f},
            Json::array(
                {UiNode("img_symbol",
                        Json::array({Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {-80, 0}, {90, 90}),
                                     {{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}})),
                 Label("txt_ready", "Build!", 40, {1, 1, 1, 1}, {40, 0}, {170, 70})}));
        Json board =
            UiNode("Board",
                   Json::array({Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size),
                                {{"type", "Canvas"},
                                 {"fields", {{"renderMode", "WorldSpace"}, {"sortingOrder", -90}}}},
                                {{"type", "CanvasGroup"}, {"fields", {{"alpha", 0.0}}}},
                                {{"type", "FaceCamera"}, {"fields", {{"isUI", false}}}}}),
                   Json::array({std::move(need), std::move(enough)}));
        // 300 by 130 pixels at this scale make a panel of 2.1 by 0.91 units.
        board["scale"] = Vec({0.007f, 0.007f, 0.007f});
        return board;
    }
    // The brick kiln's fire beside the workbench: hidden during the opening tutorial's first
    // steps until the tutorial calls for it (GuideControlFireScript).
    static Json BrickFire(const glm::vec3& benchSize) {
        Json fire = Node("BrickFire");
        // Placed clear of the bench's side: for a bench 1.6 wide the fire stands at x = 1.15, and
        // its base, 0.6 wide, begins at 0.85, which is 0.05 beyond the bench's edge at 0.8.
        fire["position"] = Vec({benchSize.x * 0.5f + 0.35f, 0.0f, 0.0f});
        Json flame = Node("Flame");
        flame["components"] = Json::array({{{"type", "HouseMesh"},
                                            {"fields",
                                             {{"Mesh", 3},
                                              {"Offset", Vec({0.0f, 0.3f, 0.0f})},
                                              {"Size", Vec({0.4f, 0.6f, 0.4f})},
                                              {"Colour", Colour({1.0f, 0.45f, 0.1f, 1.0f})}}}}});
        fire["components"] = Json::array({{{"type", "GuideControlFireScript"}},
                                          {{"type", "HouseMesh"},
                                           {"fields",
                                            {{"Offset", Vec({0.0f, 0.08f, 0.0f})},
                                             {"Size", Vec({0.6f, 0.16f, 0.6f})},
                                             {"Colour", Colour({0.45f, 0.2f, 0.12f, 1.0f})}}}}});
        fire["children"] = Json::array({std::move(flame)});
        return fire;
    }
    // Smoke over the workbench while delivered gold is being turned into coins.
    static Json Smoke(const glm::vec3& benchSize) {
        Json smoke = Node("Smoke");
        // Above the bench top, at 1.3 for a bench 0.8 high, and hidden at the start.
        smoke["position"] = Vec({0.0f, benchSize.y + 0.5f, 0.0f});
        smoke["active"] = false;
        smoke["components"] = Json::array({{{"type", "HouseMesh"},
                                            {"fields",
                                             {{"Mesh", 1},
                                              {"Size", Vec({0.5f, 0.6f, 0.5f})},
                                              {"Colour", Colour({0.85f, 0.85f, 0.85f, 0.7f})}}}}});
        return smoke;
    }

    // The typed station places: one list per floor and type ("stations": [{"floor": 0,
    // "type": 1 or "WOOD", "points": [[x, y, z], ...]}, ...]), as the house's point lists.
    void StationPoints(Json& fields) const {
        // Three parallel lists: entry i of the floors, types and points belongs to the same
        // station group, so they must grow together. They are written even when the design has no
        // stations, and are then empty.
        Json floors = Json::array();
        Json types = Json::array();
        Json lists = Json::array();
        if (design_.contains("stations")) {
            for (const Json& entry : design_["stations"]) {
                if (!entry.is_object() || !entry.contains("points")) {
                    throw DesignError("stations: each entry needs \"points\"");
                }
                int type = 0;
                // `value` returns a copy, which the const reference keeps alive. An entry without
                // a type yields 0, and that is refused below like any unknown text or number.
                const Json& t = entry.value("type", Json(0));
                if (t.is_number_integer()) {
                    type = t.get<int>();
                } else if (t == "WOOD") {
                    type = 1;
                } else if (t == "STONE") {
                    type = 2;
                }
                if (type != 1 && type != 2) {
                    throw DesignError("stations: type must be 1 (WOOD) or 2 (STONE)");
                }
                Json points = Json::array();
                for (const Json& p : entry["points"]) {
                    points.push_back(Vec(Vec3(p, "stations")));
                }
                // An entry that names no floor belongs to floor 0.
                floors.push_back(entry.value("floor", 0));
                types.push_back(type);
                lists.push_back(std::move(points));
            }
        }
        fields["ResourceStationPoints.FloorNo"] = std::move(floors);
        fields["ResourceStationPoints.Type"] = std::move(types);
        fields["ResourceStationPoints.Points"] = std::move(lists);
    }

    // Called just when the design has "water". The box collider takes the full given height, while
    // the visible surface is a sheet 0.05 thick at the zone's own position.
    Json WaterArea() const {
        Json area = Node("WaterArea");
        Json list = Json::array();
        int n = 0;
        for (const Json& w : design_["water"]) {
            const glm::vec3 at = Vec3(Member(w, "at", "water"), "water.at");
            const glm::vec3 size = Vec3(Member(w, "size", "water"), "water.size");
            Json zone = Node("water" + std::to_string(n++));
            zone["position"] = Vec(at);
            zone["components"] = Json::array(
                {{{"type", "BoxCollider"},
                  {"fields", {{"center", Vec({0.0f, 0.0f, 0.0f})}, {"size", Vec(size)}}}},
                 {{"type", "HouseMesh"},
                  {"fields",
                   {{"Size", Vec({size.x, 0.05f, size.z})},
                    {"Colour", Colour({0.2f, 0.5f, 0.85f, 1.0f})}}}}});
            list.push_back(std::move(zone));
        }
        area["children"] = std::move(list);
        return area;
    }

    // The eye, target and fov arguments are defaults. When the design has the key, eye and target
    // must both be given, while fov may be left out.
    Json CameraNode(const char* name, const char* key, glm::vec3 eye, glm::vec3 target, float fov,
                    bool active) const {
        if (design_.contains(key)) {
            const Json& c = design_[key];
            eye = Vec3(Member(c, "eye", key), std::string(key) + ".eye");
            target = Vec3(Member(c, "target", key), std::string(key) + ".target");
            if (c.contains("fov")) {
                fov = Number(c["fov"], key);
            }
        }
        Json cam = Node(name);
        // Just the active camera is tagged as the main one, and it alone gets the zoom animation
        // further down.
        if (active) {
            cam["tag"] = "MainCamera";
        }
        cam["active"] = active;
        cam["position"] = Vec(eye);
        // The eye and the target must differ, and the view must not be straight up or down, as
        // LookRotation needs a usable direction.
        cam["rotation"] = Quat(LookRotation(target - eye));
        cam["components"] =
            Json::array({{{"type", "SceneCamera"}, {"fields", {{"fieldOfView", fov}}}}});
        if (active) {
            cam["components"].push_back(CameraMap(eye, target));
        }
        return cam;
    }

    // The zoom animation of the main camera: state "CameraMap", whose normalised time 0..1 moves
    // the camera from its default pose (the eye) along its view toward a near one (45 % of the
    // way to the target). Its speed is 0: the touch surface sets the time; the animator stays
    // disabled until a pinch or the wheel enables it.
    static Json CameraMap(glm::vec3 eye, glm::vec3 target) {
        // For the default camera, eye (0, 14, -20) and target (0, 2, 0), the near point is (0,
        // 8.6, -11). The move follows the line of sight, so the view direction stays right without
        // a rotation curve.
        const glm::vec3 nearEye = eye + (target - eye) * 0.45f;
        Json curves = Json::array();
        const char* axes[] = {"localPosition.x", "localPosition.y", "localPosition.z"};
        for (int i = 0; i < 3; ++i) {
            // One curve per axis with two keys, the eye at time 0 and the near point at time 1;
            // the clip's length of 1 must match the second key.
            curves.push_back({{"property", axes[i]},
                              {"keys", Json::array({{{"time", 0.0f}, {"value", eye[i]}},
                                                    {{"time", 1.0f}, {"value", nearEye[i]}}})}});
        }
        Json controller = {
            {"clips", Json::array({{{"name", "CameraMap"}, {"length", 1.0f}, {"curves", curves}}})},
            {"layers", Json::array({{{"name", "Base Layer"},
                                     {"defaultState", "CameraMap"},
                                     {"states", Json::array({{{"name", "CameraMap"},
                                                              {"clip", "CameraMap"},
                                                              {"speed", 0.0f}}})}}})}};
        return {{"type", "Animator"}, {"enabled", false}, {"fields", {{"controller", controller}}}};
    }

    Json CameraRig() const {
        Json rig = Node("CameraRig");
        rig["children"] = Json::array({CameraNode("Main Camera", "camera", {0.0f, 14.0f, -20.0f},
                                                  {0.0f, 2.0f, 0.0f}, 40.0f, true),
                                       CameraNode("End Camera", "endCamera", {12.0f, 12.0f, -16.0f},
                                                  {0.0f, 2.0f, 0.0f}, 45.0f, false)});
        return rig;
    }

    // FarmLandPos / FisheryPos as flat parallel members (see docs/house-format.md).
    void PosInfos(Json& fields, const std::string& field, const char* key,
                  const char* listKey) const {
        // Parallel lists again, one item per entry of the design's list. Without the key the
        // members are still written: a zero position and empty lists.
        Json index = Json::array();
        Json born = Json::array();
        Json pos = Json::array();
        Json rot = Json::array();
        Json scale = Json::array();
        glm::vec3 at{0.0f};
        if (design_.contains(key)) {
            const Json& d = design_[key];
            at = Vec3(Member(d, "at", key), std::string(key) + ".at");
            int n = 0;
            for (const Json& e : Member(d, listKey, key)) {
                const std::string what = std::string(key) + "." + listKey;
                // The default argument is evaluated for each entry, also when "index" is given, so
                // n counts positions in the list. Three entries of which the second sets index 7
                // give 0, 7 and 2.
                index.push_back(e.value("index", n++));
                born.push_back(Vec(Vec3(Member(e, "born", what), what + ".born")));
                pos.push_back(Vec(Vec3(Member(e, "at", what), what + ".at")));
                rot.push_back(Quat(Yaw(e.value("yaw", 0.0f))));
                scale.push_back(Vec({1.0f, 1.0f, 1.0f}));
            }
        }
        // The name of the nested list depends on the field: ".BlockPosInfos" for the farm land and
        // ".Points" otherwise, and it must go into the five member names below alike.
        const std::string list = field == "FarmLandPos" ? ".BlockPosInfos" : ".Points";
        fields[field + ".Pos"] = Vec(at);
        fields[field + list + ".Index"] = std::move(index);
        fields[field + list + ".BornPos"] = std::move(born);
        fields[field + list + ".Pos"] = std::move(pos);
        fields[field + list + ".Rotation"] = std::move(rot);
        fields[field + list + ".Scale"] = std::move(scale);
    }

    // A workshop queue of the design: [{"index": 0, "at": [x, y, z]}, ...] in queue order, each
    // index its position.
    static std::vector<glm::vec3> Queue(const Json& r, const std::string& key) {
        // A missing queue is not an error: it returns empty and the callers choose a fallback
        // place.
        std::vector<glm::vec3> points;
        if (!r.contains(key)) {
            return points;
        }
        const std::string what = "routes." + key;
        if (!r[key].is_array()) {
            throw DesignError(what + ": a list of {index, at} is expected");
        }
        for (const Json& p : r[key]) {
            const int position = static_cast<int>(points.size());
            const std::string where = what + "[" + std::to_string(position) + "]";
            if (!p.is_object() || !p.contains("index") || !p["index"].is_number_integer()) {
                throw DesignError(where + ": an integer \"index\" is expected");
            }
            // The order of the list decides where people stand, so a list sorted wrongly or with a
            // hole is refused: a second entry with index 2 fails, because 1 is expected.
            if (p["index"].get<int>() != position) {
                throw DesignError(where + ": index " + std::to_string(p["index"].get<int>()) +
                                  " is not its queue position " + std::to_string(position));
            }
            points.push_back(Vec3(Member(p, "at", where), where + ".at"));
        }
        return points;
    }

    // One obstacle polygon: [minX, minZ, maxX, maxZ] (a rectangle) or its corners [[x, z], ...].
    static Json Polygon(const Json& entry, const std::string& what) {
        Json corners = Json::array();
        // Four plain numbers mean a rectangle. A polygon with four corners also has size 4, but
        // its first entry is an array, so the number test tells them apart.
        if (entry.is_array() && entry.size() == 4 && entry[0].is_number()) {
            const float x0 = Number(entry[0], what);
            const float z0 = Number(entry[1], what);
            const float x1 = Number(entry[2], what);
            const float z1 = Number(entry[3], what);
            // The corners go round the rectangle in order: [-3, -2, 3, 2] becomes (-3, 0, -2), (3,
            // 0, -2), (3, 0, 2) and (-3, 0, 2).
            return Json::array(
                {Vec({x0, 0, z0}), Vec({x1, 0, z0}), Vec({x1, 0, z1}), Vec({x0, 0, z1})});
        }
        if (!entry.is_array()) {
            throw DesignError(what + ": [minX, minZ, maxX, maxZ] or a list of [x, z] corners");
        }
        for (const Json& c : entry) {
            const glm::vec2 p = Vec2(c, what);
            corners.push_back(Vec({p.x, 0.0f, p.y}));
        }
        if (corners.size() < 3) {
            throw DesignError(what + ": a polygon needs at least three corners");
        }
        return corners;
    }

    // Splits a queue into two parallel lists. The index is the position, which Queue has already
    // compared with the design's own index.
    static void QueueFields(const std::vector<glm::vec3>& points, Json& index, Json& pos) {
        index = Json::array();
        pos = Json::array();
        for (std::size_t i = 0; i < points.size(); ++i) {
            index.push_back(static_cast<int>(i));
            pos.push_back(Vec(points[i]));
        }
    }

    // Whether the segment a-b passes through the open rectangle lo-hi (x, z).
    static bool Crosses(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
        // Clip the segment against the rectangle (Liang-Barsky) and test what is left strictly.
        float t0 = 0.0f;
        float t1 = 1.0f;
        const glm::vec2 d = b - a;
        // One pair per side: p is negative where the segment heads in across that side and
        // positive where it heads out, and q is the signed distance of `a` from it, positive
        // inside. From (-5, 0) to (5, 0) against the rectangle (-2, -1) to (2, 1), the left side
        // gives t = 0.3 and the right side 0.7.
        const float p[4] = {-d.x, d.x, -d.y, d.y};
        const float q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
        for (int i = 0; i < 4; ++i) {
            // The segment runs parallel to this side. On the side or beyond it, it cannot reach
            // the interior; inside it, this side sets no limit, and skipping it also avoids
            // dividing by zero.
            if (p[i] == 0.0f) {
                if (q[i] <= 0.0f) {
                    return false;
                }
                continue;
            }
            const float t = q[i] / p[i];
            if (p[i] < 0.0f) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
        // What is left between t0 and t1 lies inside. Touching a corner or running along a side
        // leaves nothing, so it does not count as crossing. The small bound, a fraction of the
        // segment's length, absorbs rounding.
        return t1 - t0 > 1e-4f;
    }

    // A walk from a to b around the rectangle lo-hi (grown by a margin): straight when clear,
    // else through the one or two corners that make it shortest.
    static std::vector<glm::vec2> Around(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
        if (!Crosses(a, b, lo, hi)) {
            return {a, b};
        }
        const float m = 0.6f;
        // The corners stand 0.6 outside the rectangle and are listed going round it, so c[i] and
        // c[(i + 1) % 4] are neighbours and the leg between them passes along one side without
        // crossing.
        const glm::vec2 c[4] = {
            {lo.x - m, lo.y - m}, {hi.x + m, lo.y - m}, {hi.x + m, hi.y + m}, {lo.x - m, hi.y + m}};
        std::vector<glm::vec2> best;
        float bestLength = 0.0f;
        // Keeps the shortest walk whose legs are all clear; on equal length the earlier candidate
        // stays.
        auto consider = [&](std::vector<glm::vec2> walk) {
            float length = 0.0f;
            for (std::size_t i = 1; i < walk.size(); ++i) {
                if (Crosses(walk[i - 1], walk[i], lo, hi)) {
                    return;
                }
                length += glm::distance(walk[i - 1], walk[i]);
            }
            if (best.empty() || length < bestLength) {
                best = std::move(walk);
                bestLength = length;
            }
        };
        // Tries each corner alone and each neighbouring pair in both directions, twelve walks in
        // all. From (0, -5) to (0, 5) around (-3, -2) to (3, 2) one corner does not suffice, and
        // the result goes by (3.6, -2.6) and (3.6, 2.6), about 13.9 units.
        for (int i = 0; i < 4; ++i) {
            consider({a, c[i], b});
            consider({a, c[i], c[(i + 1) % 4], b});
            consider({a, c[(i + 1) % 4], c[i], b});
        }
        // When an end lies inside the rectangle no walk is clear, and the straight line is
        // returned, so callers get at least two points.
        return best.empty() ? std::vector<glm::vec2>{a, b} : best;
    }

    // Writes the spawn point, obstacles, queues and ways. It reads the brick positions in
    // out.blocks, so it has to run after the blocks are built; in the tower these positions
    // already include the floor heights.
    void RoutesFields(Json& fields, const HouseOutput& out) const {
        const Json& r = Member(design_, "routes", "design");
        const glm::vec3 born = Vec3(Member(r, "born", "routes"), "routes.born");
        Json hinder = Json::array();
        if (r.contains("hinder")) {
            int n = 0;
            for (const Json& entry : r["hinder"]) {
                hinder.push_back(Polygon(entry, "routes.hinder[" + std::to_string(n++) + "]"));
            }
        }
        const std::vector<glm::vec3> front = Queue(r, "front");
        const std::vector<glm::vec3> left = Queue(r, "left");
        // The builder's route to a block starts at the head of its queue (the spawn point
        // without one) and ends at a stand point beside the block's bricks, outside the house
        // on the side facing that start; "ways" in the design replace the generated ones.
        const glm::vec3 from = front.empty() ? born : front.back();
        // The first obstacle is the house itself: routes go around its extent.
        std::optional<std::pair<glm::vec2, glm::vec2>> house;
        if (!hinder.empty()) {
            // The extent starts inverted, beyond the 1e30 limit of Number or at it, so the first
            // corner replaces both ends. Corners are stored as [x, 0, z], hence the indexes 0 and
            // 2. A polygon that is not a rectangle is treated as its bounding box.
            glm::vec2 lo(1e30f);
            glm::vec2 hi(-1e30f);
            for (const Json& corner : hinder[0]) {
                lo = glm::min(lo, glm::vec2(corner[0].get<float>(), corner[2].get<float>()));
                hi = glm::max(hi, glm::vec2(corner[0].get<float>(), corner[2].get<float>()));
            }
            house = std::make_pair(lo, hi);
        }
        Json wayBlocks = Json::array();
        Json wayPoints = Json::array();
        if (r.contains("ways")) {
            int n = 0;
            for (const Json& way : r["ways"]) {
                const std::string where = "routes.ways[" + std::to_string(n++) + "]";
                const Json& block = Member(way, "block", where);
                // The negative test comes before the conversion to std::size_t, where a negative
                // number would turn into a huge one.
                if (!block.is_number_integer() || block.get<int>() < 0 ||
                    block.get<std::size_t>() >= out.blocks.size()) {
                    throw DesignError(where + ".block: the index of a block is expected");
                }
                Json points = Json::array();
                for (const Json& p : Member(way, "points", where)) {
                    points.push_back(Vec(Vec3(p, where + ".points")));
                }
                // The design's ways enter the two lists first, and the loop below then appends a
                // generated way for each block. Entry i of wayBlocks belongs to entry i of
                // wayPoints.
                wayBlocks.push_back(block.get<int>());
                wayPoints.push_back(std::move(points));
            }
        }
        for (std::size_t i = 0; i < out.blocks.size(); ++i) {
            const BlockRecord& block = out.blocks[i];
            // The centre is the mean of the brick positions. A water block has no bricks and keeps
            // (0, 0, 0), and the test spares it a division by zero.
            glm::vec3 centre{0.0f};
            for (const BrickRecord& brick : block.bricks) {
                centre += brick.position;
            }
            if (!block.bricks.empty()) {
                centre /= static_cast<float>(block.bricks.size());
            }
            glm::vec3 outward = glm::vec3(centre.x, 0.0f, centre.z);
            // A block close to the house's origin has no clear outward side, so the direction
            // toward the start of the route is used instead.
            if (glm::length(outward) < 0.5f) {
                outward = glm::vec3(from.x, 0.0f, from.z);
            }
            // The stand point lies 1.5 units beyond the centre: a block centred at (4, 1, 0) gives
            // (5.5, 0, 0).
            const glm::vec3 stand =
                glm::vec3(centre.x, 0.0f, centre.z) + glm::normalize(outward) * 1.5f;
            Json points = Json::array();
            if (house) {
                for (const glm::vec2& p :
                     Around({from.x, from.z}, {stand.x, stand.z}, house->first, house->second)) {
                    // The walk is planned on the ground plane, and its points then take the height
                    // of the start, so the route stays level whatever the block's height.
                    points.push_back(Vec({p.x, from.y, p.y}));
                }
            } else {
                points = Json::array({Vec(from), Vec({stand.x, from.y, stand.z})});
            }
            wayBlocks.push_back(static_cast<int>(i));
            wayPoints.push_back(std::move(points));
        }
        fields["Routes.BornPos"] = Vec(born);
        // The obstacles are moved out here, which is possible because the house extent and the
        // routes have been worked out by now.
        fields["Routes.HinderPoints"] = std::move(hinder);
        QueueFields(front, fields["Routes.WorkShopBounds.Front.Index"],
                    fields["Routes.WorkShopBounds.Front.Position"]);
        QueueFields(left, fields["Routes.WorkShopBounds.Left.Index"],
                    fields["Routes.WorkShopBounds.Left.Position"]);
        fields["Routes.Ways.BlockIndex"] = std::move(wayBlocks);
        fields["Routes.Ways.Points"] = std::move(wayPoints);
    }

    // Makes one template brick per palette colour. Child i is named "brick_" plus i and answers to
    // a record whose prefab is i, so this must run after the last Prefab call.
    Json Container(const std::string& houseName) const {
        Json root = Node(ContainerName(houseName));
        Json children = Json::array();
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            Json brick = Node("brick_" + std::to_string(i));
            brick["components"] = Json::array(
                {{{"type", "HouseMesh"}, {"fields", {{"Colour", Colour(palette_[i])}}}}});
            children.push_back(std::move(brick));
        }
        root["children"] = std::move(children);
        return root;
    }

    const Json& design_;
    std::string name_;
    // Colours from the design's "colours" member by name; filled at the start of Run and read by
    // ColourOf.
    std::map<std::string, glm::vec4> named_;
    std::vector<float> floorY_;  // the event tower's floor templates, by floor
    // The distinct brick colours in order of first use; a record's prefab number is an index into
    // this list.
    std::vector<glm::vec4> palette_;
    int brickCounter_ = 0;
};

}  // namespace

// Counts the bricks of the finished scene, including copied tower floors. With exactly three floor
// templates each is used 12 times, so the result is twelve times BrickCount; for a plain house the
// two are equal.
int HouseOutput::SceneBrickCount() const {
    int n = 0;
    for (const BlockRecord& block : sceneBlocks) {
        n += static_cast<int>(block.bricks.size());
    }
    return n;
}

int HouseOutput::BrickCount() const {
    int n = 0;
    for (const BlockRecord& b : blocks) {
        n += static_cast<int>(b.bricks.size());
    }
    return n;
}

std::string ContainerName(const std::string& houseName) {
    return houseName + "_prefabcontainer";
}

// Returns true with `out` filled, or false with the reason in `error`, which may be null. On
// success `error` is left untouched. After a failure `out` may hold a partly built house, so
// callers should go by the result.
bool BuildHouse(const Json& design, HouseOutput& out, std::string* error) {
    out = HouseOutput{};
    try {
        Expander expander(design);
        expander.Run(out);
        // Has to follow Run, which fills out.blocks and the floor heights that SceneBlocks reads.
        out.sceneBlocks = expander.SceneBlocks(out);
        return true;
    } catch (const DesignError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    } catch (const Json::exception& e) {
        if (error != nullptr) {
            *error = std::string("design: ") + e.what();
        }
    }
    return false;
}

// Writes a List of Lists of ObjInfo: one inner list per block, one object with a name and a prefab
// text per brick. The order of blocks and bricks is kept, since the position is what links an
// entry to its ten numbers in TransInfoValues.
std::vector<std::uint8_t> WriteBlockChildInfo(const std::vector<BlockRecord>& blocks) {
    using engine::NrbfArrayType;
    using engine::NrbfMemberSpec;
    using engine::NrbfTypeInfo;
    using engine::NrbfWriter;
    const std::string assembly =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string objInfo = "ObjInfo, " + assembly;
    const std::string innerList = NrbfWriter::ListClassName(objInfo);
    const std::string outerList = NrbfWriter::ListClassName(
        innerList +
        ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
    // The order of these members fixes the order in which the two strings are written for every
    // object below.
    const std::vector<NrbfMemberSpec> members = {{"name", NrbfTypeInfo::String()},
                                                 {"prefab", NrbfTypeInfo::String()}};

    NrbfWriter writer;
    // Object ids are handed out from one counter. Two blocks with one brick each give root 1,
    // outer array 2 and inner lists 3 and 4; then array 5, object 6 and strings 7 and 8 for the
    // first block, and 9 to 12 for the second.
    std::int32_t nextId = 1;
    const std::int32_t rootId = nextId++;
    const std::int32_t outerItemsId = nextId++;
    const auto count = static_cast<std::int32_t>(blocks.size());
    writer.Header(rootId);
    writer.ListRecord(rootId, outerList, NrbfTypeInfo::SystemClass(innerList + "[]"), outerItemsId,
                      count, count);
    const std::int32_t lengths[] = {count};
    writer.BinaryArray(outerItemsId, NrbfArrayType::Single, lengths, {},
                       NrbfTypeInfo::SystemClass(innerList));
    // The outer array refers to inner lists that are written later, so their ids are reserved here
    // in advance and picked up again by block index in the loop below.
    std::vector<std::int32_t> innerIds;
    for (std::int32_t i = 0; i < count; ++i) {
        innerIds.push_back(nextId++);
        writer.MemberReference(innerIds.back());
    }
    // The id given here is the one that the ObjInfo array type and the ObjInfo class record below
    // pass as their library, so the three must agree.
    writer.Library(2, assembly);
    std::int32_t innerMetadata = 0;
    std::int32_t objInfoMetadata = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto size = static_cast<std::int32_t>(blocks[i].bricks.size());
        const std::int32_t itemsId = nextId++;
        // The first inner list is written with its full class description; later ones name that
        // list's id and reuse it. Ids start at 1, so 0 can mean that no description has been
        // written yet.
        if (innerMetadata == 0) {
            innerMetadata = innerIds[i];
            writer.ListRecord(innerIds[i], innerList, NrbfTypeInfo::Class("ObjInfo[]", 2), itemsId,
                              size, size);
        } else {
            writer.ClassWithId(innerIds[i], innerMetadata);
            // Without the description the members follow bare and in the fixed order of a .NET
            // List: items, size, version. The size is used for the version as well, just as in the
            // ListRecord calls.
            writer.MemberReference(itemsId).Int32(size).Int32(size);
        }
        // A block without bricks, such as water, still gets a list with an empty array, so list i
        // belongs to block i.
        writer.ArraySingleObject(itemsId, size);
        for (const BrickRecord& brick : blocks[i].bricks) {
            const std::int32_t objectId = nextId++;
            // The same sharing for ObjInfo, but across blocks: the description is written with the
            // first brick of the whole file, and later bricks refer to it.
            if (objInfoMetadata == 0) {
                objInfoMetadata = objectId;
                writer.ClassWithMembersAndTypes(objectId, "ObjInfo", members, 2);
            } else {
                writer.ClassWithId(objectId, objInfoMetadata);
            }
            writer.ObjectString(nextId++, brick.name);
            // The prefab is stored as decimal text, because the member is declared as a string.
            writer.ObjectString(nextId++, std::to_string(brick.prefab));
        }
    }
    writer.MessageEnd();
    return writer.Bytes();
}

// Flattens the bricks to ten floats apiece: position x, y, z, rotation x, y, z, w and scale x, y,
// z. Brick k, counted across the blocks, starts at index 10 * k, so 25 bricks give 250 values and
// brick 3 begins at 30.
std::vector<float> TransInfoValues(const std::vector<BlockRecord>& blocks) {
    std::vector<float> values;
    for (const BlockRecord& block : blocks) {
        for (const BrickRecord& b : block.bricks) {
            values.insert(values.end(),
                          {b.position.x, b.position.y, b.position.z, b.rotation.x, b.rotation.y,
                           b.rotation.z, b.rotation.w, b.scale.x, b.scale.y, b.scale.z});
        }
    }
    return values;
}

// The float array is itself the root object, so its id must equal the root id given to Header.
// MessageEnd closes the stream and has to come last.
std::vector<std::uint8_t> WriteTransInfo(const std::vector<float>& values) {
    engine::NrbfWriter writer;
    writer.Header(1);
    writer.SingleArray(1, values);
    writer.MessageEnd();
    return writer.Bytes();
}

}  // namespace hx::housebuild
