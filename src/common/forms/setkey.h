#pragma once
// The incremental seek keys of grids that are not pick lists: setkey(1) binds
// "1" to "9", "A" to "Z" and "a" to "z" as program-wide hot keys to keypres,
// setkey(0) releases them. keypres seeks the key, upper-cased, on the current
// order of the target area with near positioning (the first key beginning with
// the text, else the next greater, else eof), then waits up to 0.25 s for
// another key: each key in time is appended upper-cased and sought again; a
// pause ends the search text, and the next key starts a new one.
#include <QWidget>
#include <chrono>
#include <functional>

#include "platform/forms/program.h"
#include "table/area.h"

namespace vemo::common {

class incremental_seek {
 public:
  // `target`: the area to seek in (the current table); `moved` runs after each seek.
  incremental_seek(platform::program& prog, std::function<table::area*()> target,
                   std::function<void()> moved = {});
  ~incremental_seek();
  incremental_seek(const incremental_seek&) = delete;
  incremental_seek& operator=(const incremental_seek&) = delete;

  void setkey(int on);
  bool bound() const { return bound_; }
  // The keys follow the focus of the grid's form `owner`: released while `filter`
  // has it or while another window has it (a form opened over the grid, whose
  // boxes take their own keys), bound again when it comes back to the form after
  // they were bound as it left.
  void focus_moved(const QWidget* now, const QWidget& owner, const QWidget* filter);
  // The search that key `c` starts. Returns the text sought last.
  std::string keypres(char c);

  static constexpr std::chrono::milliseconds pause{250};

 private:
  template <class F>
  void each_key(F f);
  void seek(const std::string& text);

  platform::program& prog_;
  std::function<table::area*()> target_;
  std::function<void()> moved_;
  bool bound_ = false;
  bool away_ = false;  // released while another window has the focus
};

}  // namespace vemo::common
