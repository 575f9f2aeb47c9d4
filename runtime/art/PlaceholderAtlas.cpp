/*
 * Offers the sprite's name to each family of pictures in turn and returns the first that answers;
 * a name unknown to them all gets a warning and a labelled grey box.
 */
#include "runtime/art/PlaceholderAtlas.h"

#include "runtime/art/EpisodeArt.h"
#include "runtime/art/ItemArt.h"
#include "runtime/art/ObstacleArt.h"
#include "runtime/art/PieceArt.h"
#include "runtime/art/SceneryArt.h"
#include "runtime/art/SymbolArt.h"
#include "runtime/render/WarnOnce.h"

namespace rt::art {

namespace {
// A longer name is cut, so "scenery2" would read "scene".
constexpr std::size_t kLongestLabel = 5;
}

Picture PlaceholderFor(const Sprite& sprite) {
    for (const auto family :
         {PiecePicture, ObstaclePicture, SymbolPicture, ItemPicture, SceneryPicture,
          EpisodePicture}) {
        if (std::optional<Picture> picture = family(sprite.name)) return std::move(*picture);
    }
    WarnOnce("sprite", sprite.name);
    Picture neutral;
    neutral.Emboss(Box({}, {0.86f, 0.86f}, 0.2f), Hex(0x7b8496));
    neutral.label = {sprite.name.substr(0, kLongestLabel), {}, 0.44f};
    return neutral;
}

}  // namespace rt::art
