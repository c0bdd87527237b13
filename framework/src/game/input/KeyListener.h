#pragma once

namespace QL {

struct KeyState;

// Registered with the InputMapper; gets every watched key that changed in a scan. Unregister before
// destruction.
class KeyListener {
public:
    virtual void OnKey(KeyState& key) = 0;

protected:
    ~KeyListener() = default;
};

} // namespace QL
