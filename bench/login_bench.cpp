// The login's answer time for a known name with a wrong password and for an unknown
// name: both check one password hash of the same cost, so they should be alike.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "platform/credentials.h"
#include "startup/users/users.h"
#include "table/session.h"

namespace {

namespace fs = std::filesystem;
using namespace vemo;

struct folder {
  fs::path root = fs::temp_directory_path() / ("vemo_login_bench_" + std::to_string(::getpid()));
  folder() {
    fs::remove_all(root);
    std::vector<data::table_def> users;
    for (const auto& d : data::program_tables())
      if (d.name == "sysinfo.ini") users.push_back(d);
    data::create_tables(root, users, table::table_format::vfp);
    table::session s(root.string());
    s.use("sysinfo.ini", "sysinfo")
        .append({{"id_name", "CLERK"}, {"id_pass", platform::hash_password("right")}});
  }
  ~folder() { fs::remove_all(root); }
};

void login_as(benchmark::State& state, const char* name) {
  folder f;
  table::session s(f.root.string());
  runtime::context ctx;
  // The failures are counted under the installation key, made on first use.
  const auto cred = platform::credentials::open(f.root);
  startup::password_settings set;
  set.cred = &cred;
  set.clock.sleep = [](std::chrono::milliseconds) {};  // the pacing's waits are not measured
  for (auto _ : state) benchmark::DoNotOptimize(startup::login(s, ctx, name, "wrong", set));
}

void known_name_wrong_password(benchmark::State& state) { login_as(state, "CLERK"); }
void unknown_name(benchmark::State& state) { login_as(state, "NOBODY"); }

BENCHMARK(known_name_wrong_password)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(unknown_name)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
