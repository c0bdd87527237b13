#pragma once

#include <platform/core/math/VisVector_cl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace QL {

// One element of an XML file as a tree of nodes: the element's attributes as string pairs, its child
// elements as child nodes. Values stay strings until a getter converts them.
//
// Paths are dotted ("strategies.orbit.distance"): every part but the last names a child, the last an
// attribute. Children of an element whose name begins with "list_" are reached only through
// GetOrderedChildren, and may share a name; elsewhere the last child of a name is the named one.
class Blueprint {
public:
    Blueprint();
    ~Blueprint();
    Blueprint(const Blueprint&) = delete;
    Blueprint& operator=(const Blueprint&) = delete;

    // Through the file layer (data directories and mounted archives). On failure (a missing or
    // malformed file) returns false and keeps the node as it was; otherwise the node is replaced by
    // the document's root element, or left empty when the document has none.
    bool LoadFile(const std::string& path);
    // Destroys every child node and empties the attributes.
    void Clear();
    // A deep copy: name, file name, attributes and every child.
    std::unique_ptr<Blueprint> Clone() const;
    // Sets (or adds) an attribute of this node.
    void SetAttribute(const std::string& name, const std::string& value);

    const std::string& GetName() const { return m_name; }
    const std::string& GetFileName() const { return m_fileName; }

    // True when the path ends on an existing attribute.
    bool Has(const std::string& path) const;

    // Each getter returns false and leaves out unchanged when the path names no attribute or the value
    // does not convert; the forms with a default set out to the default first.
    bool GetString(const std::string& path, std::string& out) const;
    bool GetString(const std::string& path, std::string& out, const std::string& defaultValue) const;
    // ParseBool: "true"/"1"/"yes", "false"/"0"/"no", any letter case, blanks around ignored.
    bool GetBool(const std::string& path, bool& out) const;
    bool GetBool(const std::string& path, bool& out, bool defaultValue) const;
    // The first number of the value.
    bool GetInt(const std::string& path, int& out) const;
    bool GetInt(const std::string& path, int& out, int defaultValue) const;
    bool GetFloat(const std::string& path, float& out) const;
    bool GetFloat(const std::string& path, float& out, float defaultValue) const;
    // Needs three numbers, which become x, y and z; w is kept (the default's with the second form).
    bool GetVector3(const std::string& path, VisVector_cl& out) const;
    bool GetVector3(const std::string& path, VisVector_cl& out, const VisVector_cl& defaultValue) const;
    // Needs four numbers: x, y, z and w.
    bool GetVector4(const std::string& path, VisVector_cl& out) const;
    bool GetVector4(const std::string& path, VisVector_cl& out, const VisVector_cl& defaultValue) const;

    // The node every part of the path leads to through the named children; none when a part is
    // missing or the path is blank.
    const Blueprint* GetChild(const std::string& path) const;
    Blueprint* GetChild(const std::string& path);
    // The named children in name order.
    std::vector<const Blueprint*> GetChildren() const;
    std::vector<Blueprint*> GetChildren();
    // Every child in document order.
    std::vector<const Blueprint*> GetOrderedChildren() const;
    std::vector<Blueprint*> GetOrderedChildren();
    std::vector<std::string> GetAttributeNames() const;
    std::vector<std::string> GetChildNames() const;

private:
    void ReadElement(const TiXmlElement& element);
    const std::string* FindAttribute(const std::string& path) const;
    bool GetFloats(const std::string& path, float* values, int count) const;

    std::string m_fileName;
    std::string m_name;
    std::map<std::string, std::string> m_attributes;
    std::map<std::string, Blueprint*> m_namedChildren;
    std::vector<std::unique_ptr<Blueprint>> m_orderedChildren;
};

} // namespace QL
