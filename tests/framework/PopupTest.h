/*
 * Gives popup tests a fixture whose constructor registers two one-button popup templates and whose
 * members hold the library and the manager, so that a test can show a popup by template name
 * straight away.
 */
#pragma once

#include "framework/popup/DefaultPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "runtime/ui/Image.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {

// A scene with a popup library and the templates "Plain" and "Full", each with one button.
class PopupTest : public RuntimeTest {
protected:
    static constexpr float kSlide = SimplePopup::EffectDuration;

    PopupTest() {
        Register<DefaultPopup>("Plain");
        Register<FullScreenPopup>("Full");
    }

    template <class T>
    static PopupTemplate Register(std::string name) {
        return RegisterPopup(std::move(name),
                             [](rt::GameObject& root) { AddPopupButton(root.Add<T>(), "OK"); });
    }

    rt::Ref<DefaultPopup> Show(const char* name = "Plain") {
        return popups.ShowPopup<DefaultPopup>(name);
    }
    rt::Ref<DefaultPopup> Queue() { return popups.ShowPopup<DefaultPopup>("Plain", true); }

    // Member initialisers run before the constructor body, so the library is already created when
    // the templates are registered.
    PopupLibrary& library = CreatePopupLibrary();
    PopupManager& popups = *PopupManager::Instance();
};

}  // namespace lark::test
