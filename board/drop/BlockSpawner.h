#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BlockCodeAndCount.h"
#include "board/pieces/BlockRef.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"
#include "runtime/core/Static.h"

namespace lark {

class TileSlot;

enum class BLOCK_SPAWNER_STATE { IDLE, LOCK };

// Sits one cell above the slot it feeds and refills that column. The drop step drives it.
class BlockSpawner : public rt::Behaviour {
public:
    // A SignalManager<int> signal; the payload is the column that is to make a flamingo next.
    static constexpr std::string_view SIGNAL_START_CREATE_FLAMINGO = "signal_start_create_flamingo";

    rt::Vec3 initPos;

    // Also loads the column's fixed drop list.
    void ConnectSlot(TileSlot& slot);

    void SpawnUpdate() { CheckSpawnAndDrop(); }
    void CheckSpawnAndDrop();

    // A requested flamingo, else the next of the fixed drop list, else a weighted draw.
    virtual std::string getCode();
    // Empty when the column has no drop rates.
    std::string GetBlockCodeByPercent() const;

    // These stop and restart every spawner.
    static void LockByTime() { _currentState = BLOCK_SPAWNER_STATE::LOCK; }
    static void UnLock() { _currentState = BLOCK_SPAWNER_STATE::IDLE; }

    void SetDropRate();
    // Puts the block one cell above the last one made, if that has not started to fall.
    void ReplaceSpawnBlock(Block& block) const;
    static std::string GetRandomBlockCode();

protected:
    void Start() override;
    void OnDestroy() override;

    void InitBlockCreationPro();

    TileSlot* _connectedSlot = nullptr;
    int _col = 0;
    std::vector<BlockCodeAndCount> _dropRates;
    int _totalPercent = 0;

private:
    void SetDefaultDropBlocks();
    void AddObserver();
    void OnFlamingoRequested(int col);

    bool CheckSpawnEnable() const;
    static bool IsDropEnableTile(const TileSlot* slot);
    Block* Spawn();
    void OnSpawnFailed();
    void Drop(Block& block);
    TileSlot& FindTargetTile() const;

    static inline BLOCK_SPAWNER_STATE& _currentState =
        rt::Static<BLOCK_SPAWNER_STATE>(BLOCK_SPAWNER_STATE::IDLE);

    BlockRef _droppingBlock;
    std::deque<std::string> _defaultDropBlocks;
    bool _isOnTimeCreateFlamingo = false;
    int _exceptionCount = 0;
    int _creationPercentageTotal = 0;
    std::vector<BlockCodeAndCount> _blockDropPercents;
};

}  // namespace lark
