#pragma once

#include <span>
#include <string>

namespace lark {

// One entry of a drop table.
struct BlockCodeAndCount {
    std::string code;
    int percentage = 0;  // A weight; the entries need not add up to 100.

    bool operator==(const BlockCodeAndCount&) const = default;
};

int TotalWeight(std::span<const BlockCodeAndCount> table);

// Each entry's chance is its share of `total`, which is the table's TotalWeight. A table without
// any weight is drawn from evenly. The table must not be empty.
const std::string& DrawByWeight(std::span<const BlockCodeAndCount> table, int total);

}  // namespace lark
