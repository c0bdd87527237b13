#pragma once

#include <string>

namespace tltest {

// Every test process runs with its own temporary HOME, XDG_CONFIG_HOME and working folder,
// so no test touches the real user folder or registry file.
const std::string& TempRoot();

// A fresh, empty folder below TempRoot(), unique per call.
std::string MakeTempDir(const std::string& hint = "dir");

// Absolute path of a file below tests/fixtures.
std::string FixturePath(const std::string& relative);

void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);

} // namespace tltest
