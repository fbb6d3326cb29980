#include "platform/print_raw.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace vemo::platform {

std::vector<std::string> default_raw_command() { return {"lp", "-o", "raw"}; }

std::vector<std::string> raw_command_from_setting(std::string_view setting) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : setting) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) out.push_back(std::move(cur));
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(std::move(cur));
  return out.empty() ? default_raw_command() : out;
}

std::vector<std::string> raw_print_arguments(const std::vector<std::string>& command,
                                             const std::string& file) {
  std::vector<std::string> args;
  bool placed = false;
  for (const auto& a : command) {
    if (a == "%f") {
      args.push_back(file);
      placed = true;
    } else {
      args.push_back(a);
    }
  }
  if (!placed) args.push_back(file);
  return args;
}

void print_raw(const std::string& file, const std::vector<std::string>& command) {
  if (!std::filesystem::exists(file))
    throw std::runtime_error("File " + file + " does not exist !");
  const auto args = raw_print_arguments(command.empty() ? default_raw_command() : command, file);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // No terminal input or output; the error output is read back for the message.
  int err[2];
  if (pipe(err) != 0) throw std::runtime_error("Cannot start the print command " + args[0]);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  posix_spawn_file_actions_addclose(&fa, err[1]);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0].c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(err[1]);
  if (rc != 0) {
    close(err[0]);
    throw std::runtime_error("Cannot start the print command " + args[0]);
  }
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(err[0], buf, sizeof buf);
    if (n > 0) {
      text.append(buf, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(err[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    throw std::runtime_error("Printing failed: " + (trimmed.empty() ? args[0] : trimmed));
  }
}

}  // namespace vemo::platform
