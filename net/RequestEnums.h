#pragma once

namespace lark {

enum class Enum_JewelUseType { None = 0, Move5 = 1, FirstBoost = 2, Buy5Life = 3 };

// Travels by name.
enum class Enum_PurchaseType { cash = 0, package = 1 };

// What an advertisement was shown for.
enum class TO_SERVER_LOG_ADID { ADD_3_MOVE = 1, ADD_COIN = 2, ADD_LIFE_5 = 3, INTERSTITIAL = 4 };

}  // namespace lark
