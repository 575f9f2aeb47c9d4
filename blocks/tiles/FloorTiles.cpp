/*
 * Gives pipe and splash tiles their looks by placing pooled effects on them, with pipe openings
 * chosen by the tile's place in its run.
 */
#include "blocks/tiles/FloorTiles.h"

#include "blocks/effects/EffectFactory.h"
#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"

namespace lark {

void TilePipe::SetVerticalPosition(TILE_PIPE_POS pos) {
    EffectFactory& effects = *EffectFactory::Instance();
    effects.PlaceEffect("FX_Pipe", gameObject());
    if (rt::GameObject* entrance = effects.PlaceEffect("FX_PipeB", gameObject())) {
        entrance->Get<PipeEntranceOnOff>()->SetType(pos);
    }
}

void PipeEntranceOnOff::SetType(TILE_PIPE_POS pos) {
    using enum TILE_PIPE_POS;
    // A lone pipe shows both openings, a TOP or BOT piece just its outer one, and a MID piece
    // neither.
    topEntrance->SetActive(pos == ONLY || pos == TOP);
    botEntrance->SetActive(pos == ONLY || pos == BOT);
}

void TileSplash::OnAttchedTile(TileSlot& tile) {
    rt::Audio::Current().Play(DefineValues::SFX_SPASH_TILE);
    PlaySplashEffect(tile);
}

void TileSplash::PlaySplashEffect(TileSlot& tile) {
    HideIcon();
    EffectFactory::Instance()->PlaceEffect("FX_Splash", tile.gameObject());
}

}  // namespace lark
