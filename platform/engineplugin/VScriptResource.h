#pragma once

#include <platform/base/VRefCounter.h>

#include <string>
#include <utility>
#include <vector>

// A script file as read through the file layer.
class VScriptResource : public VRefCounter {
public:
    VScriptResource(std::string fileName, std::vector<char> source)
        : m_fileName(std::move(fileName)), m_source(std::move(source)) {}

    // The path as the script was asked for ("Scripts\test.lua"); also the chunk's name.
    const char* GetFilename() const { return m_fileName.c_str(); }
    const std::vector<char>& GetSource() const { return m_source; }

    // None when the file is found nowhere in the data directories.
    static VScriptResource* LoadFromFile(const char* szFileName);

private:
    std::string m_fileName;
    std::vector<char> m_source;
};
