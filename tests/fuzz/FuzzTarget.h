#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One fuzz target per reader of outside files. Built with TL_FUZZ_MAIN, a target file is a libFuzzer
// program of its own (LLVMFuzzerTestOneInput); otherwise its function is registered for the corpus replay
// test, which feeds it every file of tests/fuzz/corpus/<name>/ and the seeds the target generates.
//
//     TL_FUZZ_TARGET(profile) { ...use data and size...; return 0; }
//     TL_FUZZ_SEEDS(profile) { return {...}; }   // optional: inputs built in code (archives, scrambled files)

namespace tlfuzz {

using TestOneInput = int (*)(const uint8_t* data, size_t size);
using SeedFunction = std::vector<std::string> (*)();

struct Target {
    const char* name;
    TestOneInput run;
    SeedFunction seeds;
};

// The registered targets by name (replay builds).
std::vector<Target>& Targets();

struct Registration {
    Registration(const char* name, TestOneInput run);
    Registration(const char* name, SeedFunction seeds);
};

// Once per process: a private HOME, configuration and working folder below a temporary root.
void InitEnvironment();
// A fresh, empty folder below that root.
std::string MakeTempDir(const std::string& hint);
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
void WriteFile(const std::string& path, const std::string& text);
// A committed file below tests/fixtures or the source tree, for seeds.
std::string ReadSourceFile(const std::string& relative);
// A file the build generates below its build folder ("game/data/..."), for seeds.
std::string ReadBuildFile(const std::string& relative);

} // namespace tlfuzz

#ifdef TL_FUZZ_MAIN
#define TL_FUZZ_TARGET(name)                                                                                           \
    static int name##_TestOneInput(const uint8_t* data, size_t size);                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        tlfuzz::InitEnvironment();                                                                                     \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                          \
        return name##_TestOneInput(data, size);                                                                        \
    }                                                                                                                  \
    static int name##_TestOneInput(const uint8_t* data, size_t size)
#define TL_FUZZ_SEEDS(name) [[maybe_unused]] static std::vector<std::string> name##_Seeds()
#else
#define TL_FUZZ_TARGET(name)                                                                                           \
    static int name##_TestOneInput(const uint8_t* data, size_t size);                                                  \
    static const tlfuzz::Registration name##_registration(#name, &name##_TestOneInput);                                \
    static int name##_TestOneInput(const uint8_t* data, size_t size)
#define TL_FUZZ_SEEDS(name)                                                                                            \
    static std::vector<std::string> name##_Seeds();                                                                    \
    static const tlfuzz::Registration name##_seedRegistration(#name, &name##_Seeds);                                   \
    static std::vector<std::string> name##_Seeds()
#endif
