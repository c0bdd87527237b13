/*
 * Assembles a tinygltf model in memory and serialises it to a string, either as binary GLB or as
 * JSON. Array data passes through AddAccessor, which appends the bytes and returns the index that
 * primitives and animation samplers store. Since parts refer to each other by index, call order
 * matters: a parent node comes before its children, the skin before the triangles that use it, and
 * a mesh before its material.
 */
#pragma once

#include <tiny_gltf.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace tltest {

// Builds small glTF assets in code for the animation tests. Values are in glTF's own axes and units (metres,
// +y up, front +z); every array goes into buffer 0.
class GltfTestBuilder {
public:
    // Creates the one buffer and one scene up front, because the other methods use element 0 of
    // both without checking.
    GltfTestBuilder() {
        m_model.asset.version = "2.0";
        m_model.buffers.resize(1);
        m_model.scenes.resize(1);
        m_model.defaultScene = 0;
    }

    tinygltf::Model& Model() { return m_model; }

    // Returns the node's index, to be passed as parent for its children or as a joint or channel
    // target. A negative parent makes the node a scene root; otherwise it must be an index that
    // already exists. An empty translation or rotation stays unset, which glTF reads as the
    // identity.
    int AddNode(const std::string& name, int parent, std::vector<double> translation = {},
                std::vector<double> rotation = {}) {
        tinygltf::Node node;
        node.name = name;
        node.translation = std::move(translation);
        node.rotation = std::move(rotation);
        m_model.nodes.push_back(node);
        const int index = static_cast<int>(m_model.nodes.size()) - 1;
        if (parent >= 0)
            m_model.nodes[parent].children.push_back(index);
        else
            m_model.scenes[0].nodes.push_back(index);
        return index;
    }

    // The caller keeps bytes and count consistent: bytes is the raw size of the data, count the
    // number of whole elements of the given type.
    int AddAccessor(const void* data, size_t bytes, size_t count, int type, int componentType) {
        std::vector<unsigned char>& buffer = m_model.buffers[0].data;
        // glTF wants accessor data aligned to its component size, and 4 covers both floats and
        // 16-bit integers. After the 6 bytes of a triangle's indices, two zeros are added so the
        // next view starts on a multiple of 4.
        while (buffer.size() % 4 != 0)
            buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken after the padding and before the insert, so it points at the first byte of the new
        // data.
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        const unsigned char* p = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), p, p + bytes);
        m_model.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(m_model.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.count = count;
        accessor.type = type;
        m_model.accessors.push_back(accessor);
        return static_cast<int>(m_model.accessors.size()) - 1;
    }

    // The length should be a multiple of the type's component count: 9 floats as VEC3 give 36
    // bytes and 3 elements.
    int AddFloats(const std::vector<float>& values, int type) {
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
        return AddAccessor(values.data(), values.size() * 4, values.size() / components, type,
                           TINYGLTF_COMPONENT_TYPE_FLOAT);
    }

    // A skin over the nodes, in bone order.
    void SetSkin(const std::vector<int>& joints) {
        tinygltf::Skin skin;
        skin.joints = joints;
        // Replaces any earlier skin, so there is at most one and its index is 0.
        m_model.skins.assign(1, skin);
    }

    // One triangle bound to the given joints (weight 1 each).
    void AddTriangle(const std::vector<float>& positions, const std::vector<uint16_t>& joints) {
        // The indices are fixed at 0, 1, 2, so positions needs nine floats and joints, unless
        // empty, one entry per vertex.
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.attributes["POSITION"] = AddFloats(positions, TINYGLTF_TYPE_VEC3);
        if (!joints.empty())
            AddSkinAttributes(primitive, joints);
        const uint16_t indices[3] = {0, 1, 2};
        primitive.indices =
            AddAccessor(indices, sizeof(indices), 3, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        tinygltf::Mesh mesh;
        mesh.primitives.push_back(primitive);
        m_model.meshes.push_back(mesh);
        tinygltf::Node node;
        node.name = "mesh";
        node.mesh = static_cast<int>(m_model.meshes.size()) - 1;
        // Decided at the time of the call: a skin set later does not reach this node. -1 is
        // tinygltf's value for no skin.
        node.skin = m_model.skins.empty() ? -1 : 0;
        // The mesh gets a root node of its own, which takes up an index: the next AddNode returns
        // one higher than the joints alone would suggest.
        m_model.nodes.push_back(node);
        m_model.scenes[0].nodes.push_back(static_cast<int>(m_model.nodes.size()) - 1);
    }

    // A material whose base-colour image names the texture; the primitives of the last mesh use it.
    int AddBaseColorMaterial(const std::string& textureName) {
        tinygltf::Image image;
        // The stream writer embeds images and drops a URI without data; the image name carries the texture name.
        image.name = textureName;
        m_model.images.push_back(image);
        tinygltf::Texture texture;
        texture.source = static_cast<int>(m_model.images.size()) - 1;
        m_model.textures.push_back(texture);
        tinygltf::Material material;
        material.pbrMetallicRoughness.baseColorTexture.index = static_cast<int>(m_model.textures.size()) - 1;
        m_model.materials.push_back(material);
        const int index = static_cast<int>(m_model.materials.size()) - 1;
        // Only the latest mesh is changed. With no mesh yet, the material is added but nothing
        // refers to it.
        if (!m_model.meshes.empty())
            for (tinygltf::Primitive& primitive : m_model.meshes.back().primitives)
                primitive.material = index;
        return index;
    }

    // glTF stores four joints and four weights per vertex; the first slot carries the binding and
    // the rest are zero. Joint numbers are positions in the skin's joint list, not node indices.
    // Three vertices give 12 integers, so 24 bytes and a count of 3.
    void AddSkinAttributes(tinygltf::Primitive& primitive, const std::vector<uint16_t>& joints) {
        std::vector<uint16_t> jointData;
        std::vector<float> weights;
        for (uint16_t j : joints) {
            jointData.insert(jointData.end(), {j, 0, 0, 0});
            weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
        }
        primitive.attributes["JOINTS_0"] = AddAccessor(jointData.data(), jointData.size() * 2, joints.size(),
                                                       TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        primitive.attributes["WEIGHTS_0"] = AddFloats(weights, TINYGLTF_TYPE_VEC4);
    }

    // m_values is flat, with four floats per key for a rotation and three otherwise: two
    // translation keys need two times and six values.
    struct Channel {
        int m_iNode;
        std::string m_path; // "translation", "rotation" or "scale"
        std::vector<float> m_times;
        std::vector<float> m_values;
        std::string m_interpolation = "LINEAR";
    };

    void AddAnimation(const std::string& name, const std::vector<Channel>& channels) {
        tinygltf::Animation animation;
        animation.name = name;
        for (const Channel& c : channels) {
            tinygltf::AnimationSampler sampler;
            sampler.input = AddFloats(c.m_times, TINYGLTF_TYPE_SCALAR);
            sampler.output = AddFloats(c.m_values, c.m_path == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
            sampler.interpolation = c.m_interpolation;
            animation.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            // Each channel gets a sampler of its own, added just before, so the last index is the
            // right one.
            channel.sampler = static_cast<int>(animation.samplers.size()) - 1;
            channel.target_node = c.m_iNode;
            channel.target_path = c.m_path;
            animation.channels.push_back(channel);
        }
        m_model.animations.push_back(animation);
    }

    std::string Glb() const { return Write(true); }
    std::string Json() const { return Write(false); }

private:
    std::string Write(bool binary) const {
        tinygltf::TinyGLTF writer;
        std::ostringstream out;
        // The first flag turns off pretty printing, the second selects GLB over JSON.
        writer.WriteGltfSceneToStream(&m_model, out, false, binary);
        return out.str();
    }

    tinygltf::Model m_model;
};

} // namespace tltest
