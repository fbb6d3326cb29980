#pragma once
// An in-memory filesystem for tests and fuzzing. Files are byte vectors that live
// as long as a handle or a name refers to them (removing an open file keeps its
// bytes for that handle, as on POSIX). Locks behave like the disk's on Linux:
// each handle is a separate lock owner, so two handles of one file conflict like
// two processes; a handle's own locks never conflict with each other (locking a
// range it holds changes its kind, unlocking part of a range splits it); closing
// a handle drops its locks only. Thread-safe.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "table/format/file.h"

namespace vemo::table {

class memfs final : public filesystem {
 public:
  // Writes or truncates that would make a file larger than max_size throw
  // table_error ("no space"), so a bad offset cannot exhaust memory.
  explicit memfs(uint64_t max_size = uint64_t{1} << 30);
  ~memfs() override;
  memfs(const memfs&) = delete;
  memfs& operator=(const memfs&) = delete;

  std::unique_ptr<file> open(const std::string& path, open_mode mode) override;
  std::unique_ptr<file> create(const std::string& path) override;
  bool exists(const std::string& path) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;

  // Test helpers: set or read a whole file by name (get throws when missing).
  void put(const std::string& path, std::string_view bytes);
  std::string get(const std::string& path);

  struct node;
  struct state;

 private:
  std::shared_ptr<state> st_;
};

}  // namespace vemo::table
