#pragma once

#include <string>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class InputField;
class Text;
}  // namespace rt

namespace lark {
class BlockFactory;
class MapDataManager;
}  // namespace lark

namespace lark::devtools {

// Puts special blocks on the running board, in the player's turn, and starts a level through the
// loading scene.
class Test final : public rt::Behaviour {
public:
    rt::Ref<rt::InputField> inputLevel;  // Read by nothing.

    void CreateUFO();
    void CreateRocket();  // No colour and no direction.
    void CreateTNT();
    // Through the scene "Loading", coming from the lobby.
    void LevelStart();

private:
    void Start() override;

    MapDataManager* _mapDataManager = nullptr;
    BlockFactory* _blockfactory = nullptr;
};

class TestBlockMaker final : public rt::Behaviour {
public:
    // In the player's turn only. A rocket gets the colour "b1", the row direction and its icon;
    // any other special but the UFO the colour "b1".
    void CreateBlock(int col, int row, const std::string& code);
    // A hidden-goal cover tile as the slot's floor tile.
    void CreateTileCover(int col, int row);
};

// Removes its own object as soon as it wakes.
class TestMain final : public rt::Behaviour {
    void Awake() override;
};

// A countdown "quest" of 100 s; its two labels are not connected to it and keep their text.
class TimeTest final : public rt::Behaviour {
public:
    static constexpr const char* kQuestKey = "quest";

    rt::Ref<rt::Text> text1;
    rt::Ref<rt::Text> text2;

    void timeCallBack1(int time);
    void timeCallBack2(int time);

private:
    void Start() override;

    std::string timeStringBuilder;
};

// The scene "TestBlocks": the level scene with the hand-over level (else the player's level), and
// buttons for the test behaviours.
void BuildTestBlocksScene();
// The scene "Loading": LoadingSceneManager alone.
void BuildLoadingScene();

}  // namespace lark::devtools
