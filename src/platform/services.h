#pragma once
// What every subsystem may need when it registers its names: the session of the
// program folder, the installation's credential protection and its settings
// (vemo.ini), which program runs and what it asks of the desktop. State of a
// subsystem that its registered forms and routines refer to is kept here, so it
// lives as long as they may run. Qt-free.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/credentials.h"
#include "table/session.h"

namespace vemo::platform {

enum class program_kind { accounting, billing };

// The installation's settings by "section/key". A value is a list of texts: one
// for a plain value, several for a list ("a, b" in the file).
class settings {
 public:
  void set(std::string key, std::vector<std::string> values) {
    values_[std::move(key)] = std::move(values);
  }
  bool contains(std::string_view key) const { return values_.find(key) != values_.end(); }
  // A plain value: `fallback` when missing, empty for a list of several values.
  std::string text(std::string_view key, std::string_view fallback = {}) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    return it->second.size() == 1 ? it->second.front() : std::string();
  }
  // The value as a list: `fallback` when missing.
  std::vector<std::string> list(std::string_view key,
                                std::vector<std::string> fallback = {}) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> values_;
};

// What the program asks of the desktop it runs on. The program fills them (its
// event loop, detached processes, the default browser); tests set the ones they
// watch. Registered forms and routines call them through the services, so a hook
// set after registering is the one called. Calling one not set throws
// std::bad_function_call.
struct host_hooks {
  // Ends the program: its event loop quits.
  std::function<void()> quit;
  // Starts `program` with `args` in the folder `dir` without waiting for it; false
  // when it cannot start.
  std::function<bool(const std::string& program, const std::vector<std::string>& args,
                     const std::string& dir)>
      start;
  // Opens a web address in the default browser.
  std::function<void(const std::string& address)> open_url;
};

class services {
 public:
  services(table::session& session, const credentials& cred, settings ini = {},
           program_kind kind = program_kind::accounting)
      : session(session), cred(cred), ini(std::move(ini)), kind(kind) {}
  services(const services&) = delete;
  services& operator=(const services&) = delete;
  ~services() {
    while (!kept_.empty()) kept_.pop_back();  // the newest first
  }

  table::session& session;
  const credentials& cred;
  settings ini;
  program_kind kind;
  host_hooks host;
  hash_cost password_cost = hash_cost::interactive;  // of the passwords stored

  // Makes a subsystem's state and keeps it as long as these services. Made again,
  // the earlier one is kept too, and find() gives the newest.
  template <class T, class... Args>
  T& keep(Args&&... args) {
    auto p = std::make_shared<T>(std::forward<Args>(args)...);
    kept_.push_back(p);
    newest_[typeid(T)] = p.get();
    return *p;
  }
  // The newest state of type T kept; throws std::logic_error when none is.
  template <class T>
  T& find() const {
    auto it = newest_.find(typeid(T));
    if (it == newest_.end()) throw std::logic_error("No such state is kept");
    return *static_cast<T*>(it->second);
  }

 private:
  std::vector<std::shared_ptr<void>> kept_;
  std::map<std::type_index, void*> newest_;
};

}  // namespace vemo::platform
