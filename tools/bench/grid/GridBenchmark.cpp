// The proximity grid's memory and query times for a court's worth of agents and obstacles.
#include "Game/AI/Proximity/AgentGridIndex.h"
#include "Game/AI/Proximity/BinGrid.h"
#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace QL;

namespace {

constexpr int kAgents = 200;
constexpr int kObstacles = 50;
constexpr int kQueries = 10000;
constexpr int kCycles = 50;
constexpr std::size_t kMemoryLimit = 2u * 1024u * 1024u;

// The arena: steering x -2200..2200, z -1200..1200, height 0..250.
struct Arena {
    // The fixed seed makes each new Arena give the same sequence of points, so the cycles in main
    // repeat the same population.
    std::mt19937 random{12345};
    SteerVector Point() {
        std::uniform_real_distribution<float> x(-2200.0f, 2200.0f), y(0.0f, 250.0f), z(-1200.0f, 1200.0f);
        return SteerVector(x(random), y(random), z(random));
    }
};

// Both vectors use the same index: the agents come first, at 0 to 199, then the obstacles, at 200
// to 249. The queries rely on this order to pick agents.
struct Population {
    std::vector<std::unique_ptr<GridMember>> members;
    std::vector<SteerVector> positions;
};

// Registers the members with the grid singleton and hands them to the caller, who clears them
// before destroying the grid so that none outlives it.
Population Populate(Arena& arena) {
    Population population;
    NeighbourGrid* grid = NeighbourGrid::GetInstance();
    // Only the addresses matter, as a distinct object for each member. The array is static so that
    // the pointers stay valid after the return.
    static int objects[kAgents + kObstacles];
    for (int i = 0; i < kAgents + kObstacles; ++i) {
        SpatialIndex* index = i < kAgents ? static_cast<SpatialIndex*>(grid->GetAgentIndex())
                                          : static_cast<SpatialIndex*>(grid->GetObstacleIndex());
        population.members.emplace_back(index->CreateMember(&objects[i]));
        population.positions.push_back(arena.Point());
        population.members.back()->SetPosition(population.positions.back());
    }
    return population;
}

double QueryMilliseconds(Population& population, float radius) {
    std::vector<SteeringAgent*> found;
    // clear keeps the capacity, so with room for all agents reserved up front the timed loop need
    // not pay for the vector's growth.
    found.reserve(kAgents);
    std::size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int q = 0; q < kQueries; ++q) {
        // Goes round the agents, 10000 / 200 = 50 queries for each, centred on the agent's own
        // position.
        const int i = q % kAgents;
        found.clear();
        population.members[i]->FindNeighbours(population.positions[i], radius, found);
        total += found.size();
    }
    const auto end = std::chrono::steady_clock::now();
    std::printf("  %zu objects found\n", total);
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main() {
    Arena arena;
    Population population = Populate(arena);
    // Read while the population is alive. The limit is checked at the very end, so the timings are
    // printed even when it is exceeded.
    const std::size_t bytes = BinGrid::GetAllocatedBytes();
    std::printf("memory with %d agents and %d obstacles: %zu bytes (%d pages)\n", kAgents, kObstacles, bytes,
                BinGrid::GetAllocatedPageCount());
    for (const float radius : {3.0f, 300.0f}) {
        const double ms = QueryMilliseconds(population, radius);
        std::printf("%d neighbour queries of radius %g: %.3f ms\n", kQueries, radius, ms);
    }
    population.members.clear();
    NeighbourGrid::DestroyInstance();
    // The baseline is taken after the first grid is gone; a higher count after the cycles would
    // mean that pages pile up. The numbers are printed and do not affect the exit status.
    const int pagesBefore = BinGrid::GetAllocatedPageCount();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        Arena again;
        Population p = Populate(again);
        p.members.clear();
        NeighbourGrid::DestroyInstance();
    }
    std::printf("pages after %d destroy-and-create cycles: %d (before: %d)\n", kCycles,
                BinGrid::GetAllocatedPageCount(), pagesBefore);
    if (bytes > kMemoryLimit) {
        std::printf("memory above the limit of %zu bytes\n", kMemoryLimit);
        return 1;
    }
    return 0;
}
