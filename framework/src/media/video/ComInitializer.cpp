/*
 * Joins the creating thread to COM's single-threaded apartment and leaves it on destruction.
 */
#include "media/video/ComInitializer.h"

#include <platform/directshow/dshow.h>

namespace QL {

ComInitializer::ComInitializer() {
    CoInitialize(nullptr);
    ArmSingletonGuard();
}

ComInitializer::~ComInitializer() { CoUninitialize(); }

} // namespace QL
