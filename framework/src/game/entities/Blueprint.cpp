/*
 * Reads an XML file into a tree of nodes and answers dotted-path queries on it. LoadFile parses
 * the document and ReadElement copies it recursively, so the tree does not need the TinyXML
 * document afterwards. The typed getters go through FindAttribute, which walks the named children
 * and returns the raw string to convert. Ownership lies with the ordered list alone; the name map
 * holds plain pointers into it, so the two must be filled, cloned and cleared together.
 */
#include "game/entities/Blueprint.h"

#include "game/support/StringUtils.h"

#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisFile_cl.h>

#include <algorithm>
#include <tinyxml.h>

namespace QL {

namespace {

constexpr const char* kListPrefix = "list_";

// Only blanks are taken out of the path (tabs and line ends stay); a '.' at the end adds no part.
std::vector<std::string> SplitPath(const std::string& path) {
    std::string compact = path;
    compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
    std::vector<std::string> parts;
    size_t start = 0;
    // For "a.b.c" the dots at 1 and 3 give "a" and "b", and the rest from 4 gives "c" below. Two
    // dots in a row give an empty part, so "a..b" becomes "a", "" and "b".
    for (size_t dot = compact.find('.'); dot != std::string::npos; dot = compact.find('.', start)) {
        parts.push_back(compact.substr(start, dot - start));
        start = dot + 1;
    }
    // Here start equals the size when the path is empty or ends on a dot, and nothing is added
    // then.
    if (start < compact.size())
        parts.push_back(compact.substr(start));
    return parts;
}

// Callers test this before splitting: a path of blanks alone splits into no parts, and
// FindAttribute takes the last part without asking whether there is one.
bool IsBlank(const std::string& path) {
    std::string trimmed = path;
    TrimWhitespace(trimmed);
    return trimmed.empty();
}

} // namespace

Blueprint::Blueprint() = default;

Blueprint::~Blueprint() { Clear(); }

bool Blueprint::LoadFile(const std::string& path) {
    TiXmlDocument document;
    // Parsed into a local document first, so a failure returns before anything in this node is
    // touched.
    if (!XMLHelper::LoadDocument(document, path.c_str(), Vision::File.GetManager()))
        return false;
    // ReadElement only adds to the containers, so the old content has to go first. Clear leaves
    // the two names alone, which is why they are emptied separately.
    Clear();
    m_fileName.clear();
    m_name.clear();
    if (const TiXmlElement* root = document.RootElement()) {
        m_fileName = path;
        ReadElement(*root);
    }
    return true;
}

// Pointers handed out earlier by the child getters and by FindAttribute dangle after this. The
// name map is emptied before the nodes it points to are destroyed.
void Blueprint::Clear() {
    m_attributes.clear();
    m_namedChildren.clear();
    m_orderedChildren.clear();
}

std::unique_ptr<Blueprint> Blueprint::Clone() const {
    auto copy = std::make_unique<Blueprint>();
    copy->m_fileName = m_fileName;
    copy->m_name = m_name;
    copy->m_attributes = m_attributes;
    for (const std::unique_ptr<Blueprint>& child : m_orderedChildren)
        copy->m_orderedChildren.push_back(child->Clone());
    // The named child of a name is the last of that name, as when read.
    for (const auto& [name, child] : m_namedChildren) {
        // The map points into the source tree, so each pointer is turned into a position and
        // looked up in the copy, which has the same order. If "orbit" is the third source child,
        // the copy's "orbit" becomes its own child at index 2.
        const auto it = std::find_if(m_orderedChildren.begin(), m_orderedChildren.end(),
                                     [child = child](const std::unique_ptr<Blueprint>& c) { return c.get() == child; });
        if (it != m_orderedChildren.end())
            copy->m_namedChildren[name] = copy->m_orderedChildren[it - m_orderedChildren.begin()].get();
    }
    return copy;
}

void Blueprint::SetAttribute(const std::string& name, const std::string& value) { m_attributes[name] = value; }

void Blueprint::ReadElement(const TiXmlElement& element) {
    m_name = element.Value();
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        m_attributes[attribute->Name()] = attribute->Value();
    // True only when the prefix stands at the very start: "list_waves" is a list, "my_list_waves"
    // is not.
    const bool isList = m_name.rfind(kListPrefix, 0) == 0;
    for (const TiXmlElement* childElement = element.FirstChildElement(); childElement;
         childElement = childElement->NextSiblingElement()) {
        auto child = std::make_unique<Blueprint>();
        // Set before the recursion, because the child hands its own file name on to its children
        // in the same way.
        child->m_fileName = m_fileName;
        child->ReadElement(*childElement);
        // The raw pointer is taken before the move below empties child; the node itself stays at
        // its address. With two children of one name the later one overwrites the map entry, and
        // the earlier one is still in the ordered list.
        if (!isList)
            m_namedChildren[child->m_name] = child.get();
        m_orderedChildren.push_back(std::move(child));
    }
}

// For "strategies.orbit.distance" the loop steps from this node to "strategies" and then "orbit",
// and "distance" is looked up there. A single part skips the loop and is an attribute of this
// node. The result points into the attribute map and is valid only while that entry exists.
const std::string* Blueprint::FindAttribute(const std::string& path) const {
    if (IsBlank(path))
        return nullptr;
    std::vector<std::string> parts = SplitPath(path);
    const Blueprint* node = this;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        TrimWhitespace(parts[i]);
        auto found = node->m_namedChildren.find(parts[i]);
        if (found == node->m_namedChildren.end())
            return nullptr;
        node = found->second;
    }
    auto found = node->m_attributes.find(parts.back());
    return found != node->m_attributes.end() ? &found->second : nullptr;
}

bool Blueprint::Has(const std::string& path) const { return FindAttribute(path) != nullptr; }

bool Blueprint::GetString(const std::string& path, std::string& out) const {
    const std::string* value = FindAttribute(path);
    if (!value)
        return false;
    out = *value;
    return true;
}

// The return value still tells whether the attribute was there; a caller that is content with the
// default can ignore it.
bool Blueprint::GetString(const std::string& path, std::string& out, const std::string& defaultValue) const {
    out = defaultValue;
    return GetString(path, out);
}

bool Blueprint::GetBool(const std::string& path, bool& out) const {
    const std::string* value = FindAttribute(path);
    return value && ParseBool(*value, out);
}

bool Blueprint::GetBool(const std::string& path, bool& out, bool defaultValue) const {
    out = defaultValue;
    return GetBool(path, out);
}

bool Blueprint::GetInt(const std::string& path, int& out) const {
    const std::string* value = FindAttribute(path);
    // Converted into a local, so that a value without a number leaves out as it was.
    int number = 0;
    if (!value || XMLHelper::StringToInts(value->c_str(), &number, 1) < 1)
        return false;
    out = number;
    return true;
}

bool Blueprint::GetInt(const std::string& path, int& out, int defaultValue) const {
    out = defaultValue;
    return GetInt(path, out);
}

// All or nothing for the caller, but values may be partly written on failure: "1 2" with count 3
// yields two numbers and false. The public getters therefore pass a local array and copy only on
// success.
bool Blueprint::GetFloats(const std::string& path, float* values, int count) const {
    const std::string* value = FindAttribute(path);
    return value && XMLHelper::StringToFloats(value->c_str(), values, count) >= count;
}

bool Blueprint::GetFloat(const std::string& path, float& out) const {
    float number = 0.0f;
    if (!GetFloats(path, &number, 1))
        return false;
    out = number;
    return true;
}

bool Blueprint::GetFloat(const std::string& path, float& out, float defaultValue) const {
    out = defaultValue;
    return GetFloat(path, out);
}

bool Blueprint::GetVector3(const std::string& path, VisVector_cl& out) const {
    float numbers[3] = {};
    if (!GetFloats(path, numbers, 3))
        return false;
    out.Set(numbers[0], numbers[1], numbers[2]);
    return true;
}

bool Blueprint::GetVector3(const std::string& path, VisVector_cl& out, const VisVector_cl& defaultValue) const {
    out = defaultValue;
    return GetVector3(path, out);
}

bool Blueprint::GetVector4(const std::string& path, VisVector_cl& out) const {
    float numbers[4] = {};
    if (!GetFloats(path, numbers, 4))
        return false;
    out = VisVector_cl(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool Blueprint::GetVector4(const std::string& path, VisVector_cl& out, const VisVector_cl& defaultValue) const {
    out = defaultValue;
    return GetVector4(path, out);
}

// Unlike in FindAttribute, the last part names a child too, so "strategies.orbit" gives the node
// "orbit" and not an attribute.
const Blueprint* Blueprint::GetChild(const std::string& path) const {
    if (IsBlank(path))
        return nullptr;
    const Blueprint* node = this;
    for (std::string& part : SplitPath(path)) {
        TrimWhitespace(part);
        auto found = node->m_namedChildren.find(part);
        if (found == node->m_namedChildren.end())
            return nullptr;
        node = found->second;
    }
    return node;
}

Blueprint* Blueprint::GetChild(const std::string& path) {
    // Casting const away is sound here because this overload is only reached on a node that is not
    // const; the walk is shared with the const form.
    return const_cast<Blueprint*>(static_cast<const Blueprint*>(this)->GetChild(path));
}

// Built from the name map, so a "list_" element gives an empty result and of several children with
// one name only the last appears. GetChildNames runs over the same map, so its names match this
// list index by index.
std::vector<const Blueprint*> Blueprint::GetChildren() const {
    std::vector<const Blueprint*> children;
    children.reserve(m_namedChildren.size());
    for (const auto& entry : m_namedChildren)
        children.push_back(entry.second);
    return children;
}

std::vector<Blueprint*> Blueprint::GetChildren() {
    std::vector<Blueprint*> children;
    children.reserve(m_namedChildren.size());
    for (const auto& entry : m_namedChildren)
        children.push_back(entry.second);
    return children;
}

std::vector<const Blueprint*> Blueprint::GetOrderedChildren() const {
    std::vector<const Blueprint*> children;
    children.reserve(m_orderedChildren.size());
    for (const auto& child : m_orderedChildren)
        children.push_back(child.get());
    return children;
}

std::vector<Blueprint*> Blueprint::GetOrderedChildren() {
    std::vector<Blueprint*> children;
    children.reserve(m_orderedChildren.size());
    for (const auto& child : m_orderedChildren)
        children.push_back(child.get());
    return children;
}

std::vector<std::string> Blueprint::GetAttributeNames() const {
    std::vector<std::string> names;
    names.reserve(m_attributes.size());
    for (const auto& entry : m_attributes)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> Blueprint::GetChildNames() const {
    std::vector<std::string> names;
    names.reserve(m_namedChildren.size());
    for (const auto& entry : m_namedChildren)
        names.push_back(entry.first);
    return names;
}

} // namespace QL
