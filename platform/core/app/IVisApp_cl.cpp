/*
 * Holds the current application in one global reference and gives each new application the
 * built-in physics module.
 */
#include <platform/core/app/IVisApp_cl.h>

#include <platform/core/physics/VisionPhysicsModule_cl.h>

namespace {
VSmartPtr<IVisApp_cl>& ApplicationSlot() {
    // Never deleted, so no static destructor releases the application at exit.
    static VSmartPtr<IVisApp_cl>* pSlot = new VSmartPtr<IVisApp_cl>();
    return *pSlot;
}
} // namespace

void Vision::SetApplication(IVisApp_cl* pApp) { ApplicationSlot() = pApp; }
IVisApp_cl* Vision::GetApplication() { return ApplicationSlot().GetPtr(); }

IVisApp_cl::IVisApp_cl() : m_spPhysicsModule(VisionPhysicsModule_cl::GetBuiltInModule()) {}
