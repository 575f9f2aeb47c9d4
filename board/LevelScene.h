#pragma once

namespace lark {

class GameManager;

// Registers the scene "Ingame", which plays GlobalDataStorage's level.
void RegisterLevelScene();

// The part of that scene that any board needs: the templates, the pools, the factories, the board's
// root and a manager without controllers. Call it inside a builder.
GameManager& CreateBoardServices();

}  // namespace lark
