#pragma once

#include <string>
#include <utility>

class VisCallback_cl;
class VisTypedEngineObject_cl;

// The data a callback hands its handlers. Every record names the callback that triggered it, so one
// handler registered with several callbacks can tell them apart.
class IVisCallbackDataObject_cl {
public:
    explicit IVisCallbackDataObject_cl(VisCallback_cl* pSender) : m_pSender(pSender) {}
    virtual ~IVisCallbackDataObject_cl() = default;

    VisCallback_cl* m_pSender;
};

// The render hook's entry constant at which 2D overlays and GUI contexts paint.
constexpr unsigned int kRenderHookGui = 0x800000;

// Render hook: the point of the render loop being reached.
class VisRenderHookDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VisRenderHookDataObject_cl(VisCallback_cl* pSender, unsigned int iEntryConst)
        : IVisCallbackDataObject_cl(pSender), m_iEntryConst(iEntryConst) {}

    unsigned int m_iEntryConst;
};

// Editor mode changed: the mode just set.
class VisEditorModeChangedDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VisEditorModeChangedDataObject_cl(VisCallback_cl* pSender, int iNewMode)
        : IVisCallbackDataObject_cl(pSender), m_iNewMode(iNewMode) {}

    int m_iNewMode;
};

// Before a scene is loaded: the scene file about to be opened.
class VisSceneLoadedDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VisSceneLoadedDataObject_cl(VisCallback_cl* pSender, std::string sceneFileName)
        : IVisCallbackDataObject_cl(pSender), m_sceneFileName(std::move(sceneFileName)) {}

    std::string m_sceneFileName;
};

// Loading progress: the loader's status code and how far it is, in percent.
class VisProgressDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VisProgressDataObject_cl(VisCallback_cl* pSender, int iStatus, float fPercentage)
        : IVisCallbackDataObject_cl(pSender), m_iStatus(iStatus), m_fPercentage(fPercentage) {}

    int m_iStatus;
    float m_fPercentage;
};

// An engine object is being destroyed; the pointer is valid only during the callback.
class VisObjectDestroyedDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VisObjectDestroyedDataObject_cl(VisCallback_cl* pSender, VisTypedEngineObject_cl* pObject)
        : IVisCallbackDataObject_cl(pSender), m_pObject(pObject) {}

    VisTypedEngineObject_cl* m_pObject;
};
