#pragma once

namespace lark {

class GameManager;

// Registers the scene "Ingame", which plays GlobalDataStorage's level.
void RegisterLevelScene();
// That scene's builder, for scenes that play a level with more on the screen.
void BuildLevelScene();

// The part of that scene that any board needs: the templates, the pools, the factories, the board's
// root and a manager without controllers. Call it inside a builder.
GameManager& CreateBoardServices();

}  // namespace lark
