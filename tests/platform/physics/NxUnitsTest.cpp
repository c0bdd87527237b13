/*
 * Checks the conversion between world units in centimetres and Bullet units in metres, in both
 * directions, for vectors, scalars, forces, angular velocities and matrices. Tolerances are used
 * where the division by 100 rounds.
 */
#include <platform/physics/NxUnits.h>

#include <gtest/gtest.h>

namespace {

TEST(NxUnitsTest, WorldUnitsAreBulletUnitsTimesAHundredForLengthsVelocitiesAccelerationsAndForces) {
    struct Case {
        const char* what;
        VisVector_cl world;
        btVector3 bullet;
    };
    const Case cases[] = {
        {"a position in cm", VisVector_cl(1329.0f, 1065.0f, 150.0f), btVector3(13.29f, 10.65f, 1.5f)},
        {"a velocity in cm/s", VisVector_cl(2499.0f, 0.0f, 67.0f), btVector3(24.99f, 0.0f, 0.67f)},
        {"gravity in cm/s2", VisVector_cl(0.0f, 0.0f, -981.0f), btVector3(0.0f, 0.0f, -9.81f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR((NxUnits::ToBullet(c.world) - c.bullet).length(), 0.0f, 1e-5f);
        EXPECT_TRUE(NxUnits::ToWorld(c.bullet).IsEqual(c.world, 1e-3f));
    }
    // Forces scale like accelerations, with the mass the same on both sides.
    EXPECT_NEAR(NxUnits::ForceToBullet(VisVector_cl(1666.67f, 0.0f, 0.0f)).x(), 16.6667f, 1e-4f);
    EXPECT_FLOAT_EQ(NxUnits::ForceToWorld(btVector3(2.0f, 0.0f, 0.0f)).x, 200.0f);
    // Angular velocities are unit-free.
    EXPECT_FLOAT_EQ(NxUnits::AngularToBullet(VisVector_cl(0.0f, 14.0f, 0.0f)).y(), 14.0f);
    EXPECT_FLOAT_EQ(NxUnits::ToBullet(25.0f), 0.25f);
    EXPECT_FLOAT_EQ(NxUnits::ToWorld(0.15f), 15.0f);
}

TEST(NxUnitsTest, MatricesKeepTheirRows) {
    // A quarter turn about z. Its entries [0][1] and [1][0] differ in sign, so a conversion that
    // swapped rows and columns would fail here, while an identity or any symmetric matrix would
    // hide the mistake. It turns (1, 0, 0) into (0, 1, 0).
    const VisMatrix3x3_cl m(0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    const btMatrix3x3 b = NxUnits::ToBullet(m);
    EXPECT_FLOAT_EQ(b[0][1], -1.0f);
    EXPECT_FLOAT_EQ(b[1][0], 1.0f);
    EXPECT_TRUE(NxUnits::ToWorld(b).IsEqual(m, 0.0f));
    // Both turn a vector by R · v.
    const btVector3 turned = b * btVector3(1.0f, 0.0f, 0.0f);
    const VisVector_cl expected = m * VisVector_cl(1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(turned.x(), expected.x);
    EXPECT_FLOAT_EQ(turned.y(), expected.y);
}

} // namespace
