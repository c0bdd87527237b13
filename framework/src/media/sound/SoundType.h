#pragma once

namespace QL {

// The sound type of a group and of a source; it chooses the volume category and, through the sound system, the
// priority. Any other value is untyped.
enum SoundType : int {
    UNTYPED = 0,
    SOUND = 1,
    MUSIC = 2,
    VOICE = 3,
};

} // namespace QL
