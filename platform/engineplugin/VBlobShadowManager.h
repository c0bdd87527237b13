#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>

// The plug-in's blob shadows. Once a render-hook constant is set (and until OneTimeDeInit), every frame at that
// hook lists each VBlobShadow component of every entity as a "blobshadow" item.
class VBlobShadowManager : public IVisCallbackHandler_cl {
public:
    static VBlobShadowManager& GlobalManager();

    VBlobShadowManager(const VBlobShadowManager&) = delete;
    VBlobShadowManager& operator=(const VBlobShadowManager&) = delete;

    void SetRenderHookConstant(int iConstant);
    int GetRenderHookConstant() const { return m_iRenderHookConstant; }
    bool IsSetUp() const { return m_bSetUp; }
    void OneTimeDeInit();

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

private:
    VBlobShadowManager() = default;

    void DrawShadows() const;

    int m_iRenderHookConstant = 0;
    bool m_bSetUp = false;
};
