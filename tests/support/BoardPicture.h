#pragma once

#include <string>
#include <string_view>

#include "data/level/LevelData.h"

// Boards as text, top row first, one word per slot:
//
//     v        v     -
//     b1       .     #
//     R0_b3    ?     ot2
//     b2+oro4  .@tw  b1~th2
//
// A line of "v" and "-" puts spawners over the row below it. "." is an empty slot, "#" a hole, "|"
// a pipe, "x" an empty locked slot and "?" a random colour; anything else is a block code. After it
// may come "+" block cover, "@" floor tile and "~" tile cover.
//
// A picture smaller than the board stands in its bottom left corner. The slots above it are empty,
// and the columns right of it are holes.
namespace lark::test {

// Every slot of the board, each a random colour.
inline constexpr char kWholeBoardOfColours[] = R"(? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?
                                                  ? ? ? ? ? ? ? ? ?)";

// A collect level with plenty of moves and a goal that cannot be met. Its spawners draw evenly from
// "b1" to "b5". Change any field before building it. Throws for a picture that is no rectangle.
LevelData LevelFromPicture(std::string_view picture);

// Gives every column the same drop rates, such as "b1_30/b2_70".
void SetDropRates(LevelData& level, std::string_view rates);

// The running level's board, without spawners, and cut down to the smallest picture that means the
// same. A falling block is shown in the slot it is falling to.
std::string PictureOfBoard();

// Whether the running level's board looks like the picture. "?" stands for any general block and
// "*" for anything at all; spawner lines are ignored.
bool BoardLooksLike(std::string_view picture);

}  // namespace lark::test

// Prints the board when it differs.
#define EXPECT_BOARD(picture) \
    EXPECT_TRUE(::lark::test::BoardLooksLike(picture)) << ::lark::test::PictureOfBoard()
