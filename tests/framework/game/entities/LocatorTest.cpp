/*
 * Runs locators through the engine: creation from entity templates, lookup by key in the registry,
 * editor variables, scene loading, moving entities, and the saved format. NewLocator creates the
 * objects, while Save and Load pass them through Serialize on memory buffers. EnginePart and the
 * Append helpers build archives by hand, so that old or malformed data can be tested. The registry
 * is shared by the whole process, so each test ends by emptying the world and checking that no
 * locator is left in it.
 */
#include "game/entities/Locator.h"
#include "game/entities/LocatorRegistry.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace QL;
using gametest::ProbeComponent;

namespace {

class LocatorTest : public gametest::ComponentTest {
protected:
    // Loading no world removes the current scene. The registry is checked last because locators
    // leave it as they are freed, and an entry left over would show up in the next test's lookups.
    void TearDown() override {
        Vision::LoadWorld();
        ComponentTest::TearDown();
        EXPECT_TRUE(LocatorRegistry::GetLocators().empty());
    }

    // Creates the locator by its registered class name, as a scene would. The variables use the
    // form name="value". With init false the locator stays out of the registry, which suits
    // targets for loading. The cast gives null if the engine returns anything but a Locator.
    static Locator* NewLocator(const char* key, bool init = true, const VisVector_cl& position = VisVector_cl(),
                               const char* variables = nullptr) {
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "Locator";
        entityTemplate.m_pszKey = key;
        entityTemplate.m_vPosition = position;
        entityTemplate.m_pszVarString = variables;
        entityTemplate.m_bCallInitFunction = init;
        return dynamic_cast<Locator*>(Vision::Game.CreateEntity(entityTemplate));
    }

    static std::vector<uint8_t> Save(Locator* locator) {
        return Archive([locator](VArchive& ar) { locator->Serialize(ar); });
    }

    // The engine entity's part of a saved locator, without the locator's own fields.
    static std::vector<uint8_t> EnginePart(Locator* locator) {
        // Cuts off a tail of fixed size, 20 bytes, so both texts of the locator must be empty.
        // With the label "Gate" the tail would be 24 bytes, and 4 bytes of the locator's own
        // fields would stay behind.
        std::vector<uint8_t> bytes = Save(locator);
        bytes.resize(bytes.size() - kDefaultFieldsSize);
        return bytes;
    }

    // Writes the lowest byte first, so 2 becomes 02 00 00 00. Converting to unsigned before the
    // shift keeps negative values well defined.
    static void Append(std::vector<uint8_t>& bytes, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    }
    // A stored text is its length in bytes followed by the bytes, without a terminator: "ok"
    // becomes 02 00 00 00 6F 6B. An empty text is therefore four zero bytes.
    static void AppendString(std::vector<uint8_t>& bytes, const std::string& text) {
        Append(bytes, static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    // Success is judged by the archive's error flag. Callers set remaining to -1 first, so a count
    // that was never written cannot pass for 0.
    static bool Load(Locator* locator, const std::vector<uint8_t>& bytes, int64_t* remaining = nullptr) {
        VArchive ar("test", bytes.data(), bytes.size());
        locator->Serialize(ar);
        if (remaining)
            *remaining = ar.GetRemainingBytes();
        return !ar.IsError();
    }

    // Version, type, two empty strings and the end marker.
    static constexpr size_t kDefaultFieldsSize = 5 * 4;
};

TEST_F(LocatorTest, TheNewestLocatorOfAKeyWinsAndKeepsItWhenAnOlderOneGoes) {
    Locator* first = NewLocator("start");
    Locator* second = NewLocator("start");
    Locator* other = NewLocator("exit");
    EXPECT_EQ(LocatorRegistry::Find("start"), second);
    EXPECT_EQ(LocatorRegistry::Find("exit"), other);
    EXPECT_EQ(LocatorRegistry::Find("nowhere"), nullptr);

    // The older locator is no longer the one registered under "start", so freeing it must leave
    // the newer one's entry alone.
    first->Free();
    EXPECT_EQ(LocatorRegistry::Find("start"), second);
    // The count goes by key, not by locator: "start" and "exit" make two.
    EXPECT_EQ(LocatorRegistry::GetLocators().size(), 2u);
    second->Free();
    EXPECT_EQ(LocatorRegistry::Find("start"), nullptr);
    EXPECT_EQ(LocatorRegistry::Find("exit"), other);
}

// A null key is treated as the empty string. Both locators then compete for one entry and the
// later one holds it.
TEST_F(LocatorTest, LocatorsWithoutKeyShareTheEmptyKey) {
    NewLocator(nullptr);
    Locator* last = NewLocator(nullptr);
    EXPECT_EQ(LocatorRegistry::Find(""), last);
    EXPECT_EQ(LocatorRegistry::GetLocators().size(), 1u);
}

// Registration happens in InitFunction, not on construction, so a locator created without it
// cannot be found until the call is made.
TEST_F(LocatorTest, OnlyAnInitialisedLocatorIsRegistered) {
    Locator* locator = NewLocator("late", false);
    EXPECT_EQ(LocatorRegistry::Find("late"), nullptr);
    locator->InitFunction();
    EXPECT_EQ(LocatorRegistry::Find("late"), locator);
}

TEST_F(LocatorTest, LocatorsAreHiddenInTheGameAndShownInTheEditor) {
    EXPECT_EQ(NewLocator("game")->GetVisibleBitmask(), 0u);
    // The mode has to be switched before the next locator is created, because its mask is read
    // straight after creation.
    Vision::Editor.SetInEditor(true);
    EXPECT_EQ(NewLocator("editor")->GetVisibleBitmask(), 0xFFFFFFFFu);
}

TEST_F(LocatorTest, TheVariableTableNamesTypeTargetAndLabel) {
    const VisVariableList_cl* list = VisVariableList_cl::GetListForType(Locator::GetClassTypeId());
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->GetName(), "Locator");
    EXPECT_STREQ(list->GetDefaultModel(), "Models\\Helper\\Marker3D.model");
    EXPECT_EQ(list->Find("blueprint"), nullptr);

    struct Expected {
        const char* name;
        int type;
        const char* defaultValue;
        const char* description;
        // For the two texts, 64 counts the terminator, so 63 bytes are usable; the saving and
        // loading tests hold to the same limit.
        int maxLength;
    };
    const Expected variables[] = {
        {"locatorType", VisVariable_cl::kTypeEnum, "STANDARD_LOCATOR", "Locator Type.", 17},
        {"targetLocatorKey", VisVariable_cl::kTypeString, "", "Key of the target spawn locator.", 64},
        {"locatorLabel", VisVariable_cl::kTypeString, "", "On Screen Locator Label", 64},
    };
    for (const Expected& expected : variables) {
        SCOPED_TRACE(expected.name);
        const VisVariable_cl* variable = list->Find(expected.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->GetType(), expected.type);
        EXPECT_STREQ(variable->GetDefaultValue(), expected.defaultValue);
        EXPECT_STREQ(variable->GetDescription(), expected.description);
        EXPECT_STREQ(variable->GetCategory(), "");
        EXPECT_EQ(variable->GetMaxLength(), expected.maxLength);
    }
    // The locator's own variables come last, after the engine entity's.
    ASSERT_GE(list->GetCount(), 3);
    // The three variables are appended in the order of the table above, so the first of them is
    // third from the end. The count check before it rules out a negative index.
    EXPECT_STREQ(list->GetAt(list->GetCount() - 3)->GetName(), "locatorType");
    EXPECT_EQ(list->Find("locatorType")->GetEnumItems(),
              (std::vector<std::string>{"STANDARD_LOCATOR", "EXIT_LOCATOR", "ENTRY_LOCATOR"}));
}

TEST_F(LocatorTest, TheTypeIsSetByItemName) {
    Locator* locator = NewLocator("a");
    EXPECT_EQ(locator->GetLocatorType(), STANDARD_LOCATOR);
    // The cases build on each other: a refused value leaves the type set before it. "exit_locator"
    // and "1" are refused and the type stays EXIT_LOCATOR from the case above, so changing the
    // order changes the expected types. Names are case-sensitive and numbers are not accepted.
    const struct {
        const char* value;
        bool accepted;
        int type;
    } cases[] = {{"ENTRY_LOCATOR", true, ENTRY_LOCATOR},
                 {"EXIT_LOCATOR", true, EXIT_LOCATOR},
                 {"exit_locator", false, EXIT_LOCATOR},
                 {"1", false, EXIT_LOCATOR},
                 {"STANDARD_LOCATOR", true, STANDARD_LOCATOR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(locator->SetVariable("locatorType", c.value), c.accepted);
        EXPECT_EQ(locator->GetLocatorType(), c.type);
    }
}

// The values expected here belong to the last locator in the scene with the key "start"; an
// earlier one would give other results.
TEST_F(LocatorTest, ASceneNamesLocatorsAndTheLastStartWins) {
    ASSERT_TRUE(Vision::LoadWorld("Locators.vscene"));
    Locator* start = LocatorRegistry::Find("start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->GetPosition().IsEqual(VisVector_cl(0.0f, 200.0f, 0.0f), 1e-4f));
    EXPECT_EQ(start->GetLocatorType(), EXIT_LOCATOR);
    EXPECT_STREQ(start->GetTargetLocatorKey(), "court_entry");
    EXPECT_STREQ(start->GetLocatorLabel(), "Exit");
    EXPECT_EQ(start->GetVisibleBitmask(), 0u);

    // With a model: drawn late and lit at the centre of the marker's box.
    ASSERT_NE(start->GetMesh(), nullptr);
    EXPECT_EQ(start->GetPrimarySortingKey(), 97);
    // The sample position is relative to the locator, so it stays the same wherever the locator
    // stands, here at y = 200.
    EXPECT_TRUE(start->GetRelativeLightGridSamplePos().IsEqual(VisVector_cl(0.0f, -7.5f, 20.0f), 1e-3f));

    Locator* plain = LocatorRegistry::Find("plain");
    ASSERT_NE(plain, nullptr);
    // A locator without a model keeps the sorting key and sample position at zero, which shows
    // that the values above come from having a mesh.
    EXPECT_EQ(plain->GetPrimarySortingKey(), 0);
    EXPECT_TRUE(plain->GetRelativeLightGridSamplePos().IsZero());

    // Unloading the scene frees its locators, and they must take themselves out of the registry.
    Vision::LoadWorld();
    EXPECT_EQ(LocatorRegistry::Find("start"), nullptr);
}

TEST_F(LocatorTest, TeleportAndAlignReachTheEntityAlone) {
    Locator* locator = NewLocator("spot", true, VisVector_cl(10.0f, 20.0f, 30.0f));
    locator->SetOrientation(90.0f, 0.0f, 0.0f);
    GameEntity* entity = CreateEntity("walker");
    GameEntity* child = CreateEntity("child");
    // The child is attached before the locator acts, so a signal passed down to children would
    // show up in childProbe.
    entity->AttachChild(child);
    VSmartPtr<ProbeComponent> probe = new ProbeComponent();
    VSmartPtr<ProbeComponent> childProbe = new ProbeComponent();
    entity->AddComponent(probe);
    child->AddComponent(childProbe);

    locator->TeleportEntity(entity);
    locator->AlignEntity(entity);
    // A null entity is ignored: the probe still holds one teleport after this call.
    locator->TeleportEntity(nullptr);
    ASSERT_EQ(probe->m_teleports.size(), 1u);
    EXPECT_EQ(probe->m_teleports[0], VisVector_cl(10.0f, 20.0f, 30.0f));
    ASSERT_EQ(probe->m_aligns.size(), 1u);
    // The orientation travels as a vector, with its components in the order given to
    // SetOrientation.
    EXPECT_EQ(probe->m_aligns[0], VisVector_cl(90.0f, 0.0f, 0.0f));
    EXPECT_TRUE(childProbe->m_teleports.empty());
    EXPECT_TRUE(childProbe->m_aligns.empty());
}

TEST_F(LocatorTest, ADefaultLocatorSavesVersionTwoTypeZeroAndEmptyTexts) {
    Locator* locator = NewLocator("a");
    const std::vector<uint8_t> bytes = Save(locator);
    // Makes sure there is an engine part at all, and that the subtraction on the next line stays
    // inside the buffer.
    ASSERT_GT(bytes.size(), kDefaultFieldsSize);
    const std::vector<uint8_t> tail(bytes.end() - kDefaultFieldsSize, bytes.end());
    // Five values of four bytes, lowest byte first: version 2, type 0, two text lengths of 0 and
    // the end marker.
    EXPECT_EQ(tail, (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA1, 0xA1, 0xA1, 0}));
    // The engine entity's record comes first.
    std::vector<uint8_t> engine;
    {
        VArchive ar("engine", engine);
        // The qualified call runs the base class's Serialize alone, giving the engine record to
        // compare with the start of the full save.
        locator->VisBaseEntity_cl::Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end() - kDefaultFieldsSize), engine);
}

TEST_F(LocatorTest, TheFieldsRoundTrip) {
    Locator* saved =
        NewLocator("a", true, VisVector_cl(1.0f, 2.0f, 3.0f), "locatorType=\"ENTRY_LOCATOR\" locatorLabel=\"Gate\"");
    // The longest text that fits: 63 characters plus the terminator fill the 64 bytes.
    const std::string longest(63, 'k');
    ASSERT_TRUE(saved->SetVariable("targetLocatorKey", longest.c_str()));
    const std::vector<uint8_t> bytes = Save(saved);

    // Starts with another key and without initialisation, so the key "a" and the position found
    // later can only come from the archive.
    Locator* loaded = NewLocator("b", false);
    int64_t remaining = -1;
    ASSERT_TRUE(Load(loaded, bytes, &remaining));
    // Nothing may be left over: loading has to read as many bytes as saving wrote, including the
    // end marker.
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(loaded->GetLocatorType(), ENTRY_LOCATOR);
    EXPECT_EQ(loaded->GetTargetLocatorKey(), longest);
    EXPECT_STREQ(loaded->GetLocatorLabel(), "Gate");
    EXPECT_STREQ(loaded->GetObjectKey(), "a");
    EXPECT_EQ(loaded->GetPosition(), VisVector_cl(1.0f, 2.0f, 3.0f));
}

TEST_F(LocatorTest, AVersionOneArchiveRestoresTheEngineDataOnly) {
    Locator* source = NewLocator("old", true, VisVector_cl(5.0f, 0.0f, 0.0f));
    std::vector<uint8_t> bytes = EnginePart(source);
    // A version 1 record has no type or texts; the end marker follows the version directly.
    Append(bytes, 1);
    Append(bytes, VArchive::kEndMarker);

    // The preset type and label differ from the defaults, so the test can tell fields left alone
    // from fields reset. Key and position, in contrast, must change to the stored ones.
    Locator* loaded = NewLocator("b", false, VisVector_cl(), "locatorType=\"EXIT_LOCATOR\" locatorLabel=\"Keep\"");
    int64_t remaining = -1;
    ASSERT_TRUE(Load(loaded, bytes, &remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_STREQ(loaded->GetObjectKey(), "old");
    EXPECT_EQ(loaded->GetPosition(), VisVector_cl(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(loaded->GetLocatorType(), EXIT_LOCATOR);
    EXPECT_STREQ(loaded->GetLocatorLabel(), "Keep");
}

TEST_F(LocatorTest, AnOverlongStoredTextFailsTheLoadWithAReport) {
    Locator* source = NewLocator("crafted");
    // Each case has one text over the limit and one that fits, so either text alone must fail the
    // load. The 64-byte label is just one byte too long.
    const struct {
        const char* name;
        std::string key;
        std::string label;
    } cases[] = {{"200-byte target key", std::string(200, 'x'), "Gate"}, {"64-byte label", "ok", std::string(64, 'y')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = EnginePart(source);
        Append(bytes, 2);
        // This type differs from the default that the target locator has. Since it is stored ahead
        // of the texts, finding STANDARD_LOCATOR afterwards proves that a failed load does not
        // leave fields half applied.
        Append(bytes, ENTRY_LOCATOR);
        AppendString(bytes, c.key);
        AppendString(bytes, c.label);
        Append(bytes, VArchive::kEndMarker);

        Locator* loaded = NewLocator("b", false, VisVector_cl(), "targetLocatorKey=\"mine\" locatorLabel=\"Label\"");
        EXPECT_FALSE(Load(loaded, bytes));
        EXPECT_EQ(loaded->GetLocatorType(), STANDARD_LOCATOR);
        EXPECT_STREQ(loaded->GetTargetLocatorKey(), "mine");
        EXPECT_STREQ(loaded->GetLocatorLabel(), "Label");
        // Taking the reports in each round keeps the count at one per case.
        const std::vector<std::string> reports = TakeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("longer than 63 bytes"), std::string::npos);
        loaded->Free();
    }
}

TEST_F(LocatorTest, SavingKeepsTheModel) {
    Locator* locator = NewLocator("a");
    VSmartPtr<VisModel_cl> model = Vision::Game.LoadModel("Models\\Helper\\Marker3D.model");
    ASSERT_NE(model, nullptr);
    locator->SetMesh(model);
    // The raw pointer serves for comparison and holds no reference. Clearing the smart pointer
    // gives up the test's own hold on the model, so a save that dropped the locator's reference
    // would not be hidden by it.
    VisModel_cl* raw = model;
    model = nullptr;
    Save(locator);
    EXPECT_EQ(locator->GetMesh(), raw);
    EXPECT_TRUE(locator->GetMesh()->GetBoundingBox().IsValid());
}

} // namespace
