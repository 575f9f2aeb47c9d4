/*
 * Makes popups from templates and moves them between a current slot, a stack and a closing list. A
 * new popup either takes the slot, which pushes the old one onto the stack, or waits on the stack
 * itself. Closing empties the slot at once, but only the end of the out animation destroys the
 * popup and brings up the next from the top of the stack.
 */
#include "framework/popup/PopupManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/popup/PopupBase.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Pool.h"
#include "runtime/core/Static.h"
#include "runtime/core/World.h"

namespace lark {
namespace {

constexpr float kFadeInSeconds = 0.3f;
constexpr const char* kPoolName = "Popup";

void ShowBackground(bool lighter) {
    if (auto* library = PopupLibrary::Instance()) {
        library->ShowPopupBackground(lighter, kFadeInSeconds, 0);
    }
}

void HideBackground() {
    if (auto* library = PopupLibrary::Instance()) library->HidePopupBackground();
}

rt::GameObject* SpawnFromPool(const PopupTemplate& name, rt::GameObject& parent) {
    rt::Pool* pool = rt::Pool::Find(kPoolName);
    rt::GameObject* object = (pool ? *pool : rt::Pool::Create(kPoolName)).Spawn(name);
    // Spawn is given no parent, so the object is attached and centred afterwards.
    if (object) {
        object->SetParent(&parent);
        object->localPosition = {};
    }
    return object;
}

void Discard(PopupBase* popup) {
    if (!popup) return;
    popup->RemoveCloseButtonEvent();
    popup->gameObject().Destroy();
}

bool AnyAlive(const std::vector<rt::Ref<PopupBase>>& popups) {
    return std::ranges::any_of(popups, [](const PopupBase* popup) { return popup != nullptr; });
}

}  // namespace

PopupManager::Template::Template(PopupTemplate PopupLibrary::*kind) {
    // Without a library the name stays empty, which Create reports as a missing popup.
    if (const auto* library = PopupLibrary::Instance()) name = library->*kind;
}

PopupManager* PopupManager::Instance() {
    static auto& instance = rt::Static<PopupManager>();
    return &instance;
}

rt::GameObject* PopupManager::ShowPopup(const Template& popupTemplate, bool showAfterActiveIsClosed,
                                        bool showLighterBackground, bool readFromPool,
                                        const PopupAction& runBeforePlayIn,
                                        bool showDarkBackground) {
    // Creation comes first, so a failure returns before the background, the stack or the current
    // popup is touched.
    PopupBase* popup = Create(popupTemplate.name, readFromPool);
    if (!popup) return nullptr;
    if (showDarkBackground) ShowBackground(showLighterBackground);
    popup->PopupCreated();

    // A popup that waits goes on both lists. Its runBeforePlayIn is not kept, since only
    // MakeCurrent runs that action.
    if (current_ && showAfterActiveIsClosed) {
        stack_.push_back(popup);
        waiting_.push_back(popup);
    } else {
        MakeCurrent(*popup, runBeforePlayIn);
    }
    return &popup->gameObject();
}

PopupBase* PopupManager::Create(const PopupTemplate& name, bool readFromPool) {
    const PopupLibrary* library = PopupLibrary::Instance();
    if (!library || name.empty()) {
        myLog_.LogError("This scene has no such popup");
        return nullptr;
    }
    rt::GameObject* object = readFromPool
                                 ? SpawnFromPool(name, library->gameObject())
                                 : rt::World::Current().Instantiate(name, &library->gameObject());
    if (!object) return nullptr;

    auto* popup = object->Get<PopupBase>();
    if (!popup) {
        myLog_.LogError("{0} is not a popup", name);
        object->Destroy();
    }
    return popup;
}

void PopupManager::MakeCurrent(PopupBase& popup, const PopupAction& runBeforePlayIn) {
    std::optional<rt::Sequence> coveredPlaysOut;
    if (PopupBase* covered = current_) {
        // A popup made in this same frame has had no time to be seen, so it jumps away and the new
        // one plays in at once. If both are shown in frame 500 nothing slides out; if the covered
        // one dates from frame 499, the new one waits for its slide.
        if (covered->FrameCreated == rt::Clock::Current().frameCount()) {
            covered->PlayPopupOutFast();
        } else {
            coveredPlaysOut = covered->PlayPopupOutAnimation();
        }
        // The covered popup lands above those already waiting. With A current and B waiting,
        // showing C leaves B, A on the stack, so closing C brings back A before B.
        stack_.push_back(covered);
    }

    rt::Audio::Current().Play("qz_sfx_ui_common_popup_open");
    // Set before the action runs, so an action that asks for the active popup gets this one.
    current_ = &popup;
    if (runBeforePlayIn) runBeforePlayIn(popup);

    if (coveredPlaysOut) {
        waitsForCoveredPopup_ = true;
        coveredPlaysOut->OnComplete([this] { EndWaitForCoveredPopup(); });
    } else {
        PlayCurrentIn();
    }
}

void PopupManager::EndWaitForCoveredPopup() {
    // Another popup may have become current and played in since.
    if (waitsForCoveredPopup_) PlayCurrentIn();
}

void PopupManager::PlayCurrentIn() {
    // Clearing the flag here makes a slide that ends later find nothing left to start.
    waitsForCoveredPopup_ = false;
    if (current_) current_->PlayPopupInAnimation();
}

void PopupManager::ClosePopup(PopupBase* popup) {
    rt::Audio::Current().Play("qz_sfx_ui_common_popup_close");
    if (!popup || popup != current_) {
        myLog_.LogError("Can't close popup! Not latest popup.");
        return;
    }
    popup->PlayPopupOutAnimation().SetOwner(popup).OnComplete(
        [this, popup] { FinishClosing(*popup); });
    // The slot is empty from here on: a second close of the same popup takes the error path above,
    // and a popup shown during the slide becomes current without covering anything.
    closing_.push_back(std::exchange(current_, nullptr));
}

void PopupManager::FinishClosing(PopupBase& popup) {
    std::erase_if(closing_, [&](const PopupBase* other) { return !other || other == &popup; });
    if (!current_) HideBackground();  // A popup shown meanwhile still needs it.
    rt::Guarded([&] { popup.OnPopupClosed(); });
    Discard(&popup);
    // Checked again because OnPopupClosed may itself have shown a popup, which then keeps the
    // slot.
    if (!current_) ShowNextOnStack();
}

void PopupManager::ShowNextOnStack() {
    // Entries turn null when their popup is destroyed elsewhere, for example with its scene.
    std::erase(stack_, nullptr);
    if (stack_.empty()) return;
    current_ = stack_.back();
    stack_.pop_back();
    std::erase_if(waiting_, [this](const PopupBase* popup) { return !popup || popup == current_; });
    // Takes over a fade-out that FinishClosing has begun. The dimming is the dark one, whatever
    // the popup was first shown with.
    ShowBackground(false);
    PlayCurrentIn();
}

bool PopupManager::AreThereActivePopups() const {
    return current_ || AnyAlive(stack_) || AnyAlive(closing_);
}

bool PopupManager::IsWaitingToBeShown(const rt::Object* popup) const {
    // A null argument is refused first, as it would match an entry whose popup is gone.
    return popup && std::ranges::find(waiting_, popup, [](const rt::Ref<PopupBase>& waiting) {
                        return static_cast<const rt::Object*>(waiting.get());
                    }) != waiting_.end();
}

bool PopupManager::IsPopupOnItsWay() const {
    return !current_ && AnyAlive(closing_) && AnyAlive(stack_);
}

void PopupManager::ClearAll() {
    // With the slot emptied first, the EndWaitForCoveredPopup at the end of the clearing only
    // drops the flag and plays nothing in.
    Discard(std::exchange(current_, nullptr));
    ClearStackWithoutAnimation();
}

void PopupManager::ClearStackWithoutAnimation() {
    for (; !stack_.empty(); stack_.pop_back()) Discard(stack_.back());
    waiting_.clear();
    // Popups playing out are only forgotten here, not discarded; that is left to FinishClosing
    // when their animation ends.
    closing_.clear();
    HideBackground();
    EndWaitForCoveredPopup();  // It is gone, and with it the end of its slide.
}

}  // namespace lark
