/*
 * Gathers the benchmark's inputs, each file read whole into memory. The fixed list of named wuffs
 * and character GIFs comes first, in list order, and any file that is absent is skipped. Then come
 * every .gif file of the corpus folder, flagged as generated, in sorted path order. A corpus
 * folder that is missing gives no generated entries.
 */
#include "bench_inputs.h"

#include <algorithm>
#include <filesystem>

#include "gif/oracle/decoded_gif.h"

namespace zephlet::bench {

namespace fs = std::filesystem;

std::vector<BenchInput> LoadBenchInputs(const std::string& shared_dir,
                                        const std::string& characters_dir,
                                        const std::string& corpus_dir) {
  std::vector<BenchInput> inputs;
  const fs::path wuffs = fs::path(shared_dir) / "gif-suites" / "wuffs";
  const fs::path characters = characters_dir;
  for (const fs::path& file :
       {wuffs / "harvesters.gif", wuffs / "hibiscus.regular.gif", wuffs / "bricks-gray.gif",
        wuffs / "bricks-dither.gif", wuffs / "hat.gif", wuffs / "gifplayer-muybridge.gif",
        characters / "character-200x200-40.gif", characters / "character-64x64-8.gif"}) {
    if (fs::exists(file)) {
      // Fixed files are flagged not generated and named by their bare file name.
      inputs.push_back({file.filename().string(), false, oracle::ReadFileBytes(file.string())});
    }
  }
  std::vector<fs::path> generated;
  if (fs::is_directory(corpus_dir)) {
    for (const auto& entry : fs::directory_iterator(corpus_dir)) {
      if (entry.path().extension() == ".gif") generated.push_back(entry.path());
    }
  }
  // Sorting keeps the order of generated inputs, and so of the registered benchmarks, independent
  // of the directory listing order.
  std::sort(generated.begin(), generated.end());
  for (const fs::path& file : generated) {
    inputs.push_back({file.filename().string(), true, oracle::ReadFileBytes(file.string())});
  }
  return inputs;
}

}  // namespace zephlet::bench
