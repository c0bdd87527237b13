/*
 * Checks how an ambient colour, set through one shader pass and held in a single global array,
 * gets into the constant buffers of the passes that use it. A parameter update changes the array,
 * and the engine's scene-update callback then makes each registered pass write it to its own
 * register. The tests fire that callback by hand, so no frame is rendered. As the array outlives a
 * test, the fixture puts its start value back each time.
 */
#include "Game/Components/LightMapShaderPass.h"

#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisCallbackManager_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using QL::LightMapAmbientColor;
using QL::LightMapShaderPass;

namespace {

class LightMapShaderPassTest : public testing::Test {
protected:
    // Without this, a colour set by one test would still be there for the next, and the check of
    // the start value would depend on the test order.
    void TearDown() override { std::copy(kStart, kStart + 4, LightMapAmbientColor); }

    // A pass made by name, as a shader effect makes it, compiled with an AmbientColor constant at the register.
    static std::unique_ptr<LightMapShaderPass> CreatePass(int ambientRegister) {
        // Gives null when the type is not registered. A negative register leaves AmbientColor out
        // of the table, while FogColor is there in both cases.
        const VType* type = Vision::GetTypeManager().GetType("LightMapShaderPass");
        EXPECT_NE(type, nullptr);
        if (!type)
            return nullptr;
        std::unique_ptr<LightMapShaderPass> pass(dynamic_cast<LightMapShaderPass*>(type->CreateInstance()));
        VShaderConstantTable table;
        table.Add("FogColor", 0);
        if (ambientRegister >= 0)
            table.Add("AmbientColor", ambientRegister);
        // The table has to be set before Compile, after which the tests expect the pass to know
        // its register.
        pass->SetPixelShaderConstantTable(table);
        pass->Compile();
        return pass;
    }

    static void SceneUpdateBegins() { Vision::GetCallbacks().OnUpdateSceneBegin.TriggerCallbacks(); }

    static constexpr float kStart[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(LightMapShaderPassTest, TheSharedColourStartsBlackAndOpaque) {
    EXPECT_TRUE(std::equal(kStart, kStart + 4, LightMapAmbientColor));
}

TEST_F(LightMapShaderPassTest, TheAmbientColourReachesEveryPassAtTheNextSceneUpdate) {
    std::unique_ptr<LightMapShaderPass> first = CreatePass(2);
    std::unique_ptr<LightMapShaderPass> second = CreatePass(5);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetAmbientColorRegister(), 2);
    EXPECT_TRUE(first->UpdateShaderParam("ambientcolor", "0.2,0.2,0.3,1"));
    // The update went through the first pass and no callback has run yet, so the second pass's
    // buffer must still be untouched.
    EXPECT_FALSE(second->GetPixelShaderConstantBuffer().IsDirty());

    SceneUpdateBegins();
    for (LightMapShaderPass* pass : {first.get(), second.get()}) {
        // The registers differ, 2 and 5, which shows that each pass writes to its own place.
        const int reg = pass->GetAmbientColorRegister();
        const float* values = pass->GetPixelShaderConstantBuffer().GetRegisterF(reg);
        ASSERT_NE(values, nullptr);
        EXPECT_FLOAT_EQ(values[0], 0.2f);
        EXPECT_FLOAT_EQ(values[1], 0.2f);
        EXPECT_FLOAT_EQ(values[2], 0.3f);
        EXPECT_FLOAT_EQ(values[3], 1.0f);
        int firstDirty = -1, lastDirty = -1;
        ASSERT_TRUE(pass->GetPixelShaderConstantBuffer().GetDirtyRange(firstDirty, lastDirty));
        // The dirty range may be wider than one register, so it is enough that it contains this
        // one.
        EXPECT_LE(firstDirty, reg);
        EXPECT_GE(lastDirty, reg);
    }
}

TEST_F(LightMapShaderPassTest, FewerNumbersChangeOnlyTheLeadingComponents) {
    std::unique_ptr<LightMapShaderPass> pass = CreatePass(1);
    ASSERT_TRUE(pass->UpdateShaderParam("AmbientColor", "0.2,0.4,0.6,0.8"));
    // One number replaces the first component alone: 0.2, 0.4, 0.6, 0.8 becomes 0.5, 0.4, 0.6,
    // 0.8. The spelling in capitals must be accepted too.
    ASSERT_TRUE(pass->UpdateShaderParam("AMBIENTCOLOR", "0.5"));
    EXPECT_FLOAT_EQ(LightMapAmbientColor[0], 0.5f);
    EXPECT_FLOAT_EQ(LightMapAmbientColor[1], 0.4f);
    EXPECT_FLOAT_EQ(LightMapAmbientColor[2], 0.6f);
    EXPECT_FLOAT_EQ(LightMapAmbientColor[3], 0.8f);
}

TEST_F(LightMapShaderPassTest, APassWithoutTheConstantWritesNothing) {
    std::unique_ptr<LightMapShaderPass> pass = CreatePass(-1);
    EXPECT_EQ(pass->GetAmbientColorRegister(), -1);
    SceneUpdateBegins();
    EXPECT_FALSE(pass->GetPixelShaderConstantBuffer().IsDirty());

    // Without any pixel-shader table, too.
    LightMapShaderPass bare;
    bare.Compile();
    EXPECT_EQ(bare.GetAmbientColorRegister(), -1);
}

TEST_F(LightMapShaderPassTest, OtherParametersGoToTheEnginePassAndTheColourDoesNotTellPassesApart) {
    std::unique_ptr<LightMapShaderPass> pass = CreatePass(1);
    EXPECT_TRUE(pass->UpdateShaderParam("FogColor", "1,0,0,1"));
    EXPECT_FLOAT_EQ(pass->GetPixelShaderConstantBuffer().GetRegisterF(0)[0], 1.0f);
    EXPECT_FALSE(pass->UpdateShaderParam("Unknown", "1"));
    std::unique_ptr<LightMapShaderPass> other = CreatePass(1);
    // Changes the colour after the first pass was set up. The passes still compare equal because
    // the colour is in the shared array.
    other->UpdateShaderParam("AmbientColor", "1,1,1,1");
    EXPECT_TRUE(pass->IsEqual(*other));
}

TEST_F(LightMapShaderPassTest, ADestroyedPassLeavesTheCallback) {
    VisCallback_cl& callback = Vision::GetCallbacks().OnUpdateSceneBegin;
    std::unique_ptr<LightMapShaderPass> pass = CreatePass(1);
    // Serves as a lookup key after the reset and is not dereferenced.
    const LightMapShaderPass* raw = pass.get();
    EXPECT_TRUE(callback.IsRegistered(raw));
    pass.reset();
    EXPECT_FALSE(callback.IsRegistered(raw));
    // Fires the callback once more, which must not reach the destroyed pass.
    SceneUpdateBegins();
}

} // namespace
