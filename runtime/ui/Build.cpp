/*
 * Builds UI objects in layers: images and texts start from AddRect, a panel is an image without a
 * sprite, and a button is a panel with a label. Most return the component they added, so the
 * caller can go on adjusting it, and its gameObject() serves as parent for further elements.
 */
#include "runtime/ui/Build.h"

namespace rt::ui {

Canvas& AddCanvas(std::string name, int sortingOrder, GameObject* parent) {
    return GameObject::Create(std::move(name), parent).Add<Canvas>(sortingOrder);
}

GameObject& AddRect(GameObject& parent, std::string name, const Frame& frame) {
    GameObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.Add<RectTransform>();
    rect.SetAnchor(frame.anchor);
    rect.SetAnchoredPosition(frame.position);
    rect.sizeDelta = frame.size;
    return object;
}

Image& AddImage(GameObject& parent, std::string name, const Frame& frame, Sprite sprite) {
    auto& image = AddRect(parent, std::move(name), frame).Add<Image>();
    image.sprite = std::move(sprite);
    return image;
}

Image& AddPanel(GameObject& parent, std::string name, const Frame& frame, Color color,
                float cornerRadius) {
    Image& panel = AddImage(parent, std::move(name), frame, {});
    panel.color = color;
    panel.cornerRadius = cornerRadius;
    return panel;
}

Text& AddText(GameObject& parent, std::string name, const Frame& frame, std::string text,
              float fontSize) {
    auto& element = AddRect(parent, std::move(name), frame).Add<Text>();
    element.text = std::move(text);
    element.style.fontSize = fontSize;
    return element;
}

Button& AddButton(GameObject& parent, std::string name, const Frame& frame, std::string label,
                  Color color) {
    GameObject& object = AddPanel(parent, std::move(name), frame, color).gameObject();
    // The label is as large as the button, and its font follows the height: 140 units give a size
    // of 56.
    AddText(object, "Label", {.size = frame.size}, std::move(label), frame.size.y * 0.4f);
    // Sits on the panel's own object, so that its tint reaches the panel and the label below it.
    return object.Add<Button>();
}

}  // namespace rt::ui
