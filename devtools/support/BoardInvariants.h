#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/core/Behaviour.h"

namespace lark::devtools {

// What is wrong with the running level's board; empty when nothing is. At any moment:
//
//   - slots and blocks, and blocks and covers, name each other, and holes hold no block;
//   - a block that is out of the pool is in a slot, on a block, flying to its goal or firing,
//     unless a lock says that an effect is under way;
//   - no block shows that the factory has taken back.
std::vector<std::string> BoardFaults();

// The same, and every block rests in the middle of its slot, with no slot locked, no drop lock, no
// digging block waiting and no boomerang's mark left.
std::vector<std::string> SettledBoardFaults();

// Looks for BoardFaults after every fixed step and every frame's updates, and logs each one as an
// error, once. Add it after the level's controllers, so that it runs after them.
class BoardWatcher final : public rt::Behaviour {
public:
    static BoardWatcher& Install();

private:
    void FixedUpdate() override { Check(); }
    void Update() override { Check(); }

    void Check();

    std::set<std::string> reported_;
};

}  // namespace lark::devtools
