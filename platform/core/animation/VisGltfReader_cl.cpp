/*
 * Parses a glTF file held in memory with tiny_gltf and converts it to engine data: a skeleton, one
 * merged mesh, animation sequences and a collision box. Read chooses between binary and text
 * parsing and then lets Reader run its steps in a fixed order, later steps relying on what earlier
 * ones checked or stored. The first failing step sets the error text and ends the run. The result
 * is built apart and moved to the caller at the end, so a failure leaves the caller with empty
 * content.
 */
#include <platform/core/animation/VisGltfReader_cl.h>

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {

// Nothing outside the file itself is ever read: buffers with a file URI fail, images keep their URI.
bool NoFileExists(const std::string&, void*) { return false; }
// Paths are passed through as they are, since no file is going to be opened for them.
std::string KeepPath(const std::string& path, void*) { return path; }
bool NoReadFile(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err)
        *err += "outside files are not read";
    return false;
}
bool NoWriteFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
// Reports success without decoding the pixels, so the image format cannot make the load fail; the
// reader uses just the image's name and URI.
bool KeepImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// glTF: metres, +Y up, front +Z. Engine: centimetres, +Z up, front -Y. The change is a quarter turn about x.
VisVector_cl ToEnginePosition(const float* p) { return VisVector_cl(100.0f * p[0], -100.0f * p[2], 100.0f * p[1]); }
// A direction has no unit, so the factor 100 is left out: glTF's up (0, 1, 0) becomes (0, 0, 1).
VisVector_cl ToEngineDirection(const float* p) { return VisVector_cl(p[0], -p[2], p[1]); }
// Scale factors move with their axes but have no direction, so no sign changes: (1, 2, 3) becomes
// (1, 3, 2).
VisVector_cl ToEngineScale(const float* s) { return VisVector_cl(s[0], s[2], s[1]); }
// glTF rotations are textbook quaternions; the engine keeps the conjugate.
VisQuaternion_cl ToEngineRotation(const float* q) {
    // The vector part (x, y, z) turns like a direction into (x, -z, y), and the conjugate negates
    // it to (-x, z, -y); w stays. A glTF quarter turn about +Y, (0, 0.707, 0, 0.707), thus becomes
    // (0, 0, -0.707, 0.707).
    VisQuaternion_cl r(-q[0], q[2], -q[1], q[3]);
    r.Normalize();
    return r;
}

// Converts one parsed model. It holds references to the model, the result and the error text, so
// all three must outlive it; m_parents and m_jointCount carry findings from one step to the next.
class Reader {
public:
    Reader(const tinygltf::Model& model, VisGltfReader_cl::Content& content, std::string& error)
        : m_model(model), m_content(content), m_error(error) {}

    bool Run() {
        // The order matters. Accessors read through buffer views that must be checked first, the
        // skeleton climbs the parent table that CheckNodes fills, and the meshes compare joint
        // indices with the count that ReadSkeleton stores. The collision box comes after the
        // meshes because ReadMeshes sets its default.
        return CheckVersion() && CheckBuffers() && CheckNodes() && ReadSkeleton() && ReadMeshes() && ReadAnimations() &&
               ReadCollisionBox();
    }

private:
    // The result is false every time, so a check can report its error and leave in one statement.
    bool Fail(const std::string& text) {
        m_error = text;
        return false;
    }

    bool CheckVersion() {
        // Comparing two characters accepts every 2.x version, while "20.0" fails because its
        // second character is not the dot.
        if (m_model.asset.version.compare(0, 2, "2.") != 0)
            return Fail("not a glTF 2.0 asset");
        return true;
    }

    bool CheckBuffers() {
        for (size_t i = 0; i < m_model.bufferViews.size(); ++i) {
            const tinygltf::BufferView& view = m_model.bufferViews[i];
            if (view.buffer < 0 || view.buffer >= static_cast<int>(m_model.buffers.size()))
                return Fail("buffer view " + std::to_string(i) + " names no buffer");
            // Added as 64-bit numbers so that the sum does not wrap where size_t has 32 bits. Span
            // relies on the views lying inside their buffers and does not check this again.
            const uint64_t end = uint64_t(view.byteOffset) + uint64_t(view.byteLength);
            if (end > m_model.buffers[view.buffer].data.size())
                return Fail("buffer view " + std::to_string(i) + " lies beyond its buffer");
        }
        return true;
    }

    // Every node has at most one parent and the hierarchy has no cycle.
    bool CheckNodes() {
        const int count = static_cast<int>(m_model.nodes.size());
        // -1 marks a node that no other node has claimed as its child.
        m_parents.assign(count, -1);
        for (int i = 0; i < count; ++i) {
            for (int child : m_model.nodes[i].children) {
                if (child < 0 || child >= count)
                    return Fail("node " + std::to_string(i) + " has a child that does not exist");
                // A second claim fails even when it comes from the same parent listing the child
                // twice.
                if (m_parents[child] != -1 || child == i)
                    return Fail("node " + std::to_string(child) + " has two parents or is its own child");
                m_parents[child] = i;
            }
        }
        // In a tree of count nodes a climb takes at most count - 1 steps, so a longer one is going
        // round in a loop. Without this check the climb in ReadSkeleton might not end.
        for (int i = 0; i < count; ++i) {
            int steps = 0;
            for (int n = m_parents[i]; n != -1; n = m_parents[n])
                if (++steps > count)
                    return Fail("the node hierarchy has a cycle");
        }
        return true;
    }

    // The accessor's bytes, checked against its buffer view, its type and the component types allowed.
    bool Span(int index, int type, std::initializer_list<int> componentTypes, const char* use,
              const unsigned char*& data, size_t& stride, size_t& count) {
        if (index < 0 || index >= static_cast<int>(m_model.accessors.size()))
            return Fail(std::string("the ") + use + " accessor does not exist");
        const tinygltf::Accessor& accessor = m_model.accessors[index];
        bool allowed = false;
        for (int c : componentTypes)
            allowed = allowed || accessor.componentType == c;
        if (accessor.type != type || !allowed)
            return Fail("accessor " + std::to_string(index) + " has the wrong type for " + use);
        // A sparse accessor keeps some of its values in a separate place, which walking the view
        // by stride would miss.
        if (accessor.sparse.isSparse)
            return Fail("accessor " + std::to_string(index) + " is sparse");
        if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(m_model.bufferViews.size()))
            return Fail("accessor " + std::to_string(index) + " has no buffer view");
        const tinygltf::BufferView& view = m_model.bufferViews[accessor.bufferView];
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        if (componentSize <= 0 || components <= 0)
            return Fail("accessor " + std::to_string(index) + " has the wrong type for " + use);
        const uint64_t elementSize = uint64_t(componentSize) * uint64_t(components);
        // A stride of 0 means that the elements are tightly packed, so three floats advance by 12
        // bytes.
        stride = view.byteStride ? view.byteStride : static_cast<size_t>(elementSize);
        if (stride < elementSize)
            return Fail("accessor " + std::to_string(index) + " has a stride below its element size");
        count = accessor.count;
        if (count > 0) {
            // The last element needs its own size and not a full stride: 10 elements of 12 bytes
            // at stride 16 and offset 0 need 9 * 16 + 12 = 156 bytes.
            const uint64_t last = uint64_t(accessor.byteOffset) + uint64_t(stride) * uint64_t(count - 1) + elementSize;
            if (count > (uint64_t(1) << 32) || last > view.byteLength)
                return Fail("accessor " + std::to_string(index) + " lies beyond its buffer view");
        }
        data = m_model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
        return true;
    }

    static float Component(const unsigned char* p, int componentType, bool normalized) {
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied bytewise, because the position in the buffer need not be aligned for a float.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // A normalised value is a fraction of the type's maximum: 51 gives 51 / 255 = 0.2.
            return normalized ? p[0] / 255.0f : p[0];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        // ReadFloats admits only the three types above, so this branch is not reached through it.
        default:
            return 0.0f;
        }
    }

    // Floats of a float accessor (or, where allowed, a normalised unsigned one), components per element.
    bool ReadFloats(int index, int type, bool allowNormalized, const char* use, std::vector<float>& out) {
        const unsigned char* data;
        size_t stride, count;
        std::initializer_list<int> floatOnly{TINYGLTF_COMPONENT_TYPE_FLOAT};
        std::initializer_list<int> normalized{TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
        if (!Span(index, type, allowNormalized ? normalized : floatOnly, use, data, stride, count))
            return false;
        const tinygltf::Accessor& accessor = m_model.accessors[index];
        // Unsigned integers are accepted only as normalised fractions; after this check the loop
        // can pass true to Component, which ignores the flag for floats.
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !accessor.normalized)
            return Fail("accessor " + std::to_string(index) + " has the wrong type for " + use);
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        // The output is tightly packed whatever the stride in the file: component c of element i
        // is at i * components + c.
        out.resize(count * components);
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < components; ++c) {
                const float v = Component(data + i * stride + c * componentSize, accessor.componentType, true);
                // Refusing NaN and infinity here keeps them out of the bounding box, the key times
                // and the transforms built from these values.
                if (!std::isfinite(v))
                    return Fail("accessor " + std::to_string(index) + " holds a value that is not finite");
                out[i * components + c] = v;
            }
        return true;
    }

    // The integer counterpart of ReadFloats: components of 1, 2 or 4 bytes are widened to 32 bits
    // without scaling. It does not check what the values refer to; the caller compares them with
    // the number of joints or vertices.
    bool ReadUnsigned(int index, int type, std::initializer_list<int> componentTypes, const char* use,
                      std::vector<uint32_t>& out) {
        const unsigned char* data;
        size_t stride, count;
        if (!Span(index, type, componentTypes, use, data, stride, count))
            return false;
        const tinygltf::Accessor& accessor = m_model.accessors[index];
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        out.resize(count * components);
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = data + i * stride + c * componentSize;
                uint32_t v = 0;
                if (componentSize == 1)
                    v = p[0];
                else if (componentSize == 2) {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                } else
                    std::memcpy(&v, p, 4);
                out[i * components + c] = v;
            }
        return true;
    }

    // The node's own transform in engine space.
    void NodeTransform(const tinygltf::Node& node, VisVector_cl& t, VisQuaternion_cl& r, VisVector_cl& s) {
        // These are the values of an identity transform, so a part that the node leaves out has no
        // effect.
        float tv[3] = {0, 0, 0}, rv[4] = {0, 0, 0, 1}, sv[3] = {1, 1, 1};
        if (node.matrix.size() == 16) {
            const std::vector<double>& m = node.matrix;
            VisMatrix3x3_cl rotation;
            for (int c = 0; c < 3; ++c) {
                // Each of the first three columns is a rotated axis multiplied by its scale.
                // Normalize leaves the unit axis and its return value is taken as the scale: (0,
                // 2, 0) gives the axis (0, 1, 0) and the scale 2.
                VisVector_cl column{float(m[c * 4]), float(m[c * 4 + 1]), float(m[c * 4 + 2])};
                sv[c] = column.Normalize();
                rotation.SetColumn(c, column);
            }
            for (int i = 0; i < 3; ++i)
                tv[i] = float(m[12 + i]);
            // FromMatrix gives the engine form of the glTF rotation; conjugate back to the textbook form.
            const VisQuaternion_cl q = VisQuaternion_cl::FromMatrix(rotation).GetInverse();
            rv[0] = q.x, rv[1] = q.y, rv[2] = q.z, rv[3] = q.w;
        } else {
            for (size_t i = 0; i < 3 && i < node.translation.size(); ++i)
                tv[i] = float(node.translation[i]);
            if (node.rotation.size() == 4)
                for (size_t i = 0; i < 4; ++i)
                    rv[i] = float(node.rotation[i]);
            for (size_t i = 0; i < 3 && i < node.scale.size(); ++i)
                sv[i] = float(node.scale[i]);
        }
        // Both branches leave glTF values behind, so the axes and units are changed once, here.
        t = ToEnginePosition(tv);
        r = ToEngineRotation(rv);
        s = ToEngineScale(sv);
    }

    // Builds one bone for each joint of the first skin, in the skin's order, which is also the
    // order the vertex joint indices refer to. A model without a skin passes with no skeleton;
    // m_jointCount then stays 0, so ReadMeshes refuses any vertex joint index.
    bool ReadSkeleton() {
        if (m_model.skins.empty())
            return true;
        const tinygltf::Skin& skin = m_model.skins[0];
        const int nodeCount = static_cast<int>(m_model.nodes.size());
        if (skin.joints.empty())
            return Fail("the skin has no joints");
        std::map<int, int> jointOfNode;
        std::set<std::string> names;
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            const int node = skin.joints[j];
            if (node < 0 || node >= nodeCount)
                return Fail("joint " + std::to_string(j) + " names no node");
            // The map serves the parent search below and finds duplicates on the way, as emplace
            // does not insert an existing key.
            if (!jointOfNode.emplace(node, static_cast<int>(j)).second)
                return Fail("node " + std::to_string(node) + " is a joint twice");
            // Animation tracks refer to bones by name and not by index, so each joint needs a name
            // of its own.
            const std::string& name = m_model.nodes[node].name;
            if (name.empty())
                return Fail("joint " + std::to_string(j) + " has no name");
            if (!names.insert(name).second)
                return Fail("the bone name \"" + name + "\" is used twice");
        }
        std::vector<float> inverseBind;
        if (skin.inverseBindMatrices >= 0) {
            if (!ReadFloats(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, false, "inverse bind matrices", inverseBind))
                return false;
            // Each matrix takes 16 floats. Surplus matrices are ignored, but a joint without one
            // would read past the end.
            if (inverseBind.size() < skin.joints.size() * 16)
                return Fail("the skin has fewer inverse bind matrices than joints");
        }
        std::vector<VisSkeletalBone_cl> bones(skin.joints.size());
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            const tinygltf::Node& node = m_model.nodes[skin.joints[j]];
            VisSkeletalBone_cl& bone = bones[j];
            bone.m_name = node.name;
            // Climbs over nodes that are not joints until it meets the nearest joint above. If
            // there is none, the parent index keeps its initial value.
            for (int n = m_parents[skin.joints[j]]; n != -1; n = m_parents[n]) {
                auto it = jointOfNode.find(n);
                if (it != jointOfNode.end()) {
                    bone.m_iParent = it->second;
                    break;
                }
            }
            NodeTransform(node, bone.m_localTranslation, bone.m_localRotation, bone.m_localScale);
            if (!inverseBind.empty()) {
                // Column-major glTF matrix; engine form K M K^-1 with K = 100 x the quarter turn.
                const float* m = &inverseBind[j * 16];
                // The file stores columns one after the other, so the first row is made of
                // elements 0, 4 and 8.
                const VisMatrix3x3_cl a(m[0], m[4], m[8], m[1], m[5], m[9], m[2], m[6], m[10]);
                // c takes (x, y, z) to (x, -z, y), the same change as ToEngineDirection. The
                // factor 100 cancels out of the rotation part and remains in the translation,
                // where ToEnginePosition applies it.
                const VisMatrix3x3_cl c(1, 0, 0, 0, 0, -1, 0, 1, 0);
                bone.m_inverseBindRotation = c * a * c.GetTransposed();
                const float t[3] = {m[12], m[13], m[14]};
                bone.m_inverseBindTranslation = ToEnginePosition(t);
            } else {
                bone.m_inverseBindTranslation = VisVector_cl(0.0f, 0.0f, 0.0f);
            }
        }
        // Other joints may be roots as well, but the first one has to be.
        // VisAnimNormalizeMixerNode_cl, for one, takes the weights for the motion from bone 0.
        if (bones[0].m_iParent != -1)
            return Fail("joint 0 is not a root");
        VSmartPtr<VisSkeleton_cl> skeleton = new VisSkeleton_cl();
        if (!skeleton->SetBones(std::move(bones)))
            return Fail("the joints form a cycle");
        m_content.m_spSkeleton = skeleton;
        // Counted from the skin, because the bones have been moved into the skeleton by now.
        m_jointCount = skin.joints.size();
        return true;
    }

    void ReadMaterial(int material, VisMeshData_cl::Submesh& submesh) const {
        // A primitive without a valid material keeps the submesh's default values.
        if (material < 0 || material >= static_cast<int>(m_model.materials.size()))
            return;
        const tinygltf::Material& m = m_model.materials[material];
        submesh.m_iMaterialIndex = material;
        submesh.m_materialName = m.name;
        const std::vector<double>& factor = m.pbrMetallicRoughness.baseColorFactor;
        // Copies at most four components; with a shorter list the remaining ones keep their
        // defaults.
        for (size_t i = 0; i < 4 && i < factor.size(); ++i)
            submesh.m_baseColorFactor[i] = static_cast<float>(factor[i]);
        // Any other mode text leaves the submesh's default alpha mode in place.
        if (m.alphaMode == "BLEND")
            submesh.m_eAlphaMode = VisMeshData_cl::AlphaMode::Blend;
        else if (m.alphaMode == "MASK")
            submesh.m_eAlphaMode = VisMeshData_cl::AlphaMode::Mask;
        submesh.m_fAlphaCutoff = static_cast<float>(m.alphaCutoff);
        submesh.m_fRoughness = static_cast<float>(m.pbrMetallicRoughness.roughnessFactor);
    }

    std::string BaseColorTexture(int material) const {
        // The way leads from material to texture to image, and a broken link at any of the three
        // gives an empty name instead of an error.
        if (material < 0 || material >= static_cast<int>(m_model.materials.size()))
            return std::string();
        const int texture = m_model.materials[material].pbrMetallicRoughness.baseColorTexture.index;
        if (texture < 0 || texture >= static_cast<int>(m_model.textures.size()))
            return std::string();
        const int image = m_model.textures[texture].source;
        if (image < 0 || image >= static_cast<int>(m_model.images.size()))
            return std::string();
        const tinygltf::Image& img = m_model.images[image];
        // An image embedded in the file has no path, only data or an empty URI, so its name is
        // used instead.
        return img.uri.empty() || img.uri.compare(0, 5, "data:") == 0 ? img.name : img.uri;
    }

    // Merges the primitives of all meshes into one set of vertex arrays and one index list, with
    // one submesh for each primitive. Vertices stay in the space of their mesh; node transforms
    // are not applied. An optional attribute array ends up either empty or filled for all
    // vertices.
    bool ReadMeshes() {
        VisMeshData_cl& mesh = m_content.m_mesh;
        for (size_t i = 0; i < m_model.materials.size(); ++i)
            mesh.m_materials.push_back({m_model.materials[i].name, BaseColorTexture(static_cast<int>(i))});
        for (const tinygltf::Mesh& gltfMesh : m_model.meshes) {
            for (const tinygltf::Primitive& primitive : gltfMesh.primitives) {
                // A mode of -1 means that the file names none, and glTF's default is triangles.
                if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES)
                    return Fail("a primitive is not made of triangles");
                // Gives -1 for an absent attribute, which the tests below tell apart from a real
                // accessor index.
                auto attribute = [&](const char* name) {
                    auto it = primitive.attributes.find(name);
                    return it == primitive.attributes.end() ? -1 : it->second;
                };
                const int positionAccessor = attribute("POSITION");
                if (positionAccessor < 0)
                    return Fail("a primitive has no POSITION");
                std::vector<float> positions, normals, texCoords, weights;
                std::vector<uint32_t> joints, indices;
                if (!ReadFloats(positionAccessor, TINYGLTF_TYPE_VEC3, false, "POSITION", positions))
                    return false;
                const size_t vertexCount = positions.size() / 3;
                // The position of this primitive's first vertex in the merged arrays, used below
                // for padding and for shifting the indices.
                const size_t base = mesh.m_positions.size();
                if (base + vertexCount > 0xFFFFFFFFu)
                    return Fail("the mesh has too many vertices");
                if (attribute("NORMAL") >= 0 &&
                    !ReadFloats(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, false, "NORMAL", normals))
                    return false;
                if (attribute("TEXCOORD_0") >= 0 &&
                    !ReadFloats(attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, true, "TEXCOORD_0", texCoords))
                    return false;
                if (attribute("JOINTS_0") >= 0 &&
                    !ReadUnsigned(attribute("JOINTS_0"), TINYGLTF_TYPE_VEC4,
                                  {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                                  "JOINTS_0", joints))
                    return false;
                if (attribute("WEIGHTS_0") >= 0 &&
                    !ReadFloats(attribute("WEIGHTS_0"), TINYGLTF_TYPE_VEC4, true, "WEIGHTS_0", weights))
                    return false;
                // An empty array means that the attribute is absent, which is allowed; one that is
                // present must cover every vertex.
                if ((!normals.empty() && normals.size() != positions.size()) ||
                    (!texCoords.empty() && texCoords.size() / 2 != vertexCount) ||
                    (!joints.empty() && joints.size() / 4 != vertexCount) ||
                    (!weights.empty() && weights.size() / 4 != vertexCount))
                    return Fail("the attributes of a primitive disagree in count");
                for (uint32_t joint : joints)
                    if (joint >= m_jointCount)
                        return Fail("a joint index lies beyond the skin");
                if (primitive.indices >= 0) {
                    if (!ReadUnsigned(primitive.indices, TINYGLTF_TYPE_SCALAR,
                                      {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                                      "indices", indices))
                        return false;
                } else {
                    // Without an index list the vertices are used in order, so 0, 1 and 2 form the
                    // first triangle.
                    for (size_t i = 0; i < vertexCount; ++i)
                        indices.push_back(static_cast<uint32_t>(i));
                }
                if (indices.size() % 3 != 0)
                    return Fail("an index list is not made of triangles");
                // Checked before base is added, as afterwards a bad index could point at another
                // primitive's vertices unnoticed.
                for (uint32_t index : indices)
                    if (index >= vertexCount)
                        return Fail("an index lies beyond its vertices");

                // Arrays that other primitives filled get defaults for this one, and the other way round.
                auto pad = [&](auto& array, size_t perVertex, auto value, bool present) {
                    if (present || !array.empty())
                        array.resize(base * perVertex, value);
                };
                // Suppose the first primitive has 4 vertices without texture coordinates and the
                // second has some: the array then grows to 4 * 2 = 8 zeros before the second one's
                // values follow. As long as no primitive has the attribute, the array stays empty.
                pad(mesh.m_normals, 1, VisVector_cl(0.0f, 0.0f, 1.0f), !normals.empty());
                pad(mesh.m_texCoords, 2, 0.0f, !texCoords.empty());
                pad(mesh.m_joints, 4, uint16_t(0), !joints.empty());
                pad(mesh.m_weights, 4, 0.0f, !weights.empty());
                for (size_t i = 0; i < vertexCount; ++i) {
                    const VisVector_cl p = ToEnginePosition(&positions[i * 3]);
                    mesh.m_positions.push_back(p);
                    m_content.m_boundingBox.AddPoint(p);
                }
                if (!normals.empty())
                    for (size_t i = 0; i < vertexCount; ++i)
                        mesh.m_normals.push_back(ToEngineDirection(&normals[i * 3]));
                else if (!mesh.m_normals.empty())
                    mesh.m_normals.resize(mesh.m_positions.size(), VisVector_cl(0.0f, 0.0f, 1.0f));
                // Appends the primitive's values, or zeros when it has none and the array is
                // already in use. The size comes from m_positions, so this primitive's positions
                // must have been added before.
                auto append = [&](auto& array, const auto& source, size_t perVertex) {
                    if (!source.empty())
                        for (auto v : source)
                            array.push_back(static_cast<typename std::decay_t<decltype(array)>::value_type>(v));
                    else if (!array.empty())
                        array.resize(mesh.m_positions.size() * perVertex);
                };
                append(mesh.m_texCoords, texCoords, 2);
                append(mesh.m_joints, joints, 4);
                append(mesh.m_weights, weights, 4);
                VisMeshData_cl::Submesh submesh;
                // Read before this primitive's indices are appended, so it marks where they begin.
                submesh.m_uiFirstIndex = static_cast<uint32_t>(mesh.m_indices.size());
                submesh.m_uiIndexCount = static_cast<uint32_t>(indices.size());
                submesh.m_baseColorTexture = BaseColorTexture(primitive.material);
                ReadMaterial(primitive.material, submesh);
                // Indices in the file count from the primitive's own first vertex: with base 100
                // the triangle 0, 1, 2 becomes 100, 101, 102.
                for (uint32_t index : indices)
                    mesh.m_indices.push_back(static_cast<uint32_t>(base) + index);
                mesh.m_submeshes.push_back(std::move(submesh));
            }
        }
        // The default, which ReadCollisionBox replaces when the scene brings a box of its own.
        m_content.m_collisionBox = m_content.m_boundingBox;
        return true;
    }

    // Reads the keys of one channel, converts them to engine form and stores them in the track as
    // rotation, translation or scale. A later channel for the same bone and path replaces the
    // earlier one. lastTime rises to the latest key time seen so far, from which the caller sets
    // the sequence length.
    bool ReadChannel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& channel,
                     VisSkeletalAnimTrack_cl& track, float& lastTime) {
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
            return Fail("animation \"" + animation.name + "\" has a channel without a sampler");
        const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
        const bool rotation = channel.target_path == "rotation";
        VisAnimKeyChannel_cl keys;
        keys.m_iComponents = rotation ? 4 : 3;
        keys.m_bStep = sampler.interpolation == "STEP";
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        std::vector<float> values;
        if (!ReadFloats(sampler.input, TINYGLTF_TYPE_SCALAR, false, "key times", keys.m_times) ||
            !ReadFloats(sampler.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, false, "key values",
                        values))
            return false;
        const size_t keyCount = keys.m_times.size();
        // A cubic spline stores three elements per key: the incoming tangent, the value and the
        // outgoing tangent. Five rotation keys therefore need 5 * 4 * 3 = 60 floats, and 20 with
        // the other interpolations.
        if (keyCount == 0 || values.size() != keyCount * keys.m_iComponents * (cubic ? 3 : 1))
            return Fail("animation \"" + animation.name + "\" has key times and values that disagree in count");
        // Equal times are refused as well, so two neighbouring keys are some time apart.
        for (size_t i = 1; i < keyCount; ++i)
            if (!(keys.m_times[i] > keys.m_times[i - 1]))
                return Fail("animation \"" + animation.name + "\" has key times that are not ascending");
        keys.m_values.resize(keyCount * keys.m_iComponents);
        for (size_t i = 0; i < keyCount; ++i) {
            // For a cubic spline the middle element of the three is taken and the tangents are
            // dropped: key 2 is read from element 2 * 3 + 1 = 7.
            const float* v = &values[(cubic ? i * 3 + 1 : i) * keys.m_iComponents];
            float* out = &keys.m_values[i * keys.m_iComponents];
            if (rotation) {
                const VisQuaternion_cl q = ToEngineRotation(v);
                out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
            } else {
                const VisVector_cl e = channel.target_path == "translation" ? ToEnginePosition(v) : ToEngineScale(v);
                out[0] = e.x, out[1] = e.y, out[2] = e.z;
            }
        }
        lastTime = std::max(lastTime, keys.m_times.back());
        if (rotation)
            track.m_rotation = std::move(keys);
        else if (channel.target_path == "translation")
            track.m_translation = std::move(keys);
        else
            track.m_scale = std::move(keys);
        return true;
    }

    // Makes one sequence of each animation, with the channels gathered by the name of their target
    // node into one track per name. The target need not be a joint, because names are not compared
    // with the skeleton here.
    bool ReadAnimations() {
        std::set<std::string> names;
        for (size_t a = 0; a < m_model.animations.size(); ++a) {
            const tinygltf::Animation& animation = m_model.animations[a];
            if (animation.name.empty())
                return Fail("animation " + std::to_string(a) + " has no name");
            std::map<std::string, VisSkeletalAnimTrack_cl> tracks;
            // The map sorts by name, so this list remembers the order in which the bones first
            // appeared, and the tracks are added in that order.
            std::vector<std::string> order;
            float lastTime = 0.0f;
            for (const tinygltf::AnimationChannel& channel : animation.channels) {
                const std::string& path = channel.target_path;
                // Other paths, such as morph target weights, are passed over without an error, and
                // so are channels whose target is missing or has no name.
                if (path != "translation" && path != "rotation" && path != "scale")
                    continue;
                if (channel.target_node < 0 || channel.target_node >= static_cast<int>(m_model.nodes.size()))
                    continue;
                const std::string& boneName = m_model.nodes[channel.target_node].name;
                if (boneName.empty())
                    continue;
                auto it = tracks.find(boneName);
                if (it == tracks.end()) {
                    it = tracks.emplace(boneName, VisSkeletalAnimTrack_cl()).first;
                    it->second.m_boneName = boneName;
                    order.push_back(boneName);
                }
                if (!ReadChannel(animation, channel, it->second, lastTime))
                    return false;
            }
            // The first animation of a name wins. The test comes after the channels are read, so a
            // faulty channel fails the file even in a duplicate.
            if (!names.insert(animation.name).second) {
                m_content.m_warnings.push_back("duplicate sequence \"" + animation.name + "\" ignored");
                continue;
            }
            VSmartPtr<VisSkeletalAnimSequence_cl> sequence = new VisSkeletalAnimSequence_cl(animation.name);
            for (const std::string& name : order)
                sequence->AddTrack(std::move(tracks[name]));
            // The length is the latest key time of all channels read; an animation without any has
            // length 0.
            sequence->SetLength(lastTime);
            m_content.m_sequences.push_back(sequence);
        }
        return true;
    }

    // Takes the collision box from the extras of the default scene, or of the first scene if the
    // default is not valid. Without an entry the bounding box stays in use, but an entry that is
    // incomplete or not numeric fails the file.
    bool ReadCollisionBox() {
        if (m_model.scenes.empty())
            return true;
        const int sceneIndex =
            m_model.defaultScene >= 0 && m_model.defaultScene < int(m_model.scenes.size()) ? m_model.defaultScene : 0;
        const tinygltf::Value& extras = m_model.scenes[sceneIndex].extras;
        if (!extras.IsObject() || !extras.Has("collisionBox"))
            return true;
        const tinygltf::Value& box = extras.Get("collisionBox");
        float corners[2][3];
        const char* keys[2] = {"min", "max"};
        for (int k = 0; k < 2; ++k) {
            if (!box.IsObject() || !box.Has(keys[k]))
                return Fail("the collision box lacks its " + std::string(keys[k]));
            const tinygltf::Value& corner = box.Get(keys[k]);
            if (!corner.IsArray() || corner.ArrayLen() != 3)
                return Fail("the collision box " + std::string(keys[k]) + " is not three numbers");
            for (int i = 0; i < 3; ++i) {
                if (!corner.Get(i).IsNumber())
                    return Fail("the collision box " + std::string(keys[k]) + " is not three numbers");
                corners[k][i] = static_cast<float>(corner.Get(i).GetNumberAsDouble());
            }
        }
        // The corners are used as written, without the conversion that vertices go through, so the
        // file has to give them in the engine's axes and units.
        m_content.m_collisionBox = VisBoundingBox_cl(VisVector_cl(corners[0][0], corners[0][1], corners[0][2]),
                                                     VisVector_cl(corners[1][0], corners[1][1], corners[1][2]));
        return true;
    }

    const tinygltf::Model& m_model;
    VisGltfReader_cl::Content& m_content;
    std::string& m_error;
    std::vector<int> m_parents;
    size_t m_jointCount = 0;
};

} // namespace

bool VisGltfReader_cl::Read(const std::vector<char>& bytes, Content& content, std::string& error) {
    // Cleared before the first check, so a failed read does not leave the data of an earlier one
    // behind.
    content = Content();
    if (bytes.empty())
        return (error = "the file is empty"), false;
    // The loader takes the length as an unsigned int, which could not hold a larger size.
    if (bytes.size() > 0xFFFFFFFFu)
        return (error = "the file is too large"), false;
    tinygltf::TinyGLTF loader;
    tinygltf::FsCallbacks fs{&NoFileExists, &KeepPath, &NoReadFile, &NoWriteFile, nullptr};
    loader.SetFsCallbacks(fs);
    loader.SetImageLoader(&KeepImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // Binary glTF begins with these four characters; anything else is parsed as JSON text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const unsigned int size = static_cast<unsigned int>(bytes.size());
    const bool loaded =
        binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             size, "")
               : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, "");
    if (!loaded) {
        error = err.empty() ? "not a glTF 2.0 asset" : err;
        // The parser's message can span several lines. Trailing breaks are removed and inner ones
        // become spaces, so the error fits on one log line.
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r'))
            error.pop_back();
        for (char& c : error)
            if (c == '\n' || c == '\r')
                c = ' ';
        return false;
    }
    Content result;
    if (!Reader(model, result, error).Run())
        return false;
    content = std::move(result);
    return true;
}
