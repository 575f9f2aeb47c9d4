/*
 * Turns the cell texts of tutorial rows into coordinates and board slots; one bad item fails its
 * whole list.
 */
#include "level_ui/tutorial/TutorialCells.h"

#include <charconv>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"

namespace lark::tutorial_cells {
namespace {

// Stopping short of the end rejects "3x", and a number too large for int is an error. A minus sign
// passes, so "-1_2" parses and is left to PlayableSlot.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Coordi> ParseCell(std::string_view item) {
    const std::size_t bar = item.find('_');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::optional<int> col = Whole(item.substr(0, bar));
    const std::optional<int> row = Whole(item.substr(bar + 1));
    if (!col || !row) return std::nullopt;
    return Coordi{*col, *row};
}

// "3_4^5_6" gives two cells; a trailing '^' leaves an empty last item, which fails the list.
std::optional<std::vector<Coordi>> ParseCells(std::string_view list) {
    std::vector<Coordi> cells;
    if (list.empty()) return cells;
    while (true) {
        const std::size_t caret = list.find('^');
        const std::optional<Coordi> cell = ParseCell(list.substr(0, caret));
        if (!cell) return std::nullopt;
        cells.push_back(*cell);
        if (caret == std::string_view::npos) return cells;
        list.remove_prefix(caret + 1);
    }
}

TileSlot* PlayableSlot(Coordi cell) {
    TileSlot* slot = MapDataManager::Instance()->getTileSlot(cell.col, cell.row);
    return slot && !slot->IsHole() ? slot : nullptr;
}

}  // namespace lark::tutorial_cells
