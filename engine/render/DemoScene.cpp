/*
 * Fills a render list with fixed content: sky, island and the asked number of bricks in the world,
 * then a panel, two text lines and a labelled button. MainCamera gives the view that goes with it.
 * The result depends on the brick count and constants alone, so the same count gives the same
 * list. BrickTopPoint in the header relies on the brick layout computed here.
 */
#include "engine/render/DemoScene.h"

#include <algorithm>

namespace engine {

RenderList DemoScene::Build(int brickCount) {
    RenderList list;
    list.clearColour = SkyColour();

    MeshInstance island;
    island.mesh = MeshKind::Plane;
    island.scale = glm::vec3(30.0f, 1.0f, 30.0f);
    island.colour = IslandColour();
    list.AddMesh(island);

    // A brick is 1 x 0.5 x 0.5 with a small gap; a block is 10 along x, 10 along z, 10 high.
    const glm::vec4 brickColours[3] = {
        {0.80f, 0.32f, 0.22f, 1.0f}, {0.70f, 0.26f, 0.19f, 1.0f}, {0.86f, 0.40f, 0.27f, 1.0f}};
    const float blockZ[5] = {0.0f, -7.0f, 7.0f, -13.0f, 13.0f};
    brickCount = std::max(brickCount, 0);
    for (int i = 0; i < brickCount; ++i) {
        // The index is split by its digits: i = 1234 gives block 1, layer 2, row 3, column 4. A
        // block thus fills from the bottom layer up.
        const int block = i / 1000;
        const int inBlock = i % 1000;
        const int layer = inBlock / 100;
        const int row = (inBlock / 10) % 10;
        const int column = inBlock % 10;
        MeshInstance brick;
        brick.mesh = MeshKind::Box;
        // Every other layer is shifted by half a brick, like a wall.
        const float shift = (layer % 2 == 0) ? 0.0f : 0.25f;
        // For i = 1234 this is (-0.5, 1.25, -7.75). Blocks take the five z slots in turn; block 5
        // is back at z 0 but 5 units higher, the height of ten layers.
        brick.position = glm::vec3(
            static_cast<float>(column) - 4.5f + shift,
            0.25f + 0.5f * static_cast<float>(layer) + 5.0f * static_cast<float>(block / 5),
            0.5f * static_cast<float>(row) - 2.25f + blockZ[block % 5]);
        brick.scale = glm::vec3(0.96f, 0.46f, 0.46f);
        brick.colour = brickColours[(column + row + layer) % 3];
        list.AddMesh(brick);
    }

    const UiRect panel = PanelRect();
    list.AddSprite(100, UiSprite{panel, SpriteShape::RoundedRect, "", 28.0f, PanelColour()});
    UiText english;
    english.rect = EnglishRect();
    english.text = EnglishLine();
    english.fontSize = 40;
    english.colour = glm::vec4(0.25f, 0.16f, 0.08f, 1.0f);
    english.align = TextAlign::Center;
    list.AddText(110, english);
    // Copied so that colour and alignment stay the same as in the English line; only box, text and
    // size differ.
    UiText chinese = english;
    chinese.rect = ChineseRect();
    chinese.text = ChineseLine();
    chinese.fontSize = 48;
    list.AddText(110, chinese);
    list.AddSprite(110,
                   UiSprite{ButtonRect(), SpriteShape::RoundedRect, "", 20.0f, ButtonColour()});
    UiText label = english;
    label.rect = ButtonRect();
    label.text = ButtonLabel();
    label.fontSize = 40;
    label.colour = glm::vec4(1.0f);
    list.AddText(120, label);
    return list;
}

Camera DemoScene::MainCamera() {
    Camera camera;
    camera.projection = Projection::Perspective;
    camera.fieldOfView = 50.0f;
    camera.nearClip = 0.5f;
    camera.farClip = 200.0f;
    camera.view = Camera::LookAt(glm::vec3(0.0f, 16.0f, 30.0f), glm::vec3(0.0f, 0.0f, 2.0f));
    return camera;
}

}  // namespace engine
