/*
 * Replays stored and generated inputs through the fuzz targets as ordinary tests, one test per
 * target. TargetNames supplies the test parameters, and FindTarget turns a name back into its
 * target. Each target runs on the files of its corpus folder first and then on the seeds it
 * generates itself. The same program can instead list the targets or write their seeds to disk,
 * which main decides from the first argument.
 */
#include "fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const tlfuzz::Target& target : tlfuzz::Targets())
        names.push_back(target.name);
    // Sorting makes the order of tests and listings independent of the order in Targets().
    std::sort(names.begin(), names.end());
    return names;
}

const tlfuzz::Target& FindTarget(const std::string& name) {
    for (const tlfuzz::Target& target : tlfuzz::Targets())
        if (name == target.name)
            return target;
    throw std::runtime_error("no fuzz target " + name);
}

std::vector<fs::path> CorpusFiles(const std::string& name) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(TL_SOURCE_DIR) / "tests/fuzz/corpus" / name;
    std::error_code ec;
    // With the error code, a missing corpus folder gives an empty list instead of an exception.
    // Subfolders are not searched.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void RunInput(const tlfuzz::Target& target, const std::string& input) {
    // The length is passed along, so inputs may be empty or contain zero bytes.
    target.run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

class FuzzCorpusTest : public testing::TestWithParam<std::string> {};

// Every committed input, and every input that once found a fault, runs through its target.
TEST_P(FuzzCorpusTest, EveryInputRunsThrough) {
    const tlfuzz::Target& target = FindTarget(GetParam());
    ASSERT_NE(target.run, nullptr);
    size_t inputs = 0;
    for (const fs::path& file : CorpusFiles(GetParam())) {
        SCOPED_TRACE(file.filename().string());
        RunInput(target, ReadBytes(file));
        ++inputs;
    }
    // Seeds are optional; a target without a generator relies on its corpus files.
    if (target.seeds) {
        const std::vector<std::string> seeds = target.seeds();
        for (size_t i = 0; i < seeds.size(); ++i) {
            SCOPED_TRACE("generated seed " + std::to_string(i));
            RunInput(target, seeds[i]);
        }
        inputs += seeds.size();
    }
    // Without this check, a target with neither files nor seeds would pass without having run.
    EXPECT_GT(inputs, 0u) << "every target has a seed corpus";
}

// The name becomes part of the test name, so target names must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

// --list-targets prints the target names; --write-seeds FOLDER [TARGET] writes the generated seeds of every
// target (or one) to FOLDER/<target>/, for tools/fuzz.sh. Anything else runs the replay tests.
int main(int argc, char** argv) {
    // Handled before InitEnvironment, as listing needs no environment.
    if (argc >= 2 && std::strcmp(argv[1], "--list-targets") == 0) {
        for (const std::string& name : TargetNames())
            std::cout << name << "\n";
        return 0;
    }
    tlfuzz::InitEnvironment();
    if (argc >= 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        // Made absolute once, so a later change of the working folder cannot move the output.
        const fs::path folder = fs::absolute(argv[2]);
        for (const std::string& name : TargetNames()) {
            // A TARGET that matches no name writes nothing, and the program still returns 0.
            if (argc >= 4 && name != argv[3])
                continue;
            const tlfuzz::Target& target = FindTarget(name);
            if (!target.seeds)
                continue;
            const std::vector<std::string> seeds = target.seeds();
            for (size_t i = 0; i < seeds.size(); ++i)
                tlfuzz::WriteFile((folder / name / ("seed-" + std::to_string(i))).string(), seeds[i]);
        }
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
