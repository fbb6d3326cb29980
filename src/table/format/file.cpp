// The real disk: POSIX descriptors with open-file-description locks, or Windows
// handles with LockFileEx. Both keep locks per handle and allow ranges beyond the
// end of the file.
#include "table/format/file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#endif

namespace vemo::table {

namespace {

// Throws instead of returning, so callers such as try_lock can end on it without a return value.
// The reason is passed in as finished text, which means sys_error() has already read the error
// code before this message is put together.
[[noreturn]] void fail(const char* what, const std::string& path, const std::string& why) {
  throw table_error(std::string(what) + " " + path + ": " + why);
}

// Both offset and length must fit a signed 64-bit file position. The length is compared with max -
// off rather than adding the two, because the sum could wrap round. With off equal to max, a
// length of 0 passes and a length of 1 throws.
void check_range(const std::string& path, uint64_t off, uint64_t len) {
  constexpr uint64_t max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (off > max || len > max - off) fail("Offset out of range in", path, "invalid position");
}

#ifndef _WIN32

// Reads errno, so it must be called straight after the failed system call, before another call can
// overwrite the value.
std::string sys_error() { return std::strerror(errno); }

// Owns one descriptor and at most one shared mapping of the same file. view() makes the mapping,
// view() and write_at() move its visible end forward as the file grows, write_view() hands out
// writable pointers into it, and truncate() drops it. Pointers from either view call belong to
// this object and die with the mapping.
class posix_file final : public file {
 public:
  // Takes over fd and closes it in the destructor. local_ becomes true only when fstatfs succeeds
  // and reports a type outside the list below; on a failed call, or on a system other than Linux,
  // it stays false and read_current and write_current use plain reads and writes.
  posix_file(int fd, std::string path, bool writable)
      : fd_(fd), path_(std::move(path)), writable_(writable) {
#ifdef __linux__
    // Network and user-space file systems may keep mapped pages that others changed.
    struct statfs st;
    if (::fstatfs(fd_, &st) == 0) {
      // The cast makes the comparison unsigned, so that magic numbers with the top bit set also
      // match where f_type is a signed 32-bit field.
      switch (static_cast<unsigned long>(st.f_type)) {
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case 0xFF534D42ul:  // cifs
        case 0xFE534D42ul:  // smb2
        case 0x65735546ul:  // fuse
        case 0x73757245ul:  // coda
        case 0x564C:        // ncp
        case AFS_SUPER_MAGIC:
          break;
        default:
          local_ = true;
      }
    }
#endif
  }
  ~posix_file() override {
    unmap();
    ::close(fd_);
  }
  // A copy would close the same descriptor and unmap the same pages twice.
  posix_file(const posix_file&) = delete;
  posix_file& operator=(const posix_file&) = delete;

  const std::string& path() const override { return path_; }
  bool local() const override { return local_; }

  uint64_t size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail("Cannot read the size of", path_, sys_error());
    return static_cast<uint64_t>(st.st_size);
  }

  // Loops because pread may return fewer bytes than asked for. The result is below n only when the
  // end of the file was met: reading 100 bytes at offset 950 of a 1000-byte file returns 50, and
  // reading past the end returns 0.
  size_t read_at(uint64_t off, void* buf, size_t n) override {
    check_range(path_, off, n);
    auto* p = static_cast<char*>(buf);
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(off + done));
      if (r < 0) {
        // A signal arrived before anything was read; the same part is asked for again.
        if (errno == EINTR) continue;
        fail("Cannot read", path_, sys_error());
      }
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    return done;
  }

  // Repeats pwrite until all n bytes are taken, since one call may accept only part. An error
  // after the first round throws with the earlier parts already in the file, so a failed write can
  // leave a partly changed range.
  void write_at(uint64_t off, const void* buf, size_t n) override {
    check_range(path_, off, n);
    if (!writable_) fail("Cannot write", path_, "the file is open read-only");
    const auto* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(off + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        fail("Cannot write", path_, sys_error());
      }
      done += static_cast<size_t>(r);
    }
    unsynced_ = true;
    // What this handle wrote past the end shows through the mapping's room.
    if (map_ && off + n > map_len_ && off <= map_len_ && off + n <= map_cap_) map_len_ = off + n;
  }

  // Returns a pointer to n bytes at off, or null when the caller has to use read_at instead: for
  // an empty range, a range past the end of the file, or a file that cannot be mapped. The pointer
  // stays valid until a later view() has to map again, or until truncate() or the destructor.
  const char* view(uint64_t off, size_t n) override {
    // The quick path, with no system call. Without a mapping map_len_ is 0, so a non-empty range
    // goes on to the checks below.
    if (off + n <= map_len_) return map_ + off;
    if (no_map_ || n == 0) return nullptr;
    const uint64_t now = size();
    // Touching a mapped page that lies wholly past the end of the file raises SIGBUS, so a range
    // is given out only once the file really reaches that far.
    if (off + n > now) return nullptr;
    // The mapping reaches past the end of the file, so what is written after it was
    // made shows through it as the file grows (views given stay where they are).
    if (map_ && now <= map_cap_) {
      // Another handle or process may have made the file longer; the pages are already mapped, and
      // only the known length has to catch up.
      map_len_ = now;
      return map_ + off;
    }
    // Mapped again when the file has outgrown that room.
    unmap();
    // Leaves an eighth of the file's size as room to grow, but at least 1 MiB, so that appends
    // seldom force a new mapping. A 16 MiB file is mapped as 18 MiB, a 100 KiB file gets 1 MiB on
    // top.
    const uint64_t cap = now + std::max<uint64_t>(now / 8, 1 << 20);
    // MAP_SHARED makes stores reach the file and lets changes by others show. Write access is
    // asked for only on a writable handle, because mmap refuses a shared writable mapping of a
    // read-only descriptor.
    void* m = ::mmap(nullptr, static_cast<size_t>(cap), writable_ ? PROT_READ | PROT_WRITE : PROT_READ,
                     MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED) {
      // Remembered for the life of the handle, so later calls skip the size query and the failing
      // mmap.
      no_map_ = true;  // this file system, or the address space, does not take it
      return nullptr;
    }
    map_ = static_cast<const char*>(m);
    map_len_ = now;
    map_cap_ = cap;
    return map_ + off;
  }

  // Never creates or extends a mapping: it answers only for bytes that an earlier view() or
  // write_at() has made visible. On null the caller goes through write_at, which can also grow the
  // file.
  char* write_view(uint64_t off, size_t n) override {
    if (!writable_ || !map_ || n == 0 || off + n > map_len_) return nullptr;
    // Set when the pointer is handed out, because the caller's store into memory cannot be noticed
    // here. Without it sync() would skip the flush.
    unsynced_ = true;
    return const_cast<char*>(map_) + off;
  }

  void truncate(uint64_t size) override {
    check_range(path_, size, 0);
    if (!writable_) fail("Cannot write", path_, "the file is open read-only");
    // The mapping goes first, since pages beyond a shortened end can no longer be touched.
    // Pointers given out before are invalid from here on, even when the file is made longer.
    unmap();
    unsynced_ = true;
    while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      if (errno != EINTR) fail("Cannot change the size of", path_, sys_error());
    }
  }

  // Skips the flush when nothing was changed through this handle since its last successful one;
  // changes made through other handles do not count. If fsync fails, unsynced_ stays set, so the
  // next call tries again.
  void sync() override {
    if (!writable_ || !unsynced_) return;
    while (::fsync(fd_) != 0) {
      if (errno != EINTR) fail("Cannot flush", path_, sys_error());
    }
    unsynced_ = false;
  }

  // Never waits: true means the lock is held, false means someone else holds a conflicting one,
  // and other errors throw. Waiting is left to lock_with_retry.
  bool try_lock(uint64_t off, uint64_t len, lock_kind kind) override {
    // In fcntl a length of 0 means "to the end of the file and beyond", so an empty range must not
    // get that far. unlock() and lock_free() return early for the same reason.
    if (len == 0) return true;
    check_range(path_, off, len);
    // fcntl needs a descriptor open for writing to set F_WRLCK; testing here gives a clearer
    // message than the system's.
    if (kind == lock_kind::exclusive && !writable_)
      fail("Cannot lock", path_, "the file is open read-only");
    int r = set_lock(kind == lock_kind::shared ? F_RDLCK : F_WRLCK, off, len);
    if (r == 0) return true;
    // POSIX allows either code for a range that another owner has locked.
    if (errno == EACCES || errno == EAGAIN) return false;
    fail("Cannot lock", path_, sys_error());
  }

  void unlock(uint64_t off, uint64_t len) override {
    if (len == 0) return;
    check_range(path_, off, len);
    if (set_lock(F_UNLCK, off, len) != 0) fail("Cannot unlock", path_, sys_error());
  }

  // Asks whether the lock could be taken, without taking it. The answer may be out of date as soon
  // as it arrives, so it cannot stand in for try_lock. A lock held through this same descriptor
  // does not count as a conflict.
  bool lock_free(uint64_t off, uint64_t len, lock_kind kind) override {
    if (len == 0) return true;
    check_range(path_, off, len);
    // Zeroed as a whole because the open-file-description commands require l_pid to be 0.
    // set_lock() relies on the same.
    struct flock fl {};
    fl.l_type = kind == lock_kind::shared ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(off);
    fl.l_len = static_cast<off_t>(len);
#ifdef F_OFD_GETLK
    const int cmd = F_OFD_GETLK;
#else
    const int cmd = F_GETLK;
#endif
    int r;
    do {
      r = ::fcntl(fd_, cmd, &fl);
    } while (r != 0 && errno == EINTR);
    if (r != 0) fail("Cannot test the lock of", path_, sys_error());
    // The system rewrites fl with the first conflicting lock, or sets just the type to F_UNLCK
    // when nothing stands in the way.
    return fl.l_type == F_UNLCK;
  }

 private:
  // Returns fcntl's result with errno untouched, so that try_lock can tell a conflict from a real
  // error. The non-waiting command is used, so a conflict comes back at once.
  int set_lock(short type, uint64_t off, uint64_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(off);
    fl.l_len = static_cast<off_t>(len);
#ifdef F_OFD_SETLK
    const int cmd = F_OFD_SETLK;  // owned by this descriptor, not the process
#else
    const int cmd = F_SETLK;  // no per-handle locks on this system
#endif
    int r;
    do {
      r = ::fcntl(fd_, cmd, &fl);
    } while (r != 0 && errno == EINTR);
    return r;
  }

  // Unmaps map_cap_ bytes, the length given to mmap, not the visible map_len_. Calling it with no
  // mapping is harmless.
  void unmap() {
    if (map_) ::munmap(const_cast<char*>(map_), static_cast<size_t>(map_cap_));
    map_ = nullptr;
    map_len_ = map_cap_ = 0;
  }

  int fd_;
  std::string path_;
  bool writable_;
  bool unsynced_ = false;  // written since the last sync
  const char* map_ = nullptr;
  uint64_t map_len_ = 0;  // bytes of the file the mapping shows
  uint64_t map_cap_ = 0;  // bytes mapped, past the end of the file
  bool no_map_ = false;
  bool local_ = false;
};

class posix_filesystem final : public filesystem {
 public:
  std::unique_ptr<file> open(const std::string& path, open_mode mode) override {
    bool rw = mode == open_mode::read_write;
    return open_fd(path, (rw ? O_RDWR : O_RDONLY) | O_CLOEXEC, rw, "Cannot open");
  }

  std::unique_ptr<file> create(const std::string& path) override {
    return open_fd(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, true, "Cannot create");
  }

  // A folder counts as existing too. When stat fails for another reason, such as a parent folder
  // that may not be searched, the answer is also false.
  bool exists(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }

  void remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) fail("Cannot delete", path, sys_error());
  }

  void rename(const std::string& from, const std::string& to) override {
    // A file put in place of another keeps its access mode (a private table stays so).
    struct stat was {};
    if (::stat(to.c_str(), &was) == 0 && ::chmod(from.c_str(), was.st_mode & 07777) != 0) {
      // the mode is kept where it can be; the replacement goes on
    }
    if (::rename(from.c_str(), to.c_str()) != 0) fail("Cannot rename", from, sys_error());
  }

  // Makes creates, removes and renames in the folder durable, which syncing the files themselves
  // does not promise. An empty name stands for the current folder.
  void sync_folder(const std::string& folder) override {
    const std::string path = folder.empty() ? std::string(".") : folder;
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail("Cannot open", path, sys_error());
    int rc;
    while ((rc = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    // The text is taken before close(), which may change errno.
    const std::string why = rc != 0 ? sys_error() : std::string();
    ::close(fd);
    if (rc != 0) fail("Cannot flush", path + "/", why);
  }

 private:
  static std::unique_ptr<file> open_fd(const std::string& path, int flags, bool rw,
                                       const char* what) {
    int fd;
    do {
      fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(what, path, sys_error());
    struct stat st {};
    // Opening a folder read-only succeeds on POSIX systems, so it is turned away here rather than
    // at the first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      fail(what, path, "it is a folder");
    }
    return std::make_unique<posix_file>(fd, path, rw);
  }
};

#else  // _WIN32

// GetLastError comes first because later system calls may replace the code. The line end and full
// stop of the system text are cut off so that it fits into a longer message; without a text the
// result is like "error 5".
std::string sys_error() {
  DWORD code = GetLastError();
  char buf[256] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, buf, sizeof buf, nullptr);
  while (n > 0 && (buf[n - 1] == '\n' || buf[n - 1] == '\r' || buf[n - 1] == '.')) buf[--n] = 0;
  return n ? std::string(buf, n) : "error " + std::to_string(code);
}

// Converts in two passes, the first only to learn the length. The byte count is passed explicitly,
// so the result holds no extra terminator.
std::wstring wide(const std::string& s) {
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  for (auto& c : w)
    if (c == L'/') c = L'\\';
  return w;
}

// Splits a 64-bit position into the two halves Windows expects: 0x140000000 becomes Offset
// 0x40000000 and OffsetHigh 1.
OVERLAPPED at(uint64_t off) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(off);
  ov.OffsetHigh = static_cast<DWORD>(off >> 32);
  return ov;
}

class win_file final : public file {
 public:
  win_file(HANDLE h, std::string path, bool writable)
      : h_(h), path_(std::move(path)), writable_(writable) {}
  ~win_file() override { CloseHandle(h_); }
  win_file(const win_file&) = delete;
  win_file& operator=(const win_file&) = delete;

  const std::string& path() const override { return path_; }

  uint64_t size() override {
    LARGE_INTEGER n{};
    if (!GetFileSizeEx(h_, &n)) fail("Cannot read the size of", path_, sys_error());
    return static_cast<uint64_t>(n.QuadPart);
  }

  // Same contract as the POSIX version: a short count means the end of the file. The end may show
  // up either as ERROR_HANDLE_EOF or as a successful read of 0 bytes, and both end the loop.
  size_t read_at(uint64_t off, void* buf, size_t n) override {
    check_range(path_, off, n);
    auto* p = static_cast<char*>(buf);
    size_t done = 0;
    while (done < n) {
      OVERLAPPED ov = at(off + done);
      // ReadFile counts in 32 bits, so large requests go in pieces of at most 1 GiB; 2.5 GiB takes
      // three calls.
      DWORD want = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30)), got = 0;
      if (!ReadFile(h_, p + done, want, &got, &ov)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        fail("Cannot read", path_, sys_error());
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  void write_at(uint64_t off, const void* buf, size_t n) override {
    check_range(path_, off, n);
    if (!writable_) fail("Cannot write", path_, "the file is open read-only");
    const auto* p = static_cast<const char*>(buf);
    size_t done = 0;
    while (done < n) {
      OVERLAPPED ov = at(off + done);
      DWORD want = static_cast<DWORD>(std::min<size_t>(n - done, 1u << 30)), put = 0;
      if (!WriteFile(h_, p + done, want, &put, &ov)) fail("Cannot write", path_, sys_error());
      done += put;
    }
    unsynced_ = true;
  }

  void truncate(uint64_t size) override {
    if (!writable_) fail("Cannot write", path_, "the file is open read-only");
    FILE_END_OF_FILE_INFO info{};
    info.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    unsynced_ = true;
    if (!SetFileInformationByHandle(h_, FileEndOfFileInfo, &info, sizeof info))
      fail("Cannot change the size of", path_, sys_error());
  }

  void sync() override {
    if (!writable_ || !unsynced_) return;
    if (!FlushFileBuffers(h_)) fail("Cannot flush", path_, sys_error());
    unsynced_ = false;
  }

  bool try_lock(uint64_t off, uint64_t len, lock_kind kind) override {
    if (len == 0) return true;
    OVERLAPPED ov = at(off);
    // Without this flag LockFileEx would wait for the other holder, and lock_with_retry could not
    // keep its time limit.
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (kind == lock_kind::exclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
    if (LockFileEx(h_, flags, 0, static_cast<DWORD>(len), static_cast<DWORD>(len >> 32), &ov))
      return true;
    DWORD e = GetLastError();
    if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) return false;
    fail("Cannot lock", path_, sys_error());
  }

  void unlock(uint64_t off, uint64_t len) override {
    if (len == 0) return;
    OVERLAPPED ov = at(off);
    // Unlocking a range that is not locked counts as done, as it does with fcntl.
    if (!UnlockFileEx(h_, 0, static_cast<DWORD>(len), static_cast<DWORD>(len >> 32), &ov) &&
        GetLastError() != ERROR_NOT_LOCKED)
      fail("Cannot unlock", path_, sys_error());
  }

 private:
  HANDLE h_;
  std::string path_;
  bool writable_;
  bool unsynced_ = false;  // written since the last sync
};

class win_filesystem final : public filesystem {
 public:
  std::unique_ptr<file> open(const std::string& path, open_mode mode) override {
    bool rw = mode == open_mode::read_write;
    return open_handle(path, rw, OPEN_EXISTING, "Cannot open");
  }
  std::unique_ptr<file> create(const std::string& path) override {
    return open_handle(path, true, CREATE_ALWAYS, "Cannot create");
  }
  bool exists(const std::string& path) override {
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  void remove(const std::string& path) override {
    if (!DeleteFileW(wide(path).c_str())) fail("Cannot delete", path, sys_error());
  }
  void rename(const std::string& from, const std::string& to) override {
    if (!MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      fail("Cannot rename", from, sys_error());
  }

 private:
  static std::unique_ptr<file> open_handle(const std::string& path, bool rw, DWORD disposition,
                                           const char* what) {
    DWORD access = GENERIC_READ | (rw ? GENERIC_WRITE : 0);
    // Sharing is granted in full, so other handles can read, write, rename or delete the file
    // while this one is open; protection comes from the byte-range locks alone.
    HANDLE h = CreateFileW(wide(path).c_str(), access,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) fail(what, path, sys_error());
    return std::make_unique<win_file>(h, path, rw);
  }
};

#endif

}  // namespace

// The one disk filesystem of the process, built on the first call. C++ makes that first
// construction thread-safe, and callers get a reference they do not own.
filesystem& disk() {
#ifdef _WIN32
  static win_filesystem fs;
#else
  static posix_filesystem fs;
#endif
  return fs;
}

}  // namespace vemo::table
