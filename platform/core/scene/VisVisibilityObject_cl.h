#pragma once

// The visibility test object of a scene element: the renderers consider the element only while it is active.
class VisVisibilityObject_cl {
public:
    void SetActivate(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }

private:
    bool m_bActive = true;
};
