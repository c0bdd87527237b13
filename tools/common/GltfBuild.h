#pragma once

// Small helpers of the sample-data generators that build a glTF model in memory (tiny_gltf is included, with its
// implementation, by each generator).

#include <cstddef>
#include <string>
#include <utility>

// Appends a buffer view and an accessor over the bytes to buffer 0; the accessor's index.
inline int AddAccessor(tinygltf::Model& model, const void* data, size_t bytes, size_t count, int type,
                       int componentType, int target) {
    tinygltf::Buffer& buffer = model.buffers[0];
    while (buffer.data.size() % 4 != 0)
        buffer.data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.data.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* begin = static_cast<const unsigned char*>(data);
    buffer.data.insert(buffer.data.end(), begin, begin + bytes);
    model.bufferViews.push_back(view);

    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.count = count;
    accessor.type = type;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

// Ends a model of one mesh with one primitive and one material: the mesh, its node and the default scene.
inline void AddSingleMesh(tinygltf::Model& model, const std::string& name, tinygltf::Primitive primitive,
                          tinygltf::Material material) {
    primitive.material = static_cast<int>(model.materials.size());
    model.materials.push_back(std::move(material));
    tinygltf::Mesh mesh;
    mesh.name = name;
    mesh.primitives.push_back(std::move(primitive));
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = name;
    node.mesh = static_cast<int>(model.meshes.size()) - 1;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
    model.scenes.push_back(scene);
    model.defaultScene = 0;
}
