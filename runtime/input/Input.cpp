/*
 * Queues input events as they arrive and applies them at the start of a frame, so that the answers
 * stay the same throughout it. `frame_` is made anew each time, while the position and the held
 * state carry over.
 */
#include "runtime/input/Input.h"

namespace rt {

void Input::PressPointer(Vec2 position) {
    pending_.push_back({Kind::Press, position});
}

void Input::MovePointer(Vec2 position) {
    pending_.push_back({Kind::Move, position});
}

void Input::ReleasePointer() {
    pending_.push_back({Kind::Release});
}

void Input::ReleaseBackKey() {
    pending_.push_back({Kind::BackKey});
}

void Input::TypeText(std::string utf8) {
    pending_.push_back({Kind::Text, {}, std::move(utf8)});
}

void Input::Tap(Vec2 position) {
    PressPointer(position);
    ReleasePointer();
}

void Input::OnFrameBegin() {
    frame_ = {};
    // Press, Move, Move, Release take three frames: down, both moves summed, up.
    for (bool first = true; !pending_.empty(); first = false) {
        const Pending& event = pending_.front();
        const bool alone = event.kind != Kind::Move && event.kind != Kind::Text;
        if (alone && !first) return;
        Apply(event);
        pending_.pop_front();
        if (alone) return;
    }
}

void Input::Apply(const Pending& event) {
    switch (event.kind) {
        case Kind::Press:
            position_ = event.position;
            frame_.down = held_ = true;
            break;
        case Kind::Move:
            // Adds up over the frame's moves, so it must come before the position changes. A press
            // jumps there without any delta.
            frame_.delta = frame_.delta + event.position - position_;
            position_ = event.position;
            break;
        case Kind::Release:
            // A release with no press before it shows nothing, yet uses up its frame.
            frame_.up = held_;
            held_ = false;
            break;
        case Kind::BackKey:
            frame_.backKey = true;
            break;
        case Kind::Text:
            frame_.text += event.text;
            break;
    }
}

}  // namespace rt
