#include "board/matching/MatchFinder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "blocks/obstacles/Covers.h"
#include "blocks/specials/BlockTNT.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "data/GameDefine.h"

namespace lark::MatchFinder {
namespace {

using enum MATCHING_TYPE;

constexpr int kLongestLine = 5;
constexpr float kArrivedDistance = 0.3f;

constexpr Coordi kAlongRow{1, 0};
constexpr Coordi kAlongColumn{0, 1};

// A line or a square of slots. Every bounce of every block is checked, so it stays off the heap.
class Shape {
public:
    explicit Shape(TileSlot& first) : slots_{&first} {}

    void Add(TileSlot& slot) { slots_[size_++] = &slot; }
    int size() const { return size_; }
    TileSlot* const* begin() const { return slots_.data(); }
    TileSlot* const* end() const { return begin() + size_; }

    SlotList ToList() const { return {begin(), end()}; }
    void AppendAllButFirstTo(SlotList& list) const { list.insert(list.end(), begin() + 1, end()); }

private:
    std::array<TileSlot*, kLongestLine> slots_;
    int size_ = 1;
};

bool CanMatchingBlock(const Block* block) {
    return block && block->currentState == BLOCK_STATE::IDLE && block->IsMatchingBlock();
}

bool HasArrived(const TileSlot& slot) {
    return rt::Distance(slot.getBlock()->gameObject().position().xy(),
                        slot.gameObject().position().xy()) <= kArrivedDistance;
}

// Blocks of one kind share their code, and codes are short: most answers need no call to compare
// memory.
bool IsSameColour(const std::string& code, const std::string& colour) {
    if (&code == &colour) return true;
    if (code.size() != colour.size()) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != colour[i]) return false;
    }
    return true;
}

// Whether the slot's block joins a cascade match of this colour.
bool IsCascadeMember(const TileSlot& slot, const std::string& colour) {
    const Block* block = slot.getBlock();
    return block && IsSameColour(block->Matching_Code(), colour) && CanMatchingBlock(block) &&
           HasArrived(slot);
}

// How long the two lines through a slot are when a landing there makes no match.
struct Miss {
    int rowStreak = 1;
    int colStreak = 1;
};

// Nearly every landing makes no match. The search proper would then end with no line of three
// through the slot and no square around it, and so do these few looks; the answer also says how
// long the two lines were.
std::optional<Miss> CascadeMiss(const TileSlot& key, const std::string& colour) {
    const MapDataManager& map = *MapDataManager::Instance();
    const int col = key.col();
    const int row = key.row();
    const auto joins = [&](int colOffset, int rowOffset) {
        const TileSlot* slot = map.getTileSlot(col + colOffset, row + rowOffset);
        return slot && IsCascadeMember(*slot, colour);
    };

    const bool left = joins(-1, 0);
    const bool right = joins(1, 0);
    const bool down = joins(0, -1);
    const bool up = joins(0, 1);
    Miss miss;
    miss.rowStreak +=
        (left ? 1 + (joins(-2, 0) ? 1 : 0) : 0) + (right ? 1 + (joins(2, 0) ? 1 : 0) : 0);
    if (miss.rowStreak >= 3) return std::nullopt;
    miss.colStreak +=
        (down ? 1 + (joins(0, -2) ? 1 : 0) : 0) + (up ? 1 + (joins(0, 2) ? 1 : 0) : 0);
    if (miss.colStreak >= 3) return std::nullopt;
    if ((left && up && joins(-1, 1)) || (up && right && joins(1, 1)) ||
        (right && down && joins(1, -1)) || (down && left && joins(-1, -1))) {
        return std::nullopt;
    }
    return miss;
}

bool HoldsTnt(const TileSlot* slot) {
    return dynamic_cast<const BlockTNT*>(slot->getBlock());
}

// One search from one slot, whose block can match.
class Search {
public:
    Search(TileSlot& key, bool isCombo)
        : map_(*MapDataManager::Instance()), key_(key), colour_(key.Matching_code()) {
        match_.keySlot = &key;
        match_.isCombo = isCombo;
        CheckBubbleObtacle(key);
    }

    SpecialBlockMakeData Run() && {
        CheckByOrder();
        if (match_.IsMatch()) match_.matchingCode = colour_;
        if (match_.IsMatch() && metBubble_) match_.match_type = DEFAULT;
        return std::move(match_);
    }

private:
    void CheckByOrder() {
        const Shape row = LineCheck(key_, kAlongRow, kLongestLine);
        const Shape column = LineCheck(key_, kAlongColumn, kLongestLine);
        match_.rowStreak = row.size();
        match_.colStreak = column.size();

        if (row.size() >= 5) return Take(M_5_BY_1, row);
        if (column.size() >= 5) return Take(M_1_BY_5, column);
        if (Check3By3(row, column)) return;
        if (row.size() == 4) return Take(M_4_BY_1, row);
        if (column.size() == 4) return Take(M_1_BY_4, column);
        if (Is2By2Matching(key_)) {
            match_.rowStreak = match_.colStreak = 2;
            return;
        }
        if (row.size() == 3) Take(DEFAULT, row);
        if (column.size() == 3) Take(DEFAULT, column);
        if (!match_.isCombo) return;

        // A square found on the way replaces the list that this loop is walking.
        for (std::size_t i = 0; i < match_.matchingSlots.size(); ++i) {
            Is2By2Matching(*match_.matchingSlots[i]);
        }
    }

    void Take(MATCHING_TYPE type, const Shape& shape) {
        match_.match_type = type;
        match_.matchingSlots = shape.ToList();
    }

    // The key, then the run through `centre` without `centre`: first left or down, then right or
    // up. Its size is the length of that run.
    Shape LineCheck(const TileSlot& centre, Coordi axis, int maxStreak) {
        Shape line(key_);
        for (const int sign : {-1, 1}) {
            for (int step = sign; line.size() < maxStreak; step += sign) {
                TileSlot* slot = SlotAt(centre, {axis.col * step, axis.row * step});
                if (!Visit(slot)) break;
                line.Add(*slot);
            }
        }
        return line;
    }

    bool Check3By3(const Shape& row, const Shape& column) {
        if (row.size() >= 3 && column.size() >= 3) {
            if (match_.isCombo) {
                TakeCorner(row, column);
            } else {
                Take(M_3_BY_3, row);
                column.AppendAllButFirstTo(match_.matchingSlots);
            }
            return true;
        }
        if (!match_.isCombo) return false;
        if (row.size() >= 3) {
            return FindArm(row, kAlongColumn, kLongestLine, match_.rowStreak, match_.colStreak);
        }
        return column.size() >= 3 &&
               FindArm(column, kAlongRow, 4, match_.colStreak, match_.rowStreak);
    }

    // Looks for a run of three across `line`. A full cross is left to the check of its centre.
    bool FindArm(const Shape& line, Coordi axis, int maxStreak, int& lineStreak, int& armStreak) {
        for (const TileSlot* corner : line) {
            const Shape arm = LineCheck(*corner, axis, maxStreak);
            if (arm.size() < 3) continue;
            if (CheckCrossMatching(*corner)) return false;
            TakeCorner(line, arm);
            lineStreak = line.size() - 1;
            armStreak = arm.size();
            return true;
        }
        return false;
    }

    void TakeCorner(const Shape& line, const Shape& arm) {
        match_.match_type = M_3_BY_3;
        line.AppendAllButFirstTo(match_.matchingSlots);
        match_.matchingSlots.insert(match_.matchingSlots.end(), arm.begin(), arm.end());
    }

    // By colour alone, whatever the blocks are doing.
    bool CheckCrossMatching(const TileSlot& centre) const {
        return std::ranges::count(map_.getTileSlot4Dir(centre), centre.Matching_code(),
                                  &TileSlot::Matching_code) == 4;
    }

    // Takes the first complete square that holds `member` as the match.
    bool Is2By2Matching(TileSlot& member) {
        static constexpr std::array<Coordi, 4> kTopLeftOffsets{{{-1, 1}, {0, 1}, {0, 0}, {-1, 0}}};
        static constexpr std::array<Coordi, 4> kClockwise{{{0, 0}, {1, 0}, {1, -1}, {0, -1}}};

        for (const Coordi offset : kTopLeftOffsets) {
            const TileSlot* topLeft = SlotAt(member, offset);
            if (!topLeft) continue;
            Shape square(member);
            for (const Coordi corner : kClockwise) {
                TileSlot* slot = SlotAt(*topLeft, corner);
                if (slot != &member && Visit(slot)) square.Add(*slot);
            }
            if (square.size() == 4) {
                Take(M_2_BY_2, square);
                GrowSquare();
                return true;
            }
        }
        return false;
    }

    void GrowSquare() {
        SlotList& slots = match_.matchingSlots;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            for (TileSlot* neighbour : map_.getTileSlot4Dir(*slots[i])) {
                if (std::ranges::count(slots, neighbour) > 0 || !Visit(neighbour)) continue;
                slots.push_back(neighbour);
                if (match_.isCombo) return;
            }
        }
    }

    // Whether the slot matches the key. If so, its bubble is noted. The squares around a slot
    // share their corners, and nothing moves during a search, so each slot is looked at once.
    bool Visit(const TileSlot* slot) {
        if (!slot) return false;
        Seen& seen = seen_[slot->col() * GameDefine::MAX_ROW + slot->row()];
        if (seen == Seen::NotYet) {
            seen = IsMatching(slot) ? Seen::Matches : Seen::DoesNot;
            if (seen == Seen::Matches) CheckBubbleObtacle(*slot);
        }
        return seen == Seen::Matches;
    }

    bool IsMatching(const TileSlot* slot) const {
        return slot && (match_.isCombo ? IsCascadeMember(*slot, colour_)
                                       : IsSameColour(slot->Matching_code(), colour_) &&
                                             CanMatchingBlock(slot->getBlock()));
    }

    void CheckBubbleObtacle(const TileSlot& slot) {
        if (dynamic_cast<const BlockBubble*>(slot.GetBlockCover())) metBubble_ = true;
    }

    TileSlot* SlotAt(const TileSlot& origin, Coordi offset) const {
        return map_.getTileSlot(origin.col() + offset.col, origin.row() + offset.row);
    }

    const MapDataManager& map_;
    TileSlot& key_;
    const std::string& colour_;
    SpecialBlockMakeData match_;
    bool metBubble_ = false;
    enum class Seen : std::uint8_t { NotYet, Matches, DoesNot };
    std::array<Seen, GameDefine::MAX_COL * GameDefine::MAX_ROW> seen_{};
};

SpecialBlockMakeData Find(TileSlot& slot, bool isCombo) {
    if (!CanMatchingBlock(slot.getBlock())) return {};
    return Search(slot, isCombo).Run();
}

// A covered block stays in its slot, and so does a TNT until its second blast.
TileSlot* FindKeySlot(const SlotList& slots) {
    TileSlot* key = nullptr;
    for (TileSlot* slot : slots) {
        if (slot->GetBlockCover() || HoldsTnt(slot)) continue;
        if (!key || slot->row() > key->row() ||
            (slot->row() == key->row() && slot->col() < key->col())) {
            key = slot;
        }
    }
    if (key || !std::ranges::all_of(slots, HoldsTnt)) return key;
    return *std::ranges::min_element(slots, {}, &TileSlot::col);
}

}  // namespace

SpecialBlockMakeData FindSwapMatch(TileSlot& slot) {
    return Find(slot, false);
}

SpecialBlockMakeData FindCascadeMatch(TileSlot& slot) {
    const Block* block = slot.getBlock();
    if (!CanMatchingBlock(block)) return {};
    if (const std::optional<Miss> miss = CascadeMiss(slot, block->Matching_Code())) {
        SpecialBlockMakeData match;
        match.keySlot = &slot;
        match.isCombo = true;
        match.rowStreak = miss->rowStreak;
        match.colStreak = miss->colStreak;
        return match;
    }
    SpecialBlockMakeData match = Find(slot, true);
    if (!match.MakesSpecialBlock()) return match;
    match.keySlot = FindKeySlot(match.matchingSlots);
    return match.keySlot ? match : SpecialBlockMakeData{};
}

}  // namespace lark::MatchFinder
