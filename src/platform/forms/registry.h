#pragma once
// The registry of forms and routines that menus and lower subsystems open by
// name ("actadm", "gstinv", "indexing"). A caller may ask whether a name is
// registered, so that a button for something not built yet is disabled.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vemo::platform {

class form;
class program;

class registry {
 public:
  using args = std::vector<std::any>;  // parameters, as the caller passes them
  using form_factory = std::function<form*(program&, const args&)>;
  using routine = std::function<void(program&, QWidget* caller, const args&)>;

  explicit registry(program& prog) : prog_(prog) {}

  // Registering a name again replaces the earlier entry.
  void add_form(std::string name, form_factory make);
  void add_routine(std::string name, routine run);
  bool has(std::string_view name) const;

  // Opens the form or runs the routine registered under `name`. A modal form
  // (QDialog::isModal) runs on top of `caller` until it is closed, then is
  // deleted, and nullptr is returned; a modeless form is shown, deletes itself
  // when closed and is returned. A routine returns nullptr.
  // Throws std::invalid_argument when nothing is registered under `name`.
  form* open(std::string_view name, QWidget* caller = nullptr, const args& a = {}) const;

 private:
  struct entry {
    form_factory make;
    routine run;
  };
  program& prog_;
  std::map<std::string, entry, std::less<>> entries_;
};

}  // namespace vemo::platform
