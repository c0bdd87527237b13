#pragma once

#include <platform/core/animation/VisGltfReader_cl.h>

#include <string>
#include <vector>

class IVFileInStream;

// The file side of the model and sequence-set caches: opening through the file layer, reading and logging.
class VisAnimFileLoader_cl {
public:
    // Null when the file is found nowhere; resolved is then the name as given, else the file the layer opened.
    static IVFileInStream* Open(const char* file, std::string& resolved);
    // Reads the stream to its end, closes it and parses the bytes.
    static bool ReadAndClose(IVFileInStream* stream, VisGltfReader_cl::Content& content, std::string& error);

    // One engine-log line: "<what> load failed: <file>: <error>".
    static void LogFailure(const char* what, const char* file, const std::string& error);
    // One engine-log line per warning: "<file>: <warning>".
    static void LogWarnings(const char* file, const std::vector<std::string>& warnings);
};
