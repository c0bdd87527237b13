// Writes the two goal nets: for each goal a physics collection (ClothFiles/goalnet_<side>.nxb: the holder actors
// and the cloth) and a model (Models/goal/goalnet_<side>.model, glTF binary). The output is the same byte for byte
// on every run.
//
// The cloth covers the back, both sides and the top of the goal behind the posts. Its nodes are numbered panel by
// panel (back, side at -y, side at +y, top); a node shared with an earlier panel is that panel's. The model's first
// vertices are the nodes in that order; every later panel's seam points get a vertex of their own at exactly the
// node's position, so that each panel keeps its own normal.
//
// Laid out in engine space (centimetres, z up) and converted to glTF's axes (metres, +y up) for the model.

#include <tiny_gltf.h>

#include "../common/GltfBuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The goal behind the posts: the posts' back faces at |x| = 2008, their inner faces at |y| = 150, the crossbar's
// lower face at z = 200. The cloth rests at |x| = 2095, inside the net actors of tore_brevanox.nxb.
constexpr double kFrontX = 2008.0;
constexpr double kBackX = 2095.0;
constexpr double kHalfWidth = 150.0;
constexpr double kHeight = 200.0;
constexpr int kDepthSteps = 5;
constexpr int kWidthSteps = 16;
constexpr int kHeightSteps = 10;

struct Point {
    double x, y, z;
};

struct Panel {
    int columns = 0, rows = 0;
    Point normal{0, 0, 0};
    // Per grid point (row-major): its node, and whether this panel made it.
    std::vector<unsigned int> nodes;
    std::vector<bool> owned;
};

struct Net {
    std::vector<Point> nodes;
    std::vector<unsigned int> clothTriangles;
    std::vector<Point> modelVertices;
    std::vector<Point> modelNormals;
    std::vector<uint32_t> modelTriangles;
};

// Positions on a grid of hundredths of millimetres, so equal points compare equal.
using Key = std::tuple<long long, long long, long long>;
Key KeyOf(const Point& p) {
    return Key(std::llround(p.x * 1000.0), std::llround(p.y * 1000.0), std::llround(p.z * 1000.0));
}

template <class Corner>
Panel MakePanel(Net& net, std::map<Key, unsigned int>& nodeOf, int columns, int rows, const Point& normal,
                Corner corner) {
    Panel panel;
    panel.columns = columns;
    panel.rows = rows;
    panel.normal = normal;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const Point p = corner(c, r);
            const auto it = nodeOf.find(KeyOf(p));
            if (it != nodeOf.end()) {
                panel.nodes.push_back(it->second);
                panel.owned.push_back(false);
                continue;
            }
            const unsigned int index = static_cast<unsigned int>(net.nodes.size());
            nodeOf[KeyOf(p)] = index;
            net.nodes.push_back(p);
            panel.nodes.push_back(index);
            panel.owned.push_back(true);
        }
    return panel;
}

// Two triangles per grid cell, for the cloth (nodes) and for the model (the panel's own vertices).
void AddTriangles(Net& net, const Panel& panel) {
    std::vector<uint32_t> vertices(panel.nodes.size());
    for (size_t i = 0; i < panel.nodes.size(); ++i) {
        if (panel.owned[i]) {
            vertices[i] = panel.nodes[i];
            net.modelNormals[panel.nodes[i]] = panel.normal;
            continue;
        }
        vertices[i] = static_cast<uint32_t>(net.modelVertices.size());
        net.modelVertices.push_back(net.nodes[panel.nodes[i]]);
        net.modelNormals.push_back(panel.normal);
    }
    const auto cell = [&panel](int c, int r) { return static_cast<size_t>(r * (panel.columns + 1) + c); };
    for (int r = 0; r < panel.rows; ++r)
        for (int c = 0; c < panel.columns; ++c) {
            const size_t a = cell(c, r), b = cell(c + 1, r), d = cell(c, r + 1), e = cell(c + 1, r + 1);
            for (size_t corner : {a, b, e, a, e, d}) {
                net.clothTriangles.push_back(panel.nodes[corner]);
                net.modelTriangles.push_back(vertices[corner]);
            }
        }
}

// side: -1 for the goal at x = -2000, +1 for the one at x = +2000.
Net MakeNet(double side) {
    Net net;
    std::map<Key, unsigned int> nodeOf;
    const auto x = [side](int step) { return side * (kFrontX + (kBackX - kFrontX) * step / kDepthSteps); };
    const auto y = [](int step) { return -kHalfWidth + 2.0 * kHalfWidth * step / kWidthSteps; };
    const auto z = [](int step) { return kHeight * step / kHeightSteps; };
    std::vector<Panel> panels;
    panels.push_back(MakePanel(net, nodeOf, kWidthSteps, kHeightSteps, Point{-side, 0, 0}, [&](int c, int r) {
        return Point{side * kBackX, y(c), z(r)};
    }));
    panels.push_back(MakePanel(net, nodeOf, kDepthSteps, kHeightSteps, Point{0, 1, 0}, [&](int c, int r) {
        return Point{x(c), -kHalfWidth, z(r)};
    }));
    panels.push_back(MakePanel(net, nodeOf, kDepthSteps, kHeightSteps, Point{0, -1, 0}, [&](int c, int r) {
        return Point{x(c), kHalfWidth, z(r)};
    }));
    panels.push_back(MakePanel(net, nodeOf, kDepthSteps, kWidthSteps, Point{0, 0, -1}, [&](int c, int r) {
        return Point{x(c), y(r), kHeight};
    }));
    net.modelVertices = net.nodes;
    net.modelNormals.assign(net.nodes.size(), Point{0, 0, 1});
    for (const Panel& panel : panels)
        AddTriangles(net, panel);
    return net;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", value);
    std::string s = text;
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Triple(double a, double b, double c) { return Number(a) + " " + Number(b) + " " + Number(c); }

// The holders: thin static boxes around the border nodes along the posts, under the crossbar and on the floor at
// the back. Both files use the same actor names.
std::string MakeCollection(const Net& net, double side, const std::string& clothName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<!-- Generated by tl_netgen: the holders and the cloth of one goal net. -->\n"
        << "<physicscollection version=\"1\">\n  <scene>\n";
    struct Holder {
        const char* name;
        Point centre, size;
    } holders[] = {
        {"net_post_left", {side * kFrontX, -kHalfWidth, kHeight / 2}, {2, 2, kHeight + 2}},
        {"net_post_right", {side * kFrontX, kHalfWidth, kHeight / 2}, {2, 2, kHeight + 2}},
        {"net_crossbar", {side * kFrontX, 0, kHeight}, {2, 2 * kHalfWidth + 2, 2}},
        {"net_floor", {side * kBackX, 0, 0}, {2, 2 * kHalfWidth + 2, 2}},
    };
    for (const Holder& holder : holders)
        out << "    <actor name=\"" << holder.name << "\" type=\"static\" position=\""
            << Triple(holder.centre.x, holder.centre.y, holder.centre.z) << "\">\n      <box size=\""
            << Triple(holder.size.x, holder.size.y, holder.size.z) << "\" group=\"8\"/>\n    </actor>\n";
    out << "    <cloth name=\"" << clothName << "\">\n      <vertices>\n";
    for (const Point& p : net.nodes)
        out << "        " << Triple(p.x, p.y, p.z) << "\n";
    out << "      </vertices>\n      <triangles>\n";
    for (size_t i = 0; i < net.clothTriangles.size(); i += 3)
        out << "        " << net.clothTriangles[i] << " " << net.clothTriangles[i + 1] << " "
            << net.clothTriangles[i + 2] << "\n";
    out << "      </triangles>\n    </cloth>\n  </scene>\n</physicscollection>\n";
    return out.str();
}

tinygltf::Model MakeModel(const Net& net, const std::string& name) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Throwline netgen";
    model.buffers.emplace_back();
    std::vector<float> positions, normals;
    std::vector<double> minimum = {1e9, 1e9, 1e9}, maximum = {-1e9, -1e9, -1e9};
    for (size_t i = 0; i < net.modelVertices.size(); ++i) {
        const Point& p = net.modelVertices[i];
        const Point& n = net.modelNormals[i];
        // glTF axes: (x, z, -y), metres.
        const float gltf[3] = {static_cast<float>(p.x / 100.0), static_cast<float>(p.z / 100.0),
                               static_cast<float>(-p.y / 100.0)};
        for (int a = 0; a < 3; ++a) {
            positions.push_back(gltf[a]);
            minimum[size_t(a)] = std::min(minimum[size_t(a)], static_cast<double>(gltf[a]));
            maximum[size_t(a)] = std::max(maximum[size_t(a)], static_cast<double>(gltf[a]));
        }
        normals.insert(normals.end(), {static_cast<float>(n.x), static_cast<float>(n.z), static_cast<float>(-n.y)});
    }
    const size_t count = net.modelVertices.size();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] =
        AddAccessor(model, positions.data(), positions.size() * sizeof(float), count, TINYGLTF_TYPE_VEC3,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    model.accessors.back().minValues = minimum;
    model.accessors.back().maxValues = maximum;
    primitive.attributes["NORMAL"] =
        AddAccessor(model, normals.data(), normals.size() * sizeof(float), count, TINYGLTF_TYPE_VEC3,
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.indices = AddAccessor(model, net.modelTriangles.data(), net.modelTriangles.size() * sizeof(uint32_t),
                                    net.modelTriangles.size(), TINYGLTF_TYPE_SCALAR,
                                    TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Material material;
    material.name = "goalnet";
    material.alphaMode = "BLEND";
    material.doubleSided = true;
    material.pbrMetallicRoughness.baseColorFactor = {0.92, 0.92, 0.92, 0.55};
    AddSingleMesh(model, name, primitive, material);
    return model;
}

bool WriteFile(const std::filesystem::path& path, const std::string& data) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!file) {
        std::fprintf(stderr, "tl_netgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tl_netgen <data folder>\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    for (const auto& [side, name] : {std::pair<double, const char*>{-1.0, "goalnet_left"}, {1.0, "goalnet_right"}}) {
        const Net net = MakeNet(side);
        tinygltf::TinyGLTF writer;
        std::ostringstream bytes;
        const tinygltf::Model model = MakeModel(net, name);
        if (!writer.WriteGltfSceneToStream(&model, bytes, false, true)) {
            std::fprintf(stderr, "tl_netgen: cannot encode %s\n", name);
            return 1;
        }
        if (!WriteFile(data / "ClothFiles" / (std::string(name) + ".nxb"), MakeCollection(net, side, name)) ||
            !WriteFile(data / "Models" / "goal" / (std::string(name) + ".model"), bytes.str()))
            return 1;
    }
    return 0;
}
