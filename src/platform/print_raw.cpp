/*
 * Prints a file by running an external command and waiting for it to end. print_raw puts the file
 * name into the command's arguments, and `run`, written once for Windows and once for POSIX,
 * starts the program and collects its error output through a pipe. That text becomes the message
 * of the exception when the command fails. No shell is involved: POSIX passes the arguments as an
 * array, Windows as one line quoted by windows_command_line.
 */
#include "platform/print_raw.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;
#endif

#include <filesystem>
#include <stdexcept>

namespace vemo::platform {

namespace {

// How a command ran: whether it started, whether it ended with exit code 0, and
// what it wrote to its error output. Its input and output are the null device.
struct ran {
  bool started = false;
  bool succeeded = false;
  std::string errors;
};

#ifdef _WIN32

std::wstring wide(const std::string& utf8) {
  // MultiByteToWideChar treats a length of 0 as an error. Below, the first call measures and the
  // second fills the string.
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
  return out;
}

HANDLE null_device(SECURITY_ATTRIBUTES& inherit, DWORD access) {
  return CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                     nullptr);
}

ran run(const std::vector<std::string>& args) {
  ran r;
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE err_read = nullptr, err_write = nullptr;
  if (!CreatePipe(&err_read, &err_write, &inherit, 0)) return r;
  // The child inherits handles, but it must get only the writing end of the pipe.
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  HANDLE in = null_device(inherit, GENERIC_READ);
  HANDLE out = null_device(inherit, GENERIC_WRITE);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err_write;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, so it needs a buffer of its own that can be
  // changed.
  std::wstring line = wide(windows_command_line(args));
  const BOOL started = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
                       CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
  // The pipe reports its end only when no writing handle is left; with this copy open the read
  // loop would never finish.
  CloseHandle(err_write);
  if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (started) {
    r.started = true;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(err_read, buf, sizeof buf, &n, nullptr) && n > 0) r.errors.append(buf, n);
    // Waiting comes after the pipe is drained, because a child with much error output would block
    // on a full pipe and never exit.
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 1;
    r.succeeded = GetExitCodeProcess(pi.hProcess, &code) && code == 0;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  CloseHandle(err_read);
  return r;
}

#else

ran run(const std::vector<std::string>& args) {
  ran r;
  std::vector<char*> argv;
  // The pointers refer to the strings of `args`, which must stay unchanged until the spawn; the
  // null after them marks the end of the array.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int err[2];
  if (pipe(err) != 0) return r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The child's actions run in this order: the pipe has to become its error output before the
  // original descriptors are closed.
  posix_spawn_file_actions_adddup2(&fa, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  posix_spawn_file_actions_addclose(&fa, err[1]);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0].c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // As on Windows, the parent gives up its writing end so that read() can return 0 when the child
  // is done.
  close(err[1]);
  if (rc != 0) {
    close(err[0]);
    return r;
  }
  r.started = true;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(err[0], buf, sizeof buf);
    // A read interrupted by a signal (EINTR) is tried again; the end of the pipe or another error
    // stops the loop.
    if (n > 0) {
      r.errors.append(buf, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(err[0]);
  int status = 0;
  // Collects the exit status, which also keeps the ended child from staying behind as a zombie.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A command killed by a signal has no exit code and counts as failed.
  r.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

#endif

}  // namespace

std::vector<std::string> default_raw_command() { return {"lp", "-o", "raw"}; }

std::vector<std::string> raw_command_from_setting(std::string_view setting) {
  std::vector<std::string> out;
  std::string cur;
  // `any` tells an empty quoted argument from no argument: -d "My Printer" "" gives "-d", "My
  // Printer" and an empty string. Quotes may also open inside a word, and one left open runs to
  // the end of the setting.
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
    // Only an argument that is exactly "%f" is replaced, each time it occurs. In "-i%f" it stays
    // as written, and the file is then added at the end.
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

std::string windows_command_line(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) {
    if (!line.empty()) line += ' ';
    // An empty argument has to be written as a pair of quotes, or the started program would not
    // see it.
    if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string::npos) {
      line += a;
      continue;
    }
    // Backslashes are plain unless a quote follows them: then each is doubled.
    line += '"';
    size_t slashes = 0;
    for (char c : a) {
      if (c == '\\') {
        ++slashes;
        continue;
      }
      // One backslash before a quote becomes three: two for the backslash itself and one to escape
      // the quote. Before other characters the count stays as it was.
      line.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
      slashes = 0;
      line += c;
    }
    line.append(2 * slashes, '\\');
    line += '"';
  }
  return line;
}

void print_raw(const std::string& file, const std::vector<std::string>& command) {
  if (!std::filesystem::exists(file))
    throw std::runtime_error("File " + file + " does not exist !");
  // An empty command takes the default, so args[0] exists for `run` and for the messages below.
  const auto args = raw_print_arguments(command.empty() ? default_raw_command() : command, file);
  const ran r = run(args);
  if (!r.started) throw std::runtime_error("Cannot start the print command " + args[0]);
  if (!r.succeeded) {
    // The command's own words are shown without surrounding blanks and line ends; if it wrote
    // nothing, its name stands in.
    const auto first = r.errors.find_first_not_of(" \t\r\n");
    const auto last = r.errors.find_last_not_of(" \t\r\n");
    const std::string trimmed =
        first == std::string::npos ? std::string() : r.errors.substr(first, last - first + 1);
    throw std::runtime_error("Printing failed: " + (trimmed.empty() ? args[0] : trimmed));
  }
}

}  // namespace vemo::platform
