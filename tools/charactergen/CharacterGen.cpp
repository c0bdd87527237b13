// Writes the sample character: player.model (skeleton, one box per body segment, the idle clips, the capsule's
// collision box), locomotion.anim (the six locomotion clips and the field player's clips) and keeper.anim (the
// goalkeeper's clips), all glTF binary. The output is the same byte for byte on every run.
//
// Everything is laid out in engine space (centimetres, z up, facing -y, left hand towards +x) and converted to
// glTF's own axes (metres, +y up, front +z, left +x) when written.

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double f) { return {a.x * f, a.y * f, a.z * f}; }

// Textbook quaternion (column vectors), engine axes.
struct Quat {
    double x = 0, y = 0, z = 0, w = 1;
};
// The Hamilton product: p * q applies q first and p second. AxisAngle(kX, s) * AxisAngle(kY, d)
// therefore first lowers an arm by d and then swings the lowered arm about x.
Quat operator*(Quat p, Quat q) {
    return {p.w * q.x + q.w * p.x + p.y * q.z - p.z * q.y, p.w * q.y + q.w * p.y + p.z * q.x - p.x * q.z,
            p.w * q.z + q.w * p.z + p.x * q.y - p.y * q.x, p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
}
// The axis must have unit length. The factor is pi / 360 because a quaternion holds half the
// angle: 90 degrees gives half = pi / 4 and w = 0.707.
Quat AxisAngle(Vec3 axis, double degrees) {
    const double half = degrees * kPi / 360.0;
    const double s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}
// Equals the inverse only for unit quaternions, which AxisAngle and products of its results are.
Quat Conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
// Computes q * v * conjugate(q), right-handed: 90 degrees about z turns +x into +y. About y, 60
// degrees turns the left arm's +x downwards, while the right arm, along -x, needs -60. About x, a
// positive angle moves a hanging limb towards +y, behind the character.
Vec3 Rotate(Quat q, Vec3 v) {
    const Quat r = q * Quat{v.x, v.y, v.z, 0} * Conjugate(q);
    return {r.x, r.y, r.z};
}

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Engine to glTF: (x, y, z) cm becomes (x, z, -y) / 100 m; a rotation's vector part the same without the scale.
std::vector<double> ToGltfPosition(Vec3 p) { return {p.x / 100.0, p.z / 100.0, -p.y / 100.0}; }
// The axis change is itself a pure rotation (determinant +1), so handedness is kept and w carries
// over unchanged.
std::vector<double> ToGltfRotation(Quat q) { return {q.x, q.z, -q.y, q.w}; }

struct Bone {
    std::string name;
    // Index into the same vector, -1 for the root. MakeSkeleton adds a parent before its children,
    // and RestPosition stops at the first negative index.
    int parent;
    Vec3 offset; // from the parent, engine space; the rest pose has no rotation
};

// The order of the add calls fixes the bone indices, which later become node, joint and channel
// target indices. Some parents are literal numbers: the legs take 2 to 13, so Spine is 14, Spine1
// 15, Spine2 16, Neck 17 and Head 18. Inserting a bone before these means renumbering the literals
// below.
std::vector<Bone> MakeSkeleton() {
    std::vector<Bone> bones;
    // Returns the new bone's index so that the caller can hang children on it.
    auto add = [&](const std::string& name, int parent, Vec3 offset) {
        bones.push_back({name, parent, offset});
        return static_cast<int>(bones.size()) - 1;
    };
    add("Root", -1, {0, 0, 0});
    add("Hips", 0, {0, 0, 95});
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "Left" : "Right";
        const double sx = side == 0 ? 1.0 : -1.0;
        const int upLeg = add(s + "UpLeg", 1, {9 * sx, 0, -5});
        // The roll bones are leaves: the next joint of the limb hangs on the main bone, not on the
        // roll bone, so rotating a roll bone would not move the rest of the limb.
        add(s + "UpLegRoll", upLeg, {0, 0, -20});
        const int leg = add(s + "Leg", upLeg, {0, 0, -42});
        const int foot = add(s + "Foot", leg, {0, 0, -40});
        const int toe = add(s + "ToeBase", foot, {0, -12, -6});
        add(s + "Toe_End", toe, {0, -8, 0});
    }
    add("Spine", 1, {0, 0, 10});
    add("Spine1", 14, {0, 0, 12});
    add("Spine2", 15, {0, 0, 12});
    add("Neck", 16, {0, 0, 18});
    add("Head", 17, {0, 0, 10});
    add("HeadTop_End", 18, {0, 0, 23});
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "Left" : "Right";
        const double sx = side == 0 ? 1.0 : -1.0;
        const int shoulder = add(s + "Shoulder", 16, {4 * sx, 0, 14});
        const int arm = add(s + "Arm", shoulder, {14 * sx, 0, 0});
        add(s + "ArmRoll", arm, {13 * sx, 0, 0});
        const int foreArm = add(s + "ForeArm", arm, {28 * sx, 0, 0});
        add(s + "ForeArmRoll", foreArm, {12 * sx, 0, 0});
        const int hand = add(s + "Hand", foreArm, {26 * sx, 0, 0});
        // Each of these exists on one side only, so the x offsets are written with their final
        // sign instead of being multiplied by sx.
        if (side == 0)
            add("LeftHandProp", hand, {8, 0, 0});
        else
            add("Bone_Ball", hand, {-6, 0, -12});
        struct Finger {
            const char* name;
            // Offset of the first joint from the hand, given for the left side; x is mirrored for
            // the right hand below.
            Vec3 base;
            double segment;
        };
        const Finger fingers[] = {{"Thumb", {3, -3.5, -1}, 2.5},
                                  {"Index", {9, -2.5, 0}, 2.5},
                                  {"Middle", {9, -0.8, 0}, 2.7},
                                  {"Ring", {9, 0.9, 0}, 2.5},
                                  {"Pinky", {8, 2.5, 0}, 2.0}};
        for (const Finger& f : fingers) {
            int parent = hand;
            for (int k = 1; k <= 4; ++k) {
                // The first joint sits at the finger's base, the other three follow one segment
                // apart along the arm. For the left middle finger that is 9 + 3 * 2.7 = 17.1 cm
                // from the hand to the fourth joint.
                const Vec3 offset = k == 1 ? Vec3{f.base.x * sx, f.base.y, f.base.z} : Vec3{f.segment * sx, 0, 0};
                parent = add(s + "Hand" + f.name + std::to_string(k), parent, offset);
            }
        }
    }
    return bones;
}

// Linear search by exact name. An unknown name ends the program with exit code 1, so callers use
// the result as an index without checking it.
int BoneIndex(const std::vector<Bone>& bones, const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return static_cast<int>(i);
    std::fprintf(stderr, "charactergen: no bone %s\n", name.c_str());
    std::exit(1);
}

// Since no bone is rotated at rest, a position is just the sum of offsets up to the root. For
// LeftFoot the heights are -40 - 42 - 5 + 95 = 8 cm above the floor.
Vec3 RestPosition(const std::vector<Bone>& bones, int index) {
    Vec3 p;
    for (int b = index; b >= 0; b = bones[b].parent)
        p = p + bones[b].offset;
    return p;
}

// Appends raw data to buffer 0 as a new buffer view and accessor; returns the accessor.
class Writer {
public:
    // Creates buffer 0 on first use only, so several short-lived writers on the same model keep
    // appending to one buffer. The model must outlive the writer, which holds a reference.
    explicit Writer(tinygltf::Model& model) : m_model(model) {
        if (m_model.buffers.empty())
            m_model.buffers.resize(1);
    }

    int Add(const void* data, size_t bytes, size_t count, int type, int componentType, int target,
            const std::vector<double>& min = {}, const std::vector<double>& max = {}) {
        std::vector<unsigned char>& buffer = m_model.buffers[0].data;
        // Padding goes in before the offset is taken, so each view starts on a multiple of 4. glTF
        // wants an accessor aligned to its component size, which is 4 bytes for floats.
        while (buffer.size() % 4 != 0)
            buffer.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Must be read before the insert below, while the buffer's size is still the start of the
        // new block.
        view.byteOffset = buffer.size();
        view.byteLength = bytes;
        view.target = target;
        const unsigned char* p = static_cast<const unsigned char*>(data);
        buffer.insert(buffer.end(), p, p + bytes);
        m_model.bufferViews.push_back(view);
        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(m_model.bufferViews.size()) - 1;
        accessor.componentType = componentType;
        accessor.count = count;
        accessor.type = type;
        accessor.minValues = min;
        accessor.maxValues = max;
        m_model.accessors.push_back(accessor);
        return static_cast<int>(m_model.accessors.size()) - 1;
    }

    // The values are flat, so their number must be a multiple of components: nine rotation keys
    // are 36 floats, 144 bytes and a count of 9. A target of 0 marks data that is neither vertex
    // nor index data.
    int Floats(const std::vector<float>& values, int type, int components, int target = 0) {
        std::vector<double> min, max;
        // Bounds are computed for key times and vertex attributes. glTF demands them for animation
        // inputs and POSITION; clip outputs and the bind matrices go without.
        if (type == TINYGLTF_TYPE_SCALAR || target == TINYGLTF_TARGET_ARRAY_BUFFER) {
            min.assign(components, 1e30);
            max.assign(components, -1e30);
            for (size_t i = 0; i < values.size(); ++i) {
                // Compares the stored floats rather than the doubles they came from, so the bounds
                // match the written data exactly.
                min[i % components] = std::min(min[i % components], double(values[i]));
                max[i % components] = std::max(max[i % components], double(values[i]));
            }
        }
        return Add(values.data(), values.size() * 4, values.size() / components, type, TINYGLTF_COMPONENT_TYPE_FLOAT,
                   target, min, max);
    }

private:
    tinygltf::Model& m_model;
};

// The nodes of every bone; in a model they form the skin.
void AddSkeletonNodes(tinygltf::Model& model, const std::vector<Bone>& bones) {
    // Nodes are appended in bone order, so node index equals bone index as long as this runs first
    // on an empty model. The skin's joints and the clips' channel targets rely on that equality.
    for (const Bone& bone : bones) {
        tinygltf::Node node;
        node.name = bone.name;
        node.translation = ToGltfPosition(bone.offset);
        model.nodes.push_back(node);
    }
    // A second pass, once the nodes exist, turns the parent indices into glTF's child lists.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent >= 0)
            model.nodes[bones[i].parent].children.push_back(static_cast<int>(i));
    // AddMesh adds its node to this scene and main puts the collision box in its extras, so the
    // scene has to exist before either.
    model.scenes.resize(1);
    model.scenes[0].name = "Scene";
    model.scenes[0].nodes.push_back(0);
    model.defaultScene = 0;
}

struct Box {
    // The box moves rigidly with this bone; the name must exist in the skeleton.
    std::string bone;
    Vec3 from, to; // engine space, along the segment
    // Width lies along x and depth along y for an upright segment. For a segment along x, such as
    // an arm, width is vertical and depth runs front to back; for the foot, width is the height
    // and depth the extent along x.
    double width, depth;
};

// Every box of the sample character; a part model of the construction kit takes those bound to its bones.
std::vector<Box> CharacterBoxes(const std::vector<Bone>& bones) {
    // The torso and head boxes are given as absolute heights in the rest pose and join without
    // gaps from 88 to 180 cm, the height of HeadTop_End. Changing the spine offsets in
    // MakeSkeleton does not move them, whereas the limb boxes below follow the bones.
    std::vector<Box> boxes = {
        {"Hips", {0, 0, 88}, {0, 0, 104}, 30, 18},    {"Spine", {0, 0, 104}, {0, 0, 117}, 28, 17},
        {"Spine1", {0, 0, 117}, {0, 0, 129}, 30, 18}, {"Spine2", {0, 0, 129}, {0, 0, 146}, 34, 19},
        {"Neck", {0, 0, 146}, {0, 0, 157}, 10, 10},   {"Head", {0, 0, 157}, {0, 0, 180}, 17, 20},
    };
    for (int side = 0; side < 2; ++side) {
        const std::string s = side == 0 ? "Left" : "Right";
        // Looks up a bone of the current side, so at("Leg") is LeftLeg or RightLeg, at its rest
        // position.
        auto at = [&](const std::string& name) { return RestPosition(bones, BoneIndex(bones, s + name)); };
        const double sx = side == 0 ? 1.0 : -1.0;
        boxes.push_back({s + "UpLeg", at("UpLeg"), at("Leg"), 14, 15});
        boxes.push_back({s + "Leg", at("Leg"), at("Foot"), 11, 12});
        // The foot lies flat on the floor: 8 cm high, from behind the ankle to the toe base.
        const Vec3 heel{at("Foot").x, at("Foot").y + 4, 4}, ball{at("ToeBase").x, at("ToeBase").y, 4};
        boxes.push_back({s + "Foot", heel, ball, 8, 10});
        boxes.push_back({s + "ToeBase", at("ToeBase"), at("Toe_End"), 4, 9});
        boxes.push_back({s + "Shoulder", at("Shoulder"), at("Arm"), 10, 10});
        boxes.push_back({s + "Arm", at("Arm"), at("ForeArm"), 10, 10});
        boxes.push_back({s + "ForeArm", at("ForeArm"), at("Hand"), 8, 8});
        boxes.push_back({s + "Hand", at("Hand"), at("Hand") + Vec3{8 * sx, 0, 0}, 3, 9});
        // One box for the fingers of each hand, bound to the middle finger.
        boxes.push_back({s + "HandMiddle1", at("HandMiddle1"), at("HandMiddle4") + Vec3{2.7 * sx, 0, 0}, 2, 9});
    }
    return boxes;
}

// The boxes as one skinned mesh; a texture name, when given, becomes the material's base-colour image name.
void AddMesh(tinygltf::Model& model, const std::vector<Bone>& bones, const std::vector<Box>& boxes,
             const std::string& name, const std::string& texture) {
    // Flat arrays with one entry per vertex in each, grown in step. A box adds 24 vertices and 36
    // indices; with 16-bit indices the mesh can hold 2730 boxes, and the full character uses 24.
    std::vector<float> positions, normals, uvs, weights;
    std::vector<uint16_t> joints;
    std::vector<uint16_t> indices;
    for (const Box& box : boxes) {
        const uint16_t joint = static_cast<uint16_t>(BoneIndex(bones, box.bone));
        const Vec3 axis = box.to - box.from;
        // The two ends of a box must differ, because the next line divides by this length.
        const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        const Vec3 u = axis * (1.0 / length);
        // Two directions across the segment.
        Vec3 a = std::fabs(u.z) > 0.9 ? kX : kZ;
        // b is u x a, and a is then recomputed as b x u, which makes a, b and u a right-handed
        // frame. The segments built here run along an engine axis, so the results have unit length
        // without being normalised. An upright segment gives a = +x; for one along x, a is +z.
        Vec3 b = {u.y * a.z - u.z * a.y, u.z * a.x - u.x * a.z, u.x * a.y - u.y * a.x};
        a = {b.y * u.z - b.z * u.y, b.z * u.x - b.x * u.z, b.x * u.y - b.y * u.x};
        const Vec3 half[3] = {a * (box.width / 2), b * (box.depth / 2), u * (length / 2)};
        const Vec3 centre = (box.from + box.to) * 0.5;
        const Vec3 axes[3] = {a, b, u};
        // Faces come in pairs, 0 and 1 on the a axis, 2 and 3 on b, 4 and 5 on u, with the even
        // one on the positive side.
        for (int face = 0; face < 6; ++face) {
            const int k = face / 2;
            const double sign = face % 2 == 0 ? 1.0 : -1.0;
            const Vec3 n = axes[k] * sign;
            // The sign on e1 flips the winding together with the normal: e1 x e2 points along n
            // for both signs, so the corners run counter-clockwise seen from outside, which glTF
            // takes as the front. Without it the three negative faces would point inwards.
            const Vec3 e1 = half[(k + 1) % 3] * sign, e2 = half[(k + 2) % 3];
            const Vec3 c = centre + half[k] * sign;
            const Vec3 corners[4] = {c - e1 - e2, c + e1 - e2, c + e1 + e2, c - e1 + e2};
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // The vertex count before this face is added; its six indices count from here.
            const uint16_t first = static_cast<uint16_t>(positions.size() / 3);
            // Corners are not shared between faces, because each face needs its own flat normal
            // and its own full 0 to 1 texture square.
            for (int v = 0; v < 4; ++v) {
                for (double value : ToGltfPosition(corners[v]))
                    positions.push_back(static_cast<float>(value));
                // The same axis change as for positions but without the division by 100, which
                // keeps the normal at unit length.
                const std::vector<double> gn = {n.x, n.z, -n.y};
                for (double value : gn)
                    normals.push_back(static_cast<float>(value));
                uvs.push_back(uv[v][0]);
                uvs.push_back(uv[v][1]);
                // Rigid skinning: the full weight lies on the first joint. The other three slots
                // name joint 0 with weight 0 and so have no effect.
                joints.insert(joints.end(), {joint, 0, 0, 0});
                weights.insert(weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
            }
            indices.insert(indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2),
                                           uint16_t(first + 3)});
        }
    }
    Writer writer(model);
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = writer.Floats(positions, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["NORMAL"] = writer.Floats(normals, TINYGLTF_TYPE_VEC3, 3, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["TEXCOORD_0"] = writer.Floats(uvs, TINYGLTF_TYPE_VEC2, 2, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["JOINTS_0"] =
        writer.Add(joints.data(), joints.size() * 2, joints.size() / 4, TINYGLTF_TYPE_VEC4,
                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["WEIGHTS_0"] = writer.Floats(weights, TINYGLTF_TYPE_VEC4, 4, TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.indices = writer.Add(indices.data(), indices.size() * 2, indices.size(), TINYGLTF_TYPE_SCALAR,
                                   TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    // The material, mesh, skin and image are addressed by the literal index 0 here and below, so
    // this function can run only once per model.
    primitive.material = 0;
    tinygltf::Material material;
    material.name = name;
    // In glTF this factor multiplies the base-colour texture, so it tints the mesh even when a
    // texture is set.
    material.pbrMetallicRoughness.baseColorFactor = {0.8, 0.35, 0.2, 1.0};
    if (!texture.empty()) {
        // The stream writer drops an image URI without data; the image's name carries the texture name.
        tinygltf::Image image;
        image.name = texture;
        model.images.push_back(image);
        tinygltf::Texture gltfTexture;
        gltfTexture.source = 0;
        model.textures.push_back(gltfTexture);
        material.pbrMetallicRoughness.baseColorTexture.index = 0;
    }
    model.materials.push_back(material);
    tinygltf::Mesh mesh;
    mesh.name = name;
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(mesh);

    // The mesh node and the skin: the joints in bone order, inverse bind matrices from the rest pose.
    tinygltf::Node meshNode;
    meshNode.name = name + "_mesh";
    meshNode.mesh = 0;
    meshNode.skin = 0;
    model.nodes.push_back(meshNode);
    // Appended behind the bones so that their indices stay unchanged, and made a second scene root
    // instead of a child of the skeleton.
    model.scenes[0].nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
    tinygltf::Skin skin;
    skin.name = name;
    skin.skeleton = 0;
    std::vector<float> inverseBind;
    for (size_t i = 0; i < bones.size(); ++i) {
        skin.joints.push_back(static_cast<int>(i));
        const std::vector<double> p = ToGltfPosition(RestPosition(bones, static_cast<int>(i)));
        // The rest pose is pure translation, so its inverse is the identity with the position
        // negated. glTF matrices are column-major, which puts the translation in elements 12 to
        // 14: Hips at 95 cm gives -0.95 in element 13.
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(-p[0]), float(-p[1]), float(-p[2]), 1};
        inverseBind.insert(inverseBind.end(), m, m + 16);
    }
    skin.inverseBindMatrices = writer.Floats(inverseBind, TINYGLTF_TYPE_MAT4, 16);
    model.skins.push_back(skin);
}

// One clip under construction: keys per bone, sampled from functions of time.
class Clip {
public:
    // Keeps references to the model and the bones, so both must outlive the clip. The length is in
    // seconds and must be above zero, since the path functions and Wave divide by it.
    Clip(tinygltf::Model& model, const std::vector<Bone>& bones, const std::string& name, double length)
        : m_model(model), m_bones(bones), m_length(length) {
        m_animation.name = name;
    }

    // Samples angleAt at evenly spaced times, with both ends included: nine keys over 0.8 s lie
    // 0.1 s apart. At least two keys are needed, because the spacing divides by keys - 1.
    template <class F> void Rotation(const std::string& bone, int keys, F angleAt) {
        std::vector<float> times, values;
        for (int k = 0; k < keys; ++k) {
            const double t = m_length * k / (keys - 1);
            times.push_back(static_cast<float>(t));
            for (double v : ToGltfRotation(angleAt(t)))
                values.push_back(static_cast<float>(v));
        }
        AddChannel(bone, "rotation", times, values, TINYGLTF_TYPE_VEC4, 4);
    }

    // The keys replace the bone's own offset instead of adding to it. A clip that moves the Hips
    // must therefore include the resting height of 95 cm itself.
    template <class F> void Translation(const std::string& bone, int keys, F positionAt) {
        std::vector<float> times, values;
        for (int k = 0; k < keys; ++k) {
            const double t = m_length * k / (keys - 1);
            times.push_back(static_cast<float>(t));
            for (double v : ToGltfPosition(positionAt(t)))
                values.push_back(static_cast<float>(v));
        }
        AddChannel(bone, "translation", times, values, TINYGLTF_TYPE_VEC3, 3);
    }

    // The root moves in a straight line: dy centimetres along y over the clip, following progress(t) in [0, 1].
    template <class F> void RootPath(double dy, int keys, F progress) {
        // The character faces -y, so a negative dy moves it forward. Capturing by reference is
        // fine because Translation calls the lambda before it returns.
        Translation("Root", keys, [&](double t) { return Vec3{0, dy * progress(t), 0}; });
    }

    // Must come last: it copies the collected channels into the model. Key data is already in the
    // buffer by then, but without this call no animation refers to it.
    void Finish() { m_model.animations.push_back(m_animation); }

    double Length() const { return m_length; }

private:
    // Gives each channel its own sampler and its own copy of the key times. Nothing here checks
    // for duplicates, and glTF allows a bone only one channel per path in a clip, so a caller must
    // not animate the same bone and path twice.
    void AddChannel(const std::string& bone, const char* path, const std::vector<float>& times,
                    const std::vector<float>& values, int type, int components) {
        Writer writer(m_model);
        tinygltf::AnimationSampler sampler;
        sampler.input = writer.Floats(times, TINYGLTF_TYPE_SCALAR, 1);
        sampler.output = writer.Floats(values, type, components);
        // Viewers interpolate rotations spherically and translations along straight lines between
        // keys, so curved motion needs enough keys to look smooth.
        sampler.interpolation = "LINEAR";
        m_animation.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(m_animation.samplers.size()) - 1;
        channel.target_node = BoneIndex(m_bones, bone);
        channel.target_path = path;
        m_animation.channels.push_back(channel);
    }

    tinygltf::Model& m_model;
    const std::vector<Bone>& m_bones;
    double m_length;
    tinygltf::Animation m_animation;
};

// Phase is a fraction of a cycle: 0.5 reverses the sign and 0.25 turns the sine into a cosine.
// With a whole number of cycles the first and last keys agree, so a loop closes without a jump.
double Wave(double t, double length, double cycles = 1.0, double phase = 0.0) {
    return std::sin(2.0 * kPi * (cycles * t / length + phase));
}

// Arms hang at the given angle below the T-pose and swing forward and back.
void Arms(Clip& clip, double down, double swing, double length) {
    // The right-hand factor lowers the arm from the T-pose, then the left-hand one swings it about
    // x. The half-cycle phase makes this arm move opposite to the right one.
    clip.Rotation("LeftArm", 9,
                  [&](double t) { return AxisAngle(kX, swing * Wave(t, length, 1.0, 0.5)) * AxisAngle(kY, down); });
    clip.Rotation("RightArm", 9,
                  [&](double t) { return AxisAngle(kX, swing * Wave(t, length)) * AxisAngle(kY, -down); });
}

// A running gait: thighs swing opposite each other, knees bend on the back swing, the hips bob twice a cycle.
void Gait(Clip& clip, double stride, double knee, double bob, double direction) {
    // The clip must not have tracks of its own for the thighs, lower legs, arms or the Hips
    // translation, since all of them are added here.
    const double length = clip.Length();
    // A quarter into the cycle with stride 30 and direction 1, the left thigh is at -30 degrees,
    // forward, and the right one at +30, behind. Direction -1 reverses the swing for walking
    // backwards.
    clip.Rotation("LeftUpLeg", 9, [&](double t) { return AxisAngle(kX, -direction * stride * Wave(t, length)); });
    clip.Rotation("RightUpLeg", 9, [&](double t) { return AxisAngle(kX, direction * stride * Wave(t, length)); });
    // The wave is shifted into 0 to 1, so a knee bends one way only, between straight and the full
    // angle. The left knee is fully bent at the start and straight at half time; the right one
    // does the opposite.
    clip.Rotation("LeftLeg", 9,
                  [&](double t) { return AxisAngle(kX, knee * (0.5 + 0.5 * Wave(t, length, 1.0, 0.25))); });
    clip.Rotation("RightLeg", 9,
                  [&](double t) { return AxisAngle(kX, knee * (0.5 + 0.5 * Wave(t, length, 1.0, 0.75))); });
    // The hips move between 95 - bob and 95. Nine keys put one on each quarter of the two cycles,
    // so the highest and lowest points are sampled exactly.
    clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 95 - bob * (0.5 + 0.5 * Wave(t, length, 2.0))}; });
    Arms(clip, 70, stride * 0.8, length);
}

// These clips go into the player model and the kit's body model. The render benchmark looks up
// anim_idle_01 by name, so renaming it makes that program fail.
void IdleClips(tinygltf::Model& model, const std::vector<Bone>& bones) {
    {
        Clip clip(model, bones, "anim_idle_01", 2.0);
        // A standing clip still gets a Root track, holding it at the origin for the whole length.
        clip.RootPath(0, 2, [](double) { return 0.0; });
        clip.Rotation("Spine1", 9, [](double t) { return AxisAngle(kX, 2.0 * Wave(t, 2.0)); });
        clip.Rotation("Spine2", 9, [](double t) { return AxisAngle(kX, 1.5 * Wave(t, 2.0)); });
        clip.Translation("Hips", 9, [](double t) { return Vec3{0, 0, 95 - 0.5 * (0.5 + 0.5 * Wave(t, 2.0))}; });
        Arms(clip, 60, 2, 2.0);
        clip.Finish();
    }
    {
        // The right arm reaches down and the ball drops from the hand to the floor at 0.4 s and back.
        const double length = 0.8;
        Clip clip(model, bones, "anim_idle_dribble", length);
        clip.RootPath(0, 2, [](double) { return 0.0; });
        clip.Rotation("LeftArm", 2, [](double) { return AxisAngle(kY, 60); });
        const double armDown = -55;
        const Quat arm = AxisAngle(kY, armDown);
        clip.Rotation("RightArm", 2, [&](double) { return arm; });
        const double pump = 20;
        // The forearm angle runs from 0 to -20 degrees at 0.4 s and back. The ball track below
        // repeats this formula, so a change here must be made there too or the ball leaves the
        // hand.
        clip.Rotation("RightForeArm", 17,
                      [&](double t) { return AxisAngle(kY, -pump * (0.5 - 0.5 * Wave(t, length, 1.0, 0.25))); });
        const int armBone = BoneIndex(bones, "RightArm");
        const int handBone = BoneIndex(bones, "RightHand");
        const int ballBone = BoneIndex(bones, "Bone_Ball");
        // The rest position holds for the whole clip because no track here moves the torso,
        // shoulder or hips.
        const Vec3 armAt = RestPosition(bones, armBone);
        const Vec3 foreArmOffset = bones[BoneIndex(bones, "RightForeArm")].offset;
        const Vec3 handOffset = bones[handBone].offset;
        const Vec3 ballRest = bones[ballBone].offset;
        // Bone_Ball is a child of the hand, so its keys must be in the hand's frame. The path to
        // the floor is worked out in object space first and then converted.
        clip.Translation("Bone_Ball", 17, [&](double t) {
            // The hand in object space for this frame's arm and forearm angles.
            const Quat fore = AxisAngle(kY, -pump * (0.5 - 0.5 * Wave(t, length, 1.0, 0.25)));
            // The parent's rotation stands on the left. The hand has no track of its own, so it
            // takes over the forearm's rotation.
            const Quat handRotation = arm * fore;
            const Vec3 hand = armAt + Rotate(arm, foreArmOffset) + Rotate(handRotation, handOffset);
            const Vec3 held = hand + Rotate(handRotation, ballRest);
            // Runs 0, 1, 0 over the clip: the ball is in the hand at both ends and lowest in the
            // middle.
            const double drop = std::sin(kPi * t / length);
            // Blends the height from the held position towards 12 cm; at 0.4 s drop is 1 and z is
            // 12 exactly, whatever the arm does. x and y stay with the hand.
            const Vec3 target{held.x, held.y, held.z + (12.0 - held.z) * drop};
            // Undoes the hand's rotation. With drop at 0 this gives back ballRest, so the track
            // starts and ends at the bone's own offset.
            return Rotate(Conjugate(handRotation), target - hand);
        });
        clip.Finish();
    }
}

void LocomotionClips(tinygltf::Model& model, const std::vector<Bone>& bones) {
    // The inner lambda outlives the call that creates it, so it takes length by value; a reference
    // would dangle.
    auto linear = [](double length) { return [length](double t) { return t / length; }; };
    {
        Clip clip(model, bones, "anim_jog_forward", 0.8);
        // Two keys are enough for even travel. The root covers 200 cm in 0.8 s, or 250 cm/s;
        // anim_runcycle below reaches 500 cm/s.
        clip.RootPath(-200, 2, linear(0.8));
        Gait(clip, 30, 50, 3, 1);
        clip.Finish();
    }
    {
        Clip clip(model, bones, "anim_jog_backwards", 0.9);
        clip.RootPath(120, 2, linear(0.9));
        Gait(clip, 20, 35, 2, -1);
        clip.Finish();
    }
    {
        Clip clip(model, bones, "anim_runcycle", 0.6);
        clip.RootPath(-300, 2, linear(0.6));
        Gait(clip, 45, 80, 5, 1);
        clip.Finish();
    }
    {
        Clip clip(model, bones, "anim_jog_to_idle", 0.6);
        // A decelerating path: half-way through, u is 0.5 and 0.75 of the distance, 45 of 60 cm,
        // is done. It starts at twice the average speed and ends at rest. Seven keys follow the
        // curve, which two would flatten into a line.
        clip.RootPath(-60, 7, [](double t) {
            const double u = 1.0 - t / 0.6;
            return 1.0 - u * u;
        });
        Gait(clip, 15, 25, 1, 1);
        clip.Finish();
    }
    for (int side = 0; side < 2; ++side) {
        // Positive is counter-clockwise seen from above: +90 degrees turns the facing direction
        // from -y to +x, the character's left.
        const double turn = side == 0 ? 90.0 : -90.0;
        Clip clip(model, bones, side == 0 ? "anim_idle_jog_left" : "anim_idle_jog_right", 0.6);
        clip.Translation("Root", 2, [](double) { return Vec3{0, 0, 0}; });
        // Here the Root itself carries the turn, five keys 22.5 degrees apart, and stays in place.
        clip.Rotation("Root", 5, [&](double t) { return AxisAngle(kZ, turn * t / 0.6); });
        // Only the leg on the side of the turn steps: the thigh lifts to -20 degrees at half time
        // and is back at 0 at the end.
        clip.Rotation(side == 0 ? "LeftUpLeg" : "RightUpLeg", 5,
                      [&](double t) { return AxisAngle(kX, -20 * std::sin(kPi * t / 0.6)); });
        Arms(clip, 60, 5, 0.6);
        clip.Finish();
    }
}

// ---- the field player's clips: no heading on the Root, so the movement component alone turns the player ----

// The Root's share of its travel at t: even, or slowing to a stop.
std::function<double(double)> Even(double length) {
    // Returned as a std::function, so the lambda must own its copy of length.
    return [length](double t) { return t / length; };
}
// The curve of anim_jog_to_idle for any length. Starting speed is 2 / length of the travel per
// second and falls evenly to zero.
std::function<double(double)> Slowing(double length) {
    return [length](double t) {
        const double u = 1.0 - t / length;
        return 1.0 - u * u;
    };
}

// The ball drops from the right hand to the floor and back once a clip, in the hand's frame.
void BallBounce(Clip& clip, const std::vector<Bone>& bones, double drop) {
    const double length = clip.Length();
    const Vec3 rest = bones[BoneIndex(bones, "Bone_Ball")].offset;
    // Added to the rest offset, because translation keys replace it. The sine is 0 at both ends,
    // so the ball is back at its starting point when the clip ends.
    clip.Translation("Bone_Ball", 9, [&](double t) { return rest + Vec3{0, 0, -drop * std::sin(kPi * t / length)}; });
}

// Forward travel with a gait; the ball one bounces the ball.
void Locomotion(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double length, double forward,
                const std::function<double(double)>& path, double stride, double knee, double bob, bool ball) {
    Clip clip(model, bones, name, length);
    // Callers give forward travel as a positive number; the sign turns it into -y. Seven keys let
    // the same call serve the curved Slowing path.
    clip.RootPath(-forward, 7, path);
    Gait(clip, stride, knee, bob, 1);
    if (ball)
        BallBounce(clip, bones, 70);
    clip.Finish();
}

// The root stays; one bone makes the gesture, the chest breathes.
void Gesture(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double length, const char* bone,
             Vec3 axis, double degrees, double breath, bool ball) {
    Clip clip(model, bones, name, length);
    clip.RootPath(0, 2, [](double) { return 0.0; });
    // Half a sine wave: the bone moves out to the full angle at the middle of the clip and
    // returns. It must not be Spine2, which gets its own rotation track on the next line.
    clip.Rotation(bone, 9, [&](double t) { return AxisAngle(axis, degrees * std::sin(kPi * t / length)); });
    clip.Rotation("Spine2", 9, [&](double t) { return AxisAngle(kX, breath * Wave(t, length, 2.0)); });
    // Arms writes rotation tracks for both arms, so it is left out when the gesture already uses
    // one of them; otherwise that arm would have two. The conversion to std::string makes this
    // compare text and not pointers.
    if (std::string(bone) != "LeftArm" && std::string(bone) != "RightArm")
        Arms(clip, 60, 3, length);
    if (ball)
        BallBounce(clip, bones, 70);
    clip.Finish();
}

// Stepping on the spot: the thighs lift in turn.
void Stepping(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double length, bool ball) {
    Clip clip(model, bones, name, length);
    clip.RootPath(0, 2, [](double) { return 0.0; });
    // Clamping keeps the positive half of the wave, so the left thigh lifts in the first half of
    // the clip and the right in the second, with each still while the other moves.
    clip.Rotation("LeftUpLeg", 9, [&](double t) { return AxisAngle(kX, -25 * std::max(0.0, Wave(t, length))); });
    clip.Rotation("RightUpLeg", 9, [&](double t) { return AxisAngle(kX, -25 * std::max(0.0, -Wave(t, length))); });
    Arms(clip, 60, 5, length);
    if (ball)
        BallBounce(clip, bones, 70);
    clip.Finish();
}

// Throws and jumps: forward travel, the hips rise by lift at the top, the right arm goes over the shoulder.
void Throw(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double length, double forward,
           double lift, double armSwing) {
    Clip clip(model, bones, name, length);
    clip.RootPath(-forward, 7, Even(length));
    // The highest point is at half time; with a lift of 0 the hips stay at 95.
    clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 95 + lift * std::sin(kPi * t / length)}; });
    clip.Rotation("RightArm", 9, [&](double t) {
        // The arm goes steadily from 70 degrees below the T-pose to 90 above it, straight up,
        // passing 10 above at half time. The swing about x is 0 at both ends. The last pose
        // differs from the first, so the clip does not close as a loop.
        return AxisAngle(kX, armSwing * std::sin(kPi * t / length)) * AxisAngle(kY, -70 + 160 * t / length);
    });
    clip.Rotation("LeftArm", 2, [](double) { return AxisAngle(kY, 60); });
    clip.Finish();
}

// A catch: both arms reach toward the angle, measured from straight ahead, counter-clockwise.
void Catch(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double angle) {
    const double length = 0.6;
    Clip clip(model, bones, name, length);
    clip.RootPath(0, 2, [](double) { return 0.0; });
    // The arms hang below Spine2 and inherit its turn. At the middle of a 90 degree catch the
    // chest turns 27 degrees and each arm adds 45, 72 in all. An angle of 0 leaves only the
    // raising of the arms.
    clip.Rotation("Spine2", 9, [&](double t) { return AxisAngle(kZ, 0.3 * angle * std::sin(kPi * t / length)); });
    clip.Rotation("LeftArm", 9, [&](double t) {
        // Meanwhile the arm rises from 60 to 10 degrees below the T-pose and sinks back; the right
        // arm mirrors it.
        return AxisAngle(kZ, 0.5 * angle * std::sin(kPi * t / length)) *
               AxisAngle(kY, 60 - 50 * std::sin(kPi * t / length));
    });
    clip.Rotation("RightArm", 9, [&](double t) {
        return AxisAngle(kZ, 0.5 * angle * std::sin(kPi * t / length)) *
               AxisAngle(kY, -60 + 50 * std::sin(kPi * t / length));
    });
    clip.Finish();
}

// The length given to Even or Slowing must equal the clip's length. With a longer one the Root
// would stop short of its distance, and with a shorter one it would overshoot or turn back.
void FieldPlayerClips(tinygltf::Model& model, const std::vector<Bone>& bones) {
    // Distance, length and gait numbers equal those of anim_jog_forward, as those of
    // anim_runcycle_ball equal anim_runcycle's, so the variants with and without the ball travel
    // and step alike. Change them in pairs.
    Locomotion(model, bones, "anim_jog_dribble", 0.8, 200, Even(0.8), 30, 50, 3, true);
    Locomotion(model, bones, "anim_jog_exhausted_01", 1.0, 150, Even(1.0), 18, 30, 2, false);
    Locomotion(model, bones, "anim_jog_ball_exhausted", 1.0, 150, Even(1.0), 18, 30, 2, true);
    Locomotion(model, bones, "anim_runcycle_ball", 0.6, 300, Even(0.6), 45, 80, 5, true);
    Gesture(model, bones, "anim_idle_exhausted", 1.6, "Spine", kX, 12, 4, false);
    Gesture(model, bones, "anim_idle_ball_exhausted", 1.6, "Spine", kX, 12, 4, true);
    Gesture(model, bones, "anim_customize_idle_02", 2.4, "Head", kZ, 35, 1, false);
    Gesture(model, bones, "anim_idle_03", 2.0, "LeftArm", kY, -50, 1, false);
    Gesture(model, bones, "anim_customize_idle_03", 2.4, "RightArm", kY, 50, 1, false);
    Gesture(model, bones, "anim_idle_02", 2.0, "Spine1", kZ, 20, 1, false);
    Gesture(model, bones, "anim_idle_04", 2.8, "Head", kX, 25, 1, false);
    Locomotion(model, bones, "anim_jog_to_idle_ball", 0.6, 60, Slowing(0.6), 15, 25, 1, true);
    Locomotion(model, bones, "anim_jog_to_idle_exhausted", 0.7, 50, Slowing(0.7), 12, 20, 1, false);
    Locomotion(model, bones, "anim_jog_to_idle_ball_exhausted", 0.7, 50, Slowing(0.7), 12, 20, 1, true);
    Locomotion(model, bones, "anim_run_to_idle_ball", 0.8, 120, Slowing(0.8), 25, 40, 2, true);
    // The clockwise and counter-clockwise clips contain the same motion, stepping on the spot;
    // only the names differ.
    Stepping(model, bones, "anim_rotate_cw", 0.6, false);
    Stepping(model, bones, "anim_rotate_ccw", 0.6, false);
    Stepping(model, bones, "anim_rotate_cw_ball", 0.6, true);
    Stepping(model, bones, "anim_rotate_ccw_ball", 0.6, true);
    Stepping(model, bones, "anim_idle_jog_left_inplace", 0.6, false);
    Stepping(model, bones, "anim_idle_jog_right_inplace", 0.6, false);
    Locomotion(model, bones, "anim_jog_180_cw", 0.8, 100, Even(0.8), 25, 40, 2, false);
    Locomotion(model, bones, "anim_jog_180_ccw", 0.8, 100, Even(0.8), 25, 40, 2, false);
    Throw(model, bones, "anim_schlagwurf_02", 1.0, 0, 0, 40);
    Throw(model, bones, "anim_wurf_aus_lauf", 0.9, 120, 0, 40);
    // The three jump clips share one set of numbers: 80 cm of travel and 40 cm of lift in 0.6 s.
    for (const char* name : {"anim_sprungwurf_sprung_01", "anim_sprungwurf_linksaussen_sprung_01",
                             "anim_sprungwurf_rechtsaussen_sprung_01"})
        Throw(model, bones, name, 0.6, 80, 40, 20);
    Throw(model, bones, "anim_sprungwurf_weit_sprung_02", 0.7, 150, 40, 20);
    for (const char* name : {"anim_sprungwurf_wurf_01", "anim_sprungwurf_weit_wurf_02",
                             "anim_sprungwurf_linksaussen_wurf_01", "anim_sprungwurf_rechtsaussen_wurf_01"})
        Throw(model, bones, name, 0.8, 60, 40, 40);
    // No lift and no swing about x here; what remains is the short travel and the right arm's way
    // up.
    for (const char* name : {"anim_sprungwurf_ohne_wurf_01", "anim_sprungwurf_weit_ohne_wurf_02",
                             "anim_sprungwurf_linksaussen_ohne_wurf_01", "anim_sprungwurf_rechtsaussen_ohne_wurf_01"})
        Throw(model, bones, name, 0.5, 40, 0, 0);
    Throw(model, bones, "anim_pass_regular_01", 0.7, 0, 0, 25);
    // Positive angles turn counter-clockwise from above, to the player's left, so the -45 clip
    // reaches to his right.
    const struct {
        const char* name;
        double angle;
    } catches[] = {{"anim_catch_0_deg", 0},       {"anim_catch_45_deg", 45},   {"anim_catch_-45_deg", -45},
                   {"anim_catch_90_deg", 90},     {"anim_catch_-90_deg", -90}, {"anim_catch_135_deg", 135},
                   {"anim_catch_-135_deg", -135}, {"anim_catch_180_deg", 180}};
    for (const auto& c : catches)
        Catch(model, bones, c.name, c.angle);
}

// ---- the goalkeeper's clips ----

// A side step or a step forward or back: the Root travels (dx, dy), the legs lift in turn, the arms open wide.
void KeeperStep(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double dx, double dy) {
    const double length = 0.5;
    Clip clip(model, bones, name, length);
    // Seven evenly spaced points on a straight line, ending at (dx, dy) after 0.5 s.
    clip.Translation("Root", 7, [&](double t) { return Vec3{dx, dy, 0} * (t / length); });
    clip.Rotation("LeftUpLeg", 9, [&](double t) { return AxisAngle(kX, -20 * std::max(0.0, Wave(t, length))); });
    clip.Rotation("RightUpLeg", 9, [&](double t) { return AxisAngle(kX, -20 * std::max(0.0, -Wave(t, length))); });
    // The keeper moves crouched: the hips start at 88 instead of 95 and rise to 91 at half time.
    clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 88 + 3 * std::sin(kPi * t / length)}; });
    Arms(clip, 20, 3, length);
    clip.Finish();
}

// A dive towards side (+1 the keeper's left, +x; -1 his right) at a height: the Root travels sideways, the body
// leans over, the hips follow the height, the arms reach out above the head.
void KeeperDive(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name, double side, double hips,
                double lean) {
    const double length = 1.0;
    Clip clip(model, bones, name, length);
    // Rises along a quarter sine to 1 at half time and stays there: 0.71 at 0.25 s, 1 from 0.5 s
    // on. The clip therefore ends in the stretched pose and does not return to standing.
    auto reach = [length](double t) { return std::sin(0.5 * kPi * std::min(1.0, 2.0 * t / length)); };
    clip.Translation("Root", 9, [&](double t) { return Vec3{side * 90 * reach(t), 0, 0}; });
    // Blends from the standing 95 to the dive's height, so a low dive sinks to 30 and a high one
    // rises to 130.
    clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 95 + (hips - 95) * reach(t)}; });
    // A positive turn about y tips the upright body towards +x, so multiplying by side makes the
    // lean follow the direction of travel.
    clip.Rotation("Hips", 9, [&](double t) { return AxisAngle(kY, side * lean * reach(t)); });
    // From 60 degrees below the T-pose to 70 above it, in the leaning body's frame.
    clip.Rotation("LeftArm", 9, [&](double t) { return AxisAngle(kY, 60 - 130 * reach(t)); });
    clip.Rotation("RightArm", 9, [&](double t) { return AxisAngle(kY, -60 + 130 * reach(t)); });
    clip.Finish();
}

// Arms and legs open and close: the jumping jack that blocks a shot.
void KeeperBlock(tinygltf::Model& model, const std::vector<Bone>& bones, const char* name) {
    const double length = 0.8;
    Clip clip(model, bones, name, length);
    clip.RootPath(0, 2, [](double) { return 0.0; });
    // Runs 0, 1, 0 and drives the hips, arms and legs together, so they all peak at 0.4 s: hips at
    // 120 cm, arms 40 degrees above the T-pose and legs spread by 25 each.
    auto open = [length](double t) { return std::sin(kPi * t / length); };
    clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 95 + 25 * open(t)}; });
    clip.Rotation("LeftArm", 9, [&](double t) { return AxisAngle(kY, 60 - 100 * open(t)); });
    clip.Rotation("RightArm", 9, [&](double t) { return AxisAngle(kY, -60 + 100 * open(t)); });
    clip.Rotation("LeftUpLeg", 9, [&](double t) { return AxisAngle(kY, -25 * open(t)); });
    clip.Rotation("RightUpLeg", 9, [&](double t) { return AxisAngle(kY, 25 * open(t)); });
    clip.Finish();
}

void KeeperClips(tinygltf::Model& model, const std::vector<Bone>& bones) {
    // Engine space: the keeper faces -y, his left is +x.
    const double step = 60;
    // 42.4 cm on each axis, so that a diagonal step is also 60 cm long.
    const double diagonal = step * std::sqrt(0.5);
    KeeperStep(model, bones, "keeper_step_right", -step, 0);
    KeeperStep(model, bones, "keeper_step_forth_right", -diagonal, -diagonal);
    KeeperStep(model, bones, "keeper_step_forward", 0, -step);
    KeeperStep(model, bones, "keeper_step_forth_left", diagonal, -diagonal);
    KeeperStep(model, bones, "keeper_step_left", step, 0);
    KeeperStep(model, bones, "keeper_step_back_left", diagonal, diagonal);
    KeeperStep(model, bones, "keeper_step_back", 0, step);
    KeeperStep(model, bones, "keeper_step_back_right", -diagonal, diagonal);
    for (int s = 0; s < 2; ++s) {
        const double side = s == 0 ? 1.0 : -1.0;
        const std::string prefix = s == 0 ? "keeper_dive_left_" : "keeper_dive_right_";
        // The temporary string lives until the call returns, and the clip copies the name, so
        // passing c_str() is enough.
        KeeperDive(model, bones, (prefix + "high").c_str(), side, 130, 30);
        KeeperDive(model, bones, (prefix + "middle").c_str(), side, 80, 60);
        KeeperDive(model, bones, (prefix + "low").c_str(), side, 30, 80);
    }
    {
        // The central save: a crouch with both hands in front of the chest.
        const double length = 0.8;
        Clip clip(model, bones, "keeper_catch_centre", length);
        clip.RootPath(0, 2, [](double) { return 0.0; });
        clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 95 - 15 * std::sin(kPi * t / length)}; });
        clip.Rotation("LeftArm", 9,
                      [&](double t) { return AxisAngle(kX, 70 * std::sin(kPi * t / length)) * AxisAngle(kY, 40); });
        clip.Rotation("RightArm", 9,
                      [&](double t) { return AxisAngle(kX, 70 * std::sin(kPi * t / length)) * AxisAngle(kY, -40); });
        clip.Finish();
    }
    KeeperBlock(model, bones, "keeper_block");
    {
        // Both fists up, twice.
        const double length = 1.6;
        Clip clip(model, bones, "keeper_cheer", length);
        clip.RootPath(0, 2, [](double) { return 0.0; });
        // The arm stays above the horizontal, between 40 and 80 degrees. It is highest when the
        // wave is positive, which is also when the hips rise below.
        clip.Rotation("LeftArm", 9, [&](double t) { return AxisAngle(kY, -60 - 20 * Wave(t, length, 2.0)); });
        clip.Rotation("RightArm", 9, [&](double t) { return AxisAngle(kY, 60 + 20 * Wave(t, length, 2.0)); });
        clip.Translation("Hips", 9, [&](double t) {
            // Only the positive half-waves lift the hips, giving two separate hops of 10 cm with a
            // stand at 95 between them.
            return Vec3{0, 0, 95 + 10 * std::max(0.0, Wave(t, length, 2.0))};
        });
        clip.Finish();
    }
    Gesture(model, bones, "keeper_sulk", 1.6, "Head", kX, 30, 3, false);
    {
        // Ready stance: knees bent, arms out, a slow sway.
        const double length = 2.0;
        Clip clip(model, bones, "keeper_idle", length);
        clip.RootPath(0, 2, [](double) { return 0.0; });
        // The hips sway between 87 and 88 cm, starting at the crouched height range that
        // KeeperStep uses.
        clip.Translation("Hips", 9, [&](double t) { return Vec3{0, 0, 88 - 1 * (0.5 + 0.5 * Wave(t, length))}; });
        clip.Rotation("Spine1", 9, [&](double t) { return AxisAngle(kZ, 3 * Wave(t, length)); });
        Arms(clip, 20, 2, length);
        clip.Finish();
    }
    Throw(model, bones, "keeper_pass", 0.7, 0, 0, 25);
    Catch(model, bones, "keeper_catch", 0);
}

// The model is serialised in memory first, so a failure there leaves an existing file untouched.
// The folder must already exist; opening the stream does not create it.
bool Write(const tinygltf::Model& model, const std::string& path) {
    tinygltf::TinyGLTF writer;
    std::ostringstream bytes;
    // The two flags switch indentation off and the binary container on.
    if (!writer.WriteGltfSceneToStream(&model, bytes, false, true))
        return false;
    const std::string data = bytes.str();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

// glTF requires the asset version. The model has no nodes or scenes yet, so AddSkeletonNodes has
// to be the next step.
tinygltf::Model NewModel() {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Throwline charactergen";
    return model;
}

// ---- the construction kit ----

constexpr int kKitImageSide = 128;

struct KitImage {
    std::string file;
    // Both corners belong to the rectangle, so valid coordinates run from 0 to 127; KitPixels does
    // not clip them.
    int x0, y0, x1, y1; // the covered rectangle, inclusive
    uint8_t r, g, b;
};

// RGBA rows, top first. Inside the rectangle the upper half is opaque, the lower half half translucent.
std::vector<uint8_t> KitPixels(const KitImage& image) {
    // Filled with zeros, so everything outside the rectangle stays transparent black.
    std::vector<uint8_t> pixels(static_cast<size_t>(kKitImageSide) * kKitImageSide * 4, 0);
    // For rows 32 to 79 the middle is 55: rows 32 to 55 are opaque and 56 to 79 have alpha 128, 24
    // rows each.
    const int middle = (image.y0 + image.y1) / 2;
    for (int y = image.y0; y <= image.y1; ++y)
        for (int x = image.x0; x <= image.x1; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kKitImageSide + x) * 4];
            p[0] = image.r;
            // Adds stripes 16 pixels wide, each a ramp of 0 to 15 in green. The base value must
            // not exceed 240 or the byte wraps; the largest in the table is 200.
            p[1] = static_cast<uint8_t>(image.g + (x % 16));
            p[2] = image.b;
            p[3] = y <= middle ? 255 : 128;
        }
    return pixels;
}

std::vector<uint8_t> BodyPixels() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kKitImageSide) * kKitImageSide * 4);
    for (int y = 0; y < kKitImageSide; ++y)
        for (int x = 0; x < kKitImageSide; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kKitImageSide + x) * 4];
            // Red grows with x and green with y. Twice the largest coordinate is 254, which still
            // fits a byte.
            p[0] = static_cast<uint8_t>(x * 2);
            p[1] = static_cast<uint8_t>(y * 2);
            p[2] = 100;
            p[3] = 255;
        }
    return pixels;
}

// Writes the lowest byte first whatever the machine's own byte order: 128 in two bytes becomes 80
// 00 in hex. The vector must already reach offset + count, since nothing is appended.
void PutLE(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Uncompressed 32-bit TGA, BGRA rows, top-left origin.
bool WriteTga(const std::string& path, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    PutLE(bytes, 12, kKitImageSide, 2);
    PutLE(bytes, 14, kKitImageSide, 2);
    bytes[16] = 32;
    // Eight alpha bits plus the flag for a top-left origin. Without that flag a reader would take
    // the rows as bottom first and show the image upside down.
    bytes[17] = 0x28;
    for (size_t i = 0; i < rgba.size(); i += 4)
        bytes.insert(bytes.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
    return WriteBytes(path, bytes);
}

// Uncompressed 32-bit DDS (A8R8G8B8), one level.
bool WriteDds(const std::string& path, const std::vector<uint8_t>& rgba) {
    // Four bytes of magic and the 124-byte header. The offsets below count from the start of the
    // file, so they are 4 higher than those within the header.
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    PutLE(bytes, 4, 124, 4);
    PutLE(bytes, 8, 0x100F, 4); // caps, height, width, pitch, pixel format
    PutLE(bytes, 12, kKitImageSide, 4);
    PutLE(bytes, 16, kKitImageSide, 4);
    // Bytes per row: 128 * 4 = 512.
    PutLE(bytes, 20, kKitImageSide * 4, 4);
    PutLE(bytes, 76, 32, 4);
    PutLE(bytes, 80, 0x41, 4); // RGB with alpha
    PutLE(bytes, 88, 32, 4);
    // The masks are for a little-endian 32-bit pixel, so red in bits 16 to 23 is the third byte.
    // The loop below writes blue, green, red, alpha to match.
    PutLE(bytes, 92, 0x00FF0000, 4);
    PutLE(bytes, 96, 0x0000FF00, 4);
    PutLE(bytes, 100, 0x000000FF, 4);
    PutLE(bytes, 104, 0xFF000000, 4);
    PutLE(bytes, 108, 0x1000, 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
        bytes.insert(bytes.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
    return WriteBytes(path, bytes);
}

struct KitShape {
    std::string region, shape;
    std::vector<std::string> bones; // the boxes of these bones form the part
    std::string texture;            // the composed texture the part shows
    std::vector<KitImage> images;
};

std::vector<KitShape> KitShapes() {
    // The lists name boxes, not limbs: the finger, foot and toe boxes are in neither list and
    // appear only in the complete body mesh.
    const std::vector<std::string> torso = {"Spine",         "Spine1",   "Spine2",   "LeftShoulder",
                                            "RightShoulder", "LeftArm",  "RightArm", "LeftForeArm",
                                            "RightForeArm",  "LeftHand", "RightHand"};
    const std::vector<std::string> legs = {"Hips", "LeftUpLeg", "RightUpLeg", "LeftLeg", "RightLeg"};
    return {
        {"head", "head_01", {"Neck", "Head"}, "sample_dif_0", {{"head_01_dif.tga", 32, 0, 95, 31, 220, 180, 150}}},
        {"hair",
         "hair_01",
         {"Head"},
         "sample_dif_1",
         {{"hair_01_dif.tga", 0, 0, 127, 63, 60, 40, 20},
          {"hair_01_nm.tga", 0, 0, 127, 63, 128, 128, 255},
          {"hair_01b_dif.tga", 0, 0, 127, 63, 200, 200, 60}}},
        {"hair", "hair_02", {"Head"}, "sample_dif_1", {{"hair_02_dif.dds", 0, 0, 127, 47, 20, 20, 20}}},
        {"shirt",
         "shirt_01",
         torso,
         "sample_dif_0",
         {{"shirt_01_dif.tga", 0, 32, 127, 79, 30, 90, 200}, {"shirt_01_spec.tga", 0, 32, 127, 79, 64, 64, 64}}},
        {"jacket", "jacket_01", torso, "sample_dif_0", {{"jacket_01_dif.tga", 0, 32, 127, 87, 20, 120, 40}}},
        {"legs", "pants_01", legs, "sample_dif_0", {{"pants_01_dif.tga", 0, 80, 127, 127, 40, 40, 60}}},
    };
}

bool WriteKit(const std::string& folder, const std::vector<Bone>& bones) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code is not examined. If a folder cannot be made, the later write into it fails
    // and is reported through the result.
    fs::create_directories(folder + "/_cache", ec);
    fs::create_directories(folder + "/body", ec);
    const std::vector<Box> allBoxes = CharacterBoxes(bones);

    tinygltf::Model body = NewModel();
    AddSkeletonNodes(body, bones);
    AddMesh(body, bones, allBoxes, "body", "");
    // Only the body gets clips; the parts written below hold a skeleton and a mesh.
    IdleClips(body, bones);
    bool ok = Write(body, folder + "/body.MODEL") && WriteTga(folder + "/body_dif.tga", BodyPixels());

    for (const KitShape& shape : KitShapes()) {
        const std::string regionFolder = folder + "/body/" + shape.region;
        // The model lies in the region's folder and its images in a subfolder named after the
        // shape, so both kinds of path need this directory.
        fs::create_directories(regionFolder + "/" + shape.shape, ec);
        std::vector<Box> boxes;
        // Goes through all boxes and keeps those whose bone is listed, so a part's boxes are
        // identical to the body's in size and position.
        for (const Box& box : allBoxes)
            if (std::find(shape.bones.begin(), shape.bones.end(), box.bone) != shape.bones.end())
                boxes.push_back(box);
        tinygltf::Model part = NewModel();
        // Each part carries the complete skeleton, even for a few boxes, so its joint indices are
        // the same as the body's.
        AddSkeletonNodes(part, bones);
        AddMesh(part, bones, boxes, shape.shape, shape.texture);
        ok = ok && Write(part, regionFolder + "/" + shape.shape + ".MODEL");
        for (const KitImage& image : shape.images) {
            const std::string path = regionFolder + "/" + shape.shape + "/" + image.file;
            // The length test comes first, so that subtracting 4 cannot wrap around on a short
            // name. Anything not ending in lower-case .dds is written as TGA.
            const bool dds = image.file.size() > 4 && image.file.compare(image.file.size() - 4, 4, ".dds") == 0;
            // Once one write has failed, ok stays false and the later writes are skipped, though
            // the loop still runs to its end.
            ok = ok && (dds ? WriteDds(path, KitPixels(image)) : WriteTga(path, KitPixels(image)));
        }
    }
    return ok;
}

// ---- the body parts ----

// One capsule per chosen bone, from the bone's origin to the origin of the next bone along the limb, in the bone's
// frame (the rest pose has no rotation, so that frame is parallel to the world's). Each actor is named as its bone.
bool WriteBody(const std::string& path, const std::vector<Bone>& bones) {
    // The second bone only marks where the capsule ends and need not be a child of the first:
    // LeftForeArmRoll and LeftHand are both children of LeftForeArm, which gives a capsule axis of
    // 26 - 12 = 14 cm.
    const struct {
        const char* bone;
        const char* next;
        double radius;
    } parts[] = {
        {"Hips", "Spine", 15.0},
        {"Spine1", "Spine2", 15.0},
        {"Spine2", "Neck", 16.0},
        {"Head", "HeadTop_End", 11.0},
        {"LeftArm", "LeftForeArm", 6.0},
        {"LeftForeArm", "LeftForeArmRoll", 5.0},
        {"LeftForeArmRoll", "LeftHand", 4.5},
        {"LeftHand", "LeftHandMiddle1", 5.0},
        {"RightArm", "RightForeArm", 6.0},
        {"RightForeArm", "RightForeArmRoll", 5.0},
        {"RightForeArmRoll", "RightHand", 4.5},
        {"RightHand", "RightHandMiddle1", 5.0},
        {"LeftUpLeg", "LeftLeg", 8.0},
        {"LeftLeg", "LeftFoot", 6.5},
        {"RightUpLeg", "RightLeg", 8.0},
        {"RightLeg", "RightFoot", 6.5},
    };
    auto triple = [](Vec3 v) {
        char text[96];
        // Fixed to three decimals, which keeps the text the same from run to run.
        std::snprintf(text, sizeof(text), "%.3f %.3f %.3f", v.x, v.y, v.z);
        return std::string(text);
    };
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n"
        << "<!-- The body parts of a character: written by tools/charactergen. -->\n"
        << "<physicscollection version=\"1\">\n  <scene>\n";
    for (const auto& part : parts) {
        // For LeftArm the origin is (18, 0, 143) and the next bone lies at (46, 0, 143), so the
        // capsule runs from 0 to (28, 0, 0) in the bone's frame.
        const Vec3 origin = RestPosition(bones, BoneIndex(bones, part.bone));
        const Vec3 next = RestPosition(bones, BoneIndex(bones, part.next));
        char radius[32];
        std::snprintf(radius, sizeof(radius), "%.3f", part.radius);
        out << "    <actor name=\"" << part.bone << "\" type=\"kinematic\" position=\"" << triple(origin)
            << "\" density=\"1\">\n"
            << "      <capsule p0=\"0.000 0.000 0.000\" p1=\"" << triple(next - origin) << "\" radius=\"" << radius
            << "\"/>\n"
            << "    </actor>\n";
    }
    out << "  </scene>\n</physicscollection>\n";
    const std::string text = out.str();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

int main(int argc, char** argv) {
    // Tested before the general form, which also accepts two arguments and would otherwise take
    // --body as the output folder.
    if (argc == 3 && std::strcmp(argv[1], "--body") == 0)
        return WriteBody(argv[2], MakeSkeleton()) ? 0 : 1;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tl_charactergen <output folder> [<construction kit folder>]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<Bone> bones = MakeSkeleton();

    tinygltf::Model player = NewModel();
    AddSkeletonNodes(player, bones);
    AddMesh(player, bones, CharacterBoxes(bones), "player", "");
    IdleClips(player, bones);

    // The capsule's box: 180 tall and 0.2 × 116.5 = 23.3 in radius, so that 90 + 23.3 + 0.1 = 0.63 × 180 puts the
    // origin on the floor; the T-pose box would give a fat capsule.
    std::map<std::string, tinygltf::Value> collisionBox;
    // x and y are centred on the origin and z starts at the floor, in engine axes and centimetres:
    // these numbers are stored as they stand, without the conversion to glTF axes.
    collisionBox["min"] =
        tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(-58.25), tinygltf::Value(-20.0), tinygltf::Value(0.0)});
    collisionBox["max"] =
        tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(58.25), tinygltf::Value(20.0), tinygltf::Value(180.0)});
    tinygltf::Value::Object extras;
    extras["collisionBox"] = tinygltf::Value(collisionBox);
    // Scene 0 was created by AddSkeletonNodes, so this must come after it and before the model is
    // written.
    player.scenes[0].extras = tinygltf::Value(extras);

    // The clip files hold the skeleton and animations but no mesh. They are built from the same
    // bone list, so a channel's target index means the same bone as in the player model.
    tinygltf::Model locomotion = NewModel();
    AddSkeletonNodes(locomotion, bones);
    LocomotionClips(locomotion, bones);
    FieldPlayerClips(locomotion, bones);

    tinygltf::Model keeper = NewModel();
    AddSkeletonNodes(keeper, bones);
    KeeperClips(keeper, bones);

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Stops at the first file that fails; files written before it stay on disk.
    if (!Write(player, folder + "/player.model") || !Write(locomotion, folder + "/locomotion.anim") ||
        !Write(keeper, folder + "/keeper.anim")) {
        std::fprintf(stderr, "tl_charactergen: cannot write into %s\n", folder.c_str());
        return 1;
    }
    // The kit is optional and comes last, so the three main files are already complete if it
    // fails.
    if (argc == 3 && !WriteKit(argv[2], bones)) {
        std::fprintf(stderr, "tl_charactergen: cannot write the construction kit into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
