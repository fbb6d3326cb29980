#pragma once
// Killing a process part way through its writes: a filesystem over the disk that
// raises SIGKILL just before its nth write, and a walk that runs a piece of work
// in a forked child once for each write position until one run completes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "table/format/file.h"

namespace vemo::testing {

// Passes everything to the disk; the process is killed before write number `nth`
// (0: before the first). Writes through views are not offered, so every write
// counts.
class kill_at_write final : public table::filesystem {
 public:
  explicit kill_at_write(uint64_t nth) : left_(nth) {}
  std::unique_ptr<table::file> open(const std::string& p, table::open_mode m) override {
    return wrap(table::disk().open(p, m));
  }
  std::unique_ptr<table::file> create(const std::string& p) override {
    return wrap(table::disk().create(p));
  }
  bool exists(const std::string& p) override { return table::disk().exists(p); }
  void remove(const std::string& p) override { table::disk().remove(p); }
  void rename(const std::string& a, const std::string& b) override { table::disk().rename(a, b); }

 private:
  struct file final : table::file {
    std::unique_ptr<table::file> in;
    uint64_t* left = nullptr;
    const std::string& path() const override { return in->path(); }
    uint64_t size() override { return in->size(); }
    size_t read_at(uint64_t off, void* buf, size_t n) override { return in->read_at(off, buf, n); }
    void write_at(uint64_t off, const void* buf, size_t n) override {
      if ((*left)-- == 0) ::raise(SIGKILL);
      in->write_at(off, buf, n);
    }
    void truncate(uint64_t size) override { in->truncate(size); }
    void sync() override { in->sync(); }
    bool try_lock(uint64_t off, uint64_t len, table::lock_kind k) override {
      return in->try_lock(off, len, k);
    }
    void unlock(uint64_t off, uint64_t len) override { in->unlock(off, len); }
  };
  std::unique_ptr<table::file> wrap(std::unique_ptr<table::file> f) {
    auto w = std::make_unique<file>();
    w->in = std::move(f);
    w->left = &left_;
    return w;
  }
  uint64_t left_;
};

// One walk: before each run `prepare(n)` (in this process), then `work(fs)` in a
// child through kill_at_write(n), then `check(n, completed)` here once the child
// has ended (completed: it was not killed). A child whose work throws fails the
// walk. The positions are first, first + step, ... up to the first run that
// completes; the walk also stops at the first failure.
struct kill_walk {
  std::function<void(uint64_t n)> prepare;
  std::function<void(table::filesystem& fs)> work;
  std::function<void(uint64_t n, bool completed)> check;
  uint64_t first = 0;
  uint64_t step = 1;
  uint64_t limit = 5000;  // a run past this many writes: the work never completes

  // Returns the number of runs.
  int run() const {
    int runs = 0;
    for (uint64_t n = first;; n += step) {
      if (n >= limit) {
        ADD_FAILURE() << "the work never completed within " << limit << " writes";
        return runs;
      }
      if (prepare) prepare(n);
      const pid_t pid = ::fork();
      if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return runs;
      }
      if (pid == 0) {
        int rc = 0;
        try {
          kill_at_write fs(n);
          work(fs);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "the work failed at write %llu: %s\n",
                       static_cast<unsigned long long>(n), e.what());
          rc = 2;
        } catch (...) {
          rc = 2;
        }
        ::_exit(rc);
      }
      int status = 0;
      if (::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "waitpid failed";
        return runs;
      }
      ++runs;
      const bool completed = WIFEXITED(status);
      if (completed && WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the work failed (exit " << WEXITSTATUS(status) << ") at write " << n;
        return runs;
      }
      if (!completed && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        ADD_FAILURE() << "the child ended otherwise than killed at write " << n;
        return runs;
      }
      check(n, completed);
      if (completed || ::testing::Test::HasFailure()) return runs;
    }
  }
};

}  // namespace vemo::testing
