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

}  // namespace vemo::bench
