/*
 * Runs plain and character graphics components on real entities, with small generated models on
 * disk and presets registered in the model manager. A test writes a blueprint, creates and
 * initialises an entity from it, then drives the component through signals and hand-made pre-think
 * calls and reads back masks, models, parts, shadows and clip distances. The plain component works
 * on its owner's own mesh and mask, while a character with a known preset hides the owner and
 * shows one part per region. The model manager is a singleton, so the fixture fills it before
 * every test and destroys it afterwards.
 */
#include "game/components/GraphicsComponent.h"
#include "game/components/CharacterGraphicsComponent.h"

#include "game/attributes/Attributes.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/ModelManager.h"

#include "framework/game/EntityTestSupport.h"
#include "framework/game/support/KitTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

// The mask expected on anything shown, with 0 expected on anything hidden; the tests compare
// against these two values exactly.
constexpr unsigned int kAll = 0xFFFFFFFFu;

// A skinned model: Root, Hips 1 m up and Head 0.7 m above, one triangle over them.
std::string SkinnedModel() {
    tltest::GltfTestBuilder b;
    const int root = b.AddNode("Root", -1);
    const int hips = b.AddNode("Hips", root, {0, 1, 0});
    const int head = b.AddNode("Head", hips, {0, 0.7, 0});
    b.SetSkin({root, hips, head});
    // The three vertices lie at heights 0, 1 and 1.7, the heights of the joints, since each node
    // offset is relative to its parent: 1 + 0.7 = 1.7.
    b.AddTriangle({0, 0, 0, 0.5f, 1, 0, 0, 1.7f, 0}, {0, 1, 2});
    return b.Glb();
}

// Counts the ModelChanged signals of the entity.
class ModelChangedCounter : public IEntityComponent {
public:
    ModelChangedCounter() { Listen<ModelChangedCounter>(Signals::ModelChanged, &ModelChangedCounter::OnChanged, this); }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnChanged() { ++m_count; }
    // Never reset, so the expected values in the test are running totals.
    int m_count = 0;
};

// Gives each test a fresh work folder with the sample kit, two plain models and two presets:
// "trio" with head, shirt and legs, and "jacketed" with only a jacket.
class GraphicsComponentTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        gametest::EntityTest::SetUp();
        m_work = std::make_unique<kittest::KitWorkdir>();
        m_work->SampleKit();
        // Body and parts all get the same model, so their skeletons match and a part can follow
        // the animation of its owner.
        for (const char* model : {"body.MODEL", "body/head/head_01.MODEL", "body/shirt/shirt_01.MODEL",
                                  "body/legs/pants_01.MODEL", "body/jacket/jacket_01.MODEL"})
            kittest::KitWorkdir::Write(m_work->Kit() + "/" + model, SkinnedModel());
        kittest::KitWorkdir::Write(m_work->Root() + "/data/Models/box.model", SkinnedModel());
        kittest::KitWorkdir::Write(m_work->Root() + "/data/Models/other.model", SkinnedModel());
        ModelManager* models = ModelManager::GetInstance();
        // The model files are in place before the configuration is read. A fatal failure in SetUp
        // makes gtest skip the test body, so no test runs without its presets.
        ASSERT_TRUE(models->LoadConfigs());
        // The tests index the parts of this preset in the order head 0, shirt 1, legs 2.
        models->CreatePreset("trio", "body");
        models->SetPresetRegion("trio", "head", "head_01", "head_01");
        models->SetPresetRegion("trio", "shirt", "shirt_01", "shirt_01");
        models->SetPresetRegion("trio", "legs", "pants_01", "pants_01");
        // A scale other than 1 lets a test tell that the preset's scale really reached the parts.
        models->SetPresetScale("trio", 1.5f);
        models->CreatePreset("jacketed", "body");
        models->SetPresetRegion("jacketed", "jacket", "jacket_01", "jacket_01");
        // Needed after the regions are set, because suppression depends on what the preset wears.
        // The character test relies on it when it expects "jacketed" to yield a single part.
        models->UpdateSuppressedRegions("jacketed");
        // Drops whatever the set-up itself reported, so that a later check for an empty list sees
        // only reports caused by the test.
        kittest::TakeReports();
    }
    void TearDown() override {
        // Entities go first, while the manager and the models they use still exist. The work
        // folder is given up only after the texture and model managers have been emptied, and the
        // base fixture closes down last, mirroring SetUp.
        FreeAllEntities();
        ModelManager::DestroyInstance();
        LayeredTexture::SetCacheFolder("");
        Vision::TextureManager.PurgeAll();
        VisModelManager_cl::GlobalManager().UnloadAll();
        m_work.reset();
        gametest::EntityTest::TearDown();
    }

    // An initialised entity whose blueprint holds the component element.
    GameEntity* Create(const std::string& components, const char* key = "hero", bool initialise = true) {
        // The running number keeps file names apart when one test creates several entities under
        // the same key: hero0.xml, hero1.xml and so on. No blueprint is overwritten by a later
        // one.
        const std::string name = std::string(key) + std::to_string(m_blueprints++) + ".xml";
        tltest::WriteTextFile(m_work->Root() + "/data/XMLData/" + name,
                              "<?xml version=\"1.0\"?>\n<Entity>" + components + "</Entity>\n");
        // The entity gets the path relative to the data folder and with a backslash, unlike the
        // absolute path used for writing.
        GameEntity* entity = NewEntity(key, ("XMLData\\" + name).c_str());
        if (entity && initialise)
            entity->InitFunction();
        return entity;
    }

    // Pre-think is called by hand so that a test decides exactly when a character may build its
    // parts.
    static void PreThink(GameEntity* entity) { entity->PreThinkFunction(); }
    // Goes through the registry instead of a single entity's port; the limbo signals are expected
    // to work by either route.
    static void FireGlobal(const SignalId& id) { SignalRegistry::GetInstance()->Fire<void>(id); }

    std::unique_ptr<kittest::KitWorkdir> m_work;
    int m_blueprints = 0;
};

TEST_F(GraphicsComponentTest, ShowHideAndLimboDriveTheOwnersMask) {
    GameEntity* entity = Create("<GraphicsComponent model=\"Models\\box.model\" shadow=\"true\"/>");
    ASSERT_NE(entity, nullptr);
    auto* graphics = entity->GetComponentOfType<GraphicsComponent>();
    ASSERT_NE(graphics, nullptr);
    EXPECT_STREQ(graphics->GetComponentName(), "GraphicsComponent");
    ASSERT_NE(entity->GetMesh(), nullptr);
    EXPECT_EQ(entity->GetVisibleBitmask(), kAll);
    EXPECT_TRUE(entity->GetCastShadows());
    // The blueprint only says shadow="true", so the 500 is the component's own value.
    EXPECT_EQ(entity->GetMaxShadowVolumeDistance(), 500.0f);

    enum Sender { Entity, Global };
    // The rows form one sequence, each starting from the state the previous one left. Visible and
    // limbo are separate flags, and the owner is shown only when visible is set and limbo is not.
    // Rows six to nine show it: limbo hides the owner, Hide then clears the visible flag,
    // LeaveLimbo alone still gives mask 0, and only the following Show brings the full mask back.
    const struct {
        const SignalId* signal;
        Sender sender;
        unsigned int mask;
        bool visible, limbo;
    } steps[] = {
        {&Signals::Hide, Entity, 0, false, false},         {&Signals::Show, Entity, kAll, true, false},
        {&Signals::EnterLimbo, Entity, 0, true, true},     {&Signals::Show, Entity, 0, true, true},
        {&Signals::LeaveLimbo, Entity, kAll, true, false}, {&Signals::EnterLimbo, Global, 0, true, true},
        {&Signals::Hide, Entity, 0, false, true},          {&Signals::LeaveLimbo, Global, 0, false, false},
        {&Signals::Show, Entity, kAll, true, false},       {&Signals::EnterLimbo, Global, 0, true, true},
        {&Signals::LeaveLimbo, Global, kAll, true, false},
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(index++);
        // Showing applies the shadow settings again each time.
        entity->SetCastShadows(false);
        // Both shadow settings are cleared before the signal, so a value found afterwards must
        // have been written by this very step.
        entity->SetMaxShadowVolumeDistance(0.0f);
        if (step.sender == Entity)
            entity->Fire<void>(*step.signal);
        else
            FireGlobal(*step.signal);
        EXPECT_EQ(entity->GetVisibleBitmask(), step.mask);
        EXPECT_EQ(graphics->IsVisible(), step.visible);
        EXPECT_EQ(graphics->IsInLimbo(), step.limbo);
        // This is the combined result, whereas IsVisible reports only its own flag: in limbo after
        // a Show, IsVisible is true and this is false.
        EXPECT_EQ(graphics->IsOwnerVisible(), step.mask == kAll);
        // Shadows come back only when the step really ends in a shown owner. A Show during limbo
        // leaves the mask at 0, so the cleared values must survive it.
        const bool shown = step.mask == kAll && (step.signal == &Signals::Show || step.signal == &Signals::LeaveLimbo);
        EXPECT_EQ(entity->GetCastShadows(), shown);
        EXPECT_EQ(entity->GetMaxShadowVolumeDistance(), shown ? 500.0f : 0.0f);
    }
}

TEST_F(GraphicsComponentTest, FarClippingIsSetOnEnteringTheGameOnlyWhenPositive) {
    // A distance of zero and a missing attribute must look alike: the entity keeps 0. Only 5000 is
    // passed on, and the component must report the same number as its owner.
    const struct {
        const char* xml;
        float distance;
    } cases[] = {
        {"<GraphicsComponent far_clipping=\"0\"/>", 0.0f},
        {"<GraphicsComponent/>", 0.0f},
        {"<GraphicsComponent far_clipping=\"5000\"/>", 5000.0f},
        {"<GraphicsComponent visible=\"false\"/>", 0.0f},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.xml);
        GameEntity* entity = Create(entry.xml);
        EXPECT_EQ(entity->GetFarClipDistance(), entry.distance);
        EXPECT_EQ(entity->GetComponentOfType<GraphicsComponent>()->GetFarClipDistance(), entry.distance);
        // None of the blueprints has a shadow attribute, so casting must be off by default.
        EXPECT_FALSE(entity->GetCastShadows());
    }
    // All four entities share the key "hero", so this checks whichever one the search returns.
    EXPECT_EQ(Vision::Game.SearchEntity("hero")->GetVisibleBitmask(), kAll);
}

TEST_F(GraphicsComponentTest, ModelSwapsFireModelChangedOnlyForAnotherModel) {
    GameEntity* entity = Create("");
    // The probe is attached before the graphics component, so it also counts the change caused by
    // attaching that one. The smart pointer keeps the counter readable throughout the test.
    VSmartPtr<ModelChangedCounter> probe = new ModelChangedCounter();
    ASSERT_TRUE(entity->AddComponent(probe));
    const int* counter = &probe->m_count;

    VSmartPtr<GraphicsComponent> graphics = new GraphicsComponent();
    graphics->SetModelFile("Models\\box.model"); // no owner: stored only
    EXPECT_EQ(graphics->GetModel(), nullptr);
    // There is still no owner at this point, and the call has to cope with that.
    graphics->ApplyModel(nullptr);
    // Attaching loads the file name stored earlier and puts the model on the entity, which is the
    // first counted change.
    ASSERT_TRUE(entity->AddComponent(graphics));
    EXPECT_EQ(*counter, 1);
    VisModel_cl* box = entity->GetMesh();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(graphics->GetModel(), box);
    EXPECT_STREQ(entity->GetModelFileName(), box->GetFilename());

    // Applying the model already in place is no change, so the count stays at 1.
    graphics->ApplyModel(box);
    EXPECT_EQ(*counter, 1);
    graphics->SetModelFile("Models\\other.model");
    EXPECT_EQ(*counter, 2);
    EXPECT_NE(entity->GetMesh(), box);
    // A file that cannot be loaded leaves the entity without a model. Going from a model to none
    // counts as a change, 2 to 3, while the null applied afterwards replaces null and counts as
    // nothing.
    graphics->SetModelFile("Models\\missing.model");
    EXPECT_EQ(*counter, 3);
    EXPECT_EQ(entity->GetMesh(), nullptr);
    EXPECT_FALSE(entity->HasModel());
    graphics->ApplyModel(nullptr);
    EXPECT_EQ(*counter, 3);

    graphics->SetModelFile("Models\\box.model");
    EXPECT_EQ(*counter, 4);
    // Detaching takes the model off the entity and announces that too, which makes the total 5.
    ASSERT_TRUE(entity->RemoveComponent(graphics));
    EXPECT_EQ(entity->GetMesh(), nullptr);
    EXPECT_EQ(*counter, 5);
}

TEST_F(GraphicsComponentTest, ArchivesRestoreTheModelFileAndFromVersion1TheFlags) {
    // With visible="false" and limbo entered below, both flags differ from those of a new
    // component, so the restored values can only come from the archive.
    GameEntity* entity = Create("<GraphicsComponent model=\"Models\\box.model\" visible=\"false\"/>");
    auto* graphics = entity->GetComponentOfType<GraphicsComponent>();
    entity->Fire<void>(Signals::EnterLimbo);
    std::vector<uint8_t> bytes;
    {
        VArchive ar("graphics", bytes);
        graphics->Serialize(ar);
        // The archive is closed before its bytes are read back.
        ar.Close();
    }
    VSmartPtr<GraphicsComponent> restored = new GraphicsComponent();
    {
        VArchive ar("graphics", bytes.data(), bytes.size());
        restored->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
    }
    EXPECT_EQ(restored->GetModelFile(), "Models\\box.model");
    EXPECT_FALSE(restored->IsVisible());
    EXPECT_TRUE(restored->IsInLimbo());

    // The same bytes with version 0: the flags after the model file are not read.
    std::vector<uint8_t> base;
    {
        VArchive ar("base", base);
        // Writes only the base class part, to learn its length. The component's own data starts
        // right after it, so base.size() is the index of its version byte in the full archive.
        graphics->IVObjectComponent::Serialize(ar);
        ar.Close();
    }
    // Stops the test if the byte at that index is not version 1, before a wrong byte gets patched.
    ASSERT_EQ(bytes[base.size()], 1);
    bytes[base.size()] = 0;
    VSmartPtr<GraphicsComponent> old = new GraphicsComponent();
    {
        VArchive ar("graphics", bytes.data(), bytes.size());
        old->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
    }
    // The model file is read in both versions; the flags keep the values of a new component,
    // visible and not in limbo. Leaving the trailing flag bytes unread is not an error.
    EXPECT_EQ(old->GetModelFile(), "Models\\box.model");
    EXPECT_TRUE(old->IsVisible());
    EXPECT_FALSE(old->IsInLimbo());

    // The character component adds a version byte of its own; its reference reader refuses another class.
    auto* character = new CharacterGraphicsComponent();
    std::vector<uint8_t> references;
    {
        // The type manager is passed here because whole objects are written, and reading must
        // create instances of the right class again.
        VArchive ar("refs", references, &Vision::GetTypeManager());
        ar.WriteObject(graphics);
        ar.WriteObject(character);
        ar.Close();
    }
    {
        VArchive ar("refs", references.data(), references.size(), &Vision::GetTypeManager());
        // The first object in the archive is a plain GraphicsComponent. Reading it into a pointer
        // to the derived class must give null and mark the archive as failed.
        CharacterGraphicsComponent* wrong = nullptr;
        ar >> wrong;
        EXPECT_EQ(wrong, nullptr);
        EXPECT_TRUE(ar.IsError());
    }
    {
        // A new archive over the same bytes is needed, as the previous one is in its error state.
        // A base class pointer accepts both objects, and the cast below shows that the second kept
        // its derived class.
        VArchive ar("refs", references.data(), references.size(), &Vision::GetTypeManager());
        GraphicsComponent* first = nullptr;
        GraphicsComponent* second = nullptr;
        ar >> first >> second;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(dynamic_cast<CharacterGraphicsComponent*>(second), nullptr);
        EXPECT_FALSE(ar.IsError());
        // The loaded objects arrive as raw pointers; the smart pointers take them over so that
        // they are released at the end of the block.
        VSmartPtr<GraphicsComponent> keepFirst = first, keepSecond = second;
        ar.Close();
    }
    // The character was held by a raw pointer until here and never had an owner; this reference
    // releases it when the test ends.
    VSmartPtr<CharacterGraphicsComponent> release = character;
}

TEST_F(GraphicsComponentTest, ACharacterIsHiddenUntilItsFirstVisiblePreThinkBuildsItsParts) {
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"trio\" shadow=\"true\"/>");
    auto* character = entity->GetComponentOfType<CharacterGraphicsComponent>();
    ASSERT_NE(character, nullptr);
    EXPECT_STREQ(character->GetComponentName(), "CharacterGraphicsComponent");
    EXPECT_EQ(entity->GetStringAttribute(Attributes::CharacterModel), "trio");
    // Nothing has hidden the character, yet the owner's mask is 0: the body model is there, but no
    // part is built before the first pre-think.
    EXPECT_EQ(entity->GetVisibleBitmask(), 0u);
    EXPECT_TRUE(character->GetParts().empty());
    // The blueprint names no model, so this path was derived from the preset's body.
    EXPECT_EQ(character->GetModelFile(), "Models\\characters\\constructionkit\\body.MODEL");
    ASSERT_NE(entity->GetMesh(), nullptr);
    EXPECT_STREQ(entity->GetModelFileName(), entity->GetMesh()->GetFilename());

    // The owner's animation: a skeletal configuration of its model.
    VisAnimFinalSkeletalResult_cl* result = nullptr;
    // Set up before the first pre-think, so the parts find an animation to link to as they are
    // built and nothing stays pending.
    VSmartPtr<VisAnimConfig_cl> config = VisAnimConfig_cl::CreateSkeletalConfig(entity->GetMesh(), &result);
    ASSERT_NE(result, nullptr);
    entity->SetAnimConfig(config);
    entity->SetPosition(VisVector_cl(100, 0, 0));

    PreThink(entity);
    ASSERT_EQ(character->GetParts().size(), 3u);
    EXPECT_TRUE(character->IsBuilt());
    EXPECT_FALSE(character->IsAnimationPending());
    const std::vector<std::string> regions = {"head", "shirt", "legs"};
    for (size_t i = 0; i < 3; ++i) {
        SkinnedEntity* part = character->GetParts()[i];
        SCOPED_TRACE(regions[i]);
        EXPECT_EQ(part->GetPartName(), regions[i]);
        EXPECT_EQ(part->GetParent(), entity);
        EXPECT_TRUE(part->GetScaling().IsEqual(VisVector_cl(1.5f, 1.5f, 1.5f), 1e-5f));
        EXPECT_TRUE(part->GetCastShadows());
        EXPECT_EQ(part->GetMaxShadowVolumeDistance(), 500.0f);
        EXPECT_EQ(part->GetVisibleBitmask(), kAll);
        EXPECT_TRUE(part->GetPosition().IsEqual(VisVector_cl(100, 0, 0), 1e-4f));
        ASSERT_NE(part->GetAnimConfig(), nullptr);
        // Each part has a configuration of its own but must read the very same animation input as
        // the owner, so one animation moves them all.
        EXPECT_EQ(part->GetAnimConfig()->GetFinalResult()->GetSkeletalAnimInput(), result->GetSkeletalAnimInput());
    }
    // The owner stays hidden after the build as well; only its parts are drawn.
    EXPECT_EQ(entity->GetVisibleBitmask(), 0u);
    // Copying the smart pointers keeps the old parts alive, so equality below means the same
    // objects and not new ones at reused addresses.
    const std::deque<VSmartPtr<SkinnedEntity>> parts = character->GetParts();
    PreThink(entity);
    EXPECT_EQ(character->GetParts(), parts);

    // A suppressed region gets no part.
    entity->Fire<std::string>(Signals::ChangeCharacterModel, "jacketed");
    // No pre-think is needed this time: once built, a character swaps its parts within the signal.
    ASSERT_EQ(character->GetParts().size(), 1u);
    EXPECT_EQ(character->GetParts()[0]->GetPartName(), "jacket");
}

TEST_F(GraphicsComponentTest, DisabledRegionsStayHiddenUntilEnabled) {
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"trio\"/>");
    auto* character = entity->GetComponentOfType<CharacterGraphicsComponent>();
    // Both regions are disabled before any part exists, so the names must be remembered until the
    // build. "tail" is not among the preset's regions and is kept all the same.
    entity->Fire<std::string>(Signals::DisableRegion, "shirt");
    entity->Fire<std::string>(Signals::DisableRegion, "tail");
    PreThink(entity);
    // A disabled region still gets its part; the part is merely hidden.
    ASSERT_EQ(character->GetParts().size(), 3u);
    SkinnedEntity* shirt = character->GetParts()[1];
    EXPECT_EQ(shirt->GetVisibleBitmask(), 0u);
    entity->Fire<void>(Signals::Show);
    EXPECT_EQ(shirt->GetVisibleBitmask(), 0u);
    EXPECT_EQ(character->GetParts()[0]->GetVisibleBitmask(), kAll);

    entity->Fire<void>(Signals::Hide);
    for (const VSmartPtr<SkinnedEntity>& part : character->GetParts())
        EXPECT_EQ(part->GetVisibleBitmask(), 0u);
    entity->Fire<std::string>(Signals::EnableRegion, "shirt");
    // Enabling acts on that one part at once, even after Hide: the shirt gets the full mask while
    // the head stays at 0.
    EXPECT_EQ(shirt->GetVisibleBitmask(), kAll);
    EXPECT_EQ(character->GetParts()[0]->GetVisibleBitmask(), 0u);
    EXPECT_EQ(character->GetDisabledRegions(), (std::set<std::string>{"tail"}));

    // The far clip goes to every part and is read from the first.
    character->SetFarClipDistance(750.0f);
    for (const VSmartPtr<SkinnedEntity>& part : character->GetParts())
        EXPECT_EQ(part->GetFarClipDistance(), 750.0f);
    EXPECT_EQ(character->GetFarClipDistance(), 750.0f);
    // The owner's own distance is left alone while there are parts to carry it.
    EXPECT_EQ(entity->GetFarClipDistance(), 0.0f);
}

TEST_F(GraphicsComponentTest, AnUnknownCharacterKeepsTheOldParts) {
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"trio\"/>");
    auto* character = entity->GetComponentOfType<CharacterGraphicsComponent>();
    PreThink(entity);
    const std::deque<VSmartPtr<SkinnedEntity>> parts = character->GetParts();
    ASSERT_EQ(parts.size(), 3u);
    entity->Fire<std::string>(Signals::ChangeCharacterModel, "unknown");
    // The attribute takes the new name even though no such preset exists, so after a failed change
    // it no longer names the parts on show.
    EXPECT_EQ(entity->GetStringAttribute(Attributes::CharacterModel), "unknown");
    EXPECT_EQ(character->GetParts(), parts);
    EXPECT_TRUE(kittest::TakeReports().empty());
}

TEST_F(GraphicsComponentTest, AttachedInLimboTheCharacterBuildsAfterLeaveLimbo) {
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"trio\"/>", "hero", false);
    entity->InitFunction();
    auto* character = entity->GetComponentOfType<CharacterGraphicsComponent>();
    // Limbo begins after initialisation but before the first pre-think, so no part exists yet.
    FireGlobal(Signals::EnterLimbo);
    EXPECT_TRUE(character->IsInLimbo());
    PreThink(entity);
    PreThink(entity);
    EXPECT_TRUE(character->GetParts().empty());
    FireGlobal(Signals::LeaveLimbo);
    // Leaving limbo only permits the build; the next pre-think carries it out.
    EXPECT_TRUE(character->GetParts().empty());
    PreThink(entity);
    EXPECT_EQ(character->GetParts().size(), 3u);
    EXPECT_EQ(entity->GetVisibleBitmask(), 0u);

    // With the parts built, the limbo signals reach them directly, without a pre-think in between.
    FireGlobal(Signals::EnterLimbo);
    for (const VSmartPtr<SkinnedEntity>& part : character->GetParts())
        EXPECT_EQ(part->GetVisibleBitmask(), 0u);
    FireGlobal(Signals::LeaveLimbo);
    for (const VSmartPtr<SkinnedEntity>& part : character->GetParts())
        EXPECT_EQ(part->GetVisibleBitmask(), kAll);
}

TEST_F(GraphicsComponentTest, ACharacterWithoutAPresetShowsAndHidesItsOwner) {
    // SetUp creates no preset called "none", so the component falls back on the model attribute
    // and treats the owner like a plain graphics component.
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"none\" model=\"Models\\box.model\"/>");
    auto* character = entity->GetComponentOfType<CharacterGraphicsComponent>();
    PreThink(entity);
    EXPECT_TRUE(character->GetParts().empty());
    EXPECT_FALSE(character->IsBuilt());
    EXPECT_NE(entity->GetMesh(), nullptr);
    EXPECT_EQ(entity->GetVisibleBitmask(), kAll);
    entity->Fire<void>(Signals::Hide);
    EXPECT_EQ(entity->GetVisibleBitmask(), 0u);
    entity->Fire<void>(Signals::Show);
    EXPECT_EQ(entity->GetVisibleBitmask(), kAll);
    // Without parts the distance goes to the owner and is read back from there.
    character->SetFarClipDistance(300.0f);
    EXPECT_EQ(entity->GetFarClipDistance(), 300.0f);
    EXPECT_EQ(character->GetFarClipDistance(), 300.0f);
}

TEST_F(GraphicsComponentTest, FreeingTheOwnerFreesEveryPartOnce) {
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"trio\"/>");
    PreThink(entity);
    const int count = Vision::Game.GetEntityCount();
    // One owner and three parts.
    ASSERT_EQ(count, 4);
    std::vector<VisBaseEntity_cl*> parts;
    for (const VSmartPtr<SkinnedEntity>& part : entity->GetComponentOfType<CharacterGraphicsComponent>()->GetParts())
        parts.push_back(part);
    entity->Free();
    // Freed entities are only marked at first, so the raw pointers can still be asked here;
    // FreeRemovedEntities then removes them, which must bring the count to exactly 0.
    for (VisBaseEntity_cl* part : parts)
        EXPECT_TRUE(part->IsFreed());
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
}

TEST_F(GraphicsComponentTest, DetachingTheCharacterDropsPartsModelAndName) {
    GameEntity* entity = Create("<CharacterGraphicsComponent preset=\"trio\"/>");
    auto* character = entity->GetComponentOfType<CharacterGraphicsComponent>();
    PreThink(entity);
    SkinnedEntity* head = character->GetParts()[0];
    head->SetObjectKey("headpart");
    // The lookup goes by the object key just assigned, not by the part name, which is "head".
    EXPECT_TRUE(character->RemovePartByName("headpart"));
    // The part has already left the list, so a second removal must report false.
    EXPECT_FALSE(character->RemovePart(head));
    EXPECT_EQ(character->GetParts().size(), 2u);
    ASSERT_TRUE(entity->RemoveComponent(character));
    EXPECT_EQ(entity->GetStringAttribute(Attributes::CharacterModel), "");
    EXPECT_EQ(entity->GetMesh(), nullptr);
    Vision::Game.FreeRemovedEntities();
    // Only the owner remains: of four entities, one part was removed by name and two went with the
    // component.
    EXPECT_EQ(Vision::Game.GetEntityCount(), 1);
}

} // namespace
