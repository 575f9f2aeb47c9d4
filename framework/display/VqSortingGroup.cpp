/*
 * Hands one sorting layer and order to the renderers below an object, canvases excepted; new
 * values take effect only at the next Apply.
 */
#include "framework/display/VqSortingGroup.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/Canvas.h"

namespace lark {

void VqSortingGroup::Apply() {
    for (rt::Renderer* renderer : gameObject().GetAllInChildren<rt::Renderer>()) {
        if (&renderer->gameObject() == &gameObject() || dynamic_cast<rt::Canvas*>(renderer))
            continue;
        renderer->SetSorting(sortingLayer_, orderInLayer);
    }
}

}  // namespace lark
