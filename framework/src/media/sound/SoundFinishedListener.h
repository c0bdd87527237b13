#pragma once

#include <platform/base/VRefCounter.h>

#include <string>

namespace QL {

// Told when a sound it was handed to has finished. Reference-counted: the sound system keeps a reference for as
// long as it may still call it, and the last release destroys the listener.
class SoundFinishedListener : public VRefCounter {
public:
    virtual void OnSoundFinished(int id, const std::string& set, const std::string& group) = 0;
};

} // namespace QL
