/*
 * Translates boards between text and the game's own forms, in both directions. One way, Read turns
 * a picture into a grid of words with row 0 at the bottom, and LevelFromPicture splits those words
 * into the level's data strings. The other way, DescribeBoard words the running level's slots into
 * the same kind of grid, which PictureOfBoard prints and BoardLooksLike compares with a picture.
 * That comparison works on text, so the Describe functions must spell a piece, and order its
 * layers, as a picture does.
 */
#include "tests/support/BoardPicture.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <vector>

#include "blocks/ObstacleInterfaces.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/tiles/HideTiles.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"

namespace lark::test {
namespace {

constexpr int kCols = GameDefine::MAX_COL;
constexpr int kRows = GameDefine::MAX_ROW;
constexpr char kLayerMarks[] = "+@~";

using Words = std::vector<std::string>;
using Grid = std::array<std::array<std::string, kRows>, kCols>;  // [col][row]

struct Picture {
    Grid words;
    std::vector<Coordi> spawners;
};

// An empty line would pass as well, but ReadLines has dropped those. Dashes alone make a spawner
// line that places none.
bool IsSpawnerLine(const Words& line) {
    return std::ranges::all_of(line, [](const auto& word) { return word == "v" || word == "-"; });
}

// Bottom line first.
std::vector<Words> ReadLines(std::string_view text) {
    std::vector<Words> lines;
    std::istringstream stream{std::string(text)};
    for (std::string line; std::getline(stream, line);) {
        std::istringstream lineStream(line);
        Words words(std::istream_iterator<std::string>(lineStream), {});
        if (!words.empty()) lines.insert(lines.begin(), std::move(words));
    }
    return lines;
}

Picture Read(std::string_view text) {
    const std::vector<Words> lines = ReadLines(text);
    const int width = lines.empty() ? 0 : static_cast<int>(lines.front().size());

    Picture picture;
    // An empty text has width 0 and so gives a board of holes.
    for (int col = 0; col < kCols; ++col) picture.words[col].fill(col < width ? "." : "#");
    int row = 0;
    for (const Words& line : lines) {
        const bool spawners = IsSpawnerLine(line);
        // A spawner line has no row of its own, so the row below it is checked: above nine full
        // rows, row is 9 and row 8 is tested. At the very bottom that gives -1, and the picture is
        // refused.
        if (std::ssize(line) != width || !MapDataManager::IsInBoard(width - 1, row - spawners)) {
            throw rt::Error("The picture is no rectangle that fits the board");
        }
        for (int col = 0; col < width; ++col) {
            if (!spawners) picture.words[col][row] = line[col];
            if (line[col] == "v") picture.spawners.push_back({col, row - 1});
        }
        if (!spawners) ++row;
    }
    return picture;
}

// What a word says up to its next layer mark.
std::string FirstLayer(const std::string& word) {
    return word.substr(0, word.find_first_of(kLayerMarks));
}

// For "b1+oro4@tw", '+' gives "oro4" and '@' gives "tw". An absent mark gives an empty string.
std::string Layer(const std::string& word, char mark) {
    const std::size_t at = word.find(mark);
    return at == std::string::npos ? "" : FirstLayer(word.substr(at + 1));
}

std::string BlockDataItem(const std::string& content) {
    // Both give the same empty item; a pipe is told apart by the tile that LevelFromPicture adds
    // for it.
    if (content == "." || content == "|") return "";
    if (content == "#") return "0";
    if (content == "x") return "bla";
    return content == "?" ? GameDefine::BLOCK_RANDOM : content;
}

std::string Describe(const Block& block) {
    if (const auto* rocket = dynamic_cast<const BlockRocket*>(&block)) {
        return rt::Format("R{0}_{1}", rocket->GetDirection(), block.Matching_Code());
    }
    if (block.code() == GameDefine::TNT || block.code() == GameDefine::BOOMERANG) {
        return block.code() + '_' + block.Matching_Code();
    }
    // Hit points are part of an obstacle's word: code "ot" with 2 of them reads "ot2".
    const auto* obstacle = dynamic_cast<const IHPBlock*>(&block);
    return obstacle ? block.code() + std::to_string(obstacle->GetHP()) : block.code();
}

std::string Describe(const Tile& tile) {
    const auto* cover = dynamic_cast<const TileHideCover*>(&tile);
    return cover ? tile.code() + std::to_string(cover->hp()) : tile.originalCode;
}

std::string DescribeContent(const TileSlot& slot) {
    // A block outranks the slot's state, so a slot that holds one shows the block and not "x" or
    // "|".
    if (!slot.IsEmpty()) return Describe(*slot.getBlock());
    if (slot.IsHole()) return "#";
    if (slot.IsSleep()) return "|";
    return slot.IsOpen() ? "." : "x";
}

std::string Describe(const TileSlot& slot) {
    std::string word = DescribeContent(slot);
    if (const Block* cover = slot.GetBlockCover()) word += '+' + Describe(*cover);
    // A pipe's tile is left out because "|" already stands for it.
    if (const Tile* tile = slot.GetConnectedTile(); tile && word != "|")
        word += '@' + Describe(*tile);
    if (const Tile* cover = slot.GetConnectedTileCover()) word += '~' + Describe(*cover);
    return word;
}

Grid DescribeBoard() {
    Grid words;
    for (const TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        words[slot->col()][slot->row()] = Describe(*slot);
    }
    return words;
}

bool WordFits(const std::string& wanted, const std::string& actual) {
    if (wanted == "*" || wanted == actual) return true;
    const std::string content = FirstLayer(actual);
    // "?" replaces the colour alone and the layers must still agree: "?@tw" fits "b3@tw", but a
    // plain "?" does not.
    return MapDataManager::IsGeneralBlockCode(content) &&
           wanted == '?' + actual.substr(content.size());
}

}  // namespace

LevelData LevelFromPicture(std::string_view text) {
    LevelData level{.gid = 1, .goal_data = "b7_9999", .move = 99};
    SetDropRates(level, "b1_20/b2_20/b3_20/b4_20/b5_20");

    const Picture picture = Read(text);
    for (int col = 0; col < kCols; ++col) {
        for (int row = 0; row < kRows; ++row) {
            const auto addPiece = [&](std::string& list, const std::string& code) {
                if (!code.empty()) list += rt::Format("{0}_{1}_{2}/", col, row, code);
            };
            const std::string& word = picture.words[col][row];
            const std::string content = FirstLayer(word);
            // Items carry no coordinates, so their place in the list tells the slot and an empty
            // one still needs its separator: "b1", "." and "#" going up a column give "b1//0/".
            // The separator after the last slot is dropped below.
            level.block_data += BlockDataItem(content) + '/';
            addPiece(level.block_cover_data, Layer(word, '+'));
            addPiece(level.tile, content == "|" ? GameDefine::TILE_PIPE : Layer(word, '@'));
            addPiece(level.tile_cover_data, Layer(word, '~'));
        }
    }
    level.block_data.pop_back();
    for (const auto [col, row] : picture.spawners) {
        level.general_generator += rt::Format("{0}_{1}/", col, row);
    }
    return level;
}

// `rates` must not view level.drop_rate itself, which is rewritten while `rates` is still being
// read.
void SetDropRates(LevelData& level, std::string_view rates) {
    level.drop_rate = rates;
    for (int col = 1; col < kCols; ++col) level.drop_rate.append("|").append(rates);
}

std::string PictureOfBoard() {
    const Grid words = DescribeBoard();
    int width = 1;
    int height = 1;
    std::array<std::size_t, kCols> columnWidths{};
    // Width ends at the last column that is not all holes, so a column of holes between others
    // stays. Cutting is harmless because Read fills the same "#" and "." back in.
    for (int col = 0; col < kCols; ++col) {
        if (std::ranges::count(words[col], "#") < kRows) width = col + 1;
    }
    for (int col = 0; col < width; ++col) {
        for (int row = 0; row < kRows; ++row) {
            if (words[col][row] != ".") height = std::max(height, row + 1);
            columnWidths[col] = std::max(columnWidths[col], words[col][row].size());
        }
    }

    std::string text;
    for (int row = height - 1; row >= 0; --row) {
        for (int col = 0; col < width; ++col) {
            const std::string& word = words[col][row];
            text += word;
            if (col + 1 < width) text.append(columnWidths[col] + 1 - word.size(), ' ');
        }
        text += '\n';
    }
    return text;
}

bool BoardLooksLike(std::string_view picture) {
    // Slots that a small picture leaves out are compared too, against what Read filled in. A
    // malformed picture throws instead of returning false.
    return std::ranges::equal(Read(picture).words, DescribeBoard(),
                              [](const auto& wantedColumn, const auto& column) {
                                  return std::ranges::equal(wantedColumn, column, WordFits);
                              });
}

}  // namespace lark::test
