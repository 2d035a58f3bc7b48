// The long random walk through the whole program, as a command:
//   bench_random_walk [--keys N] [--seed S] [--every K]
// Presses N keys (default 100000) chosen from the screens, starting the
// program again whenever it ends.  Every K keys (default 10000) it prints
// the keys pressed, the time taken, the resident memory now and at its peak
// and the heap in use; at the end the keys pressed on each screen and what
// was checked.  Exit status 1 when a check failed (the report says which,
// with the last keys).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/random_walk.h"

namespace {

// A field of /proc/self/status in kB: VmRSS (resident now), VmHWM (peak).
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == field) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return -1;
}
long ResidentKb() { return StatusKb("VmRSS:"); }
long PeakResidentKb() { return StatusKb("VmHWM:"); }
// The bytes the program holds on the heap, without what the allocator keeps
// in reserve: memory that grows here grows with the walk.
long HeapInUseKb() { return static_cast<long>(::mallinfo2().uordblks / 1024); }

bool ReadCount(const char* text, std::uint64_t& count) {
  char* end = nullptr;
  count = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t keys = 100000, seed = 1, every = 10000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::uint64_t* target = arg == "--keys" ? &keys : arg == "--seed" ? &seed : arg == "--every" ? &every : nullptr;
    if (target == nullptr || i + 1 >= argc || !ReadCount(argv[++i], *target)) {
      std::fprintf(stderr, "usage: bench_random_walk [--keys N] [--seed S] [--every K]\n");
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  quindle::RandomWalk walk(quindle::WalkOptions{.seed = seed});
  std::printf("%10s %10s %8s %12s %12s %12s\n", "keys", "runs", "time_s", "rss_kb", "peak_rss_kb", "heap_kb");
  const bool passed = walk.Walk(
      keys,
      [&](const quindle::WalkStats& stats) {
        std::printf("%10llu %10llu %8.1f %12ld %12ld %12ld\n", static_cast<unsigned long long>(stats.keys),
                    static_cast<unsigned long long>(stats.runs), seconds(), ResidentKb(), PeakResidentKb(),
                    HeapInUseKb());
        std::fflush(stdout);
      },
      every);
  const quindle::WalkStats& stats = walk.stats();
  std::printf("keys pressed %llu in %.1f s, program runs %llu, screens visited %d of %d, longest key %.3f s\n",
              static_cast<unsigned long long>(stats.keys), seconds(), static_cast<unsigned long long>(stats.runs),
              stats.ScreensVisited(), quindle::kWalkScreenCount, stats.longest_key_s);
  for (int s = 0; s < quindle::kWalkScreenCount; ++s) {
    std::printf("  %-18s %10llu keys\n",
                std::string(quindle::WalkScreenName(static_cast<quindle::WalkScreen>(s))).c_str(),
                static_cast<unsigned long long>(stats.keys_on[static_cast<std::size_t>(s)]));
  }
  std::printf("saved files checked %llu, listing files checked %llu, print-outs checked %llu\n",
              static_cast<unsigned long long>(stats.saves_checked),
              static_cast<unsigned long long>(stats.listing_files_checked),
              static_cast<unsigned long long>(stats.printouts_checked));
  std::printf("resident memory at the end %ld kB, peak %ld kB\n", ResidentKb(), PeakResidentKb());
  for (const std::string& failure : walk.failures()) std::fprintf(stderr, "%s\n", failure.c_str());
  return passed ? 0 : 1;
}
