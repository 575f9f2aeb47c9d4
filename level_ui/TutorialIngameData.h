#pragma once

#include <string>

#include "platform/json/Json.h"

namespace lark {

// One step of a level's tutorial. A cell is "col_row"; lists of cells are joined by '^'.
struct TutorialIngameData {
    int tid = 0;
    int gid = 0;
    int order = 0;
    std::string text_key;
    std::string blocker_position;  // The cells lifted above the darkened board.
    int is_action = 0;             // Not 0: waits for the swap shown. 0: a tap goes on.
    int text_location = 0;         // 0: the text is above its anchor cell; otherwise below.
    std::string text_location_y;   // The anchor cell.
    std::string finger_position;   // The cells that may be touched; the finger joins the first two.
    std::string arrow_position;    // Not empty: an arrow points at the first item button.
    int item_index = 0;
    int app_event_num = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, tid, gid, order, text_key, blocker_position, is_action, text_location,
                    text_location_y, finger_position, arrow_position, item_index, app_event_num);
    }
};

}  // namespace lark
