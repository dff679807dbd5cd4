// Filling a MeshData must grow linearly with the number of corners, as a model import does it:
// triangles of a grid whose vertices are shared by up to six corners.
#include "render/MeshData.h"

#include <benchmark/benchmark.h>

#include <cmath>

static void fillMeshData(benchmark::State& state) {
    const auto corners = static_cast<uint32_t>(state.range(0));
    const auto side = static_cast<uint32_t>(std::sqrt(corners / 6.0)) + 2;
    for (auto _ : state) {
        MeshData data;
        uint32_t added = 0;
        for (uint32_t cell = 0; added < corners; ++cell) {
            const uint32_t x = cell % side, y = cell / side;
            const uint32_t a = y * (side + 1) + x, b = a + 1, c = a + side + 1, d = c + 1;
            for (uint32_t index : {a, b, d, a, d, c}) {
                if (added++ == corners) {
                    break;
                }
                const glm::vec3 position(float(index % (side + 1)), float(index / (side + 1)), 0.0f);
                data.addVertex(index, position, glm::vec2(position), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0),
                               glm::vec3(0, 1, 0));
            }
        }
        data.finalize();
        benchmark::DoNotOptimize(data.indexArray.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(fillMeshData)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
