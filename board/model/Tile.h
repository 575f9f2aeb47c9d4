#pragma once

#include <string>
#include <string_view>

#include "framework/events/EventDispatcher.h"
#include "runtime/core/GameObject.h"

namespace rt {
class SpriteRenderer;
}

namespace lark {

struct Attacker;
struct BlockSpec;
class TileSlot;

// What lies in a slot under the blocks: its floor, or a cover over the floor.
class Tile : public EventDispatcher {
public:
    int col = 0;
    int row = 0;
    std::string prevLayerName;
    int prevOrderInLayer = 0;
    std::string originalCode;  // As the level gave it, with hit points or size.

    // The factory calls these three in this order.
    virtual void OnFromPool() {}
    virtual void SetData(const BlockSpec& specData);
    virtual void SetOriginalCode(std::string_view code) { originalCode = code; }

    // For floor tiles only.
    virtual void OnAttchedTile(TileSlot& /*tile*/) {}
    virtual bool CanBoomerangTarget() const;
    virtual void SetIcon(std::string_view iconName);
    virtual void OnDamage(const Attacker* /*attacker*/) {}
    virtual void OnReturnToPool() {}

    const std::string& code() const;
    const BlockSpec& GetSpecData() const { return *_specData; }

    TileSlot* GetConnectedSlot() const { return _connectedSlot; }
    void ConnecTileSlot(TileSlot& slot);
    void DisConnectedSlot() { _connectedSlot = nullptr; }

    void ShowIcon();
    void HideIcon();
    void ChangeLayer(std::string_view layerName, int order);
    // Back to the kind's own layer, not to the remembered one.
    void ChangePrevLayer();

protected:
    void Awake() override;

    const BlockSpec* _specData = nullptr;
    TileSlot* _connectedSlot = nullptr;
    rt::SpriteRenderer* _icon = nullptr;
};

}  // namespace lark
