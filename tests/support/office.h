#pragma once
// LibreOffice as an independent reader for tests: a headless office with a profile
// of its own under the test's folder (so that a running office does not take the
// job), converting files as `soffice --convert-to` does.
//
// An office's first start with a new profile can end without converting. So the
// profile is made by one start before the first conversion, a conversion that
// writes nothing is run once more, and a conversion that still writes nothing is
// told apart: when the office converts a small sheet of its own either, the file
// given is what it refused (`refused`); when it converts nothing at all it did not
// start here (`office_down`), which is no fault of the file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"

namespace vemo::testing {

class office {
 public:
  enum class outcome { converted, refused, office_down };

  static bool installed() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

  // An office whose profile and logs live in `folder` (created when missing).
  explicit office(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    run({"--terminate_after_init"});
  }

  // Runs `soffice --headless <args>` (a file argument should be an absolute path);
  // converted when `written` exists afterwards.
  outcome convert(const std::vector<std::string>& args, const std::filesystem::path& written) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      run(args);
      if (std::filesystem::exists(written)) return outcome::converted;
    }
    const std::filesystem::path probe = folder_ / "probe";
    std::filesystem::create_directories(probe);
    write_file(probe / "probe.csv", "A\n1\n");
    run({"--convert-to", "xlsx", "--outdir", probe.string(), (probe / "probe.csv").string()});
    return std::filesystem::exists(probe / "probe.xlsx") ? outcome::refused : outcome::office_down;
  }

  // What the office wrote on its last runs, for a failure's message.
  std::string log() const { return file_bytes(folder_ / "office.log"); }

 private:
  // `timeout 180 soffice -env:UserInstallation=<profile> --headless <args>`, its
  // output appended to the log; no shell.
  void run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {
        "timeout", "180", "soffice",
        "-env:UserInstallation=file://" + (folder_ / "profile").string(), "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> c;
    for (auto& a : argv) c.push_back(a.data());
    c.push_back(nullptr);
    const std::string log_file = (folder_ / "office.log").string();
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, log_file.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&io, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    if (posix_spawnp(&pid, c[0], &io, nullptr, c.data(), environ) == 0) {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    posix_spawn_file_actions_destroy(&io);
  }

  std::filesystem::path folder_;
};

}  // namespace vemo::testing
