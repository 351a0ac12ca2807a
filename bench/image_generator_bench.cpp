// The picture generator's stages: the character sheets, the backdrop, the
// confetti loop (drawn on two workers and written as one 1920 x 5760 PNG),
// and every picture of the asset set written to disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "generate.h"
#include "images/pictures.h"

namespace {

using namespace imagegen;

void BM_DrawCharacterSheets(benchmark::State& state) {
  for (auto _ : state)
    for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(DrawCharacterSheet(c));
}
BENCHMARK(BM_DrawCharacterSheets)->Unit(benchmark::kMillisecond);

void BM_DrawBackdrop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DrawBackdrop());
}
BENCHMARK(BM_DrawBackdrop)->Unit(benchmark::kMillisecond);

void BM_WriteConfettiSheet(benchmark::State& state) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "mirelto-bench-confetti.png";
  for (auto _ : state) WriteConfettiSheet(out);
  std::filesystem::remove(out);
}
BENCHMARK(BM_WriteConfettiSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateImages(benchmark::State& state) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "mirelto-bench-images";
  for (auto _ : state) GenerateImages(out);
  std::filesystem::remove_all(out);
}
BENCHMARK(BM_GenerateImages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
