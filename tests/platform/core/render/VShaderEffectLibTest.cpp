/*
 * Loads shader libraries from mounted folders, creates effects from them by name and looks through
 * their techniques to the passes, files and pixel constants inside. Faulty input is judged by two
 * things together: what the call returns and how many engine log lines mention it. The last test
 * carries an effect further, onto an entity's surfaces and into the draw list of a rendered frame.
 * Shader manager, log, game and model manager are global, so the fixture empties the cache and log
 * first and clears the scene and caches afterwards.
 */
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VCompiledEffect.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisShaderManager_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tltest::GltfTestBuilder;
using tltest::ScopedDataDirectory;

// Counts matching lines, not matches, over the log since it was last cleared. Callers expect
// exactly 1, so a problem reported twice fails as surely as one not reported.
int LinesContaining(const std::string& text) {
    int count = 0;
    for (const std::string& line : Vision::GetEngineLog().GetLines())
        if (line.find(text) != std::string::npos)
            ++count;
    return count;
}

// The committed data and the shader fixtures mounted, the shader cache empty.
class VShaderEffectLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_directories = {std::string(TL_SOURCE_DIR) + "/data", tltest::FixturePath("shaders")};
        for (const std::string& directory : m_directories)
            ASSERT_TRUE(VisFile_cl::AddDataDirectory(directory.c_str()));
        Vision::Shaders.UnloadAll();
        // Cleared last, so that nothing logged while mounting folders or unloading shaders enters
        // a test's counts.
        Vision::GetEngineLog().Clear();
    }
    void TearDown() override {
        // Entities go before the managers are emptied, since they refer to meshes and shader sets.
        // Free ends an entity and FreeRemovedEntities then releases those waiting.
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        VisModelManager_cl::GlobalManager().UnloadAll();
        Vision::Shaders.UnloadAll();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            for (const std::string& directory : m_directories)
                if (VisFile_cl::GetDataDirectory(i) == directory) {
                    VisFile_cl::RemoveDataDirectory(i);
                    // After the removal, index i stands for another folder or none, so it must not
                    // be compared with the remaining names.
                    break;
                }
    }

    std::vector<std::string> m_directories;
};

TEST_F(VShaderEffectLibTest, TheGamesLibraryMakesTheCrossEffectWithOneTechniqueAndOnePass) {
    VShaderEffectLib* library = Vision::Shaders.LoadShaderLibrary("shaders/QX_Forward.ShaderLib");
    ASSERT_NE(library, nullptr);
    // Cached by name: separators and letter case do not matter.
    EXPECT_EQ(Vision::Shaders.LoadShaderLibrary("Shaders\\qx_forward.shaderlib"), library);
    EXPECT_EQ(Vision::Shaders.GetShaderLibraryCount(), 1);

    // No library is named here: the effect is looked up by its own name among the loaded ones.
    VSmartPtr<VCompiledEffect> effect = Vision::Shaders.CreateEffect("zielkreuz_t001", nullptr);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetTechniqueCount(), 1);
    VCompiledTechnique* technique = effect->GetDefaultTechnique();
    ASSERT_NE(technique, nullptr);
    ASSERT_EQ(technique->GetShaderCount(), 1);
    // An index past the last pass gives null.
    EXPECT_EQ(technique->GetShader(1), nullptr);
    VCompiledShaderPass* pass = technique->GetShader(0);
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->GetPixelShaderConstantTable(), nullptr);
    // Register 0 is a real result, as a name that isn't found gives -1.
    EXPECT_EQ(pass->GetPixelShaderConstantTable()->FindByName("TargetColor"), 0);
    EXPECT_STREQ(pass->GetVertexShaderFile(), "shaders/zielkreuz.vert");
    EXPECT_STREQ(pass->GetFragmentShaderFile(), "shaders/zielkreuz.frag");
    // The file names are relative to the data folders, so this holds only while the fixture's
    // folders are mounted.
    EXPECT_TRUE(VisFile_cl::Exists(pass->GetVertexShaderFile()));
    EXPECT_TRUE(VisFile_cl::Exists(pass->GetFragmentShaderFile()));

    // Each effect has passes of its own.
    VSmartPtr<VCompiledEffect> second = Vision::Shaders.CreateEffect("zielkreuz_t001", nullptr);
    ASSERT_NE(second, nullptr);
    // Constants are stored in the pass, so sharing one would let a colour set for one effect show
    // up in the other.
    EXPECT_NE(second->GetDefaultTechnique()->GetShader(0), pass);
}

TEST_F(VShaderEffectLibTest, TheParameterStringSetsPixelConstantsByName) {
    ASSERT_NE(Vision::Shaders.LoadShaderLibrary("shaders/QX_Forward.ShaderLib"), nullptr);
    // Semicolons split the string into four entries. The first is applied with the blanks around
    // its name and value ignored; the unknown name, the empty entry and the one without '=' do not
    // stop the effect from being made.
    VSmartPtr<VCompiledEffect> effect =
        Vision::Shaders.CreateEffect("zielkreuz_t001", " TargetColor = 0.5,0.25,1,0 ;Unknown=3;;nonsense");
    ASSERT_NE(effect, nullptr);
    // The string is kept exactly as passed, including blanks and the entries that had no effect.
    EXPECT_STREQ(effect->GetParameterString(), " TargetColor = 0.5,0.25,1,0 ;Unknown=3;;nonsense");
    const float* color = effect->GetDefaultTechnique()->GetShader(0)->GetPixelShaderConstantBuffer().GetRegisterF(0);
    ASSERT_NE(color, nullptr);
    EXPECT_FLOAT_EQ(color[0], 0.5f);
    EXPECT_FLOAT_EQ(color[1], 0.25f);
    EXPECT_FLOAT_EQ(color[2], 1.0f);
    EXPECT_FLOAT_EQ(color[3], 0.0f);
}

TEST_F(VShaderEffectLibTest, MissingBrokenAndEmptyLibrariesAndEffects) {
    EXPECT_EQ(Vision::Shaders.LoadShaderLibrary("shaders/Missing.ShaderLib"), nullptr);
    EXPECT_EQ(LinesContaining("Missing.ShaderLib"), 1);

    EXPECT_EQ(Vision::Shaders.LoadShaderLibrary("Broken.ShaderLib"), nullptr);
    EXPECT_EQ(LinesContaining("Broken.ShaderLib: not well formed"), 1);
    // Neither failed load leaves an entry in the cache.
    EXPECT_EQ(Vision::Shaders.GetShaderLibraryCount(), 0);

    // An unknown element costs a log line but not the library. No other library is loaded at this
    // point, so the effect created below can come only from this one.
    VShaderEffectLib* empty = Vision::Shaders.LoadShaderLibrary("NoTechniques.ShaderLib");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(LinesContaining("unknown element Material skipped"), 1);
    VSmartPtr<VCompiledEffect> effect = Vision::Shaders.CreateEffect("zielkreuz_t001");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTechniqueCount(), 0);
    // An effect can exist without a technique, so the default technique has to be checked for null
    // before its passes are used.
    EXPECT_EQ(effect->GetDefaultTechnique(), nullptr);

    Vision::GetEngineLog().Clear();
    EXPECT_EQ(Vision::Shaders.CreateEffect("no_such_effect"), nullptr);
    EXPECT_EQ(LinesContaining("no_such_effect"), 1);
}

TEST_F(VShaderEffectLibTest, BadEntriesAreSkippedWithALogLine) {
    ScopedDataDirectory data;
    // One nameless effect and one named "e" whose pass has an unknown class, a constant with
    // register -1, a valid constant and an unknown child. The valid parts must survive next to the
    // bad ones.
    data.Write("Odd.ShaderLib", R"(<ShaderLib version="1">
  <Effect><Technique/></Effect>
  <Effect name="e">
    <Technique><Pass class="NoSuchPass"><PixelConstant name="A" register="-1"/><PixelConstant name="B" register="2"/>
      <Sampler/></Pass><Extra/></Technique>
  </Effect>
</ShaderLib>)");
    // A version of 2 or a root element other than ShaderLib refuses the whole file, unlike the
    // faults inside Odd.ShaderLib.
    data.Write("Old.ShaderLib", R"(<ShaderLib version="2"/>)");
    data.Write("Other.ShaderLib", R"(<Library version="1"/>)");
    EXPECT_EQ(Vision::Shaders.LoadShaderLibrary("Old.ShaderLib"), nullptr);
    EXPECT_EQ(Vision::Shaders.LoadShaderLibrary("Other.ShaderLib"), nullptr);
    VShaderEffectLib* library = Vision::Shaders.LoadShaderLibrary("Odd.ShaderLib");
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->GetEffects().size(), 1u);
    EXPECT_EQ(LinesContaining("an effect without a name skipped"), 1);
    EXPECT_EQ(LinesContaining("a bad pixel constant in effect e skipped"), 1);
    EXPECT_EQ(LinesContaining("unknown element Sampler"), 1);
    EXPECT_EQ(LinesContaining("unknown element Extra"), 1);

    // Effect names ignore letter case: "E" finds "e".
    VSmartPtr<VCompiledEffect> effect = library->CreateEffect("E", nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(LinesContaining("unknown pass class NoSuchPass"), 1);
    // The unknown class is logged, yet a usable pass still takes its place, with constant B at
    // register 2 and A left out.
    const VCompiledShaderPass* pass = effect->GetDefaultTechnique()->GetShader(0);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetPixelShaderConstantTable()->FindByName("A"), -1);
    EXPECT_EQ(pass->GetPixelShaderConstantTable()->FindByName("B"), 2);
}

TEST_F(VShaderEffectLibTest, ShaderSetsCloneAndTheNullRendererRecordsAnEntitysCustomSet) {
    ScopedDataDirectory data;
    GltfTestBuilder builder;
    // Nine floats make the three corners of one triangle, enough for a mesh with at least one
    // surface.
    builder.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
    data.Write("tri.model", builder.Glb());
    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(100, 0, 0), "tri.model");
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(entity->GetMesh(), nullptr);
    const int surfaces = static_cast<int>(entity->GetMesh()->GetMeshData().m_submeshes.size());
    ASSERT_GE(surfaces, 1);

    // Without a custom set the model's own one, without techniques.
    VisShaderSet_cl* own = entity->GetActiveShaderSet();
    ASSERT_EQ(own, entity->GetMesh()->GetShaderSet());
    EXPECT_EQ(own->GetSurfaceCount(), surfaces);
    EXPECT_EQ(own->GetSurfaceTechnique(0), nullptr);

    ASSERT_NE(Vision::Shaders.LoadShaderLibrary("shaders/QX_Forward.ShaderLib"), nullptr);
    VSmartPtr<VCompiledEffect> effect = Vision::Shaders.CreateEffect("zielkreuz_t001");
    VCompiledTechnique* technique = effect->GetDefaultTechnique();
    // The mesh's own set is cloned because it belongs to the model, not to this entity. Setting
    // techniques on the clone leaves the original without any.
    VSmartPtr<VisShaderSet_cl> set = own->Clone();
    ASSERT_NE(set, own);
    set->SetAllSurfacesTechnique(entity->GetMesh(), technique);
    EXPECT_EQ(own->GetSurfaceTechnique(0), nullptr);
    EXPECT_EQ(set->GetSurfaceCount(), surfaces);
    // Valid surfaces run from 0 to the count minus one; the count itself gives null.
    EXPECT_EQ(set->GetSurfaceTechnique(surfaces - 1), technique);
    EXPECT_EQ(set->GetSurfaceTechnique(surfaces), nullptr);
    entity->SetCustomShaderSet(set);
    EXPECT_EQ(entity->GetActiveShaderSet(), set);

    const float color[4] = {0.2f, 0.8f, 0.2f, 0.0f};
    VCompiledShaderPass* pass = technique->GetShader(0);
    pass->GetPixelShaderConstantBuffer().SetSingleRegisterF(0, color);
    // The same values are written twice on purpose: the write count goes up with each call, not
    // just when a value changes.
    pass->GetPixelShaderConstantBuffer().SetSingleRegisterF(0, color);
    EXPECT_EQ(pass->GetPixelShaderConstantBuffer().GetWriteCount(0), 2);
    EXPECT_EQ(pass->GetPixelShaderConstantBuffer().GetWriteCount(1), 0);

    VisNullRenderer_cl::GetInstance().RenderFrame();
    // Points into the renderer's list for the last frame, so no further frame is rendered while it
    // is in use.
    const VisDrawList_cl::Item3D* drawn = nullptr;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
        if (item.m_kind == "entity" && item.m_pEntity == entity)
            drawn = &item;
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->m_pCustomShaderSet, set.GetPtr());
    EXPECT_EQ(drawn->m_pShaderPass, pass);
    ASSERT_NE(drawn->m_pixelConstants.GetRegisterF(0), nullptr);
    // 0.8 occurs once in the colour, so finding it at index 1 shows that the components arrived in
    // order.
    EXPECT_FLOAT_EQ(drawn->m_pixelConstants.GetRegisterF(0)[1], 0.8f);
}

} // namespace
