/*
 * Reads a whole script file into memory as a resource, or gives none when that fails.
 */
#include <platform/engineplugin/VScriptResource.h>

#include <platform/base/VFileHelper.h>
#include <platform/core/app/VisFile_cl.h>

VScriptResource* VScriptResource::LoadFromFile(const char* szFileName) {
    if (!szFileName || !*szFileName)
        return nullptr;
    IVFileInStream* pStream = VisFile_cl::Open(szFileName);
    if (!pStream)
        return nullptr;
    std::vector<char> source;
    const bool bRead = VFileHelper::ReadAll(pStream, source);
    // Closed before the read result is checked, so a failed read leaves no stream open.
    pStream->Close();
    if (!bRead)
        return nullptr;
    return new VScriptResource(szFileName, std::move(source));
}
