// Every test process keeps the per-user data (reports among them) in a folder of
// its own: tests run in parallel, and many reports have fixed file names.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define vemo_getpid _getpid
#else
#include <unistd.h>
#define vemo_getpid getpid
#endif

namespace {

namespace fs = std::filesystem;

struct own_data_folder {
  fs::path dir;
  int owner = vemo_getpid();

  own_data_folder() {
    std::error_code ec;
    const char* t = std::getenv("TMPDIR");
    const fs::path base = t && *t ? fs::path(t) : fs::temp_directory_path(ec);
    dir = base / ("vemo-data-" + std::to_string(owner));
    fs::create_directories(dir, ec);
#ifdef _WIN32
    _putenv_s("LOCALAPPDATA", dir.string().c_str());
#else
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
#endif
  }
  // A forked child (a death test) leaves the parent's folder alone.
  ~own_data_folder() {
    if (vemo_getpid() != owner) return;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const own_data_folder folder;

}  // namespace
