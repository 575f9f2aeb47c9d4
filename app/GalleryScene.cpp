/*
 * Builds a board of 81 cells, one for each sprite name in a table, with a caption above and a quit
 * button below. Each cell carries a floor sprite, the named sprite, a collider and particles. Once
 * a frame the Gallery behaviour on the canvas looks for a press, finds the cell under it, shows
 * its name and plays its particles.
 */
#include "app/GalleryScene.h"

#include "runtime/core/Runtime.h"
#include "runtime/input/Collider.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Particles.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Build.h"

namespace lark {

namespace {

constexpr int kSide = 9;
// An entry serves as the sprite's name and as the cell's name, which is the text the caption
// shows.
constexpr const char* kSprites[kSide][kSide] = {
    {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "UFO", "brf"},
    {"R0_b1", "R0_b2", "R0_b3", "R0_b4", "R0_b5", "R0_b6", "R0_b7", "13", "14"},
    {"R1_b1", "R1_b2", "R1_b3", "R1_b4", "R1_b5", "R1_b6", "R1_b7", "15", "16"},
    {"T_b1", "T_b2", "T_b3", "T_b4", "T_b5", "T_b6", "T_b7", "17", "18"},
    {"B_b1", "B_b2", "B_b3", "B_b4", "B_b5", "B_b6", "B_b7", "19", "boox2"},
    {"ot", "ot3", "obr5", "obg2", "ocu", "ocu2", "oto", "opo3", "oj"},
    {"och", "opu6", "opu1_1", "oac2", "obu", "oro4", "r_boo", "t_boo", "T"},
    {"th1", "th3", "tw", "tsp", "tp", "tsf1", "tsf2", "tsf3", "frame"},
    {"disc", "ring", "star", "burst", "arrow", "square", "R", "B", "20"}};

class Gallery final : public rt::Behaviour {
public:
    // Update writes through this without a check, so BuildGalleryScene sets it as soon as it adds
    // the behaviour.
    rt::Ref<rt::Text> caption;

private:
    void Update() override {
        const rt::Input& input = rt::Input::Current();
        if (input.BackKeyReleased()) rt::Runtime::Current().RequestQuit();
        if (!input.PointerDown()) return;
        const rt::Vec3 point = rt::Camera::Main().ScreenToWorld(input.PointerPosition());
        if (rt::GameObject* cell = rt::Collider::FirstAt(point)) {
            caption->text = cell->name;
            // Anything with a collider in this scene needs Particles too, since the result of Get
            // is used unchecked.
            cell->Get<rt::Particles>()->Play();
        }
    }
};

void AddSprite(rt::GameObject& cell, const char* name, const char* layer) {
    auto& renderer = cell.Add<rt::SpriteRenderer>();
    renderer.sprite.name = name;
    renderer.sortingLayer = layer;
}

}  // namespace

void BuildGalleryScene() {
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            rt::GameObject& cell = rt::GameObject::Create(kSprites[row][col]);
            // Centres the board on the origin with row 0 on top: row 0, column 0 lands at (-4, 4)
            // and row 8, column 8 at (4, -4).
            cell.localPosition = {static_cast<float>(col - 4), static_cast<float>(4 - row), 0};
            // Neighbours differ by one in row + col, which gives a chequered floor: (0, 0) is bg1
            // and (0, 1) is bg2.
            AddSprite(cell, (row + col) % 2 ? "bg2" : "bg1", "Tile");
            AddSprite(cell, kSprites[row][col], "Block");
            cell.Add<rt::Collider>();
            cell.Add<rt::Particles>().duration = 0.5f;
        }
    }

    namespace ui = rt::ui;
    rt::GameObject& canvas = ui::AddCanvas("Canvas").gameObject();
    rt::Text& caption = ui::AddText(canvas, "Caption", {{0, -240}, {900, 200}, ui::kTop},
                                    "Tap a piece to see its name", 80);
    caption.style.outlineWidth = 5;
    canvas.Add<Gallery>().caption = &caption;
    ui::AddButton(canvas, "Quit", {{0, 240}, {400, 140}, ui::kBottom}, "Quit")
        .onClick.Add({&canvas, [] { rt::Runtime::Current().RequestQuit(); }});
}

}  // namespace lark
