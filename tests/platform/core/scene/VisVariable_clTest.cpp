/*
 * Checks how entity variables turn text into typed members and back, and what stays behind when a
 * text is refused. Two small entity classes declare their variables in BuildVarList; the tests
 * reach them through GetVariableList, SetVariable and GetVariableValue, or by loading a scene that
 * names the class. The engine log is shared state, so it is cleared before the steps whose lines
 * are inspected. The last test leaves variables aside and covers the render settings of a plain
 * entity.
 */
#include <platform/base/VModule.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>
#include <platform/core/scene/VisVariable_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// An entity with an enumeration variable and a default model for the editor.
class EnumVariableEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(EnumVariableEntity)
    V_DECLARE_VARTABLE(EnumVariableEntity)

public:
    // Index 1 is SQUARE in the item list, so a new entity already reads as the declared default.
    int m_iShape = 1;
};

V_IMPLEMENT_DYNCREATE(EnumVariableEntity, VisBaseEntity_cl, &g_vBaseModule)
V_IMPLEMENT_VARTABLE(EnumVariableEntity, "EnumVariableEntity")

void EnumVariableEntity::BuildVarList(VisVariableList_cl* pList) {
    VisVariable_cl::ClearActiveCategory();
    // This override replaces the base version, so without the call anything the base class
    // declares would be left out.
    VisBaseEntity_cl::BuildVarList(pList);
    pList->SetDefaultModel("Models\\shape.model");
    // The position in the item list is the number stored: ROUND is 0, SQUARE 1, TRIANGULAR 2.
    // Reordering the items changes what a stored number means. The default is given as an item
    // name, not as an index.
    pList->Add(VisVariable_cl::Enum("shape", "The shape.", "SQUARE", "ROUND,SQUARE,TRIANGULAR",
                                    &EnumVariableEntity::m_iShape));
}

// An entity with a float and a bool variable.
class NumberVariableEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(NumberVariableEntity)
    V_DECLARE_VARTABLE(NumberVariableEntity)

public:
    // Differs on purpose from the declared default of 100000, as m_bOn does from TRUE: the first
    // reads below give 2.5 and FALSE, which shows that constructing an entity in code does not
    // apply the declared defaults.
    float m_fRange = 2.5f;
    bool m_bOn = false;
};

V_IMPLEMENT_DYNCREATE(NumberVariableEntity, VisBaseEntity_cl, &g_vBaseModule)
V_IMPLEMENT_VARTABLE(NumberVariableEntity, "NumberVariableEntity")

void NumberVariableEntity::BuildVarList(VisVariableList_cl* pList) {
    VisVariable_cl::ClearActiveCategory();
    VisBaseEntity_cl::BuildVarList(pList);
    pList->Add(VisVariable_cl::Float("range", "The range.", "100000", &NumberVariableEntity::m_fRange));
    pList->Add(VisVariable_cl::Bool("on", "Switched on.", "TRUE", &NumberVariableEntity::m_bOn));
}

TEST(VisVariableNumberTest, FloatsAndBoolsAreSetFromTheirTextAndReadInTheirOwnForm) {
    NumberVariableEntity entity;
    const VisVariableList_cl* list = entity.GetVariableList();
    ASSERT_NE(list, nullptr);
    const VisVariable_cl* range = list->Find("range");
    const VisVariable_cl* on = list->Find("on");
    ASSERT_NE(range, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(range->GetType(), VisVariable_cl::kTypeFloat);
    EXPECT_EQ(on->GetType(), VisVariable_cl::kTypeBool);
    EXPECT_STREQ(range->GetDefaultValue(), "100000");
    EXPECT_STREQ(on->GetDefaultValue(), "TRUE");
    EXPECT_STREQ(range->GetDescription(), "The range.");
    EXPECT_EQ(range->Read(&entity), "2.5");
    EXPECT_EQ(on->Read(&entity), "FALSE");

    // The rows run in order on one entity, so a refused row expects what the last accepted one
    // left: after "-1e3" the bad ranges still read "-1000", and after "1" the bad switches still
    // read TRUE. Moving a row changes the expected text of those after it.
    const struct {
        const char* name;
        const char* value;
        bool accepted;
        const char* read;
    } cases[] = {
        {"range", "0.3", true, "0.3"},    {"range", " 12 ", true, "12"},    {"range", "-1e3", true, "-1000"},
        {"range", "", false, "-1000"},    {"range", "abc", false, "-1000"}, {"range", "1 2", false, "-1000"},
        {"range", "1,2", false, "-1000"}, {"on", "true", true, "TRUE"},     {"on", "0", true, "FALSE"},
        {"on", "TrUe", true, "TRUE"},     {"on", "FALSE", true, "FALSE"},   {"on", "1", true, "TRUE"},
        {"on", "yes", false, "TRUE"},     {"on", "2", false, "TRUE"},       {"on", "", false, "TRUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Cleared per row so that the line count below belongs to this row alone.
        Vision::EngineLog.Clear();
        EXPECT_EQ(entity.SetVariable(c.name, c.value), c.accepted);
        std::string value;
        ASSERT_TRUE(entity.GetVariableValue(c.name, value));
        EXPECT_EQ(value, c.read);
        if (c.accepted) {
            EXPECT_TRUE(Vision::EngineLog.GetLines().empty());
        } else {
            ASSERT_EQ(Vision::EngineLog.GetLines().size(), 1u);
            // A search with rfind from position 0 can match only at the start, so this is a prefix
            // test; the owner's description after "of" is not compared.
            EXPECT_EQ(Vision::EngineLog.GetLines()[0].rfind(
                          std::string("Bad value '") + c.value + "' for variable '" + c.name + "' of ", 0),
                      0u);
        }
    }
    // All digits, yet refused for its length: a number text must be shorter than kNumberMaxLength.
    EXPECT_FALSE(entity.SetVariable("range", std::string(VisVariable_cl::kNumberMaxLength, '1').c_str()));
    entity.Free();
}

TEST(VisVariableNumberTest, ASceneEntityWithAValueItsKindRefusesIsSkipped) {
    const std::string folder = tltest::MakeTempDir("numberscene");
    // The bad entity stands on the third line of the written text, which is where the "(3)" in the
    // expected log line comes from.
    tltest::WriteTextFile(folder + "/Numbers.vscene",
                          "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>\n<scene version=\"1\">\n"
                          "<entity class=\"NumberVariableEntity\" key=\"bad\"><var name=\"range\" value=\"far\"/>"
                          "</entity>\n"
                          "<entity class=\"NumberVariableEntity\" key=\"good\"><var name=\"range\" value=\"7.5\"/>"
                          "<var name=\"on\" value=\"1\"/></entity>\n"
                          "</scene>\n");
    ASSERT_TRUE(Vision::File.AddDataDirectory(folder.c_str()));
    Vision::EngineLog.Clear();
    // A refused value costs the scene that one entity; the load itself still succeeds.
    ASSERT_TRUE(Vision::LoadWorld("Numbers.vscene"));
    EXPECT_EQ(Vision::Game.SearchEntity("bad"), nullptr);
    auto* good = dynamic_cast<NumberVariableEntity*>(Vision::Game.SearchEntity("good"));
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->m_fRange, 7.5f);
    EXPECT_TRUE(good->m_bOn);
    bool logged = false;
    // Other lines may be logged during the load, so all are searched, and only for the part that
    // starts at the line number.
    for (const std::string& line : Vision::EngineLog.GetLines())
        logged =
            logged || line.find("(3): 'entity' skipped: the value 'far' of variable 'range' is not valid for it") !=
                          std::string::npos;
    EXPECT_TRUE(logged);
    // Unloads the scene so that the entity "good" is not left for a later test.
    Vision::LoadWorld(nullptr);
    Vision::File.RemoveAllDataDirectories();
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
    // TRIANGULAR, the longest item, has 10 letters; 11 leaves room for a terminating zero.
    EXPECT_EQ(shape->GetMaxLength(), 11);
    EXPECT_EQ(shape->GetEnumItems(), (std::vector<std::string>{"ROUND", "SQUARE", "TRIANGULAR"}));
    EXPECT_EQ(shape->Read(&entity), "SQUARE");

    // Names match whole and with their case, and an index given as text is refused: "2" would
    // otherwise store 2. The stored value goes to 2, then 0, and stays 0 through the refusals.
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
    // Written past SetVariable, so nothing checks it. Reading an index beyond the three items
    // gives an empty text.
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
    // The animated object's scaling follows SetScaling without a call of its own.
    EXPECT_EQ(entity->GetAnimatedObjectScaling(), VisVector_cl(2.0f, 3.0f, 4.0f));
    EXPECT_FLOAT_EQ(entity->GetFarClipDistance(), 500.0f);
    EXPECT_EQ(entity->GetRelativeLightGridSamplePos(), VisVector_cl(0.0f, 0.0f, 90.0f));
    entity->Free();
    // Free takes the entity out of the game, but its memory is released only here.
    Vision::Game.FreeRemovedEntities();
}

} // namespace
