#pragma once

#include "game/input/MouseState.h"
#include "game/support/SingletonGuard.h"

#include <platform/core/math/VisVector_cl.h>

#include <vector>

namespace QL {

class GameInputMap;
class MouseListener;

// The software cursor in screen pixels, three mouse buttons and the wheel, handed to the mouse listeners in
// every frame in which something changed. The cursor follows the raw mouse and, once the input devices are
// initialised, controls 0 and 1 of the game input map (a quarter pixel per unit); control 2 also presses the
// left button.
class MouseManager : public Singleton<MouseManager> {
public:
    // Callers pass these priorities; they are kept with the entry and never change the order.
    static constexpr int kPriorityGameState = 2;
    static constexpr int kPriorityMenu = 6;
    static constexpr int kPriorityInputComponent = 64;

    // Appends the listener unless it is registered already (whatever the priority); listeners are notified in
    // the order they registered.
    void AddListener(MouseListener* pListener, int iPriority);
    void RemoveListener(MouseListener* pListener);
    bool HasListener(const MouseListener* pListener) const;

    // The cursor to the pixel just above and left of the screen centre.
    void CenterCursor();

    // Once per frame: rebuilds the change flags from the devices and, with bNotify, hands one snapshot to every
    // listener when anything changed.
    void Update(bool bNotify);

    // True only in the frame in which the button changed, and only in the named direction.
    bool IsLeftButtonDown() const;
    bool IsLeftButtonUp() const;
    bool IsSecondButtonDown() const;
    bool IsSecondButtonUp() const;
    bool IsThirdButtonDown() const;
    bool IsThirdButtonUp() const;

    // The world direction of unit length under the cursor.
    VisVector_cl GetCursorDirection() const;

    int GetCursorX() const { return m_iCursorX; }
    int GetCursorY() const { return m_iCursorY; }
    float GetWheel() const { return m_fWheel; }
    int GetChangeFlags() const { return m_iChangeFlags; }
    MouseState GetState() const;

private:
    friend class Singleton<MouseManager>;

    struct ListenerEntry {
        MouseListener* m_pListener;
        int m_iPriority;
    };

    MouseManager();
    ~MouseManager();

    std::vector<ListenerEntry> m_listeners;
    unsigned char m_bLeftButton = 0;
    unsigned char m_bSecondButton = 0;
    unsigned char m_bThirdButton = 0;
    float m_fWheel = 0.0f;
    int m_iCursorX = 0;
    int m_iCursorY = 0;
    int m_iChangeFlags = 0;
    float m_fRemainderX = 0.0f;
    float m_fRemainderY = 0.0f;
    GameInputMap* m_pInputMap = nullptr;
};

} // namespace QL
