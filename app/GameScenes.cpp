#include "app/GameScenes.h"

#include "app/GalleryScene.h"
#include "runtime/core/Scenes.h"

namespace lark {

bool StartGame(std::optional<int> /*level*/) {
    rt::Scenes::Current().Register("Gallery", BuildGalleryScene);
    return rt::Scenes::Current().LoadNow("Gallery");
}

}  // namespace lark
