/*
 * Checks the camera component's table of named modes, its creation by type name, and what it does
 * when a blueprint names no default mode. The fixture registers the serialize module around each
 * test. The tests drive the component through global signals: ChangeCameraFocus hands it an
 * entity, and UpdateSceneFinished then gives it a chance to move the main camera. The signal
 * registry, problem reporter and main camera are shared by all tests, so focus, reports and
 * position are put back afterwards.
 */
#include "Game/Components/TL_CameraComponent.h"
#include "Game/CameraModes/BallDebugCameraState.h"
#include "Game/CameraModes/TL_ActionCam.h"
#include "Game/CameraModes/TL_BoneCam.h"
#include "Game/CameraModes/TL_MiniGame1Cam.h"
#include "Game/CameraModes/TL_OrbitChaseCam.h"
#include "Game/CameraModes/TL_StaticLocationCameraState.h"
#include "Game/CameraModes/TL_TVCam.h"
#include "Game/CameraModes/TL_TVChaseCam.h"

#include "game/components/camera/ChaseCameraStrategy.h"
#include "game/components/camera/StaticAnimatedCameraStrategy.h"
#include "game/components/camera/StaticFocusCameraStrategy.h"
#include "game/entities/Blueprint.h"
#include "game/signals/Signals.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VTypeManager.h>
#include <platform/core/render/VisCamera_cl.h>

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

using namespace QL;

namespace {

class TL_CameraComponentTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        gametest::EntityTest::SetUp();
        // Creation by name looks up the type manager, so the module has to be registered after the
        // engine set-up and before a test body runs.
        Vision::RegisterModule(&g_tlSerializeModule);
    }
    void TearDown() override {
        // Focus is dropped first, while the focused entity and the module still exist. The
        // remaining steps undo SetUp in reverse order.
        SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, nullptr);
        Vision::UnregisterModule(&g_tlSerializeModule);
        gametest::EntityTest::TearDown();
    }
};

TEST_F(TL_CameraComponentTest, EveryCameraModeIsRegisteredUnderItsName) {
    VSmartPtr<TL_CameraComponent> camera = new TL_CameraComponent();
    EXPECT_STREQ(camera->GetComponentName(), "TL_CameraComponent");
    EXPECT_EQ(camera->GetDefaultStrategy(), "Chase");
    // "Chase" and "ChaseCam" are separate entries with different classes, so swapping the two
    // would fail here.
    const std::pair<const char*, std::type_index> expected[] = {
        {"BoneCam", typeid(TL_BoneCam)},
        {"Chase", typeid(TL_OrbitChaseCam)},
        {"StaticLocation", typeid(TL_StaticLocationCameraState)},
        {"StaticAnimated", typeid(StaticAnimatedCameraStrategy)},
        {"StaticFocus", typeid(StaticFocusCameraStrategy)},
        {"BallDebugCameraState", typeid(BallDebugCameraState)},
        {"TVCam", typeid(TL_TVCam)},
        {"TVChaseCam", typeid(TL_TVChaseCam)},
        {"ActionCam", typeid(TL_ActionCam)},
        {"MiniGame1Cam", typeid(TL_MiniGame1Cam)},
        {"ChaseCam", typeid(ChaseCameraStrategy)},
    };
    const StateMachine::StateTable& states = camera->GetStrategies().GetStates();
    // Comparing the sizes also catches an extra mode, which the loop below, looking up expected
    // names only, would miss.
    ASSERT_EQ(states.size(), std::size(expected));
    for (const auto& entry : expected) {
        SCOPED_TRACE(entry.first);
        const auto found = states.find(entry.first);
        ASSERT_NE(found, states.end());
        auto* strategy = dynamic_cast<CameraStrategy*>(found->second.GetPtr());
        ASSERT_NE(strategy, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a class merely derived
        // from the expected one does not pass.
        EXPECT_EQ(std::type_index(typeid(*strategy)), entry.second);
        EXPECT_EQ(strategy->GetComponent(), camera.GetPtr());
        // The state machine holds the one reference.
        EXPECT_EQ(strategy->GetRefCount(), 1);
    }
}

TEST_F(TL_CameraComponentTest, IsCreatedByNameAndTheGameModesAreInert) {
    const VType* type = Vision::GetTypeManager().GetType("TL_CameraComponent");
    ASSERT_NE(type, nullptr);
    VSmartPtr<TL_CameraComponent> camera = dynamic_cast<TL_CameraComponent*>(type->CreateInstance());
    ASSERT_NE(camera, nullptr);
    GameEntity* entity = CreateEntity("walker");
    ASSERT_TRUE(entity->AddComponent(camera));
    // A position away from the origin makes a camera move visible: the current mode becomes
    // "Chase", yet the position must be unchanged after the update signal.
    VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl(1, 2, 3));
    SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, entity);
    SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneFinished);
    EXPECT_EQ(camera->GetCurrentStrategyName(), "Chase");
    EXPECT_EQ(VisCamera_cl::GetMainCamera()->GetPosition(), VisVector_cl(1, 2, 3));
    VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl());
}

TEST_F(TL_CameraComponentTest, ABlueprintWithoutDefaultIsReportedOnceAndStartsInChase) {
    Blueprint blueprint;
    ASSERT_TRUE(blueprint.LoadFile(tltest::FixturePath("blueprints/CameraNoDefault.xml")));
    const Blueprint* properties = blueprint.GetChild("TL_CameraComponent");
    ASSERT_NE(properties, nullptr);
    GameEntity* entity = CreateEntity("walker");
    // Empties the reports gathered while loading and creating, so that the single group expected
    // below can come only from the component's set-up.
    TakeReports();

    VSmartPtr<TL_CameraComponent> camera = new TL_CameraComponent();
    // The name must be set before the set-up, because the report quotes it in its "Blueprint:
    // Walker" line.
    camera->SetName("Walker");
    ASSERT_TRUE(entity->AddComponent(camera));
    camera->SetupFromBlueprint(*properties);
    ProblemReporter& reporter = ProblemReporter::GetInstance();
    // Entries sit in the reporter until this call sorts them into groups, so GetGroups has to come
    // after it.
    reporter.AddEntriesToVReport(0);
    const std::vector<VReportMessage::Group> groups = reporter.GetGroups();
    ASSERT_EQ(groups.size(), 1u);
    const VReportMessage::Group& group = groups.front();
    EXPECT_EQ(group.reportType, REPORT_BAD_CONFIGURATION);
    ASSERT_EQ(group.entries.size(), 1u);
    // The collected text carries CR LF line ends.
    const std::string& entry = group.entries.front();
    EXPECT_NE(
        entry.find("* No default camera strategy specified.\r\nComponent: TL_CameraComponent\r\nBlueprint: Walker"),
        std::string::npos)
        << entry;
    // The entry also carries the text of the failed condition and the function name, so renaming
    // either in the component changes what is matched here.
    EXPECT_NE(entry.find("_properties->GetString(\"default\", strStrategy)"), std::string::npos) << entry;
    EXPECT_NE(entry.find("QL::CameraComponent::SetupFromBlueprint"), std::string::npos) << entry;
    reporter.ResetAll();

    EXPECT_EQ(camera->GetDefaultStrategy(), "Chase");
    SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, entity);
    EXPECT_EQ(camera->GetCurrentStrategyName(), "Chase");
}

} // namespace
