#pragma once
// A pass over a large table split in parts side by side: part 0 on the calling
// thread, each other part on a thread of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace vemo::base {

// The threads a pass may take, and the rows from which splitting it pays.
inline unsigned pass_threads() {
  return std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
}
inline constexpr uint32_t rows_apart_from = 16384;

// Calls part(t) for every t in [0, count) and returns when all are done; the
// failure of the first part that failed (in part order) is thrown again here.
inline void run_parts(size_t count, const std::function<void(size_t)>& part) {
  std::vector<std::exception_ptr> failed(count);
  auto run = [&](size_t t) {
    try {
      part(t);
    } catch (...) {
      failed[t] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> team;
    for (size_t t = 1; t < count; ++t) team.emplace_back(run, t);
    if (count > 0) run(0);
  }
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}

}  // namespace vemo::base
