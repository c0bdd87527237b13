/*
 * Lists the OpenAL devices that can really be opened, then lets a caller narrow the list and step
 * through what is left. The constructor does all the library work: it loads the function table,
 * reads the names, and opens each device briefly to record its actual name, version and extension.
 * The parallel vectors share one index, so an entry must be added to all of them together. Filters
 * and iteration later use just this recorded data.
 */
#include "media/sound/AudioDeviceList.h"

#include <algorithm>
#include <cstring>

namespace QL {

namespace {

// The minor number counts only when the major ones are equal: 1.0 is lower than 1.1, but 2.0 is
// not, although its minor number is smaller.
bool IsLower(int major, int minor, int thanMajor, int thanMinor) {
    return major < thanMajor || (major == thanMajor && minor < thanMinor);
}

} // namespace

AudioDeviceList::AudioDeviceList(const char* libraryName) {
    m_names.reserve(10);
    m_minorVersions.reserve(10);
    m_majorVersions.reserve(10);
    const OpenALFunctionTable& al = m_functions;
    if (LoadOpenAL(libraryName, &m_functions) && al.alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT")) {
        // Copied at once: a later query may rebuild the library's own strings.
        std::vector<std::string> names;
        // Names separated by a NUL, ended by an empty name.
        for (const ALCchar* name = al.alcGetString(nullptr, ALC_DEVICE_SPECIFIER); name && *name;
             name += std::strlen(name) + 1)
            names.push_back(name);
        const ALCchar* defaultText = al.alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
        const std::string defaultName = defaultText ? defaultText : "";
        for (int position = 0; position < static_cast<int>(names.size()); ++position) {
            const char* name = names[position].c_str();
            // This position counts enumerated names, not listed devices: with names A, B, C, where
            // B does not open and C is the default, it is 2 while C is listed at index 1.
            if (defaultText && defaultName == name)
                m_defaultDevice = position;
            ALCdevice* device = al.alcOpenDevice(name);
            if (!device)
                continue;
            if (ALCcontext* context = al.alcCreateContext(device, nullptr)) {
                // The alIsExtensionPresent query below asks the current context, so this device's
                // context has to be current first.
                al.alcMakeContextCurrent(context);
                const ALCchar* actual = al.alcGetString(device, ALC_DEVICE_SPECIFIER);
                // Several enumerated names can open the same actual device; only the first of them
                // gets an entry.
                if (actual && *actual && !IsListed(actual)) {
                    ALCint major = 0;
                    ALCint minor = 0;
                    al.alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &major);
                    al.alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &minor);
                    m_names.push_back(actual);
                    m_majorVersions.push_back(major);
                    m_minorVersions.push_back(minor);
                    // A placeholder that keeps the vectors equally long; ResetFilters selects
                    // every entry when the constructor ends.
                    m_selected.push_back(false);
                    m_extraMemory.push_back(al.alIsExtensionPresent("EAX-RAM") == AL_TRUE);
                }
                al.alcDestroyContext(context);
            }
            al.alcCloseDevice(device);
        }
    }
    ResetFilters();
}

AudioDeviceList::~AudioDeviceList() { UnloadOpenAL(); }

std::string AudioDeviceList::GetDeviceName(int index) const {
    return index >= 0 && index < GetDeviceCount() ? m_names[index] : std::string();
}

void AudioDeviceList::GetDeviceVersion(int index, int* major, int* minor) const {
    const bool valid = index >= 0 && index < GetDeviceCount();
    if (major)
        *major = valid ? m_majorVersions[index] : 0;
    if (minor)
        *minor = valid ? m_minorVersions[index] : 0;
}

bool AudioDeviceList::HasExtraMemory(int index) const {
    return index >= 0 && index < GetDeviceCount() && m_extraMemory[index];
}

// Filters only ever deselect, so successive calls combine and a device has to pass them all until
// ResetFilters is called.
void AudioDeviceList::FilterByMinVersion(int major, int minor) {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (IsLower(m_majorVersions[i], m_minorVersions[i], major, minor))
            m_selected[i] = false;
}

void AudioDeviceList::FilterByMaxVersion(int major, int minor) {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (IsLower(major, minor, m_majorVersions[i], m_minorVersions[i]))
            m_selected[i] = false;
}

void AudioDeviceList::FilterByExtension() {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (!m_extraMemory[i])
            m_selected[i] = false;
}

void AudioDeviceList::ResetFilters() {
    std::fill(m_selected.begin(), m_selected.end(), true);
    m_filterPosition = 0;
}

int AudioDeviceList::GetFirstFilteredDevice() { return FindSelected(0); }

int AudioDeviceList::GetNextFilteredDevice() { return FindSelected(m_filterPosition); }

bool AudioDeviceList::IsListed(const std::string& name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

// The position moves only on a hit. With three devices and the last two selected, the first call
// gives 1, the next gives 2, and further ones give 3, the device count, which callers must take as
// the end and not as an index.
int AudioDeviceList::FindSelected(int from) {
    for (int i = std::max(from, 0); i < GetDeviceCount(); ++i) {
        if (m_selected[i]) {
            m_filterPosition = i + 1;
            return i;
        }
    }
    return GetDeviceCount();
}

} // namespace QL
