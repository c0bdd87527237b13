/*
 * Writes small glTF files into a data directory, loads them through the global model and sequence
 * set managers and checks the skeletons, meshes, surfaces and sequences that result.
 * GltfTestBuilder makes the content, as binary or as JSON text, and some tests damage or extend
 * its tinygltf model first. The managers cache what they load for the whole process, so the
 * fixture empties both around each test. Failures show up as a null result plus one more line in
 * Vision::EngineLog, which is why tests take the line count before loading.
 */
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using tltest::GltfTestBuilder;
using tltest::ScopedDataDirectory;

namespace {

const float kEps = 1e-4f;
// Sine and cosine of 45 degrees, the two non-zero components of a quarter turn quaternion.
const float kHalf = 0.70710678f;

// Root at the origin, Hips 1 m up, Spine1 0.5 m above; one triangle; "walk" moves the root 1 m to the front
// (+z in glTF) in 1 s, "turn" turns the hips a quarter about the up axis.
GltfTestBuilder TestModel() {
    // The nodes get the indices 0, 1 and 2, and the skin lists them in the same order. The damage
    // cases below rely on this when they edit nodes and joints by index.
    GltfTestBuilder b;
    const int root = b.AddNode("Root", -1);
    const int hips = b.AddNode("Hips", root, {0, 1, 0});
    const int spine = b.AddNode("Spine1", hips, {0, 0.5, 0});
    b.SetSkin({root, hips, spine});
    // Binds each vertex to the joint of its own number, so a joint list cut short leaves a vertex
    // pointing past the end.
    b.AddTriangle({0, 0, 0, 0.5f, 1, 0, 0, 2, -0.25f}, {0, 1, 2});
    b.AddAnimation("walk", {{root, "translation", {0, 1}, {0, 0, 0, 0, 0, 1}}});
    // Rotation keys take four values, x, y, z, w. The middle key is 45 degrees about y, with
    // sin(22.5°) = 0.3827 and cos(22.5°) = 0.9239; the last is 90 degrees.
    b.AddAnimation(
        "turn", {{hips, "rotation", {0, 0.5f, 1}, {0, 0, 0, 1, 0, 0.38268343f, 0, 0.92387953f, 0, kHalf, 0, kHalf}}});
    return b;
}

// Surrounds each test with empty caches and a data directory of its own, so that a file name
// reused by another test is read again.
class VisModelLoadTest : public ::testing::Test {
protected:
    // Earlier tests in the process may leave models in the cache.
    VisModelLoadTest() {
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
    }
    // Runs before m_data is destroyed, so the caches are emptied while the directory object still
    // exists.
    ~VisModelLoadTest() override {
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
    }

    // The log is shared by the process and keeps growing, so tests compare against an earlier
    // count instead of expecting a fixed one.
    size_t LogLines() const { return Vision::EngineLog.GetLines().size(); }

    ScopedDataDirectory m_data;
};

} // namespace

TEST_F(VisModelLoadTest, AModelLoadsIntoEngineSpace) {
    m_data.Write("test.model", TestModel().Glb());
    VisModel_cl* model = VisModelManager_cl::GlobalManager().LoadModel("test.model");
    ASSERT_NE(nullptr, model);
    const VisSkeleton_cl* skeleton = model->GetSkeleton();
    ASSERT_NE(nullptr, skeleton);
    ASSERT_EQ(3, skeleton->GetBoneCount());
    EXPECT_EQ(1, skeleton->GetBoneIndexByName("Hips"));
    // Bone names are case sensitive, unlike the file names that the managers resolve.
    EXPECT_EQ(-1, skeleton->GetBoneIndexByName("hips"));
    EXPECT_EQ(-1, skeleton->GetBone(0)->m_iParent);
    EXPECT_EQ(1, skeleton->GetBone(2)->m_iParent);
    // The translation is relative to the parent: 1 m up in glTF's y becomes 100 cm along z.
    EXPECT_TRUE(skeleton->GetBone(1)->m_localTranslation.IsEqual(VisVector_cl(0, 0, 100), kEps));

    // (x, y, z) m becomes 100 (x, -z, y) cm.
    const VisMeshData_cl& mesh = model->GetMeshData();
    ASSERT_EQ(3u, mesh.m_positions.size());
    // The third vertex (0, 2, -0.25) becomes 100 · (0, 0.25, 2) = (0, 25, 200).
    EXPECT_TRUE(mesh.m_positions[2].IsEqual(VisVector_cl(0, 25, 200), kEps));
    // Four joint slots per vertex, with the unused ones set to 0.
    EXPECT_EQ((std::vector<uint16_t>{0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}), mesh.m_joints);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2}), mesh.m_indices);
    ASSERT_EQ(1u, mesh.m_submeshes.size());
    EXPECT_TRUE(model->GetBoundingBox().GetMin().IsEqual(VisVector_cl(0, 0, 0), kEps));
    // The converted vertices are (0, 0, 0), (50, 0, 100) and (0, 25, 200); the box takes the
    // largest value per axis.
    EXPECT_TRUE(model->GetBoundingBox().GetMax().IsEqual(VisVector_cl(50, 25, 200), kEps));
    // With no collision box given in the file, the mesh bounds are used for it.
    EXPECT_TRUE(model->GetCollisionBoundingBox().GetMax().IsEqual(VisVector_cl(50, 25, 200), kEps));

    // The model's own set comes first in its collection.
    const VisAnimSequenceSetCollection_cl* sets = model->GetSequenceSetCollection();
    ASSERT_EQ(1, sets->GetCount());
    // The cast relies on the type argument: a sequence found as VIS_MODELANIM_SKELETAL is a
    // skeletal one. A null result stays null through the cast and is caught below.
    auto* walk = static_cast<VisSkeletalAnimSequence_cl*>(sets->GetSequence("walk", VIS_MODELANIM_SKELETAL));
    ASSERT_NE(nullptr, walk);
    EXPECT_FLOAT_EQ(1.0f, walk->GetLength());
    // The type has to match as well as the name, and the name is case sensitive.
    EXPECT_EQ(nullptr, sets->GetSequence("walk", 1));
    EXPECT_EQ(nullptr, sets->GetSequence("Walk", VIS_MODELANIM_SKELETAL));
    VisVector_cl t, s;
    VisQuaternion_cl r;
    // Halfway through the walk the root is 0.5 m along glTF's +z, which is -50 along y in the
    // engine. The bone is passed in to supply rest values for channels without keys.
    walk->SampleTrack(walk->FindTrack("Root"), 0.5f, *skeleton->GetBone(0), t, r, s);
    EXPECT_TRUE(t.IsEqual(VisVector_cl(0, -50, 0), kEps));

    // A quarter turn about glTF's up axis is a heading of +90: (0, 0, -0.7071, 0.7071).
    auto* turn = static_cast<VisSkeletalAnimSequence_cl*>(sets->GetSequence("turn", VIS_MODELANIM_SKELETAL));
    ASSERT_NE(nullptr, turn);
    turn->SampleTrack(turn->FindTrack("Hips"), 1.0f, *skeleton->GetBone(1), t, r, s);
    EXPECT_TRUE(r.IsEqual(VisQuaternion_cl(0, 0, -kHalf, kHalf), kEps));
    EXPECT_TRUE(t.IsEqual(VisVector_cl(0, 0, 100), kEps)) << "no translation keys: the rest value";
}

TEST_F(VisModelLoadTest, OneInstancePerResolvedFileWhateverTheSpelling) {
    m_data.Write("Hero.model", TestModel().Glb());
    VisModelManager_cl& models = VisModelManager_cl::GlobalManager();
    VisModel_cl* model = models.LoadModel("Hero.model");
    ASSERT_NE(nullptr, model);
    // Case, a leading ".\" and backslashes are resolved before the cache lookup, so three
    // spellings share one instance and the count stays 1.
    EXPECT_EQ(model, models.LoadModel("hero.MODEL"));
    EXPECT_EQ(model, models.LoadModel(".\\HERO.model"));
    EXPECT_EQ(1, models.GetModelCount());
    // The raw pointer held here is no reference, so the model counts as unused and is dropped;
    // model must not be used after this.
    models.PurgeUnused();
    EXPECT_EQ(0, models.GetModelCount());
}

TEST_F(VisModelLoadTest, JsonTextLoadsLikeBinary) {
    GltfTestBuilder b = TestModel();
    // The box in the scene's extras is already in engine axes and centimetres: the expected values
    // below are the same numbers, without the conversion that vertices get.
    b.Model().scenes[0].extras = tinygltf::Value(tinygltf::Value::Object{
        {"collisionBox", tinygltf::Value(tinygltf::Value::Object{
                             {"min", tinygltf::Value(tinygltf::Value::Array{
                                         tinygltf::Value(-30.0), tinygltf::Value(-20.0), tinygltf::Value(0.0)})},
                             {"max", tinygltf::Value(tinygltf::Value::Array{
                                         tinygltf::Value(30.0), tinygltf::Value(20.0), tinygltf::Value(180.0)})}})}});
    m_data.Write("text.model", b.Json());
    VisModel_cl* model = VisModelManager_cl::GlobalManager().LoadModel("text.model");
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(3, model->GetSkeleton()->GetBoneCount());
    EXPECT_TRUE(model->GetCollisionBoundingBox().GetMin().IsEqual(VisVector_cl(-30, -20, 0), kEps));
    EXPECT_TRUE(model->GetCollisionBoundingBox().GetMax().IsEqual(VisVector_cl(30, 20, 180), kEps));
    // The given box replaces the collision bounds alone; the visible bounds still come from the
    // vertices.
    EXPECT_TRUE(model->GetBoundingBox().GetMax().IsEqual(VisVector_cl(50, 25, 200), kEps));
}

TEST_F(VisModelLoadTest, AMissingFileGivesNullAndOneLogLine) {
    const size_t before = LogLines();
    EXPECT_EQ(nullptr, VisModelManager_cl::GlobalManager().LoadModel("Models\\nothing.model"));
    // Has to be an ASSERT: with no line written, the back() below could read from an empty list.
    ASSERT_EQ(before + 1, LogLines());
    // The message quotes the name as the caller spelled it, backslash included.
    EXPECT_NE(std::string::npos, Vision::EngineLog.GetLines().back().find("Models\\nothing.model"));
    EXPECT_EQ(nullptr, VisAnimManager_cl::g_SequenceSetManager.LoadAnimSequenceSet("nothing.anim"));
    EXPECT_EQ(before + 2, LogLines());
}

TEST_F(VisModelLoadTest, DamagedFilesAreRefusedWhole) {
    // Holds a function instead of finished bytes, so each file is built inside the loop, after its
    // name has been put on the trace.
    struct Case {
        const char* name;
        std::function<std::string()> make;
    };
    const Case cases[] = {
        {"truncated GLB",
         [] {
             // Half the bytes are gone, so the data ends before the file says it does.
             const std::string glb = TestModel().Glb();
             return glb.substr(0, glb.size() / 2);
         }},
        {"garbage", [] { return std::string("this is no model at all"); }},
        {"accessor past its buffer view",
         [] {
             GltfTestBuilder b = TestModel();
             b.Model().accessors[0].count = 1000;
             return b.Glb();
         }},
        {"buffer view past its buffer",
         [] {
             GltfTestBuilder b = TestModel();
             // 1 << 20 is 1048576 bytes, far more than the few keys and vertices in the buffer.
             b.Model().bufferViews[1].byteLength = 1 << 20;
             return b.Glb();
         }},
        {"accessor of the wrong type",
         [] {
             GltfTestBuilder b = TestModel();
             b.Model().accessors[0].type = TINYGLTF_TYPE_VEC2;
             return b.Glb();
         }},
        {"joint index beyond the skin",
         [] {
             GltfTestBuilder b = TestModel();
             // Two joints remain, with valid indices 0 and 1, while the third vertex still refers
             // to joint 2.
             b.Model().skins[0].joints.pop_back();
             return b.Glb();
         }},
        {"node cycle",
         [] {
             GltfTestBuilder b = TestModel();
             // Makes Root a child of Spine1, closing the ring 0, 1, 2, 0. Walking up or down such
             // a hierarchy would not end.
             b.Model().nodes[2].children.push_back(0);
             return b.Glb();
         }},
        {"node with two parents",
         [] {
             GltfTestBuilder b = TestModel();
             // Spine1 is already a child of Hips; adding it to Root leaves its parent ambiguous.
             b.Model().nodes[0].children.push_back(2);
             return b.Glb();
         }},
        {"duplicate bone name",
         [] {
             GltfTestBuilder b = TestModel();
             // Poses and tracks are matched to bones by name, so a second "Hips" could not be told
             // from the first.
             b.Model().nodes[2].name = "Hips";
             return b.Glb();
         }},
        {"buffer with an outside URI",
         [] {
             std::string json = TestModel().Json();
             const size_t start = json.find("\"uri\":\"data:");
             // The offset 7 skips the characters "uri":" including the value's opening quote, so
             // the search finds the closing one. The replacement then covers key and value with
             // both outer quotes.
             const size_t end = json.find('"', start + 7);
             return json.replace(start, end - start + 1, "\"uri\":\"outside.bin\"");
         }},
        {"not glTF 2.0",
         [] {
             GltfTestBuilder b = TestModel();
             b.Model().asset.version = "1.0";
             return b.Glb();
         }},
        {"key counts that disagree",
         [] {
             GltfTestBuilder b;
             const int root = b.AddNode("Root", -1);
             b.SetSkin({root});
             // Two key times need 2 · 3 = 6 translation values, but three are given.
             b.AddAnimation("bad", {{root, "translation", {0, 1}, {0, 0, 0}}});
             return b.Glb();
         }},
        {"key times not ascending",
         [] {
             GltfTestBuilder b;
             const int root = b.AddNode("Root", -1);
             b.SetSkin({root});
             b.AddAnimation("bad", {{root, "translation", {1, 0}, {0, 0, 0, 0, 0, 1}}});
             return b.Glb();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the same file for each case. The new log line expected below shows that the
        // file is tried again and not answered from the previous failure.
        m_data.Write("damaged.model", c.make());
        const size_t before = LogLines();
        EXPECT_EQ(nullptr, VisModelManager_cl::GlobalManager().LoadModel("damaged.model"));
        EXPECT_EQ(before + 1, LogLines());
        // The sequence set loader refuses the file too, even where the damage lies in the mesh or
        // skin and the animations are intact.
        EXPECT_EQ(nullptr, VisAnimManager_cl::g_SequenceSetManager.LoadAnimSequenceSet("damaged.model"));
        EXPECT_EQ(before + 2, LogLines());
    }
}

TEST_F(VisModelLoadTest, AnAnimFileNeedsNoMeshAndAKeepsTheFirstOfTwoNames) {
    GltfTestBuilder b;
    const int root = b.AddNode("Root", -1);
    const int hips = b.AddNode("Hips", root, {0, 1, 0});
    // The two "jog" animations differ in length, 0.8 s against 2 s, so the length tells which one
    // was kept.
    b.AddAnimation("jog", {{root, "translation", {0, 0.8f}, {0, 0, 0, 0, 0, 2}}});
    b.AddAnimation("jog", {{hips, "translation", {0, 2.0f}, {0, 0, 0, 0, 0, 2}}});
    // Adds stepped keys and a channel on "weights". Neither may stop the load or add a log line,
    // since the single new line below belongs to the duplicate name.
    b.AddAnimation("step", {{hips, "translation", {0, 0.5f}, {0, 1, 0, 0, 1, 0}, "STEP"}, {hips, "weights", {0}, {0}}});
    m_data.Write("Loco.anim", b.Glb());
    const size_t before = LogLines();
    VisAnimSequenceSet_cl* set = VisAnimManager_cl::g_SequenceSetManager.LoadAnimSequenceSet("loco.anim");
    ASSERT_NE(nullptr, set);
    EXPECT_EQ(before + 1, LogLines()) << "the duplicate is reported";
    EXPECT_EQ(set, VisAnimManager_cl::g_SequenceSetManager.LoadAnimSequenceSet("LOCO.anim"));
    ASSERT_EQ(2, set->GetSequenceCount());
    EXPECT_FLOAT_EQ(0.8f, set->GetSequence("jog", VIS_MODELANIM_SKELETAL)->GetLength());

    // A collection finds the first set holding the name.
    VisAnimSequenceSetCollection_cl collection;
    VSmartPtr<VisAnimSequenceSet_cl> own = new VisAnimSequenceSet_cl();
    // An empty sequence with the same name as one in the file, to see which of the two sets
    // answers.
    own->AddSequence(new VisSkeletalAnimSequence_cl("jog"));
    collection.Add(own);
    // Membership goes by the set itself: sharing the name "jog" with a set already added is not
    // enough.
    EXPECT_FALSE(collection.Contains(set));
    collection.Add(set);
    EXPECT_TRUE(collection.Contains(set));
    EXPECT_EQ(own->GetSequence(0), collection.GetSequence("jog", VIS_MODELANIM_SKELETAL));
    // Not in the first set, so the search goes on to the second, where "step" has index 1 because
    // the duplicate "jog" took no place.
    EXPECT_EQ(set->GetSequence(1), collection.GetSequence("step", VIS_MODELANIM_SKELETAL));
    EXPECT_EQ(nullptr, collection.GetSequence("step", 0));

    // A model without a skin has no skeleton and no configuration.
    GltfTestBuilder flat;
    // No joints and no skin. The mesh alone is enough for a valid model, and its collection exists
    // but is empty.
    flat.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
    m_data.Write("flat.model", flat.Glb());
    VisModel_cl* model = VisModelManager_cl::GlobalManager().LoadModel("flat.model");
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(nullptr, model->GetSkeleton());
    EXPECT_EQ(0, model->GetSequenceSetCollection()->GetCount());
}

TEST_F(VisModelLoadTest, EveryMaterialIsASurfaceNamedAfterItWithItsTextureUntilOneIsSet) {
    GltfTestBuilder b = TestModel();
    b.AddBaseColorMaterial("screen_dif.tga");
    b.Model().materials[0].name = "VideoScreen";
    b.AddBaseColorMaterial("unused_dif.tga");
    b.Model().materials[1].name = "Unused";
    // Done before the next triangle is added, while the last mesh is still the one from TestModel.
    b.Model().meshes.back().primitives[0].material = 0;
    // This triangle gets no material, which later shows as a submesh with material index -1.
    b.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0});
    m_data.Write("screen.model", b.Glb());
    VisModel_cl* model = VisModelManager_cl::GlobalManager().LoadModel("screen.model");
    ASSERT_NE(nullptr, model);
    // Surfaces follow the materials, so the one no triangle uses counts as well and the triangle
    // without a material adds none.
    ASSERT_EQ(2, model->GetSurfaceCount());
    EXPECT_STREQ("VideoScreen", model->GetSurface(0)->GetName());
    EXPECT_EQ(1, model->GetSurfaceIndex("Unused"));
    EXPECT_EQ(-1, model->GetSurfaceIndex("videoscreen"));
    EXPECT_EQ(nullptr, model->GetSurfaceByName("Missing"));
    EXPECT_EQ(nullptr, model->GetSurface(2));
    const std::vector<VisMeshData_cl::Submesh>& submeshes = model->GetMeshData().m_submeshes;
    ASSERT_EQ(2u, submeshes.size());
    EXPECT_EQ("VideoScreen", submeshes[0].m_materialName);
    EXPECT_EQ(0, submeshes[0].m_iMaterialIndex);
    EXPECT_EQ(-1, submeshes[1].m_iMaterialIndex);

    VisSurface_cl* surface = model->GetSurfaceByName("VideoScreen");
    EXPECT_STREQ("screen_dif.tga", surface->GetBaseTextureName());
    // Created after the model was loaded, so the surface has to find the texture by its name when
    // asked, not at load time.
    VTextureObject* named = Vision::TextureManager.CreateEmpty2DTextureObject("screen_dif.tga", 2, 2);
    EXPECT_EQ(named, surface->GetBaseTextureObject());
    VSmartPtr<VTextureObject> spOther = Vision::TextureManager.CreateEmpty2DTextureObject("other", 2, 2);
    surface->SetBaseTexture(spOther);
    EXPECT_EQ(spOther.GetPtr(), surface->GetBaseTextureObject());
    // Null removes the texture that was set and brings back the one named by the material, not an
    // empty surface.
    surface->SetBaseTexture(nullptr);
    EXPECT_EQ(named, surface->GetBaseTextureObject());
    // The fixture empties the model and sequence caches but not the textures, so the ones made
    // here are released by hand.
    Vision::TextureManager.PurgeAll();
}
