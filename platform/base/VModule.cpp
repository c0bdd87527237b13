#include <platform/base/VModule.h>

// The platform's own module record, which carries no plugin.
VModule g_vBaseModule("Vision Base", "Throwline platform", "Platform base classes");
