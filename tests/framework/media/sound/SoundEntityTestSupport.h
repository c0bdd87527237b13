/*
 * Supplies the fixture for tests of sound entities, with helpers to create them, set the frame
 * time and build archive records by hand. A record starts with the bytes of BaseRecord and grows
 * through the Append overloads, which write the archive's integer, float and string forms.
 */
#pragma once

#include "media/sound/SoundSystem.h"

#include "framework/game/EntityTestSupport.h"
#include "framework/media/sound/SoundTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace soundtest {

// The sound entities with the fixture library mounted; the entities go before the sound system.
class SoundEntityTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        MountSoundData();
        Vision::Editor.SetInEditor(false);
        // The game creates it first of all; the sound entities rely on its device.
        QL::SoundSystem::GetInstance();
    }
    // Leaves editor mode before the entities are freed and puts the frame time back to 1/60 s,
    // since SetFrameTime changes a global timer that later tests use too.
    void TearDown() override {
        Vision::Editor.SetInEditor(false);
        FreeAllEntities();
        QL::SoundSystem::DestroyInstance();
        UnmountSoundData();
        Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
        Vision::Timer.Update(0.0f);
        EntityTest::TearDown();
    }

    // Goes by the registered class name, as a scene would. The result is null if no entity was
    // made or it has another type, so callers check it.
    template <class Entity>
    static Entity* Create(const char* variables, const VisVector_cl& position = VisVector_cl()) {
        return dynamic_cast<Entity*>(
            Vision::Game.CreateEntity(Entity::GetClassTypeId()->GetClassName(), position, nullptr, variables));
    }

    static void SetFrameTime(float seconds) {
        Vision::Timer.SetFixedTimeStep(seconds);
        Vision::Timer.Update(0.0f);
    }

    // The engine entity's own record, as the archive of an entity starts.
    static std::vector<uint8_t> BaseRecord() {
        VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
        std::vector<uint8_t> bytes;
        {
            VArchive out("base", bytes);
            entity->Serialize(out);
            out.Close();
        }
        entity->Free();
        return bytes;
    }
    // Lowest byte first: 1 becomes 01 00 00 00. The cast to unsigned keeps the shift well defined
    // for negative values.
    static void Append(std::vector<uint8_t>& bytes, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    }
    // Stores the bit pattern unchanged, so 1.0f becomes 00 00 80 3F.
    static void Append(std::vector<uint8_t>& bytes, float value) {
        int32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(value));
        std::memcpy(&bits, &value, sizeof(bits));
        Append(bytes, bits);
    }
    // Length first, then the characters without a closing zero: "ab" becomes 02 00 00 00 61 62.
    static void Append(std::vector<uint8_t>& bytes, const std::string& text) {
        Append(bytes, static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

} // namespace soundtest
