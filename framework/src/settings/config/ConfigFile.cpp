/*
 * Loads and saves the settings as one XML document with a child element per named section. The
 * sections read and write their own elements; this code finds the file, walks m_sections and
 * handles failure. Load tries the save game base folder first, then the folders just above the
 * mounted data directories, and falls back to defaults. Save builds the document in memory and
 * replaces the file in one step.
 */
#include "settings/config/ConfigFile.h"

#include "game/support/ProblemReporter.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/base/VFileHelper.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/windows/Folders.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace QL {

namespace {

namespace fs = std::filesystem;

// Compares whole path components, so "/game/data2" is not inside "/game/data", as a plain text
// prefix test would have it. A folder counts as inside itself. Nothing is resolved here, so both
// paths have to be normalised beforehand.
bool IsInside(const fs::path& path, const fs::path& folder) {
    auto pathPart = path.begin();
    for (auto folderPart = folder.begin(); folderPart != folder.end(); ++folderPart, ++pathPart) {
        // A folder spelled "/game/" ends in an empty component that "/game" lacks; reaching it
        // means all real components matched.
        if (folderPart->empty() && std::next(folderPart) == folder.end())
            return true; // trailing separator
        if (pathPart == path.end() || *pathPart != *folderPart)
            return false;
    }
    return true;
}

// "..\<file>" over the data directories: the file layer keeps a relative path inside the directory it is
// resolved in, so the parent of each mounted folder is looked at here, in mount order, and only while it
// lies inside the working folder. Paths are compared as spelled: the assembled working folder links to
// its data, and the link's target must not decide where the file is taken from.
bool LoadFromAboveDataDirectories(TiXmlDocument& doc, const std::string& fileName) {
    const std::string working = GetCurrentFolder();
    if (working.empty())
        return false;
    const fs::path workingFolder = fs::path(working).lexically_normal();
    for (int i = 0; i < Vision::File.GetNumDataDirectories(); ++i) {
        const std::string directory = VFileHelper::NormalizeSeparators(Vision::File.GetDataDirectory(i));
        if (directory.empty())
            continue;
        fs::path mounted(directory);
        if (mounted.is_relative())
            mounted = workingFolder / mounted;
        mounted = mounted.lexically_normal();
        if (!VFileHelper::ExistsDir(mounted.string().c_str()))
            continue; // an archive has no folder above it
        // With the working folder "/game", the mounted "data" becomes "/game/data" and its parent
        // "/game" is accepted. Were "/game" itself mounted, its parent "/" would be rejected.
        const fs::path parent = mounted.parent_path();
        if (!IsInside(parent, workingFolder))
            continue;
        std::string hostPath;
        if (!VFileHelper::FindBelow(parent.string(), {fileName}, VFileHelper::EntryKind::File, hostPath))
            continue;
        // A file that does not load does not end the search; the next data directory is tried.
        if (XMLHelper::LoadDocument(doc, hostPath.c_str()))
            return true;
    }
    return false;
}

} // namespace

ConfigFile::ConfigFile() : m_fileName("game.cfg") {}

ConfigFile::~ConfigFile() { m_sections.clear(); }

bool ConfigFile::Load() {
    const std::string path = SaveGameManager::GetInstance()->GetBaseFolder() + m_fileName;
    TiXmlDocument doc;
    // The fallback search runs only when the file in the base folder does not load.
    if (!XMLHelper::LoadDocument(doc, path.c_str(), Vision::File.GetManager()) &&
        !LoadFromAboveDataDirectories(doc, m_fileName)) {
        // With no file at all, the named sections get their defaults and the caller is told by
        // false.
        for (auto& [name, section] : m_sections)
            if (!name.empty())
                section->SetDefaults();
        return false;
    }
    TiXmlElement* root = doc.FirstChildElement(kRootName);
    if (!root)
        return true;
    for (auto& [name, section] : m_sections) {
        if (name.empty())
            continue;
        // A section without an element in the file is not touched and keeps its present values.
        if (TiXmlElement* element = root->FirstChildElement(name.c_str()))
            section->Load(element);
    }
    return true;
}

bool ConfigFile::Save() {
    TiXmlDocument doc;
    doc.InsertEndChild(TiXmlDeclaration("1.0", kDeclarationEncoding, "yes"));
    doc.InsertEndChild(TiXmlComment(kWarningComment));
    // InsertEndChild stores a copy and returns it, so children have to be added to the returned
    // node. For the same reason nameElement gets its text before it is inserted.
    TiXmlNode* root = doc.InsertEndChild(TiXmlElement(kRootName));
    if (!root)
        return false;
    TiXmlElement nameElement("Name");
    nameElement.InsertEndChild(TiXmlText(kProductName));
    root->InsertEndChild(nameElement);
    for (auto& [name, section] : m_sections) {
        if (name.empty())
            continue;
        TiXmlNode* element = root->InsertEndChild(TiXmlElement(name.c_str()));
        if (element)
            section->Save(element->ToElement());
    }

    // Printing to memory first means that a failed print never touches the existing file.
    std::vector<uint8_t> bytes;
    IVFileOutStream* stream = new VMemoryOutStream(bytes);
    const bool printed = XMLHelper::SaveDocument(doc, stream);
    stream->Close();
    const std::string path = VFileHelper::ResolvePath(SaveGameManager::GetInstance()->GetBaseFolder() + m_fileName);
    // An empty reason stands for success so far; after a failed print the file replacement is not
    // attempted.
    std::string reason = printed ? "" : "the document could not be written";
    if (reason.empty() && !VFileHelper::ReplaceFileAtomically(path, bytes.data(), bytes.size()))
        reason = std::strerror(errno);
    const std::string message = "The settings could not be saved to " + path + " (" + reason + ").";
    // The message goes in as an argument to "%s" because the path in it could contain percent
    // signs.
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, reason.empty(), "%s", message.c_str())) {
        AnnounceSaveFailure(message);
        return false;
    }
    return true;
}

} // namespace QL
