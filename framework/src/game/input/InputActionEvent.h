#pragma once

#include <string>

namespace QL {

// A named input action that was pressed (or repeated) or released.
class InputActionEvent {
public:
    enum Kind { PRESSED = 0, RELEASED = 1 };

    InputActionEvent(int iKind, const std::string& actionName) : m_iKind(iKind), m_actionName(actionName) {}
    virtual ~InputActionEvent() = default;

    int GetKind() const { return m_iKind; }
    const std::string& GetActionName() const { return m_actionName; }

private:
    int m_iKind;
    std::string m_actionName;
};

} // namespace QL
