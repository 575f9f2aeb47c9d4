/*
 * Scans the current world afresh at each call for the active objects tagged with one tutorial code
 * and one target.
 */
#include "lobby/tutorial/TutorialObjectTag.h"

#include "runtime/core/World.h"

namespace lark {

std::vector<rt::GameObject*> TutorialObjectTag::FindTargets(Enum_TutorialCode code,
                                                            TutorialTarget target) {
    std::vector<rt::GameObject*> found;
    for (const TutorialObjectTag* tag : rt::World::Current().FindAll<TutorialObjectTag>()) {
        if (tag->targetTutorialCode == code && tag->target == target &&
            tag->gameObject().activeInHierarchy()) {
            found.push_back(&tag->gameObject());
        }
    }
    // Empty when no tag matches, so callers test it before taking the front.
    return found;
}

}  // namespace lark
