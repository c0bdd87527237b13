/*
 * Turns scene elements into light cones and lists the drawn ones in each frame. Initialisation
 * hands the scene loader a build and a clear function; both are static and reach the cones through
 * the global manager. Building checks the attributes first and then adds a cone to the list that
 * drawing later walks in order. The manager owns the cones, so pointers handed out end with
 * removal.
 */
#include <platform/engineplugin/VolumetricConeManager_cl.h>

#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisSceneLoader_cl.h>

#include <tinyxml.h>

namespace {
const char* const kConeElement = "lightcone";
// The null entry marks the end of the list, so new names go before it.
const char* const kConeAttributes[] = {"key", "position", "direction", "angle", "length", "color", nullptr};
} // namespace

VolumetricCone_cl* VolumetricConeManager_cl::ConeList::GetAt(int iIndex) const {
    // The range is checked before the cast, since a negative index would become a huge unsigned
    // one.
    return iIndex >= 0 && iIndex < Count() ? m_cones[static_cast<size_t>(iIndex)].get() : nullptr;
}

VolumetricConeManager_cl& VolumetricConeManager_cl::GlobalManager() {
    // Allocated once and never deleted, so it stays usable during static destruction.
    static VolumetricConeManager_cl* pManager = new VolumetricConeManager_cl();
    return *pManager;
}

void VolumetricConeManager_cl::OneTimeInit() {
    VisSceneLoader_cl::ElementHook hook;
    hook.m_pAllowedAttributes = kConeAttributes;
    hook.m_pBuild = &BuildElement;
    hook.m_pClear = &ClearElements;
    VisSceneLoader_cl::RegisterElement(kConeElement, hook);
}

void VolumetricConeManager_cl::OneTimeDeInit() {
    // Deregistered before the cones are dropped, so the loader no longer holds the hook when the
    // list is emptied.
    VisSceneLoader_cl::DeregisterElement(kConeElement);
    RemoveAll();
}

VolumetricCone_cl* VolumetricConeManager_cl::AddCone() {
    // Each cone has its own allocation, so pointers given out earlier stay valid when the vector
    // grows.
    Instances.m_cones.push_back(std::make_unique<VolumetricCone_cl>());
    return Instances.m_cones.back().get();
}

void VolumetricConeManager_cl::ClearElements() { GlobalManager().RemoveAll(); }

bool VolumetricConeManager_cl::BuildElement(const TiXmlElement* pElement, std::string& reason) {
    // These defaults stand for attributes the element leaves out; one that is present but
    // malformed refuses the element with a reason.
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, -1.0f};
    float fAngle = 30.0f, fLength = 1000.0f;
    int color[3] = {255, 255, 255};
    const char* szValue = nullptr;
    if ((szValue = pElement->Attribute("position")) && !VisSceneLoader_cl::ReadFloats(szValue, position, 3)) {
        reason = "attribute 'position' needs three numbers";
        return false;
    }
    if ((szValue = pElement->Attribute("direction")) && !VisSceneLoader_cl::ReadFloats(szValue, direction, 3)) {
        reason = "attribute 'direction' needs three numbers";
        return false;
    }
    // A zero vector parses as three valid numbers but points nowhere, so it needs a test of its
    // own.
    if (VisVector_cl(direction[0], direction[1], direction[2]).IsZero()) {
        reason = "attribute 'direction' needs a vector other than 0 0 0";
        return false;
    }
    // The range test is written as a negated "inside" check so that NaN, which fails every
    // comparison, is refused too. 0 and 180 are refused, 179.5 passes.
    if ((szValue = pElement->Attribute("angle")) &&
        (!VisSceneLoader_cl::ReadFloats(szValue, &fAngle, 1) || !(fAngle > 0.0f && fAngle < 180.0f))) {
        reason = "attribute 'angle' needs a number greater than 0 and below 180";
        return false;
    }
    if ((szValue = pElement->Attribute("length")) &&
        (!VisSceneLoader_cl::ReadFloats(szValue, &fLength, 1) || !(fLength > 0.0f))) {
        reason = "attribute 'length' needs a number greater than 0";
        return false;
    }
    if ((szValue = pElement->Attribute("color"))) {
        bool bGood = VisSceneLoader_cl::ReadInts(szValue, color, 3);
        // Checked while still int: the casts to unsigned char below would turn 256 into 0 without
        // notice.
        for (int i = 0; bGood && i < 3; ++i)
            bGood = color[i] >= 0 && color[i] <= 255;
        if (!bGood) {
            reason = "attribute 'color' needs three whole numbers from 0 to 255";
            return false;
        }
    }
    // Added only after every check has passed, so a refused element leaves no half-set cone in the
    // list.
    VolumetricCone_cl* pCone = GlobalManager().AddCone();
    const char* szKey = pElement->Attribute("key");
    pCone->SetKey(szKey ? szKey : "");
    pCone->SetPosition(VisVector_cl(position[0], position[1], position[2]));
    pCone->SetDirection(VisVector_cl(direction[0], direction[1], direction[2]));
    pCone->SetAngle(fAngle);
    pCone->SetLength(fLength);
    pCone->SetColor(VColorRef(static_cast<unsigned char>(color[0]), static_cast<unsigned char>(color[1]),
                              static_cast<unsigned char>(color[2])));
    pCone->SetEnabled(true);
    pCone->GetVisibilityObject()->SetActivate(true);
    return true;
}

void VolumetricConeManager_cl::DrawCones() const {
    VisDrawList_cl& list = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();
    for (int i = 0; i < Instances.Count(); ++i) {
        const VolumetricCone_cl* pCone = Instances.GetAt(i);
        if (!pCone->IsDrawn())
            continue;
        VisDrawList_cl::Item3D item;
        item.m_kind = "lightcone";
        item.m_name = pCone->GetKey();
        item.m_position = pCone->GetPosition();
        // The generic item fields are reused here: the end holds the direction, not an end point,
        // and the radius holds the cone's length.
        item.m_end = pCone->GetDirection();
        item.m_fRadius = pCone->GetLength();
        item.m_fAngle = pCone->GetAngle();
        // Read from the shared static at draw time, so a changed detail level reaches all cones in
        // the next list.
        item.m_iDetail = VolumetricCone_cl::g_globalDetail;
        item.m_color = pCone->GetColor();
        list.Add3D(std::move(item));
    }
}
