// The GL renderer drawing a match scene: the test court with 14 copies of the sample character (two teams of seven
// spread over the court, each playing its idle clip), 600 frames at 1280 x 720 without vertical sync. Prints frames
// per second and milliseconds per frame (median and 95th percentile). Needs a display; under Xvfb Mesa's software
// renderer draws:
//
//     xvfb-run -a -s "-screen 0 1280x720x24" tl_bench_render [frames] [--screenshot FILE]

#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisAnimFinalSkeletalResult_cl.h>
#include <platform/core/animation/VisAnimSequenceSetCollection_cl.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultFrames = 600;
// Sizes the position table in PlaceTeam and the printed character count. Raising it without adding
// rows leaves the extra entries zero, which puts those players at the centre of the court.
constexpr int kPlayersPerTeam = 7;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One team's seven on its half of the court (x along the court, |x| <= 2000, |y| <= 1000), facing the centre.
bool PlaceTeam(float fSide) {
    const float positions[kPlayersPerTeam][2] = {{1850, 0},  {1200, -700}, {1200, 700}, {900, -250},
                                                 {900, 250}, {450, -500},  {450, 500}};
    for (const auto& p : positions) {
        // Only x is mirrored by fSide, so (1850, 0) becomes (-1850, 0) for the team on the
        // negative half, while y keeps the same spread for both.
        VisBaseEntity_cl* pEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(fSide * p[0], p[1], 0),
                                                              "Models\\characters\\player\\player.model");
        if (!pEntity || !pEntity->GetMesh())
            return false;
        // The character faces -y at heading 0.
        pEntity->SetOrientation(fSide > 0 ? -90.0f : 90.0f, 0, 0);
        VisModel_cl* pModel = pEntity->GetMesh();
        auto* pSequence = static_cast<VisSkeletalAnimSequence_cl*>(
            pModel->GetSequenceSetCollection()->GetSequence("anim_idle_01", VIS_MODELANIM_SKELETAL));
        // A static_cast keeps a null pointer null, so this test still catches a clip name that was
        // not found.
        if (!pSequence)
            return false;
        // Filled in through the out parameter on the next line. The clip's control can only be
        // attached once the config has been created.
        VisAnimFinalSkeletalResult_cl* pResult = nullptr;
        pEntity->SetAnimConfig(VisAnimConfig_cl::CreateSkeletalConfig(pModel, &pResult));
        pResult->SetSkeletalAnimInput(
            VisSkeletalAnimControl_cl::Create(pModel->GetSkeleton(), pSequence, VIS_ANIMCONTROL_LOOP, 1.0f, true));
    }
    return true;
}

// Takes a copy, so sorting leaves the caller's samples in frame order, and rounds to the nearest
// rank. With 600 samples the median is index 300 (0.5 * 599 + 0.5) and the 95th percentile index
// 569. The vector must not be empty; main guarantees at least one frame.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size() - 1) + 0.5));
    return values[index];
}

} // namespace

int main(int argc, char** argv) {
    int iFrames = kDefaultFrames;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        // A trailing --screenshot without a file name falls through to atoi, which yields 0 and
        // ends in the usage message, as other non-numeric text does. When several counts are
        // given, the last one wins.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if ((iFrames = std::atoi(argv[i])) < 1) {
            std::fprintf(stderr, "usage: tl_bench_render [frames] [--screenshot FILE]\n");
            return 2;
        }
    }
    VisFile_cl::AddDataDirectory(TL_SOURCE_DIR "/data");
    VisFile_cl::AddDataDirectory(TL_BINARY_DIR "/game/data");

    VisRunConfig_cl config;
    config.m_bHeadless = false;
    config.m_bVSync = false;
    Vision::SetRunConfig(config);
    Vision::Video.SetResolution(kWidth, kHeight);
    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    Vision::SetApplication(spApp);
    if (!spApp->InitEngine() || !IVisRenderBackend_cl::GetActive().IsWindowed()) {
        std::fprintf(stderr, "tl_bench_render: no OpenGL 3.3 window (run it under xvfb-run)\n");
        return 1;
    }
    int iStatus = 0;
    // Short-circuit order matters: the teams are placed only in a loaded world. A failure sets the
    // status instead of returning, so the shutdown below still runs.
    if (!Vision::LoadWorld("Scenes\\TestCourt.vscene") || !PlaceTeam(-1.0f) || !PlaceTeam(1.0f)) {
        std::fprintf(stderr, "tl_bench_render: the test court or the sample character cannot be loaded\n");
        iStatus = 1;
    } else {
        // From behind one goal, high above the court, looking down along it.
        VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
        pCamera->SetPosition(VisVector_cl(-3200, 0, 1400));
        pCamera->SetOrientation(VisVector_cl(0, 25, 0));
        std::vector<double> milliseconds;
        // Reserved up front so that no reallocation happens inside the timed loop.
        milliseconds.reserve(static_cast<size_t>(iFrames));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iFrames; ++i) {
            const auto before = std::chrono::steady_clock::now();
            spApp->Run();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
        // Total time from before the first frame to after the last, including the small
        // bookkeeping between samples, so the rate below is not simply the inverse of the mean
        // sample.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("render: %d frames at %dx%d, %d characters\n", iFrames, Vision::Video.GetXRes(),
                    Vision::Video.GetYRes(), 2 * kPlayersPerTeam);
        std::printf("frames per second: %.1f\n", double(iFrames) / seconds);
        std::printf("ms per frame: median %.2f, 95th percentile %.2f\n", Percentile(milliseconds, 0.5),
                    Percentile(milliseconds, 0.95));
        // Written after all timing has finished, so encoding the file does not count. A failure
        // changes only the exit code; the results are already printed.
        if (!screenshot.empty() && !Vision::Video.WriteScreenshotPNG(screenshot.c_str()))
            iStatus = 1;
    }
    // Reached on success and on a failed load alike. The application is unregistered last, after
    // its engine has shut down; spApp keeps its own reference until main returns.
    Vision::LoadWorld();
    spApp->DeInitEngine();
    Vision::SetApplication(nullptr);
    return iStatus;
}
