#pragma once

namespace lark {

// What the options' sound buttons do to the player's audio; storing the choice is the caller's.
// Sound effects: their category at full volume or silent.
void SwitchSoundEffects(bool on);
// Music: on plays the title music unless it is playing; off stops every sound and mutes it.
void SwitchMusic(bool on);

}  // namespace lark
