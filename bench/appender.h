#pragma once
// Shared use as users have it: while a benchmark reads a year's table, another
// process appends to it (a copy of the table's first row every 20 ms, or every
// VEMO_BENCH_GAP milliseconds, through the engine, its tags kept), as a second
// user saving documents would. That process is the benchmark's own program
// started again with --append, which VEMO_BENCH_MAIN() runs in place of the
// benchmarks, so it shares no handle, lock or thread with the reader.
// VEMO_BENCH_ALONE=1 in the environment leaves it out (the figures of a single
// user, for comparing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "data/open.h"
#include "table/session.h"

namespace vemo::bench {

namespace appending {
inline volatile std::sig_atomic_t stop = 0;
inline void on_term(int) { stop = 1; }
}  // namespace appending

// Milliseconds between two appends: VEMO_BENCH_GAP, else 20.
inline int gap() {
  const char* g = std::getenv("VEMO_BENCH_GAP");
  return g ? std::atoi(g) : 20;
}

// The second process: appends to `table` of the year folder `path` (under the
// program folder `program`) until it is asked to stop (SIGTERM), then closes it.
inline int append_rows(const char* program, const char* path, const char* table) {
  std::signal(SIGTERM, appending::on_term);
  try {
    table::session s(program);
    s.set_path(path);
    table::area& a = data::open(s, table);
    a.set_order("");
    a.go_top();
    table::changes row;
    for (size_t i = 0; i < a.layout().size(); ++i)
      if (a.layout()[i].type != 'M') row.emplace_back(a.layout()[i].name, a.get(i));
    while (!appending::stop) {
      try {
        a.append(row);
      } catch (const std::exception&) {
        // A lock kept busy by the reader: the next append tries again.
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(gap()));
    }
    s.close_all();
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}

#ifndef _WIN32
// The second process for the life of the object.
class appender {
 public:
  appender(const std::filesystem::path& program, const std::string& path,
           const std::string& table) {
    if (const char* alone = std::getenv("VEMO_BENCH_ALONE"); alone && std::string(alone) == "1")
      return;
    const std::string prog = program.string();
    pid_ = ::fork();
    if (pid_ == 0) {
#ifdef __linux__
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // it stops with a reader that dies
#endif
      const char* args[] = {"bench",      "--append",    prog.c_str(),
                            path.c_str(), table.c_str(), nullptr};
      ::execv("/proc/self/exe", const_cast<char* const*>(args));
      ::_exit(127);
    }
    // Let it open the table and start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~appender() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  appender(const appender&) = delete;
  appender& operator=(const appender&) = delete;

 private:
  pid_t pid_ = -1;
};
#endif

}  // namespace vemo::bench

// BENCHMARK_MAIN(), but for the second process of an appender.
#define VEMO_BENCH_MAIN()                                                          \
  int main(int argc, char** argv) {                                                \
    if (argc == 5 && std::string_view(argv[1]) == "--append")                      \
      return vemo::bench::append_rows(argv[2], argv[3], argv[4]);                  \
    ::benchmark::Initialize(&argc, argv);                                          \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;            \
    ::benchmark::RunSpecifiedBenchmarks();                                         \
    ::benchmark::Shutdown();                                                       \
    return 0;                                                                      \
  }                                                                                \
  int main(int, char**)
