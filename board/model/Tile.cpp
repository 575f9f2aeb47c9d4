/*
 * Ties a floor or cover tile to its kind record and slot, and passes picture changes to the icon
 * helpers.
 */
#include "board/model/Tile.h"

#include "board/model/Icon.h"
#include "board/model/TileSlot.h"

namespace lark {

void Tile::Awake() {
    _icon = gameObject().Get<rt::SpriteRenderer>();
}

void Tile::SetData(const BlockSpec& specData) {
    // Only the address is kept, so the record must outlive the tile; code() and SetIcon read
    // through it.
    _specData = &specData;
    SetIcon(specData.code);
}

const std::string& Tile::code() const {
    return _specData->code;
}

bool Tile::CanBoomerangTarget() const {
    return _specData->CanBoomerangTarget;
}

void Tile::ConnecTileSlot(TileSlot& slot) {
    _connectedSlot = &slot;
    col = slot.col();
    row = slot.row();
}

void Tile::SetIcon(std::string_view iconName) {
    icon::SetSprite(_icon, *_specData, iconName);
}

void Tile::ShowIcon() {
    icon::SetVisible(_icon, true);
}

void Tile::HideIcon() {
    icon::SetVisible(_icon, false);
}

void Tile::ChangeLayer(std::string_view layerName, int order) {
    icon::ChangeLayer(_icon, layerName, order, prevLayerName, prevOrderInLayer);
}

void Tile::ChangePrevLayer() {
    // Goes through ChangeLayer, so the layer being left becomes the remembered one if there is a
    // picture.
    ChangeLayer(_specData->default_layer_name, _specData->default_order_in_layer);
}

}  // namespace lark
