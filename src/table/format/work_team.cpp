#include "table/format/work_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#ifndef _WIN32
#include <pthread.h>
#endif
#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__)
#include <immintrin.h>
#define VEMO_PAUSE() _mm_pause()
#else
#define VEMO_PAUSE() std::this_thread::yield()
#endif

namespace vemo::table {

namespace {

// The jobs of one run, taken one at a time by whoever is free.
struct batch {
  size_t count = 0;
  const std::function<void(size_t, unsigned)>* job = nullptr;
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};

  void work(unsigned w) {
    for (size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) {
      (*job)(k, w);
      done.fetch_add(1, std::memory_order_release);
    }
  }
};

class team {
 public:
  team() {
#ifndef _WIN32
    // The child of a fork has the forking thread alone.
    ::pthread_atfork(nullptr, nullptr, [] { forked.store(true); });
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(3u, cores > 1 ? cores - 1 : 0u);
    for (unsigned i = 0; i < helpers; ++i) {
      try {
        std::thread([this, w = i + 1] { loop(w); }).detach();
        ++helpers_;
      } catch (...) {
        break;  // fewer helpers, the same work
      }
    }
    // Every helper is in its loop (which allocates nothing) before the team is
    // used: a fork meanwhile would leave the child a starting thread's locks.
    while (started_.load() < helpers_) std::this_thread::yield();
  }

  unsigned size() const { return forked.load() ? 1 : helpers_ + 1; }

  void run(size_t count, const std::function<void(size_t, unsigned)>& job, size_t from) {
    // One run at a time: a second caller meanwhile works alone.
    if (helpers_ == 0 || forked.load() || count < std::max<size_t>(from, 2) || busy_.test_and_set()) {
      for (size_t k = 0; k < count; ++k) job(k, 0);
      return;
    }
    struct release {
      std::atomic_flag& f;
      ~release() { f.clear(); }
    } r{busy_};
    batch b;
    b.count = count;
    b.job = &job;
    cur_.store(&b);
    gen_.fetch_add(1);
    if (sleepers_.load() > 0) gen_.notify_all();
    b.work(0);
    while (b.done.load(std::memory_order_acquire) < count) VEMO_PAUSE();
    cur_.store(nullptr);
    // A helper that took the run before it was withdrawn is out of it.
    while (active_.load() != 0) VEMO_PAUSE();
  }

 private:
  void loop(unsigned w) {
    using clock = std::chrono::steady_clock;
    constexpr auto awake = std::chrono::microseconds(200);
    unsigned long long seen = gen_.load();
    started_.fetch_add(1);
    for (;;) {
      auto since = clock::now();
      for (int spins = 0; gen_.load() == seen; ++spins) {
        if ((spins & 63) == 63 && clock::now() - since > awake) {
          sleepers_.fetch_add(1);
          if (gen_.load() == seen) gen_.wait(seen);
          sleepers_.fetch_sub(1);
          since = clock::now();
        } else {
          VEMO_PAUSE();
        }
      }
      seen = gen_.load();
      active_.fetch_add(1);
      if (batch* b = cur_.load()) b->work(w);
      active_.fetch_sub(1);
    }
  }

  static inline std::atomic<bool> forked{false};
  unsigned helpers_ = 0;
  std::atomic<unsigned> started_{0};
  std::atomic_flag busy_;
  std::atomic<batch*> cur_{nullptr};
  std::atomic<unsigned long long> gen_{0};
  std::atomic<int> sleepers_{0};
  std::atomic<int> active_{0};
};

// Kept for the life of the process: its helpers never stop.
team& the_team() {
  static team* t = new team;
  return *t;
}

}  // namespace

unsigned team_size() { return the_team().size(); }

void run_together(size_t count, const std::function<void(size_t, unsigned)>& job,
                  size_t together_from) {
  the_team().run(count, job, together_from);
}

void copy_all(std::span<const copy_job> jobs) {
  if (jobs.size() < 4) {
    for (const copy_job& j : jobs) std::memcpy(j.to, j.from, j.n);
    return;
  }
  run_together(jobs.size(), [&](size_t k, unsigned) { std::memcpy(jobs[k].to, jobs[k].from, jobs[k].n); });
}

}  // namespace vemo::table
