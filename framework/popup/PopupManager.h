#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/TLog.h"
#include "framework/popup/PopupLibrary.h"

namespace lark {

class PopupBase;

// Shows one popup at a time; the others, waiting or covered, lie on a stack. It outlives scenes,
// and forgets the popups that go with theirs.
class PopupManager final : public rt::Object {
public:
    using PopupAction = std::function<void(PopupBase&)>;

    // A template, or a kind whose template the current scene's library knows.
    struct Template {
        Template(PopupTemplate templateName) : name(std::move(templateName)) {}
        Template(const char* templateName) : name(templateName) {}
        Template(PopupTemplate PopupLibrary::*kind);

        PopupTemplate name;
    };

    static PopupManager* Instance();

    // Covers the current popup, or with `showAfterActiveIsClosed` waits behind it:
    //
    //   popups.ShowPopup<ErrorPopup>(&PopupLibrary::ErrorPopup, true)
    //
    // Where the scene has no library or no such popup: an error line, null, and nothing changes.
    rt::GameObject* ShowPopup(const Template& popupTemplate, bool showAfterActiveIsClosed = false,
                              bool showLighterBackground = false, bool readFromPool = false,
                              const PopupAction& runBeforePlayIn = {},
                              bool showDarkBackground = true);

    // The same; also null when the popup, shown all the same, is not a T.
    template <class T>
    T* ShowPopup(const Template& popupTemplate, bool showAfterActiveIsClosed = false,
                 bool showLighterBackground = false, bool readFromPool = false,
                 const PopupAction& runBeforePlayIn = {}, bool showDarkBackground = true) {
        rt::GameObject* popup =
            ShowPopup(popupTemplate, showAfterActiveIsClosed, showLighterBackground, readFromPool,
                      runBeforePlayIn, showDarkBackground);
        return popup ? popup->Get<T>() : nullptr;
    }

    // For any popup but the current one, an error line.
    void ClosePopup(PopupBase* popup);

    // Null while the popup closed last is still playing out.
    PopupBase* GetActivePopup() const { return current_; }
    // Whether any popup is current, on the stack or playing out.
    bool AreThereActivePopups() const;
    // A popup that waits behind another and has not been shown yet: the back key is not its own.
    bool IsWaitingToBeShown(const rt::Object* popup) const;
    // None is current while one that closed plays out and another waits to come after it.
    bool IsPopupOnItsWay() const;

    // Both destroy popups without animation or closed actions; the second spares the current one.
    void ClearAll();
    void ClearStackWithoutAnimation();

private:
    PopupBase* Create(const PopupTemplate& name, bool readFromPool);
    void MakeCurrent(PopupBase& popup, const PopupAction& runBeforePlayIn);
    void EndWaitForCoveredPopup();
    void PlayCurrentIn();
    void FinishClosing(PopupBase& popup);
    void ShowNextOnStack();

    std::vector<rt::Ref<PopupBase>> stack_;
    std::vector<rt::Ref<PopupBase>> waiting_;  // Those on the stack that were never shown.
    std::vector<rt::Ref<PopupBase>> closing_;
    rt::Ref<PopupBase> current_;
    bool waitsForCoveredPopup_ = false;  // The current popup has yet to play in.
    TLog myLog_{"PopupManager"};
};

}  // namespace lark
