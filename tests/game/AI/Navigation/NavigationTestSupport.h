/*
 * Supplies the navigation tests with hand-made models and cells, a float-tolerant vector
 * comparison and a fixture for entity tests. The fixture mounts the data directory and clears the
 * renderer's pending drawing before a test, and takes down the world, the singletons, the models
 * and the mount after it. In between, Drawn() and Archive() turn a rendered frame and a saved
 * object into plain vectors that can be examined at leisure.
 */
#pragma once

#include "Game/AI/Navigation/EventClusterFactory.h"
#include "Game/AI/Navigation/EventPointManager.h"
#include "Game/AI/Navigation/NavMesh.h"
#include "Game/AI/Navigation/NavMeshManager.h"
#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Proximity/NeighbourGrid.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <string>
#include <vector>

namespace aitest {

inline void ExpectNear(const QL::SteerVector& actual, const QL::SteerVector& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A model of triangles given in engine space, one sub-mesh.
inline VSmartPtr<VisModel_cl> MakeModel(const char* name, std::vector<VisVector_cl> positions,
                                        std::vector<uint32_t> indices) {
    VisMeshData_cl mesh;
    mesh.m_positions = std::move(positions);
    mesh.m_indices = std::move(indices);
    mesh.m_submeshes.resize(1);
    // Counted from the mesh's own list, since the parameter has been moved from by now. Empty
    // lists are allowed and give a sub-mesh of no indices.
    mesh.m_submeshes[0].m_uiIndexCount = static_cast<uint32_t>(mesh.m_indices.size());
    VSmartPtr<VisModel_cl> model = new VisModel_cl(name);
    model->SetMeshData(std::move(mesh));
    return model;
}

// A cell over ground points (x, z) at one height, ordered so that its interior lies on the positive side.
inline QL::NavCell* AddGroundCell(QL::NavMesh& mesh, float ax, float az, float bx, float bz, float cx, float cz,
                                  float height = 0.0f) {
    const float cross = (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
    // The corners (0, 0), (10, 0), (0, 10) give a cross product of 100, so the last two are
    // exchanged and side 0 becomes the one to (0, 10). A test that addresses sides by number has
    // to allow for this. Corners in one line give 0 and are passed on as they are.
    if (cross > 0.0f) {
        std::swap(bx, cx);
        std::swap(bz, cz);
    }
    return mesh.AddCell(QL::SteerVector(ax, height, az), QL::SteerVector(bx, height, bz),
                        QL::SteerVector(cx, height, cz));
}

// Entity tests with the navigation fixtures mounted; every navigation singleton is gone afterwards.
class NavigationTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        m_directory = tltest::FixturePath("ai");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_directory.c_str()));
        // Uses up whatever was queued earlier, so that the first Drawn() of a test sees only its
        // own frame.
        VisNullRenderer_cl::GetInstance().RenderFrame();
    }
    void TearDown() override {
        Vision::Editor.SetInEditor(false);
        Vision::LoadWorld();
        EntityTest::TearDown();
        // The singletons go after the base teardown, so a manager that is called up during it does
        // not live on into the next test.
        QL::NavMeshManager::DestroyInstance();
        QL::ObstacleManager::DestroyInstance();
        QL::NeighbourGrid::DestroyInstance();
        QL::EventPointManager::DestroyInstance();
        QL::EventClusterFactory::DestroyInstance();
        VisModelManager_cl::GlobalManager().UnloadAll();
        // Searches from the end and stops at the first match, so one mount is removed, the latest
        // if the directory was added more than once.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_directory) {
                VisFile_cl::RemoveDataDirectory(i);
                break;
            }
    }

    // What was drawn since the last call.
    // The frame's debug drawing, without the entities' own models.
    static std::vector<VisDrawList_cl::Item3D> Drawn() {
        VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
        renderer.RenderFrame();
        std::vector<VisDrawList_cl::Item3D> items;
        for (const VisDrawList_cl::Item3D& item : renderer.GetLastFrameDrawList().Get3D())
            if (item.m_kind != "entity")
                items.push_back(item);
        return items;
    }

    template <class Save> static std::vector<uint8_t> Archive(Save save) {
        std::vector<uint8_t> bytes;
        VArchive ar("test", bytes);
        save(ar);
        // Closed before the bytes are returned, so that the archive has finished writing to them.
        ar.Close();
        return bytes;
    }

    std::string m_directory;
};

} // namespace aitest
