#include "table/format/work_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#ifdef __linux__
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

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

// Sleeps while a holds v (a wake may end it early). Straight to the system: the
// library's wait first gives up the processor in a loop of system calls.
void sleep_on(std::atomic<uint32_t>& a, uint32_t v) {
#ifdef __linux__
  ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&a), FUTEX_WAIT_PRIVATE, v, nullptr, nullptr, 0);
#else
  a.wait(v);
#endif
}

// Wakes one sleeper on a, or all.
void wake_on(std::atomic<uint32_t>& a, bool all) {
#ifdef __linux__
  ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&a), FUTEX_WAKE_PRIVATE, all ? INT32_MAX : 1, nullptr,
            nullptr, 0);
#else
  if (all)
    a.notify_all();
  else
    a.notify_one();
#endif
}

// The jobs of one run, taken one at a time by whoever is free.
struct batch {
  size_t count = 0;
  const std::function<void(size_t, unsigned)>* job = nullptr;
  std::atomic<size_t> next{0};
  std::atomic<uint32_t> done{0};

  void work(unsigned w) {
    for (size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) {
      (*job)(k, w);
      done.fetch_add(1);
    }
  }
};

// Helpers woken for a run: one for each this many jobs (at least one). The 19 tags
// of a voucher row wake one: the caller and one helper do their run at less
// processor time than more threads would.
constexpr size_t jobs_per_helper = 10;
// How long a helper, having ended its part of a run, watches for the next before it
// sleeps: the runs of one update (its tags, then its pages) and those of the next
// row come within it, so a run of a few short jobs finds its helpers awake instead
// of waiting for threads to wake, while a team left idle stops costing processor
// time soon after.
// Only the first helper watches: one awake keeps a short run from waiting for a
// thread to wake, without the processor time of all of them spinning.
constexpr auto linger = std::chrono::microseconds(50);
// How long a caller watches for the helpers' last jobs of its run before it sleeps.
constexpr auto awake = std::chrono::microseconds(200);
constexpr unsigned most_helpers = 3;

class team {
 public:
  team() {
#ifndef _WIN32
    // The child of a fork has the forking thread alone.
    ::pthread_atfork(nullptr, nullptr, [] { forked.store(true); });
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(most_helpers, cores > 1 ? cores - 1 : 0u);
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
    for (uint32_t n = started_.load(); n < helpers_; n = started_.load()) sleep_on(started_, n);
  }

  unsigned size() const { return forked.load() ? 1 : helpers_ + 1; }

  void run(size_t count, const std::function<void(size_t, unsigned)>& job, size_t from) {
    // One run at a time: a second caller meanwhile works alone.
    if (helpers_ == 0 || forked.load() || count < std::max<size_t>(from, 2) || count > UINT32_MAX ||
        busy_.test_and_set()) {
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
    // A helper still watching takes the run at once; of those asleep, as many as
    // the run wants are woken.
    const size_t wanted = std::min<size_t>(helpers_, std::max<size_t>(1, count / jobs_per_helper));
    for (size_t i = 0; i < wanted; ++i) {
      if (asleep_[i].load()) {
        bell_[i].fetch_add(1);
        wake_on(bell_[i], false);
      }
    }
    b.work(0);
    wait_done(b);
    cur_.store(nullptr);
    // A helper that took the run before it was withdrawn is out of it.
    while (active_.load() != 0) VEMO_PAUSE();
  }

 private:
  // Watches for the helpers' last jobs for `awake`, then sleeps until they end (a
  // helper leaving its part of the run wakes a caller asleep).
  void wait_done(batch& b) {
    const auto since = std::chrono::steady_clock::now();
    for (int spins = 0; b.done.load() != b.count; ++spins) {
      if ((spins & 63) == 63 && std::chrono::steady_clock::now() - since > awake) {
        caller_asleep_.store(true);
        for (uint32_t seen = b.done.load(); seen != b.count; seen = b.done.load()) sleep_on(b.done, seen);
        caller_asleep_.store(false);
        return;
      }
      VEMO_PAUSE();
    }
  }

  void loop(unsigned w) {
    using clock = std::chrono::steady_clock;
    std::atomic<uint32_t>& bell = bell_[w - 1];
    std::atomic<bool>& asleep = asleep_[w - 1];
    unsigned long long seen = gen_.load();
    started_.fetch_add(1);
    wake_on(started_, true);
    const auto watch = w == 1 ? linger : clock::duration::zero();
    for (;;) {
      const auto since = clock::now();
      for (int spins = 0; gen_.load() == seen; ++spins) {
        if ((spins & 63) == 63 && clock::now() - since > watch) {
          // Asleep until a run rings this helper's bell (one started meanwhile is
          // seen once the mark stands).
          const uint32_t rung = bell.load();
          asleep.store(true);
          if (gen_.load() == seen) sleep_on(bell, rung);
          asleep.store(false);
          if (gen_.load() == seen) continue;
          break;
        }
        VEMO_PAUSE();
      }
      seen = gen_.load();
      active_.fetch_add(1);
      if (batch* b = cur_.load()) {
        b->work(w);
        if (caller_asleep_.load()) wake_on(b->done, true);
      }
      active_.fetch_sub(1);
    }
  }

  static inline std::atomic<bool> forked{false};
  unsigned helpers_ = 0;
  std::atomic<uint32_t> started_{0};
  std::atomic_flag busy_;
  std::atomic<batch*> cur_{nullptr};
  std::atomic<unsigned long long> gen_{0};
  std::atomic<int> active_{0};
  std::atomic<bool> caller_asleep_{false};
  // Per helper: rung to wake it, and whether it sleeps (or is about to).
  std::atomic<uint32_t> bell_[most_helpers] = {};
  std::atomic<bool> asleep_[most_helpers] = {};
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
