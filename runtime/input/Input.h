#pragma once

#include <deque>
#include <string>

#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"

namespace rt {

// One pointer (a finger or the primary mouse button), the back key and typed text. Positions are
// screen pixels from the lower left corner.
class Input final : public FrameSystem {
public:
    static constexpr char kBackspace = '\b';
    static constexpr char kEnter = '\n';

    static Input& Current() { return Runtime::Current().System<Input>(); }

    // What happened in this frame.
    bool PointerDown() const { return frame_.down; }
    bool PointerUp() const { return frame_.up; }
    bool PointerHeld() const { return held_; }  // Includes the frame it went down in.
    Vec2 PointerPosition() const { return position_; }
    Vec2 PointerDelta() const { return frame_.delta; }
    bool BackKeyReleased() const { return frame_.backKey; }  // Escape on a keyboard.
    const std::string& TypedText() const { return frame_.text; }

    // For the back-end and for tests. Events show from the next frame on, in order. A press, a
    // release and a back key each get a frame to themselves, so even the quickest flick is seen as
    // down, moved, up.
    void PressPointer(Vec2 position);
    void MovePointer(Vec2 position);
    void ReleasePointer();
    void ReleaseBackKey();
    void TypeText(std::string utf8);
    // Two frames: down, up.
    void Tap(Vec2 position);

private:
    enum class Kind { Press, Move, Release, BackKey, Text };

    struct Pending {
        Kind kind;
        Vec2 position;
        std::string text;
    };

    struct Frame {
        bool down = false;
        bool up = false;
        bool backKey = false;
        Vec2 delta;
        std::string text;
    };

    void OnFrameBegin() override;
    void Apply(const Pending& event);

    std::deque<Pending> pending_;
    Frame frame_;
    Vec2 position_;
    bool held_ = false;
};

}  // namespace rt
