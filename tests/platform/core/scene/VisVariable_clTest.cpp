#include <platform/base/VModule.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>
#include <platform/core/scene/VisVariable_cl.h>

#include <gtest/gtest.h>

namespace {

// An entity with an enumeration variable and a default model for the editor.
class EnumVariableEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(EnumVariableEntity)
    V_DECLARE_VARTABLE(EnumVariableEntity)

public:
    int m_iShape = 1;
};

V_IMPLEMENT_DYNCREATE(EnumVariableEntity, VisBaseEntity_cl, &g_vBaseModule)
V_IMPLEMENT_VARTABLE(EnumVariableEntity, "EnumVariableEntity")

void EnumVariableEntity::BuildVarList(VisVariableList_cl* pList) {
    VisVariable_cl::ClearActiveCategory();
    VisBaseEntity_cl::BuildVarList(pList);
    pList->SetDefaultModel("Models\\shape.model");
    pList->Add(VisVariable_cl::Enum("shape", "The shape.", "SQUARE", "ROUND,SQUARE,TRIANGULAR",
                                    &EnumVariableEntity::m_iShape));
}

TEST(VisVariableEnumTest, AnEnumerationIsSetByItemNameAndReadAsIt) {
    EnumVariableEntity entity;
    const VisVariableList_cl* list = entity.GetVariableList();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetDefaultModel(), "Models\\shape.model");
    const VisVariable_cl* shape = list->Find("shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetType(), VisVariable_cl::kTypeEnum);
    EXPECT_STREQ(shape->GetDefaultValue(), "SQUARE");
    EXPECT_EQ(shape->GetMaxLength(), 11);
    EXPECT_EQ(shape->GetEnumItems(), (std::vector<std::string>{"ROUND", "SQUARE", "TRIANGULAR"}));
    EXPECT_EQ(shape->Read(&entity), "SQUARE");

    const struct {
        const char* value;
        bool accepted;
        int stored;
    } cases[] = {{"TRIANGULAR", true, 2}, {"ROUND", true, 0}, {"round", false, 0},
                 {"", false, 0},          {"2", false, 0},    {"TRIANGULARS", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(entity.SetVariable("shape", c.value), c.accepted);
        EXPECT_EQ(entity.m_iShape, c.stored);
    }
    entity.m_iShape = 7;
    EXPECT_EQ(shape->Read(&entity), "");
    entity.Free();
}

TEST(VisVariableEnumTest, EntitiesKeepTheirRenderSettings) {
    VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetScaling(), VisVector_cl(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(entity->GetFarClipDistance(), 0.0f);
    EXPECT_TRUE(entity->GetRelativeLightGridSamplePos().IsZero());
    entity->SetScaling(VisVector_cl(2.0f, 3.0f, 4.0f));
    entity->SetFarClipDistance(500.0f);
    entity->SetRelativeLightGridSamplePos(VisVector_cl(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(entity->GetScaling(), VisVector_cl(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(entity->GetAnimatedObjectScaling(), VisVector_cl(2.0f, 3.0f, 4.0f));
    EXPECT_FLOAT_EQ(entity->GetFarClipDistance(), 500.0f);
    EXPECT_EQ(entity->GetRelativeLightGridSamplePos(), VisVector_cl(0.0f, 0.0f, 90.0f));
    entity->Free();
    Vision::Game.FreeRemovedEntities();
}

} // namespace
