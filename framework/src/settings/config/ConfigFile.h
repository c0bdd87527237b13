#pragma once

#include "settings/config/ConfigSection.h"

#include <map>
#include <memory>
#include <string>

namespace QL {

// game.cfg in the user's base folder and the sections it holds, by ascending name.
class ConfigFile {
public:
    static constexpr const char* kDeclarationEncoding = "iso-8859-15";
    static constexpr const char* kWarningComment = "Warning: change on own risk!";
    static constexpr const char* kRootName = "Configuration";
    static constexpr const char* kProductName = "TL Courtwerk";

    ConfigFile();
    virtual ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // Reads base folder + file name, else "..\" + file name: the working folder beside the mounted "data"
    // folder. When neither loads every section gets SetDefaults and the result is false. A section without
    // an element keeps what it holds.
    bool Load();
    // Writes the whole document through a temporary file beside game.cfg, renamed over it only when
    // everything was written; otherwise the old file stays as it was and the result is false.
    bool Save();

    const std::string& GetFileName() const { return m_fileName; }

protected:
    using SectionMap = std::map<std::string, std::unique_ptr<ConfigSection>>;

    std::string m_fileName;
    SectionMap m_sections;
};

} // namespace QL
