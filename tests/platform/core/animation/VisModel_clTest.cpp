/*
 * Checks how a model hands out its geometry: vertices and 16-bit triangle indices are copied from
 * the mesh data given to SetMeshData, and a mesh too large for such indices gives no triangles but
 * one log line. The tests share a square made of two triangles and fill the models by hand.
 */
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>

#include <gtest/gtest.h>

namespace {

VisMeshData_cl TwoSubmeshes() {
    VisMeshData_cl mesh;
    mesh.m_positions = {VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), VisVector_cl(0, 100, 0),
                        VisVector_cl(100, 100, 0)};
    mesh.m_indices = {0, 1, 2, 2, 1, 3};
    mesh.m_submeshes.resize(2);
    mesh.m_submeshes[0].m_uiFirstIndex = 0;
    mesh.m_submeshes[0].m_uiIndexCount = 3;
    mesh.m_submeshes[1].m_uiFirstIndex = 3;
    mesh.m_submeshes[1].m_uiIndexCount = 3;
    return mesh;
}

TEST(VisModelTest, TrianglesAndVerticesComeFromTheMeshData) {
    VSmartPtr<VisModel_cl> model = new VisModel_cl("Models/floor.model");
    model->SetMeshData(TwoSubmeshes());
    EXPECT_EQ(model->GetNumOfVertices(), 4);
    std::vector<VisVector_cl> positions;
    model->CopyModelVertices(positions);
    EXPECT_EQ(positions, model->GetMeshData().m_positions);
    std::vector<uint16_t> indices;
    model->CopyModelTriangleIndices(indices);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
}

TEST(VisModelTest, TooManyVerticesForSixteenBitsGiveNoTriangles) {
    VisMeshData_cl mesh = TwoSubmeshes();
    // A 16-bit index reaches from 0 to 65535, so 65536 vertices can be addressed and 65537 cannot.
    // The count decides, even though the six indices here stay below 4.
    mesh.m_positions.resize(65537);
    VSmartPtr<VisModel_cl> model = new VisModel_cl("Models/huge.model");
    model->SetMeshData(mesh);
    Vision::GetEngineLog().Clear();
    // The stale 7 shows that a refused copy empties the caller's vector instead of leaving old
    // content in it.
    std::vector<uint16_t> indices = {7};
    model->CopyModelTriangleIndices(indices);
    EXPECT_TRUE(indices.empty());
    ASSERT_EQ(Vision::GetEngineLog().GetLines().size(), 1u);
    EXPECT_NE(Vision::GetEngineLog().GetLines()[0].find("Models/huge.model"), std::string::npos);

    mesh.m_positions.resize(65536);
    model->SetMeshData(mesh);
    model->CopyModelTriangleIndices(indices);
    EXPECT_EQ(indices.size(), 6u);
}

TEST(VisModelTest, AnEmptyModelHasNoTriangles) {
    VSmartPtr<VisModel_cl> model = new VisModel_cl("Models/empty.model");
    std::vector<uint16_t> indices;
    model->CopyModelTriangleIndices(indices);
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(model->GetNumOfVertices(), 0);
}

} // namespace
