#pragma once

#include "framework/core/TLog.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"

namespace lark {

// A screen element that the back key can close.
class UIObject : public rt::Behaviour {
public:
    void RegisterCloseButtonEvent(rt::Delegate<> onCloseEvent);
    virtual void RemoveCloseButtonEvent();

private:
    rt::Delegate<> onCloseEvent_;
};

// A window that its owner opens and closes.
class UIObjectBase : public UIObject {
public:
    virtual void UIOpen() = 0;
    virtual void UIClose() = 0;

protected:
    void Awake() override { myLog = TLog(rt::TypeName(typeid(*this))); }

    TLog myLog;
};

// A window that the back key closes for as long as it is open.
class UIObjectBackButtonBase : public UIObjectBase {
public:
    void UIOpen() override { RegisterCloseButtonEvent({this, &UIObjectBackButtonBase::UIClose}); }
    void UIClose() override { RemoveCloseButtonEvent(); }

    virtual rt::Delegate<> onCloseEvent() = 0;
};

}  // namespace lark
