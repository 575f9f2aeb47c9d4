#include "level_ui/StartItemController.h"

#include "board/flow/DropController.h"
#include "data/GlobalDataStorage.h"
#include "framework/events/ObserverData.h"

namespace lark {

void StartItemController::Run() {
    GlobalDataStorage::Instance()->AllClearBooster();
    DropController::Instance()->execute({});
    DispatchEvent(START_ITEM_COMPLETE);
}

}  // namespace lark
