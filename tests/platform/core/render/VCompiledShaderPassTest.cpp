/*
 * Follows a shader constant from its name to its register and on to the stored values. A constant
 * table maps names to registers, a constant buffer holds four floats per register and remembers
 * which were written, and a pass joins the two so that a text parameter can set a constant. The
 * remaining tests cover copying a pass and finding a constant's value across the passes currently
 * alive.
 */
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/render/VCompiledShaderPass.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The first register given for a name stays: adding "AmbientColor" again with 7 still finds 3 and
// leaves two entries. Register 0 is valid, so a failed search, including one for null, gives -1.
TEST(VShaderConstantTableTest, FindsRegistersByExactName) {
    VShaderConstantTable table;
    table.Add("AmbientColor", 3);
    table.Add("AmbientColor", 7);
    table.Add("FogColor", 0);
    EXPECT_EQ(table.FindByName("AmbientColor"), 3);
    EXPECT_EQ(table.FindByName("FogColor"), 0);
    EXPECT_EQ(table.FindByName("ambientcolor"), -1);
    EXPECT_EQ(table.FindByName(nullptr), -1);
    EXPECT_EQ(table.GetEntryCount(), 2);
}

// The range is inclusive and covers the gap between writes: after 5 and then 2 it is 2 to 5,
// though 3 and 4 were never written.
TEST(VShaderConstantBufferTest, WritesWidenTheDirtyRangeUntilCleared) {
    VShaderConstantBuffer buffer;
    int first = -1, last = -1;
    EXPECT_FALSE(buffer.GetDirtyRange(first, last));
    const float values[4] = {1, 2, 3, 4};
    ASSERT_TRUE(buffer.SetSingleRegisterF(5, values));
    ASSERT_TRUE(buffer.GetDirtyRange(first, last));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
    ASSERT_TRUE(buffer.SetSingleRegisterF(2, values));
    ASSERT_TRUE(buffer.GetDirtyRange(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
    // The count is the highest written register plus one. Register 3, inside the gap, reads as
    // zero, while register 6 is past the end and gives null.
    EXPECT_EQ(buffer.GetRegisterCount(), 6);
    EXPECT_FLOAT_EQ(buffer.GetRegisterF(5)[3], 4.0f);
    EXPECT_FLOAT_EQ(buffer.GetRegisterF(3)[0], 0.0f);
    EXPECT_EQ(buffer.GetRegisterF(6), nullptr);
    EXPECT_FALSE(buffer.SetSingleRegisterF(-1, values));
    buffer.ClearDirtyRange();
    EXPECT_FALSE(buffer.IsDirty());
}

TEST(VCompiledShaderPassTest, TheEngineParameterWritesANamedPixelConstant) {
    VCompiledShaderPass pass;
    // Without a table there is no register to write to, so the table has to be set before
    // parameters take effect.
    EXPECT_FALSE(pass.UpdateShaderParam("Tint", "1,2,3,4"));
    VShaderConstantTable table;
    table.Add("Tint", 1);
    pass.SetPixelShaderConstantTable(table);
    // Two numbers are given for four components. The third reads 0, which also shows that the
    // refused "1,2,3,4" left nothing behind.
    EXPECT_TRUE(pass.UpdateShaderParam("Tint", "0.5,0.25"));
    const float* tint = pass.GetPixelShaderConstantBuffer().GetRegisterF(1);
    ASSERT_NE(tint, nullptr);
    EXPECT_FLOAT_EQ(tint[0], 0.5f);
    EXPECT_FLOAT_EQ(tint[1], 0.25f);
    EXPECT_FLOAT_EQ(tint[2], 0.0f);
    EXPECT_FALSE(pass.UpdateShaderParam("Other", "1"));
}

TEST(VCompiledShaderPassTest, ClonesCompareEqualAndNameTheirSource) {
    const VType* type = Vision::GetTypeManager().GetType("VCompiledShaderPass");
    ASSERT_NE(type, nullptr);
    // The instance is made from its registered type name and comes back as the base type, hence
    // the cast. The unique_ptr owns it, while the clone below is held by a VSmartPtr.
    std::unique_ptr<VTypedObject> object(type->CreateInstance());
    auto* pass = dynamic_cast<VCompiledShaderPass*>(object.get());
    ASSERT_NE(pass, nullptr);
    pass->SetSourceName("Shaders\\LightMap.ShaderLib");
    VShaderConstantTable table;
    table.Add("AmbientColor", 2);
    pass->SetPixelShaderConstantTable(table);
    VSmartPtr<VCompiledShaderPass> clone = pass->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(pass->IsEqual(*clone));
    std::vector<std::string> dependencies;
    clone->GetDependencies(dependencies);
    EXPECT_EQ(dependencies, std::vector<std::string>{"Shaders\\LightMap.ShaderLib"});
    // The source name takes part in the comparison, and changing it on the clone leaves the
    // original's name alone.
    clone->SetSourceName("Other");
    EXPECT_FALSE(pass->IsEqual(*clone));
}

} // namespace

namespace {

TEST(VCompiledShaderPassTest, ASharedPixelConstantIsTheNewestLivePassesThatWroteIt) {
    float values[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_FALSE(VCompiledShaderPass::FindSharedPixelConstant("TestShared", values));
    // A failed search leaves the caller's array untouched.
    EXPECT_EQ(values[0], 9.0f);
    VShaderConstantTable table;
    // Puts the shared constant in register 1, so reading register 0 by mistake would not give the
    // expected values.
    table.Add("Other", 0);
    table.Add("TestShared", 1);
    VSmartPtr<VCompiledShaderPass> spOlder = new VCompiledShaderPass();
    spOlder->SetPixelShaderConstantTable(table);
    VSmartPtr<VCompiledShaderPass> spUnwritten = new VCompiledShaderPass();
    spUnwritten->SetPixelShaderConstantTable(table);
    ASSERT_TRUE(spOlder->UpdateShaderParam("TestShared", "0.1,0.2,0.3,1"));
    ASSERT_TRUE(VCompiledShaderPass::FindSharedPixelConstant("TestShared", values));
    EXPECT_FLOAT_EQ(values[1], 0.2f) << "a pass that has not written the constant is passed over";
    VSmartPtr<VCompiledShaderPass> spNewer = new VCompiledShaderPass();
    spNewer->SetPixelShaderConstantTable(table);
    ASSERT_TRUE(spNewer->UpdateShaderParam("TestShared", "0.5,0.6,0.7,1"));
    ASSERT_TRUE(VCompiledShaderPass::FindSharedPixelConstant("TestShared", values));
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    // Dropping the last reference ends the pass, so the search falls back to the older one and its
    // 0.1.
    spNewer = nullptr;
    ASSERT_TRUE(VCompiledShaderPass::FindSharedPixelConstant("testshared", values) == false);
    ASSERT_TRUE(VCompiledShaderPass::FindSharedPixelConstant("TestShared", values));
    EXPECT_FLOAT_EQ(values[0], 0.1f) << "a pass that is gone no longer answers";
    // With both remaining passes gone the name is unknown again, as at the start, so nothing
    // carries over to another test.
    spOlder = nullptr;
    spUnwritten = nullptr;
    EXPECT_FALSE(VCompiledShaderPass::FindSharedPixelConstant("TestShared", values));
}

} // namespace
