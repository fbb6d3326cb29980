#pragma once
// Every read, write, lock and sync of the table engine goes through `file`, opened
// by a `filesystem`: the real disk (disk()), or a layer of the caller's (an
// in-memory one, a fault-injecting one for tests) handed to the routines that take
// one. Errors are thrown as table_error with a message naming the file.
#include <cstdint>
#include <memory>
#include <string>

#include "table/value.h"

namespace vemo::table {

enum class open_mode { read_write, read_only };
enum class lock_kind { shared, exclusive };

class file {
 public:
  virtual ~file() = default;
  virtual const std::string& path() const = 0;
  virtual uint64_t size() = 0;
  // Reads up to n bytes at off; returns the count read (short at end of file).
  virtual size_t read_at(uint64_t off, void* buf, size_t n) = 0;
  // Writes all n bytes at off or throws.
  virtual void write_at(uint64_t off, const void* buf, size_t n) = 0;
  virtual void truncate(uint64_t size) = 0;
  // The bytes [off, off + n) of the file in memory, read-only, or nullptr (no view
  // of that part). Only for a file nobody else changes: a view stays valid until
  // this handle truncates or closes the file, and shows what it writes.
  virtual const char* view(uint64_t off, size_t n) {
    (void)off;
    (void)n;
    return nullptr;
  }
  // The file lies on a disk of this machine (not a network share), so a view of it
  // shows other processes' writes as reads do.
  virtual bool local() const { return false; }
  // The bytes [off, off + n) of the file in memory, for writing into as write_at
  // would write them, or nullptr (that part is not in a writable view). Counts as
  // written for sync().
  virtual char* write_view(uint64_t off, size_t n) {
    (void)off;
    (void)n;
    return nullptr;
  }
  // Makes what this handle wrote durable (fsync); a handle that wrote nothing since
  // its last sync returns at once, so syncing every file of a unit of work is cheap.
  virtual void sync() = 0;
  // Byte-range locks (beyond end of file is allowed). try_lock returns false when
  // another holder has a conflicting lock. Locks belong to this handle, not the process.
  virtual bool try_lock(uint64_t off, uint64_t len, lock_kind kind) = 0;
  virtual void unlock(uint64_t off, uint64_t len) = 0;
  // True when try_lock would take the range now; takes nothing (a range this
  // handle holds counts as free). By default a try_lock given back at once.
  virtual bool lock_free(uint64_t off, uint64_t len, lock_kind kind) {
    if (!try_lock(off, len, kind)) return false;
    unlock(off, len);
    return true;
  }
};

// Opens files of one kind of storage. Paths use '/'.
class filesystem {
 public:
  virtual ~filesystem() = default;
  // Throws table_error when the file cannot be opened.
  virtual std::unique_ptr<file> open(const std::string& path, open_mode mode) = 0;
  // Creates or truncates.
  virtual std::unique_ptr<file> create(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual void remove(const std::string& path) = 0;
  // Atomic replace of `to` by `from` where the platform allows.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Makes the creates, removes and renames in `folder` durable (fsync of the
  // folder), so that a power cut does not undo them. Storage that loses nothing
  // (in memory) has nothing to do.
  virtual void sync_folder(const std::string& folder) { (void)folder; }
};

// The real disk. Locks are open-file-description locks on Linux.
filesystem& disk();

}  // namespace vemo::table
