/*
 * Binds action names to key codes and turns the polled state of the watched keys into calls on
 * listeners. Bindings live in two indexes, name to code and code to names, which every change must
 * keep in step. Update polls each watched key, lets UpdateRepeat decide whether there is something
 * to report, then tells the key listeners first and the action listeners after them. Those calls
 * may change any of the tables, so the scan works on copies and checks each item again before
 * using it.
 */
#include "game/input/InputMapper.h"

#include "game/input/InputActionEvent.h"
#include "game/input/KeyListener.h"

#include <platform/core/app/VisTimer_cl.h>

#include <algorithm>
#include <utility>

namespace QL {

namespace {

// Both ends belong to the range.
struct KeyRange {
    int m_iFirst;
    int m_iLast;
};

constexpr KeyRange kWatchedRanges[] = {{68, 102}, {114, 128}, {131, 172}, {176, 187}, {196, 202}, {206, 214}};

} // namespace

InputMapper::InputMapper() = default;

InputMapper::~InputMapper() = default;

void InputMapper::AddAction(const std::string& name, int iCode) {
    // A bound name leaves both indexes untouched, so a name cannot end up on two codes.
    if (m_actions.count(name))
        return;
    m_actions.emplace(name, iCode);
    m_keyActions.emplace(iCode, name);
}

void InputMapper::RemoveAction(const std::string& name, int /*iCode*/) {
    // Only the name's own entries go: removing every entry of the code would strand the other actions on that
    // key, bound in the action index but never firing.
    if (m_actions.erase(name))
        EraseKeyEntries(name);
}

void InputMapper::ClearActions() {
    m_actions.clear();
    m_keyActions.clear();
}

void InputMapper::SwapActionKeys(const std::string& nameA, const std::string& nameB) {
    auto itA = m_actions.find(nameA);
    auto itB = m_actions.find(nameB);
    if (itA == m_actions.end() || itB == m_actions.end() || nameA == nameB)
        return;
    // Finds the entry of one name on one code, as a code may carry several names.
    const auto findEntry = [this](int iCode, const std::string& name) {
        auto range = m_keyActions.equal_range(iCode);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == name)
                return it;
        }
        return m_keyActions.end();
    };
    // Both entries are found before either is renamed: with both actions on one key, a search
    // after the first rename could return the entry just renamed.
    auto entryA = findEntry(itA->second, nameA);
    auto entryB = findEntry(itB->second, nameB);
    // The entries are renamed in place, so each action takes over the other's place in the firing
    // order. With A on 30 and B on 48, the entries become 30 to B and 48 to A, and the swap below
    // then gives A the code 48 and B the code 30.
    if (entryA != m_keyActions.end())
        entryA->second = nameB;
    if (entryB != m_keyActions.end())
        entryB->second = nameA;
    std::swap(itA->second, itB->second);
}

// With A on 30 and B on 48, assigning A to 48 unbinds B, removes the entry of A under 30 and
// renames the entry of B under 48 to A. Other actions on 48 stay bound behind it.
void InputMapper::AssignKeyToAction(const std::string& name, int iCode) {
    auto action = m_actions.find(name);
    auto first = m_keyActions.find(iCode);
    if (action == m_actions.end() || first == m_keyActions.end())
        return;
    action->second = iCode;
    if (first->second == name) {
        // Already on that key; any other entry of the name is stale.
        for (auto it = m_keyActions.begin(); it != m_keyActions.end();) {
            if (it != first && it->second == name)
                it = m_keyActions.erase(it);
            else
                ++it;
        }
        return;
    }
    // The displaced action loses its only key, so it is unbound and can be bound again.
    m_actions.erase(first->second);
    // This must come before the rename, or it would erase the new entry too. The iterator first
    // stays valid, because its entry still bears the displaced name and erasing other multimap
    // entries does not affect it.
    EraseKeyEntries(name);
    first->second = name;
}

int InputMapper::GetActionKey(const std::string& name) const {
    auto it = m_actions.find(name);
    return it == m_actions.end() ? -1 : it->second;
}

std::vector<std::string> InputMapper::GetKeyActions(int iCode) const {
    std::vector<std::string> names;
    const auto range = m_keyActions.equal_range(iCode);
    for (auto it = range.first; it != range.second; ++it)
        names.push_back(it->second);
    return names;
}

void InputMapper::WatchKey(int iCode) {
    // A key already watched keeps its current state.
    if (m_keys.count(iCode))
        return;
    KeyState key;
    key.m_iKeyCode = iCode;
    m_keys.emplace(iCode, key);
}

void InputMapper::ClearKeys() {
    m_keys.clear();
    // A scan in progress compares this count before each key and stops when it has changed.
    ++m_uiKeyTableGeneration;
}

void InputMapper::MapKeyRanges() {
    for (const KeyRange& range : kWatchedRanges) {
        for (int iCode = range.m_iFirst; iCode <= range.m_iLast; ++iCode)
            WatchKey(iCode);
    }
}

void InputMapper::ResetKeyStates() {
    for (auto& entry : m_keys)
        entry.second.m_iState = KeyState::KEY_UP;
}

bool InputMapper::IsWatched(int iCode) const { return m_keys.count(iCode) != 0; }

int InputMapper::GetKeyState(int iCode) const {
    auto it = m_keys.find(iCode);
    return it == m_keys.end() ? int(KeyState::KEY_UP) : it->second.m_iState;
}

bool InputMapper::IsActionReleased(int iCode) const { return GetKeyState(iCode) == KeyState::KEY_RELEASED; }

void InputMapper::AddListener(KeyListener* pListener) {
    if (pListener && !HasListener(pListener))
        m_keyListeners.push_back(pListener);
}

void InputMapper::RemoveListener(KeyListener* pListener) {
    // The remaining listeners keep their order.
    m_keyListeners.erase(std::remove(m_keyListeners.begin(), m_keyListeners.end(), pListener), m_keyListeners.end());
}

bool InputMapper::HasListener(const KeyListener* pListener) const {
    return std::find(m_keyListeners.begin(), m_keyListeners.end(), pListener) != m_keyListeners.end();
}

void InputMapper::AddActionListener(InputActionListener* pListener, const std::string& name) {
    m_actionListeners.Add(pListener, name);
}

void InputMapper::RemoveActionListener(InputActionListener* pListener, const std::string& name) {
    m_actionListeners.Remove(pListener, name);
}

void InputMapper::RemoveActionListenerAll(InputActionListener* pListener) { m_actionListeners.RemoveAll(pListener); }

void InputMapper::Update() {
    // Listeners may switch the game state, whose Enter clears and refills the key table and scans again, so the
    // walk runs over a copy of the codes and every key, listener and action is looked up again before use. Once
    // the table is cleared its keys are gone: a refilled table belongs to whoever refilled it.
    const unsigned int uiGeneration = m_uiKeyTableGeneration;
    std::vector<int> codes;
    codes.reserve(m_keys.size());
    for (const auto& entry : m_keys)
        codes.push_back(entry.first);

    for (int iCode : codes) {
        if (m_uiKeyTableGeneration != uiGeneration)
            return;
        auto key = m_keys.find(iCode);
        if (key == m_keys.end())
            continue;
        // Poll overwrites the state in place, so the old one is read first.
        const int iOldState = key->second.m_iState;
        key->second.Poll();
        const int iNewState = key->second.m_iState;
        if (!UpdateRepeat(iOldState, iNewState, iCode))
            continue;

        // Listeners get a copy of the key, because one that clears the table would leave a
        // reference into it dangling.
        KeyState snapshot = key->second;
        const std::vector<KeyListener*> listeners = m_keyListeners;
        for (KeyListener* pListener : listeners) {
            if (HasListener(pListener))
                pListener->OnKey(snapshot);
        }

        // -1 means that no action event follows. A key going from pressed to held with repeat off
        // gets this far, so the key listeners hear of it but the actions do not.
        int iKind = -1;
        if (iNewState == KeyState::KEY_PRESSED || (m_bRepeatEnabled && iNewState == KeyState::KEY_HELD))
            iKind = InputActionEvent::PRESSED;
        else if (iNewState == KeyState::KEY_RELEASED)
            iKind = InputActionEvent::RELEASED;
        if (iKind < 0)
            continue;
        for (const std::string& name : GetKeyActions(iCode)) {
            // A listener of an earlier action may have unbound or moved this one.
            if (!HasKeyAction(iCode, name))
                continue;
            InputActionEvent event(iKind, name);
            m_actionListeners.Dispatch(event);
        }
    }
}

// Tells whether the key is to be reported in this scan: on any change of state, or when its repeat
// is due. One key repeats at a time, the one pressed last, so pressing a second key ends the
// repeat of the first.
bool InputMapper::UpdateRepeat(int iOldState, int iNewState, int iCode) {
    bool bRepeatDue = false;
    if (m_bRepeatEnabled) {
        if (iNewState == KeyState::KEY_PRESSED) {
            m_iRepeatKey = iCode;
            // Starting below zero puts the delay in front of the first interval. With a delay of
            // 0.5, an interval of 0.1 and frames of 0.25 s, the timer runs -0.5, -0.25, 0, 0.25
            // and the repeat fires on the third held frame.
            m_fRepeatTimer = -m_fRepeatDelay;
        } else if (iNewState == KeyState::KEY_HELD && iCode == m_iRepeatKey) {
            m_fRepeatTimer += Vision::Timer.GetTimeDifference();
            if (m_fRepeatTimer > m_fRepeatInterval) {
                bRepeatDue = true;
                // Time beyond the interval is dropped, so a long frame gives one repeat and not
                // several.
                m_fRepeatTimer = 0.0f;
            }
        } else if (iNewState == KeyState::KEY_RELEASED && iCode == m_iRepeatKey) {
            // Releasing a key other than the repeating one does not stop the repeat.
            m_iRepeatKey = KeyState::kNoKey;
            m_fRepeatTimer = 0.0f;
        }
    }
    return iOldState != iNewState || bRepeatDue;
}

bool InputMapper::HasKeyAction(int iCode, const std::string& name) const {
    const auto range = m_keyActions.equal_range(iCode);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == name)
            return true;
    }
    return false;
}

// Walks the whole index, since it is ordered by code and the name may stand under any of them.
void InputMapper::EraseKeyEntries(const std::string& name) {
    for (auto it = m_keyActions.begin(); it != m_keyActions.end();) {
        if (it->second == name)
            it = m_keyActions.erase(it);
        else
            ++it;
    }
}

} // namespace QL
