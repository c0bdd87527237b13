/*
 * Reads the sound XML into sets, groups and records, and answers lookups by set and group name.
 * Each lookup goes from FindSet through FindGroup to the group itself and passes a null on, so an
 * unknown name gives no record instead of a failure. The library owns all that it returns; callers
 * get bare pointers that end with the set or group they came from.
 */
#include "media/sound/SoundLibrary.h"

#include "game/core/DataPaths.h"

#include <platform/base/VFileHelper.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisFile_cl.h>

#include <cstring>
#include <utility>

namespace QL {

namespace {

// An absent attribute becomes an empty text, since a std::string must not be built from a null
// pointer.
std::string Text(const TiXmlElement* element, const char* attribute) {
    const char* text = element->Attribute(attribute);
    return text ? text : "";
}

bool IsElement(const TiXmlElement* element, const char* name) { return std::strcmp(element->Value(), name) == 0; }

std::unique_ptr<SoundRecord> ReadSound(const TiXmlElement* element, int index) {
    auto record = std::make_unique<SoundRecord>();
    record->m_index = index;
    record->m_filename = Text(element, "filename");
    // A speed that cannot be parsed as a number leaves the record's default of 1.0.
    if (const char* speed = element->Attribute("speed")) {
        float value = 1.0f;
        if (XMLHelper::StringToFloats(speed, &value, 1) == 1)
            record->m_speed = value;
    }
    record->m_trackname = Text(element, "trackname");
    record->m_artistname = Text(element, "artistname");
    record->m_coverFilename = Text(element, "cover_filename");
    // The two flags read differently: cc needs the word "true", while loop is set by any text but
    // "false". The value "1" therefore sets loop and leaves cc off; an absent attribute leaves
    // either one off.
    const char* cc = element->Attribute("cc");
    record->m_cc = cc && VFileHelper::EqualsNoCase(cc, "true");
    const char* loop = element->Attribute("loop");
    record->m_loop = loop && !VFileHelper::EqualsNoCase(loop, "false");
    return record;
}

} // namespace

SoundLibrary::SoundLibrary(const std::string& fileName) { Load(fileName); }

SoundLibrary::~SoundLibrary() = default;

// Adds to what is already loaded: a second call keeps the sets whose names do not occur in the new
// file, and its record indices start from 0 again.
void SoundLibrary::Load(const std::string& fileName) {
    const std::string path = MakeBasePath(nullptr, fileName.c_str());
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, path.c_str(), Vision::File.GetManager()))
        return;
    const TiXmlElement* root = document.RootElement();
    if (!root || !IsElement(root, "sounds"))
        return;
    // Runs on across groups and sets: two sounds in the first group get 0 and 1, and the first
    // sound of the next group gets 2, even in another set.
    int index = 0;
    for (const TiXmlElement* setElement = root->FirstChildElement(); setElement;
         setElement = setElement->NextSiblingElement()) {
        // sound_group_id_map names numeric ids per group; the library reads nothing from it.
        if (!IsElement(setElement, "sound_set"))
            continue;
        auto set = std::make_unique<SoundSet>(Text(setElement, "id_name"), Text(setElement, "path"),
                                              Text(setElement, "prefix"));
        for (const TiXmlElement* groupElement = setElement->FirstChildElement("sound_group"); groupElement;
             groupElement = groupElement->NextSiblingElement("sound_group")) {
            auto group = std::make_unique<SoundGroup>(Text(groupElement, "id_name"),
                                                      SoundTypeFromName(groupElement->Attribute("sound_type")));
            for (const TiXmlElement* soundElement = groupElement->FirstChildElement("sound"); soundElement;
                 soundElement = soundElement->NextSiblingElement("sound"))
                group->AddSound(ReadSound(soundElement, index++));
            set->AddGroup(std::move(group));
        }
        // Of two sets with the same id_name the later one wins; the earlier is destroyed with its
        // groups and records, not merged.
        const std::string name = set->GetIdName();
        m_sets[name] = std::move(set);
    }
}

SoundSet* SoundLibrary::FindSet(const std::string& set) const {
    auto it = m_sets.find(set);
    return it == m_sets.end() ? nullptr : it->second.get();
}

SoundGroup* SoundLibrary::FindGroup(const std::string& set, const std::string& group) const {
    SoundSet* found = FindSet(set);
    return found ? found->FindGroup(group) : nullptr;
}

// Although const, a pick moves the group's playlist on, so repeated calls give different records.
SoundRecord* SoundLibrary::PickSound(const std::string& set, const std::string& group) const {
    SoundGroup* found = FindGroup(set, group);
    return found ? found->PickSound() : nullptr;
}

SoundRecord* SoundLibrary::GetSound(const std::string& set, const std::string& group, int position) const {
    SoundGroup* found = FindGroup(set, group);
    return found ? found->GetSound(position) : nullptr;
}

// Uses up a turn just as PickSound does: in a group of several records, a PickSound after it
// returns the next record, not the one whose index was given.
int SoundLibrary::PickSoundIndex(const std::string& set, const std::string& group) const {
    SoundRecord* record = PickSound(set, group);
    return record ? record->m_index : -1;
}

} // namespace QL
