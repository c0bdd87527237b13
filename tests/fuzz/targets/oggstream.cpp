// Ogg Vorbis sound files, read into memory as the sound system reads them and streamed by a SoundSource on
// OpenAL's null driver: once chained to a copy of itself, once looping.
#include "fuzz/GameFuzzSupport.h"

#include "media/sound/AudioDevice.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"
#include "media/sound/SoundType.h"

#include <memory>

namespace {

// The device stays open for the process, as the game keeps it.
bool OpenDevice() {
    static QL::AudioDevice* device = [] {
        auto* opened = new QL::AudioDevice;
        opened->Init();
        return opened;
    }();
    return device && QL::AudioDevice::IsDeviceOpen();
}

void Stream(QL::SoundData* data, bool loop, QL::SoundData* next) {
    std::shared_ptr<QL::SoundSource> source = QL::AudioDevice::CreateSource(QL::SOUND, 0);
    if (!source) {
        QL::FreeSoundData(data);
        QL::FreeSoundData(next);
        return;
    }
    if (source->Play(data, loop, 0.0f, next, false)) {
        source->GetTotalTime();
        source->GetPcmTotal();
        std::vector<char> block(QL::SoundSource::kBlockSize);
        for (int i = 0; i < 3 && source->DecodeBlock(block.data(), QL::SoundSource::kBlockSize) > 0; ++i)
            source->GetTime();
        source->Seek(0.1f);
        source->Update();
    }
    source->TakeError();
    source->Release();
}

} // namespace

TL_FUZZ_TARGET(oggstream) {
    static const std::string folder = tlfuzz::MakeTempDir("oggstream");
    if (!OpenDevice())
        return 0;
    tlfuzz::MountedFile file(folder, "sound/fuzz.ogg", data, size);
    if (QL::SoundData* first = QL::SoundSystem::LoadFileToMemory("sound\\fuzz.ogg"))
        Stream(first, false, QL::SoundSystem::LoadFileToMemory("sound\\fuzz.ogg"));
    if (QL::SoundData* looping = QL::SoundSystem::LoadFileToMemory("sound\\fuzz.ogg"))
        Stream(looping, true, nullptr);
    QL::AudioDevice::Update();
    return 0;
}

// The clips the build generates for the sound tests: mono, stereo, chained and one without samples.
TL_FUZZ_SEEDS(oggstream) {
    std::vector<std::string> seeds;
    for (const char* clip : {"short_mono.ogg", "chain_second.ogg", "no_samples.ogg", "sound/sfx/blip_1.ogg"})
        seeds.push_back(tlfuzz::ReadBuildFile(std::string("tests/sound/") + clip));
    return seeds;
}
