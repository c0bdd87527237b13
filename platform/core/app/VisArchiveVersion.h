#pragma once

class VArchive;

namespace Vision {

// The version this build writes at the head of its archive files (configs.bin, save games).
constexpr int kArchiveVersion = 1;

int GetArchiveVersion();
// True when the archive's loading version is one this build reads (platform/FORMATS.md, "Archives").
bool IsValidArchive(const VArchive& archive);

} // namespace Vision
