// Writes the match ball: ball.model, a sphere of radius 10 cm with normals and texture coordinates, glTF binary;
// with --cross inner or --cross outer one of the two flat parts of the target cross instead. The output is the
// same byte for byte on every run.
//
// Laid out in engine space (centimetres, z up) and converted to glTF's axes (metres, +y up) when written.

#include <tiny_gltf.h>

#include "../common/GltfBuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
constexpr double kRadius = 10.0;
// Segments run around the z axis and rings from pole to pole. The grid has (32 + 1) * (16 + 1) =
// 561 vertices; larger values must keep this product within 65,536, because the indices are 16
// bits wide.
constexpr int kSegments = 32;
constexpr int kRings = 16;

// Builds a grid of rings and segments bent into a sphere, joins neighbouring vertices into 16 * 32
// * 2 = 1024 triangles, and stores positions, normals, texture coordinates and indices through one
// accessor each.
tinygltf::Model MakeBall() {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Throwline ballgen";
    model.buffers.emplace_back();

    std::vector<float> positions, normals, uvs;
    for (int ring = 0; ring <= kRings; ++ring) {
        const double polar = kPi * ring / kRings;
        // The loop includes the last segment although it falls on the same place as the first: the
        // two need different texture coordinates, u = 0 and u = 1. Sharing one vertex would
        // squeeze the whole texture backwards into the last strip.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const double azimuth = 2.0 * kPi * segment / kSegments;
            // Engine axes: z up.
            const double x = std::sin(polar) * std::cos(azimuth);
            const double y = std::sin(polar) * std::sin(azimuth);
            const double z = std::cos(polar);
            // glTF axes: (x, z, -y), metres.
            const double gltf[3] = {x, z, -y};
            // The sphere is centred on the origin, so the unit vector is the normal and, scaled by
            // 10 / 100 = 0.1, also the position in metres.
            for (double value : gltf) {
                positions.push_back(static_cast<float>(value * kRadius / 100.0));
                normals.push_back(static_cast<float>(value));
            }
            // u follows the azimuth and v runs from 0 at the top pole to 1 at the bottom: segment
            // 8 on ring 8 gets (0.25, 0.5).
            uvs.push_back(static_cast<float>(static_cast<double>(segment) / kSegments));
            uvs.push_back(static_cast<float>(static_cast<double>(ring) / kRings));
        }
    }
    std::vector<uint16_t> indices;
    const int row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring)
        for (int segment = 0; segment < kSegments; ++segment) {
            // a is a corner of the quad and b the vertex below it on the next ring. Ring 1,
            // segment 2 gives a = 1 * 33 + 2 = 35 and b = 68. The highest index used is b + 1 =
            // 560 in the last quad, which is the last vertex.
            const uint16_t a = static_cast<uint16_t>(ring * row + segment);
            const uint16_t b = static_cast<uint16_t>(a + row);
            // Counter-clockwise seen from outside in glTF's right-handed axes.
            indices.insert(indices.end(), {a, b, static_cast<uint16_t>(a + 1)});
            // Next to a pole one of the quad's two triangles has no area, since two of its corners
            // coincide there; keeping it lets the index pattern stay the same for each ring.
            indices.insert(indices.end(), {static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(b + 1)});
        }

    const size_t vertexCount = positions.size() / 3;
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] =
        AddAccessor(model, positions.data(), positions.size() * sizeof(float), vertexCount, TINYGLTF_TYPE_VEC3,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    const double extent = kRadius / 100.0;
    // glTF requires bounds on the position accessor. They are set before the normals are added,
    // while back() is still that accessor. The vertices reach the extent on each axis, because the
    // grid has points at the poles and at each quarter turn of the equator.
    model.accessors.back().minValues = {-extent, -extent, -extent};
    model.accessors.back().maxValues = {extent, extent, extent};
    primitive.attributes["NORMAL"] =
        AddAccessor(model, normals.data(), normals.size() * sizeof(float), vertexCount, TINYGLTF_TYPE_VEC3,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["TEXCOORD_0"] =
        AddAccessor(model, uvs.data(), uvs.size() * sizeof(float), vertexCount, TINYGLTF_TYPE_VEC2,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.indices =
        AddAccessor(model, indices.data(), indices.size() * sizeof(uint16_t), indices.size(), TINYGLTF_TYPE_SCALAR,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Material material;
    material.name = "ball";
    material.pbrMetallicRoughness.baseColorFactor = {0.95, 0.85, 0.2, 1.0};
    AddSingleMesh(model, "ball", primitive, material);
    return model;
}

// Axis-parallel rectangles (x from, z from, x to, z to) in the model's x-z plane, facing both ways along y.
tinygltf::Model MakeFlatShape(const char* name, const std::vector<std::array<double, 4>>& rectangles) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Throwline ballgen";
    model.buffers.emplace_back();
    std::vector<float> positions, normals;
    std::vector<uint16_t> indices;
    for (const std::array<double, 4>& r : rectangles) {
        // Each rectangle is written twice with vertices of its own, since the two sides need
        // opposite normals: 8 vertices and 12 indices per rectangle, so 24 vertices for the three
        // of the inner cross.
        for (int face = 0; face < 2; ++face) {
            // Taken before this face's corners are added, so it is the index of the first of them.
            // With 8 vertices per rectangle, 16-bit indices last for 8,192 rectangles.
            const uint16_t base = static_cast<uint16_t>(positions.size() / 3);
            // The corners run counter-clockwise seen from glTF's +z, provided each range goes from
            // low to high; swapping the ends of one range would turn the winding against the
            // normal.
            const double corners[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
            // The sign is along engine y, and glTF's z is minus that, so face 0 (engine -y) gets
            // the normal (0, 0, 1).
            const double normalY = face == 0 ? -1.0 : 1.0;
            for (const auto& corner : corners) {
                // Engine (x, 0, z) in glTF axes (x, z, -y), metres.
                positions.insert(positions.end(),
                                 {static_cast<float>(corner[0] / 100.0), static_cast<float>(corner[1] / 100.0), 0.0f});
                normals.insert(normals.end(), {0.0f, 0.0f, static_cast<float>(-normalY)});
            }
            // Face 0 keeps the corner order; the other face swaps the last two indices of each
            // triangle so that its front points the opposite way.
            if (face == 0)
                indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                               base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
            else
                indices.insert(indices.end(), {base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                               base, static_cast<uint16_t>(base + 3), static_cast<uint16_t>(base + 2)});
        }
    }
    // The start values lie far outside the shapes, so the first vertex replaces them. Positions
    // are stored as x, y, z triples, so i % 3 picks the axis. The bounds come from the stored
    // floats and therefore include their rounding.
    std::vector<double> minimum = {1e9, 1e9, 1e9}, maximum = {-1e9, -1e9, -1e9};
    for (size_t i = 0; i < positions.size(); ++i) {
        minimum[i % 3] = std::min(minimum[i % 3], static_cast<double>(positions[i]));
        maximum[i % 3] = std::max(maximum[i % 3], static_cast<double>(positions[i]));
    }
    const size_t vertexCount = positions.size() / 3;
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] =
        AddAccessor(model, positions.data(), positions.size() * sizeof(float), vertexCount, TINYGLTF_TYPE_VEC3,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    model.accessors.back().minValues = minimum;
    model.accessors.back().maxValues = maximum;
    primitive.attributes["NORMAL"] =
        AddAccessor(model, normals.data(), normals.size() * sizeof(float), vertexCount, TINYGLTF_TYPE_VEC3,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.indices =
        AddAccessor(model, indices.data(), indices.size() * sizeof(uint16_t), indices.size(), TINYGLTF_TYPE_SCALAR,
                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Material material;
    material.name = name;
    material.pbrMetallicRoughness.baseColorFactor = {1.0, 1.0, 1.0, 1.0};
    AddSingleMesh(model, name, primitive, material);
    return model;
}

// The inner cross: a plus sign of 10 cm; the outer: a frame of 12 cm with a gap in the middle of each side.
tinygltf::Model MakeCross(bool inner) {
    // The horizontal bar spans the full width and the vertical one is split into a piece below and
    // a piece above it, so no two rectangles overlap in the same plane.
    if (inner)
        return MakeFlatShape("cross_inner", {{-5.0, -0.5, 5.0, 0.5}, {-0.5, -5.0, 0.5, -0.5}, {-0.5, 0.5, 0.5, 5.0}});
    // Two bars form each corner. The horizontal ones include the corner square and the vertical
    // ones stop at 5.2, so they meet without overlap. The sides are 0.8 cm thick and the gap runs
    // from -2 to 2, which is 4 cm.
    return MakeFlatShape("cross_outer", {{-6.0, 5.2, -2.0, 6.0},
                                         {2.0, 5.2, 6.0, 6.0},
                                         {-6.0, -6.0, -2.0, -5.2},
                                         {2.0, -6.0, 6.0, -5.2},
                                         {-6.0, -5.2, -5.2, -2.0},
                                         {-6.0, 2.0, -5.2, 5.2},
                                         {5.2, -5.2, 6.0, -2.0},
                                         {5.2, 2.0, 6.0, 5.2}});
}

} // namespace

int main(int argc, char** argv) {
    const bool cross = argc == 4 && std::strcmp(argv[1], "--cross") == 0 &&
                       (std::strcmp(argv[2], "inner") == 0 || std::strcmp(argv[2], "outer") == 0);
    if (argc != 2 && !cross) {
        std::fprintf(stderr, "usage: tl_ballgen <output file>\n       tl_ballgen --cross inner|outer <output file>\n");
        return 2;
    }
    const std::filesystem::path path = argv[argc - 1];
    std::error_code ec;
    // The error is not checked here: a bare file name has an empty parent path, and a folder that
    // could not be made shows up when the file is written.
    std::filesystem::create_directories(path.parent_path(), ec);
    const tinygltf::Model model = cross ? MakeCross(std::strcmp(argv[2], "inner") == 0) : MakeBall();
    tinygltf::TinyGLTF writer;
    std::ostringstream bytes;
    // The last two arguments turn off indented JSON and select the binary container. Encoding goes
    // to memory first, so a failure here leaves an existing output file untouched.
    if (!writer.WriteGltfSceneToStream(&model, bytes, false, true)) {
        std::fprintf(stderr, "tl_ballgen: cannot encode the ball\n");
        return 1;
    }
    const std::string data = bytes.str();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    // This also catches a file that did not open, since writing to it leaves the stream in a
    // failed state.
    if (!file) {
        std::fprintf(stderr, "tl_ballgen: cannot write %s\n", path.string().c_str());
        return 1;
    }
    return 0;
}
