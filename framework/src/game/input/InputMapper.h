#pragma once

#include "game/input/ActionListenerTable.h"
#include "game/input/KeyState.h"
#include "game/support/SingletonGuard.h"

#include <map>
#include <string>
#include <vector>

namespace QL {

class KeyListener;

// Named input actions bound to keyboard codes, and the table of watched keys that each scan reads. Every key
// that changed goes to the key listeners; its edges become action events for the listeners of the actions
// bound to it. Each action name has one code; a code may carry several actions, which fire in the order they
// were bound.
class InputMapper : public Singleton<InputMapper> {
public:
    static constexpr float kRepeatInterval = 0.1f;
    static constexpr float kRepeatDelay = 0.5f;

    // Binds the name unless it is bound already: a default never overrides a binding.
    void AddAction(const std::string& name, int iCode);
    // Unbinds the name; other actions on its key keep theirs.
    void RemoveAction(const std::string& name, int iCode);
    void ClearActions();
    // Both names must be bound: they exchange their keys.
    void SwapActionKeys(const std::string& nameA, const std::string& nameB);
    // Only for a bound name and a code that carries an action: the name moves to the code, taking the place of
    // the code's first action, which is unbound.
    void AssignKeyToAction(const std::string& name, int iCode);
    // The code bound to the name, or -1.
    int GetActionKey(const std::string& name) const;
    // The actions on the code in firing order.
    std::vector<std::string> GetKeyActions(int iCode) const;

    // The key table: the keys scanned each frame, by ascending code.
    void WatchKey(int iCode);
    void ClearKeys();
    // 68-102, 114-128, 131-172, 176-187, 196-202 and 206-214.
    void MapKeyRanges();
    void ResetKeyStates();
    bool IsWatched(int iCode) const;
    // The watched key's state, KeyState::KEY_UP for one not watched.
    int GetKeyState(int iCode) const;
    // The watched key went up in the last scan.
    bool IsActionReleased(int iCode) const;

    // With repeat, a held key fires again 0.6 s after its press and every 0.1 s after that (the frame after the
    // press fires too, as pressed becomes held). The debug 2D main menu switches it on.
    void SetRepeatEnabled(bool bEnabled) { m_bRepeatEnabled = bEnabled; }
    bool IsRepeatEnabled() const { return m_bRepeatEnabled; }

    // No duplicates; notified in registration order.
    void AddListener(KeyListener* pListener);
    void RemoveListener(KeyListener* pListener);
    bool HasListener(const KeyListener* pListener) const;
    // No duplicate check.
    void AddActionListener(InputActionListener* pListener, const std::string& name);
    // The first registration under the name.
    void RemoveActionListener(InputActionListener* pListener, const std::string& name);
    void RemoveActionListenerAll(InputActionListener* pListener);
    const ActionListenerTable& GetActionListenerTable() const { return m_actionListeners; }

    // Once per frame: scans every watched key and reports the changes. Listeners may change the tables and scan
    // again from inside their calls.
    void Update();

protected:
    virtual ~InputMapper();

private:
    friend class Singleton<InputMapper>;

    InputMapper();

    bool UpdateRepeat(int iOldState, int iNewState, int iCode);
    bool HasKeyAction(int iCode, const std::string& name) const;
    void EraseKeyEntries(const std::string& name);

    std::map<std::string, int> m_actions;
    std::multimap<int, std::string> m_keyActions;
    std::map<int, KeyState> m_keys;
    ActionListenerTable m_actionListeners;
    std::vector<KeyListener*> m_keyListeners;
    bool m_bRepeatEnabled = false;
    float m_fRepeatTimer = 0.0f;
    float m_fRepeatInterval = kRepeatInterval;
    float m_fRepeatDelay = kRepeatDelay;
    int m_iRepeatKey = KeyState::kNoKey;
    // Counts ClearKeys calls, so a scan notices that its table went away.
    unsigned int m_uiKeyTableGeneration = 0;
};

} // namespace QL
