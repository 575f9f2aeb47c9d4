#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/model/BoardTypes.h"

namespace lark {

class TileSlot;

// The cell items of a tutorial row: "col_row", joined by '^' in a list.
namespace tutorial_cells {

// None when the text is no "col_row" of two whole numbers.
std::optional<Coordi> ParseCell(std::string_view item);
// Every item of the list, or none when any of them cannot be read. An empty text is an empty list.
std::optional<std::vector<Coordi>> ParseCells(std::string_view list);
// The board's playable slot there: null off the board, on a missing cell or on a hole.
TileSlot* PlayableSlot(Coordi cell);

}  // namespace tutorial_cells
}  // namespace lark
