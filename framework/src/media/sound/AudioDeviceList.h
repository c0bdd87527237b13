#pragma once

#include "media/sound/OpenALFunctionTable.h"

#include <string>
#include <vector>

namespace QL {

// The installed OpenAL devices, enumerated through a library loaded at run time. When the library or its
// enumeration extension is missing, the list is empty. Indices outside the list answer an empty name and
// version 0.0.
class AudioDeviceList {
public:
    // The library name defaults to the loader's.
    explicit AudioDeviceList(const char* libraryName = nullptr);
    // Unloads the library.
    ~AudioDeviceList();
    AudioDeviceList(const AudioDeviceList&) = delete;
    AudioDeviceList& operator=(const AudioDeviceList&) = delete;

    int GetDeviceCount() const { return static_cast<int>(m_names.size()); }
    std::string GetDeviceName(int index) const;
    void GetDeviceVersion(int index, int* major, int* minor) const;
    bool HasExtraMemory(int index) const;
    // The enumeration position of the system's default device; every enumerated name counts, skipped ones too.
    int GetDefaultDevice() const { return m_defaultDevice; }

    // Deselect every device whose version is lower (or higher) than major.minor.
    void FilterByMinVersion(int major, int minor);
    void FilterByMaxVersion(int major, int minor);
    // Deselects every device whose context lacks "EAX-RAM".
    void FilterByExtension();
    void ResetFilters();
    // The first selected device from the start (or from where the last call left off); the device count when
    // none is selected.
    int GetFirstFilteredDevice();
    int GetNextFilteredDevice();

private:
    bool IsListed(const std::string& name) const;
    int FindSelected(int from);

    OpenALFunctionTable m_functions;
    std::vector<std::string> m_names;
    int m_defaultDevice = 0;
    std::vector<int> m_minorVersions;
    std::vector<int> m_majorVersions;
    std::vector<bool> m_selected;
    std::vector<bool> m_extraMemory;
    int m_filterPosition = 0;
};

} // namespace QL
