#include "table/format/work_team.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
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
      done.fetch_add(1);
    }
  }
};

// How long a caller waiting for the helpers' last jobs of its run watches before it
// sleeps: those jobs mostly end within it.
constexpr auto awake = std::chrono::microseconds(200);
// Helpers woken for a run: one for each this many jobs (at least one). A run of a
// few short jobs is done by the caller before more of them would be awake.
constexpr size_t jobs_per_helper = 16;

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
    // Every helper is in its loop before the team is used: a fork meanwhile would
    // leave the child a starting thread's locks.
    std::unique_lock g(mu_);
    idle_.wait(g, [&] { return started_ == helpers_; });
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
    {
      // Helpers sleep between runs, woken here (none spins meanwhile).
      const std::lock_guard g(mu_);
      gen_.fetch_add(1);
      wanted_ = static_cast<unsigned>(std::min<size_t>(helpers_, std::max<size_t>(1, count / jobs_per_helper)));
    }
    if (wanted_ >= helpers_)
      wake_.notify_all();
    else
      for (unsigned i = 0; i < wanted_; ++i) wake_.notify_one();
    b.work(0);
    watch_then_sleep([&] { return b.done.load() == count; });
    cur_.store(nullptr);
    // A helper that took the run before it was withdrawn is out of it.
    watch_then_sleep([&] { return active_.load() == 0; });
  }

 private:
  // Waits until `ready`: watching for `awake`, then asleep, woken by a helper
  // leaving a run.
  template <class F>
  void watch_then_sleep(F ready) {
    const auto since = std::chrono::steady_clock::now();
    for (int spins = 0; !ready(); ++spins) {
      if ((spins & 63) == 63 && std::chrono::steady_clock::now() - since > awake) {
        std::unique_lock g(mu_);
        ++waiting_;
        idle_.wait(g, ready);
        --waiting_;
        return;
      }
      VEMO_PAUSE();
    }
  }

  void loop(unsigned w) {
    std::unique_lock g(mu_);
    unsigned long long seen = gen_.load();
    if (++started_ == helpers_) idle_.notify_all();
    for (;;) {
      wake_.wait(g, [&] { return gen_.load() != seen; });
      seen = gen_.load();
      active_.fetch_add(1);
      g.unlock();
      if (batch* b = cur_.load()) b->work(w);
      active_.fetch_sub(1);
      if (waiting_.load() > 0) {
        { const std::lock_guard hold(mu_); }
        idle_.notify_all();
      }
      g.lock();
    }
  }

  static inline std::atomic<bool> forked{false};
  unsigned helpers_ = 0;
  std::atomic_flag busy_;
  std::atomic<batch*> cur_{nullptr};
  std::atomic<unsigned long long> gen_{0};
  std::atomic<int> active_{0};
  std::atomic<int> waiting_{0};   // callers asleep on idle_
  std::mutex mu_;
  std::condition_variable wake_;  // a run started
  std::condition_variable idle_;  // helpers started, or one left a run
  unsigned started_ = 0;          // under mu_
  unsigned wanted_ = 0;           // helpers woken for the run, under mu_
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
