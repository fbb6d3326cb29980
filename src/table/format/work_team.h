#pragma once
// A few helper threads, kept for the life of the process, that take part in short
// runs of independent jobs of the table engine: the tags of a new row changed side
// by side, the pages of an update copied into a file's view (the first write to
// each page of a view costs a fault in the system, and faults of several threads
// are taken in parallel). A helper watches briefly for the next run after its own
// and then sleeps, so runs in close succession find it awake and an idle team
// costs no processor time; a run wakes as many sleeping helpers as its jobs call for.
#include <cstddef>
#include <functional>
#include <span>

namespace vemo::table {

// Threads that may take part in a run: the caller and the helpers (1 on a machine
// of one core).
unsigned team_size();

// Calls job(k, w) once for each k in [0, count), on the calling thread (w = 0) and
// on helpers (w in [1, team_size())); no two calls at once have the same w.
// Returns when all are done. Jobs must not throw. A second run started meanwhile
// on another thread, or a run of fewer than `together_from` jobs, takes the caller alone.
void run_together(size_t count, const std::function<void(size_t, unsigned)>& job,
                  size_t together_from = 2);

struct copy_job {
  char* to;
  const void* from;
  size_t n;
};

// Runs every copy (they must not overlap) and returns when all are done.
void copy_all(std::span<const copy_job> jobs);

}  // namespace vemo::table
