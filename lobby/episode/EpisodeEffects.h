#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/ui/UIObject.h"
#include "runtime/core/Math.h"
#include "runtime/render/Sprite.h"
#include "runtime/time/Timer.h"

namespace rt {
class Image;
}

namespace lark {

class UIEpisodeSlotItem;

// The show that closes an episode: a banner, the slots hidden and revealed one by one with a
// bounce, input blocked throughout.
class UIEpisodeClearEffect final : public rt::Behaviour {
public:
    rt::Ref<rt::GameObject> banner;
    std::function<void()> onComplete;

    void PlayEpisodeClearEffect(std::vector<UIEpisodeSlotItem*> slotList,
                                std::function<void()> onCompleteAction);
    bool IsPlaying() const { return playing_; }
    // The seconds the reveal of n slots takes.
    static float RevealSeconds(int slots) { return 0.12f * static_cast<float>(slots) + 0.297f; }

private:
    rt::Routine CoEpisodeClearEffect(std::vector<rt::Ref<UIEpisodeSlotItem>> slotList);
    rt::Routine CoSlotEffect(std::vector<rt::Ref<UIEpisodeSlotItem>> slotList);

    bool playing_ = false;
};

// The blueprint of the finished home: a page that slides to the middle of the screen with a fold,
// and back after 4 seconds or on the back key.
class UIBluePrintEffect final : public UIObjectBase {
public:
    static constexpr float OpenTweenTime = 2;
    static constexpr float CloseTweenTime = 1;
    static constexpr float AutoCloseTime = 4;

    rt::Ref<rt::GameObject> goBlocker;
    rt::Ref<rt::GameObject> _Front;
    rt::Ref<rt::GameObject> _Back;
    rt::Ref<rt::GameObject> _GradOutter;
    rt::Ref<rt::GameObject> _BackMask;
    rt::Ref<rt::Image> imageBack;
    rt::Ref<rt::Image> imageFront;

    void UIOpen() override;
    void UIClose() override;
    void SetImage(const rt::Sprite& front);
    bool IsOpen() const;

    // The fold for the page's local position: the page's, the mask's and the shading's turn, or
    // nothing outside (0, 90) degrees.
    struct Fold {
        float page, mask, shading;
    };
    static std::optional<Fold> FoldFor(rt::Vec2 local);

private:
    void Awake() override;
    void Update() override;

    rt::Vec3 _originPos;
    rt::TaskHandle autoClose_;
};

}  // namespace lark
