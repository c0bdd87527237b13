/*
 * Takes a model or animation file from name to parsed content, in two stages: Open finds the
 * stream and the name it was opened under, and ReadAndClose consumes it. Failures and warnings are
 * written to the engine log by separate calls, so the caller decides what to report.
 */
#include <platform/core/animation/VisAnimFileLoader_cl.h>

#include <platform/base/VFileHelper.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>

IVFileInStream* VisAnimFileLoader_cl::Open(const char* file, std::string& resolved) {
    resolved = file ? file : "";
    if (!file || !*file)
        return nullptr;
    IVFileInStream* stream = VisFile_cl::Open(file);
    // The given name stays in place when the stream has none of its own.
    if (stream && stream->GetFileName())
        resolved = stream->GetFileName();
    return stream;
}

bool VisAnimFileLoader_cl::ReadAndClose(IVFileInStream* stream, VisGltfReader_cl::Content& content,
                                        std::string& error) {
    std::vector<char> bytes;
    const bool read = VFileHelper::ReadAll(stream, bytes);
    // Closed before the result is checked, so a failed read releases the stream too. The stream
    // must not be null and must not be used afterwards.
    stream->Close();
    if (!read) {
        error = "the file cannot be read";
        return false;
    }
    return VisGltfReader_cl::Read(bytes, content, error);
}

void VisAnimFileLoader_cl::LogFailure(const char* what, const char* file, const std::string& error) {
    Vision::GetEngineLog().AddLine(std::string(what) + " load failed: " + (file ? file : "") + ": " + error);
}

void VisAnimFileLoader_cl::LogWarnings(const char* file, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        Vision::GetEngineLog().AddLine(std::string(file ? file : "") + ": " + warning);
}
