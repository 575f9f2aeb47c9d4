#pragma once

#include "services/PiggyBankInfo.h"

namespace lark {

// The state of the live offers in this run. Never stored.
class ContentsData {
public:
    lark::PiggyBankInfo& PiggyBankInfo() { return piggyBankInfo_; }

    bool IsBlackFridaySessionPopUp = false;

private:
    lark::PiggyBankInfo piggyBankInfo_;
};

}  // namespace lark
