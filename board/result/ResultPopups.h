#pragma once

#include <memory>

namespace lark {

struct LevelData;

// What the level's end reads of the popups that the level's interface and the lobby build. Each
// is looked up on the popup's object, so the popup behind a template can be replaced.

class ISuccessPopup {
public:
    virtual ~ISuccessPopup() = default;
    virtual void SetData(std::shared_ptr<LevelData> level) = 0;
    virtual bool IsNextLevel() const = 0;
};

class IContinuePopup {
public:
    virtual ~IContinuePopup() = default;
    // The player bought the moves there.
    virtual bool IsBuy() const = 0;
};

class IMoveRewardPopup {
public:
    virtual ~IMoveRewardPopup() = default;
    // Whether the advert's reward was earned; reading it clears it.
    virtual bool TakeAdded() = 0;
};

// The level start popup that the success popup's Next opens. The lobby registers its template once
// for the whole run, so the level scene can show it too. Its Play hands the level over; the closed
// action reads IsLevelStart and loads the level scene anew.
inline constexpr const char* kLevelStartPopupTemplate = "LevelStartPopup";

class ILevelStartPopup {
public:
    virtual ~ILevelStartPopup() = default;
    virtual void SetData(std::shared_ptr<LevelData> level) = 0;
    virtual bool IsLevelStart() const = 0;
};

}  // namespace lark
