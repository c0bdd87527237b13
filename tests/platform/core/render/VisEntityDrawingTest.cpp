/*
 * Writes small glTF models into a temporary data directory, creates entities from them and checks
 * what the null renderer puts in its draw list for each frame. The fixture resets textures and
 * camera before a test and clears entities, models and textures after it, because all of these
 * live in process-wide managers. The tests follow an entity from its model and render state to its
 * draw item, including texture lookup, custom texture sets and far clipping. A separate test
 * covers the bookkeeping of profiling groups and elements.
 */
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"

#include <gtest/gtest.h>

namespace {

using tltest::GltfTestBuilder;
using tltest::ScopedDataDirectory;

// Returns the bytes of a binary glTF holding one triangle whose material names the given texture.
// Only the name is stored and the fixture writes no image for it, so a test decides whether that
// texture exists by registering it or not.
std::string TexturedModel(const std::string& texture) {
    GltfTestBuilder b;
    b.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
    b.AddBaseColorMaterial(texture);
    return b.Glb();
}

// Picks the entity items out of the last frame, in list order. The pointers lead into the
// renderer's own list, so call this again after every RenderFrame instead of keeping an older
// result.
std::vector<const VisDrawList_cl::Item3D*> EntityItems() {
    std::vector<const VisDrawList_cl::Item3D*> items;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
        if (item.m_kind == "entity")
            items.push_back(&item);
    return items;
}

// Gives each test the files a.model and b.model, which differ only in the texture they name, and
// undoes the global state the tests change.
class VisEntityDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.Write("a.model", TexturedModel("tex_a"));
        m_data.Write("b.model", TexturedModel("tex_b"));
        // A texture registered under tex_a or tex_b by an earlier test would otherwise be found
        // here and spoil the checks for the white fallback.
        Vision::TextureManager.PurgeAll();
        // Far clipping is measured from this camera, so every test needs the same known starting
        // point.
        VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl(0, 0, 0));
    }
    void TearDown() override {
        // Entities are released first and the removed ones then collected outside the loop. Models
        // and textures follow last, when no entity of the scene should still be using them.
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        VisModelManager_cl::GlobalManager().UnloadAll();
        Vision::TextureManager.PurgeAll();
    }

    // As a fixture member the directory exists before SetUp writes to it and lasts until TearDown
    // is done.
    ScopedDataDirectory m_data;
};

TEST_F(VisEntityDrawingTest, SetModelKeepsMeshAndFileNameTogether) {
    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0));
    ASSERT_NE(entity, nullptr);
    VisModel_cl* a = Vision::Game.LoadModel("a.model");
    ASSERT_NE(a, nullptr);
    entity->SetModel(a);
    EXPECT_EQ(entity->GetMesh(), a);
    EXPECT_STREQ(entity->GetModelFileName(), a->GetFilename());
    EXPECT_TRUE(entity->HasModel());

    EXPECT_TRUE(entity->SetModel("b.model"));
    // Loading the same name again must return the very same model object, which is why comparing
    // pointers works here.
    EXPECT_EQ(entity->GetMesh(), Vision::Game.LoadModel("b.model"));
    EXPECT_STREQ(entity->GetModelFileName(), "b.model");
    // The current model again changes nothing.
    entity->SetModel(entity->GetMesh());
    EXPECT_STREQ(entity->GetModelFileName(), "b.model");

    // SetModel takes either a model pointer or a file name, so a bare nullptr would be ambiguous;
    // the cast picks the model overload.
    entity->SetModel(static_cast<VisModel_cl*>(nullptr));
    EXPECT_EQ(entity->GetMesh(), nullptr);
    EXPECT_FALSE(entity->HasModel());

    // A file that does not load leaves no mesh and keeps the name given.
    EXPECT_FALSE(entity->SetModel("missing.model"));
    EXPECT_EQ(entity->GetMesh(), nullptr);
    EXPECT_STREQ(entity->GetModelFileName(), "missing.model");
}

TEST_F(VisEntityDrawingTest, RenderStateDefaults) {
    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0));
    // All 32 bits are set by default, so a new entity is visible under every mask bit until the
    // mask is changed.
    EXPECT_EQ(entity->GetVisibleBitmask(), 0xFFFFFFFFu);
    EXPECT_FALSE(entity->GetCastShadows());
    EXPECT_EQ(entity->GetMaxShadowVolumeDistance(), 0.0f);
    entity->SetCastShadows(true);
    entity->SetMaxShadowVolumeDistance(500.0f);
    EXPECT_TRUE(entity->GetCastShadows());
    EXPECT_EQ(entity->GetMaxShadowVolumeDistance(), 500.0f);
}

TEST_F(VisEntityDrawingTest, DrawListHoldsVisibleEntitiesWithModelsAndResolvesTexturesAtDrawTime) {
    VisBaseEntity_cl* shown = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(10, 0, 0), "a.model");
    shown->SetObjectKey("shown");
    shown->SetScaling(VisVector_cl(2, 2, 2));
    VisBaseEntity_cl* hidden = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), "a.model");
    // A mask of 0 keeps the entity out of the draw list although it has a model.
    hidden->SetVisibleBitmask(0);
    Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0)); // no model
    // A hidden parent does not hide its child.
    VisBaseEntity_cl* child = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), "b.model");
    child->AttachToParent(hidden);

    VisNullRenderer_cl::GetInstance().RenderFrame();
    std::vector<const VisDrawList_cl::Item3D*> items = EntityItems();
    // Four entities exist but two are listed: the mask drops hidden, and the third has no model to
    // draw.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->m_pEntity, shown);
    EXPECT_EQ(items[0]->m_name, "shown");
    EXPECT_EQ(items[0]->m_modelFile, shown->GetModelFileName());
    EXPECT_TRUE(items[0]->m_position.IsEqual(VisVector_cl(10, 0, 0), 1e-4f));
    EXPECT_TRUE(items[0]->m_scaling.IsEqual(VisVector_cl(2, 2, 2), 1e-4f));
    ASSERT_EQ(items[0]->m_submeshes.size(), 1u);
    EXPECT_EQ(items[0]->m_submeshes[0].m_textureName, "tex_a");
    // Nothing is registered as tex_a yet, so the plain white texture is drawn, while the item
    // still records the name the material asked for.
    EXPECT_EQ(items[0]->m_submeshes[0].m_pTexture, Vision::TextureManager.GetPlainWhiteTexture());
    EXPECT_EQ(items[1]->m_pEntity, child);

    // Registered after the model was loaded, the texture is the one drawn.
    VSmartPtr<VTextureObject> composed = Vision::TextureManager.Create2DTextureObject("tex_a", 1, 1, 1, 2);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    items = EntityItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->m_submeshes[0].m_pTexture, composed.GetPtr());
}

TEST_F(VisEntityDrawingTest, ACustomTextureSetIsDrawnInPlaceOfTheModelsTextures) {
    GltfTestBuilder b;
    b.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
    b.AddBaseColorMaterial("tex_board");
    // Materials are appended in call order, so index 0 is the one just added and index 1 the next.
    // These names come back as the surface names of the drawn submeshes.
    b.Model().materials[0].name = "board";
    b.AddTriangle({0, 0, 1, 1, 0, 1, 0, 1, 1}, {});
    b.AddBaseColorMaterial("tex_frame");
    b.Model().materials[1].name = "frame";
    b.AddTriangle({0, 0, 2, 1, 0, 2, 0, 1, 2}, {}); // no material
    m_data.Write("board.model", b.Glb());
    // Only tex_board is registered; tex_frame is left out on purpose so that its submesh falls
    // back to plain white below.
    VSmartPtr<VTextureObject> board = Vision::TextureManager.Create2DTextureObject("tex_board", 1, 1, 1, 2);
    VisBaseEntity_cl* first = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), "board.model");
    VisBaseEntity_cl* second = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), "board.model");
    EXPECT_EQ(first->GetCustomTextureSet(), nullptr);

    VisSurfaceTextureSet_cl* set = first->CreateCustomTextureSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(first->GetCustomTextureSet(), set);
    // The model has three triangles but two materials, and the set counts the materials. Valid
    // indices are thus 0 and 1; both 2 and -1 give null.
    ASSERT_EQ(set->GetSurfaceCount(), 2);
    EXPECT_EQ(set->GetTextures(0)->GetBaseTexture(), board.GetPtr());
    EXPECT_EQ(set->GetTextures(2), nullptr);
    EXPECT_EQ(set->GetTextures(-1), nullptr);

    VSmartPtr<VTextureObject> ad = Vision::TextureManager.CreateEmpty2DTextureObject("ad", 2, 1);
    // The count is taken while the set still refers to board, so replacing the texture must lower
    // it by exactly one. A leaked or doubled release would show up here.
    const int refsBefore = board->GetRefCount();
    set->GetTextures(0)->SetBaseTexture(ad);
    EXPECT_EQ(board->GetRefCount(), refsBefore - 1);

    VisNullRenderer_cl::GetInstance().RenderFrame();
    const std::vector<const VisDrawList_cl::Item3D*> items = EntityItems();
    ASSERT_EQ(items.size(), 2u);
    // The draw list has one submesh per triangle, so the triangle without a material is listed
    // too, although the set has no entry for it.
    ASSERT_EQ(items[0]->m_submeshes.size(), 3u);
    EXPECT_EQ(items[0]->m_submeshes[0].m_surfaceName, "board");
    EXPECT_EQ(items[0]->m_submeshes[0].m_pTexture, ad.GetPtr());
    EXPECT_EQ(items[0]->m_submeshes[1].m_surfaceName, "frame");
    EXPECT_EQ(items[0]->m_submeshes[1].m_pTexture, Vision::TextureManager.GetPlainWhiteTexture());
    EXPECT_EQ(items[0]->m_submeshes[2].m_surfaceName, "");
    // The model and the other entity keep their textures.
    EXPECT_EQ(items[1]->m_pEntity, second);
    EXPECT_EQ(items[1]->m_submeshes[0].m_pTexture, board.GetPtr());
    EXPECT_EQ(Vision::Game.LoadModel("board.model")->GetSurface(0)->GetBaseTextureObject(), board.GetPtr());

    // The entity holds its set.
    const int setRefs = set->GetRefCount();
    EXPECT_GE(setRefs, 1);
    // Passing null takes the set away and the next frame draws the model's own texture again. The
    // entity may have held the last reference, so set must not be used after this.
    first->SetCustomTextureSet(nullptr);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_EQ(EntityItems()[0]->m_submeshes[0].m_pTexture, board.GetPtr());
}

TEST_F(VisEntityDrawingTest, FarClipDistanceIsMeasuredFromTheMainCamera) {
    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(1000, 0, 0), "a.model");
    // With the camera at x = 0 the entity is 1000 away, beyond 500, and is left out. From x = 600
    // the distance is 400 and it is drawn.
    entity->SetFarClipDistance(500.0f);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_TRUE(EntityItems().empty());
    VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl(600, 0, 0));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_EQ(EntityItems().size(), 1u);
    // A distance of 0 turns clipping off rather than hiding everything: the entity is still listed
    // from 101000 units away.
    entity->SetFarClipDistance(0.0f);
    VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl(-100000, 0, 0));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_EQ(EntityItems().size(), 1u);
}

TEST(VisProfilingTest, GroupsAndElementsAreRecordedWithRisingIds) {
    VisProfiling_cl profiling;
    const int group = profiling.AddGroup("Group");
    const int first = profiling.GetFreeElementID();
    const int second = profiling.GetFreeElementID();
    // Element ids start at 1 and rise with each request, even before an element is added under
    // them.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The parent -1 marks an element at the top level; the second element names the first one's id
    // as its parent.
    profiling.AddElement(first, "top", group, -1);
    profiling.AddElement(second, "child", group, first);
    ASSERT_EQ(profiling.GetGroups().size(), 1u);
    EXPECT_EQ(profiling.GetGroups()[0].m_name, "Group");
    ASSERT_EQ(profiling.GetElements().size(), 2u);
    EXPECT_EQ(profiling.GetElements()[1].m_iParent, first);
    EXPECT_EQ(profiling.GetElements()[1].m_iGroup, group);
    profiling.SetDebugRenderFlags(3);
    EXPECT_EQ(profiling.GetDebugRenderFlags(), 3u);
}

} // namespace
