#pragma once
// Peak resident memory of a benchmark step (Linux): reset_peak() before the step,
// peak_mb() after it. Memory an earlier step freed goes back to the system first,
// so each step shows its own peak.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace vemo::bench {

inline void reset_peak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

inline double status_mb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string name = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size())) / 1024.0;
  return 0;
}

inline double peak_mb() { return status_mb("VmHWM"); }

// Pages of files mapped and resident now: tables read in place count here (they
// are the system's file cache, shared, not memory of the program).
inline double file_mb() { return status_mb("RssFile"); }

// The most memory of the program's own (RssAnon: not mapped files) seen while it
// lives, sampled every few milliseconds; the kernel keeps no peak of it.
class anon_peak {
 public:
  anon_peak()
      : t_([this](std::stop_token st) {
          while (!st.stop_requested()) {
            most_ = std::max(most_.load(), status_mb("RssAnon"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  double mb() const { return std::max(most_.load(), status_mb("RssAnon")); }

 private:
  std::atomic<double> most_{0};
  std::jthread t_;
};

}  // namespace vemo::bench
