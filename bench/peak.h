#pragma once
// Peak resident memory of a benchmark step (Linux): reset_peak() before the step,
// peak_mb() after it. Memory an earlier step freed goes back to the system first,
// so each step shows its own peak.
#include <malloc.h>

#include <fstream>
#include <string>

namespace vemo::bench {

inline void reset_peak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

inline double peak_mb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

}  // namespace vemo::bench
