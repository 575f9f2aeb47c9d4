#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lark {

// What the phone store sells, all consumable. A product's id is its member name.

// Jewel packs: the value is the jewels in the pack.
enum class EnumProductList {
    lkp_jewel_800 = 800,
    lkp_jewel_2200 = 2200,
    lkp_jewel_5000 = 5000,
    lkp_jewel_11000 = 11000,
    lkp_jewel_23000 = 23000,
    lkp_jewel_47000 = 47000,
};

enum class EnumPackageProductList {
    lkp_starter_pack = 0,
    lkp_piggy_bank = 1,
    lkp_piggy_bank_499 = 2,
    lkp_piggy_bank_999 = 3,
    lkp_special_499 = 4,
};

struct JewelPack {
    EnumProductList product;
    std::string_view id;
};

// In ascending value.
inline constexpr std::array<JewelPack, 6> kJewelPacks{{
    {EnumProductList::lkp_jewel_800, "lkp_jewel_800"},
    {EnumProductList::lkp_jewel_2200, "lkp_jewel_2200"},
    {EnumProductList::lkp_jewel_5000, "lkp_jewel_5000"},
    {EnumProductList::lkp_jewel_11000, "lkp_jewel_11000"},
    {EnumProductList::lkp_jewel_23000, "lkp_jewel_23000"},
    {EnumProductList::lkp_jewel_47000, "lkp_jewel_47000"},
}};

inline constexpr std::array<std::string_view, 5> kPackageIds{
    "lkp_starter_pack", "lkp_piggy_bank", "lkp_piggy_bank_499", "lkp_piggy_bank_999",
    "lkp_special_499"};

inline constexpr std::string_view kStarterPackId = "lkp_starter_pack";
inline constexpr std::string_view kPiggyBankId = "lkp_piggy_bank";
inline constexpr std::string_view kSpecialOfferId = "lkp_special_499";

// The jewels of a pack, or none for an id that is not a pack.
inline std::optional<int> JewelsOfPack(std::string_view id) {
    for (const JewelPack& pack : kJewelPacks) {
        if (pack.id == id) return static_cast<int>(pack.product);
    }
    return std::nullopt;
}

inline bool IsPackage(std::string_view id) {
    for (const std::string_view package : kPackageIds) {
        if (package == id) return true;
    }
    return false;
}

// One of the eleven registered products.
inline bool IsRegisteredProduct(std::string_view id) {
    return JewelsOfPack(id).has_value() || IsPackage(id);
}

}  // namespace lark
