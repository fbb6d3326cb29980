#pragma once
// A filesystem wrapping another one that injects faults, for tests of how the
// engine behaves when a write fails or the process stops half-way.
//
// A disk fault lasts until reset(): from the nth write (or sync) from now on, a
// full disk refuses every write that grows a file, and that sync ("No space left
// on device"); a failing disk, turned read-only, refuses every change and sync
// ("Input/output error"). The messages are the real disk's.
//
// Counting: every write_at through any file of this filesystem is a write; every
// call that changes storage (write_at, truncate, create, remove, rename) is a
// change. Faults are armed relative to the counts at the time of arming: "the
// 2nd write from now". Injected failures throw table_error.
//
// crash_after(n) simulates a process that stopped after n more changes: from the
// next change on nothing reaches the inner filesystem any more, and every call
// (reads, locks and syncs included) throws. unlock() and closing handles stay
// quiet, since a stopped process's locks go away. Open the inner filesystem to
// look at what was left behind.
//
// A power cut keeps only what was synced. Once watch_power() is called, the layer
// remembers each file's bytes as of its last sync and the creates, removes and
// renames since each folder's last sync_folder(). cut_power() stops the process
// (as crash_after(0)) and sets the inner filesystem back to that: the bytes
// written to a file since its last sync are dropped, or, in the torn kinds, kept
// only in every other 512-byte sector (the even ones or the odd ones; a sector
// dropped past the synced end reads as zeros), and every create, remove and
// rename since its folder's last sync is undone. cut_power_at(n) cuts instead of
// the nth event from now (an event: a change, a sync or a folder sync).
#include <cstdint>
#include <memory>
#include <string>

#include "table/format/file.h"

namespace vemo::table {

enum class disk_fault { no_space, io_error };

class faultfs final : public filesystem {
 public:
  explicit faultfs(filesystem& inner);
  ~faultfs() override;
  faultfs(const faultfs&) = delete;
  faultfs& operator=(const faultfs&) = delete;

  std::unique_ptr<file> open(const std::string& path, open_mode mode) override;
  std::unique_ptr<file> create(const std::string& path) override;
  bool exists(const std::string& path) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void sync_folder(const std::string& folder) override;

  // The nth write from now throws and writes nothing (n >= 1).
  void fail_write(uint64_t nth);
  // The nth write from now writes only its first `keep` bytes, then throws.
  void short_write(uint64_t nth, size_t keep);
  // After n more changes the process stops (see above). n = 0 stops it now.
  void crash_after(uint64_t n);
  // The nth sync from now throws (n >= 1). sync never reaches the inner file then.
  void fail_sync(uint64_t nth);
  // The disk fails as `kind` says from the nth write from now on (n >= 1; counting
  // only writes to files whose path ends with `only` when it is given), or from the
  // nth sync from now on. broken() tells whether it has.
  void break_at_write(disk_fault kind, uint64_t nth, const std::string& only = {});
  void break_at_sync(disk_fault kind, uint64_t nth);
  bool broken() const;
  // The power cut (see above).
  enum class cut { drop, torn_even, torn_odd };
  void watch_power();
  void cut_power(cut kind = cut::drop);
  void cut_power_at(uint64_t nth, cut kind = cut::drop);
  uint64_t events() const;  // changes and syncs so far
  bool power_cut() const;   // cut_power_at has met its event

  // Disarms every fault and forgets a crash; counts keep running.
  void reset();

  uint64_t writes() const;
  uint64_t bytes_written() const;  // bytes that reached the inner filesystem
  uint64_t changes() const;
  uint64_t syncs() const;
  bool crashed() const;

  struct state;

 private:
  filesystem& inner_;
  std::shared_ptr<state> st_;
};

}  // namespace vemo::table
