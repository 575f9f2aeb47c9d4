#pragma once

#include <string_view>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Static.h"

namespace lark {

class HintController;
class TileSlot;

// Finds the matches that come about without a swap. It listens on every slot, so it must follow the
// board's builder in the controller list.
class ComboChecker final : public rt::Behaviour, public IController {
public:
    // Set by every match found. The shuffle clears it to learn whether it has made one.
    static inline bool& IsComboForShuffleCheck = rt::Static<bool>(false);

    HintController* hintController = nullptr;  // Set by the scene.

    void LevelStart() override;
    void LevelFinish() override;

    // Starts a chain for every match on the board. True when there was one.
    bool ComboCheckOnLevelStart();
    // The same for the match through one slot. Finds nothing once the level has a result.
    bool ComboCheck(TileSlot& slot);

    void GoToDropCompleteCheckLogic();

private:
    void OnBlockArriveDropHandler(std::string_view type, TileSlot& slot);
};

}  // namespace lark
