#pragma once

#include <vector>

#include "blocks/specials/BlockBoomerang.h"
#include "blocks/specials/BlockTNT.h"
#include "blocks/specials/BlockUFO.h"
#include "board/input/HintController.h"
#include "board/matching/ComboChecker.h"
#include "board/matching/MatchingController.h"
#include "board/matching/MixBlockSpawner.h"
#include "board/matching/SpecialBlockSpawner.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/result/ScoreController.h"
#include "framework/events/ObserverData.h"
#include "tests/support/BoardTest.h"
#include "tests/support/SpyKinds.h"

namespace lark::test {

// A bench on which blocks match, merge and combine. A turn ends at SHUFFLE.
class MatchingTest : public BoardTest {
protected:
    using Steps = std::vector<LOGIC_SEQUENCE>;

    template <class Board>
    void Build(const Board& board) {
        steps.clear();
        BoardTest::Build(board, {.addControllers = [this](GameManager& m) { AddControllers(m); }});
    }

    // Templates for the kinds that the game does not have yet.
    virtual void RegisterKinds() {
        spy::Replace<BlockTNT>("T");
        spy::Replace<BlockUFO>("UFO");
        spy::Replace<BlockBoomerang>("B");
    }

    // Runs MATCHING on a board that shows the blocks after the swap: the moved one is at `to`.
    static void Swapped(Coordi from, Coordi to) {
        ObserverData data;
        data.addParams(SlotList{&Slot(from.col, from.row), &Slot(to.col, to.row)});
        GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::MATCHING, data, false);
    }

    static IngameDataStorage& Level() { return *IngameDataStorage::Instance(); }
    static int Score() { return ScoreController::Instance()->Score(); }
    static int MovesSpent() { return Level().loadedLevelData->move - Level().moveCount.Get(); }

    Steps steps;

private:
    void AddControllers(GameManager& manager) {
        RegisterKinds();
        auto& hint = BoardBench::AddController<HintController>(manager);
        BoardBench::AddController<ComboChecker>(manager).hintController = &hint;
        BoardBench::AddController<MatchingController>(manager);
        BoardBench::AddController<SpecialBlockSpawner>(manager);
        BoardBench::AddController<MixBlockSpawner>(manager);
        manager.stepStarted.Add({this, [this](LOGIC_SEQUENCE step) { steps.push_back(step); }});
    }
};

}  // namespace lark::test
