#pragma once

#include <string>

#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

// Short cuts for laying out a screen in code:
//
//   auto& root = ui::AddCanvas("Hud").gameObject();
//   ui::AddText(root, "Moves", {.position = {0, -100}, .anchor = ui::kTop}, "20", 72);
//   ui::AddButton(root, "Play", {.size = {400, 140}}, "Play").onClick.Add({this, &Title::Play});
namespace rt::ui {

inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};

// Where an element's centre is, measured from a point of its parent, and its size.
struct Frame {
    Vec2 position;
    Vec2 size{100, 100};
    Vec2 anchor = kCenter;
};

Canvas& AddCanvas(std::string name, int sortingOrder = 0, GameObject* parent = nullptr);

// Each makes a child of `parent` with a RectTransform.
GameObject& AddRect(GameObject& parent, std::string name, const Frame& frame);
Image& AddImage(GameObject& parent, std::string name, const Frame& frame, Sprite sprite);
Image& AddPanel(GameObject& parent, std::string name, const Frame& frame, Color color,
                float cornerRadius = 32);
Text& AddText(GameObject& parent, std::string name, const Frame& frame, std::string text,
              float fontSize = 48);
// A panel with a Text on a child named "Label".
Button& AddButton(GameObject& parent, std::string name, const Frame& frame, std::string label,
                  Color color = {0.16f, 0.62f, 0.36f});

}  // namespace rt::ui
