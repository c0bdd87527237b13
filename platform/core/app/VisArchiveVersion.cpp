/*
 * Accepts an archive only when its loading version equals the version this build writes.
 */
#include <platform/core/app/VisArchiveVersion.h>

#include <platform/base/VArchive.h>

namespace Vision {

int GetArchiveVersion() { return kArchiveVersion; }

bool IsValidArchive(const VArchive& archive) { return archive.GetLoadingVersion() == kArchiveVersion; }

} // namespace Vision
