#pragma once
// The registry of forms and routines that menus and lower subsystems open by
// name ("actadm", "gstinv", "indexing"). A caller may ask whether a name is
// registered, so that a button for something not built yet is disabled.
//
// Names are registered and opened through their typed platform::name (see
// platform/name.h), so the compiler checks the arguments and the result:
//   forms.open(names::cdnote, this, std::string("D"));  // compiles
//   forms.open(names::cdnote, this, 11);                // does not: cdnote takes a std::string
// Menus as data keep a `target`; names without arguments may also go by text.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/name.h"

#include "platform/forms/opening.h"

class QWidget;

namespace vemo::platform {

class form;
class program;

class registry {
 public:
  // What open() returns for a name with result R: R, or for none the modeless form.
  template <class R>
  using opened = std::conditional_t<std::is_void_v<R>, form*, R>;

  explicit registry(program& prog) : prog_(prog) {}

  // Registering a name again replaces the earlier entry.
  //
  // A form is made by `make(program&[, const Args&][, Result&])`, with the
  // arguments unless the name has none and the result unless it has none; a
  // form with a result sets it before it closes (it starts as Result{}).
  template <class A, class R, class F>
  void add_form(const name<A, R>& n, F make);
  // A routine runs as `run(program&, QWidget* caller[, const Args&])` and returns
  // the name's result.
  template <class A, class R, class F>
  void add_routine(const name<A, R>& n, F run);
  // A name without arguments or result, by its text (names made from data, test doubles).
  void add_form(std::string_view n, std::function<form*(program&)> make) {
    add_form(name<>{n}, std::move(make));
  }
  void add_routine(std::string_view n, std::function<void(program&, QWidget*)> run) {
    add_routine(name<>{n}, std::move(run));
  }

  // Leaves the name unregistered, as if it were not built (a test's program
  // without one name); nothing happens for a name not registered. A form or
  // routine of the name that runs goes on to its end.
  void remove(std::string_view n);
  template <class A, class R>
  void remove(const name<A, R>& n) {
    remove(n.text);
  }

  bool has(std::string_view n) const;
  template <class A, class R>
  bool has(const name<A, R>& n) const {
    return has(n.text);
  }
  // Whether the name is registered with exactly its arguments and result.
  template <class A, class R>
  bool has_typed(const name<A, R>& n) const;

  // Opens the form or runs the routine registered under the name. A modal form
  // (QDialog::isModal) runs on top of `caller` until it is closed, then is
  // deleted; a modeless form is shown and deletes itself when closed.
  // For a name without a result, the modeless form is returned, otherwise
  // nullptr. For a name with a result, the routine's result is returned, or
  // what the form set once it closed; such a form must be modal.
  // Throws std::invalid_argument when nothing is registered under the name,
  // std::logic_error when it was registered with other types, or for a form
  // that gives a result without being modal.
  template <class A, class R>
  opened<R> open(const name<A, R>& n, QWidget* caller, const std::type_identity_t<A>& args) const;
  template <class R>
  opened<R> open(const name<no_args, R>& n, QWidget* caller = nullptr) const {
    return open(n, caller, no_args{});
  }
  // By text, for names registered without arguments (std::invalid_argument for
  // one that takes arguments); a result is dropped.
  form* open(std::string_view n, QWidget* caller = nullptr) const;

  // The names registered, in order.
  std::vector<std::string> names() const;
  // The form of the name made with default arguments and not shown, for checks
  // over every form (its size); the caller deletes it. nullptr for a routine
  // or for arguments without a default. Throws what the form's making throws.
  form* make_default(std::string_view n) const;

 private:
  struct entry {
    virtual ~entry() = default;
    virtual form* open_by_text(const registry& r, std::string_view n, QWidget* caller) const = 0;
    virtual form* make_default(const registry& r) const = 0;
  };
  // Keeps a form's result slot alive as long as the form.
  static void keep_with(form* f, std::function<void()> release);
  template <class A, class R>
  struct typed_entry;

  void put(std::string_view n, std::shared_ptr<const entry> e);
  // A copy, which stays alive while it runs even when it registers names again.
  std::shared_ptr<const entry> find(std::string_view n) const;
  // Shows what a factory made, as open() says; the modeless form or nullptr.
  form* show(form* f, QWidget* caller, bool gives_result) const;
  [[noreturn]] static void other_types(std::string_view n);
  [[noreturn]] static void takes_arguments(std::string_view n);

  program& prog_;
  std::map<std::string, std::shared_ptr<const entry>, std::less<>> entries_;
};

// What a button opens, for menus as data: the text of a name without
// arguments, or a typed name with the arguments it is opened with.
class target {
 public:
  target() = default;
  target(std::string text) : text_(std::move(text)) {}
  target(const char* text) : text_(text) {}
  template <class R>
  target(const name<no_args, R>& n) : text_(n.text) {}
  template <class A, class R>
  target(const name<A, R>& n, A args)
      : text_(n.text), open_([n, a = std::move(args)](const registry& r, QWidget* caller) {
          r.open(n, caller, a);
        }) {}

  // The name's text; empty for no target.
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  void open(const registry& r, QWidget* caller) const {
    if (open_)
      open_(r, caller);
    else
      r.open(text_, caller);
  }

 private:
  std::string text_;
  std::function<void(const registry&, QWidget*)> open_;
};

template <class A, class R>
struct registry::typed_entry final : registry::entry {
  static constexpr bool with_args = !std::is_same_v<A, no_args>;
  static constexpr bool with_result = !std::is_void_v<R>;
  using slot = std::conditional_t<with_result, R, no_args>;  // where a form puts its result

  std::function<form*(program&, const A&, slot&)> make;
  std::function<R(program&, QWidget*, const A&)> run;

  opened<R> call(const registry& r, QWidget* caller, const A& a) const {
    if constexpr (with_result) {
      if (run) return run(r.prog_, caller, a);
      R result{};
      r.show(made(r, caller, a, result), caller, true);
      return result;
    } else {
      if (run) {
        run(r.prog_, caller, a);
        return nullptr;
      }
      slot none;
      return r.show(made(r, caller, a, none), caller, false);
    }
  }
  // The form made, the keys typed meanwhile held for it (opening.h).
  form* made(const registry& r, QWidget* caller, const A& a, slot& s) const {
    auto* o = new opening(r.prog_, caller);
    form* f = nullptr;
    try {
      f = make(r.prog_, a, s);
    } catch (...) {
      o->failed();
      throw;
    }
    o->made(f);
    return f;
  }

  form* make_default(const registry& r) const override {
    if constexpr (std::is_default_constructible_v<A> && std::is_default_constructible_v<slot>) {
      if (!make) return nullptr;
      auto* result = new slot{};
      form* f = nullptr;
      try {
        f = make(r.prog_, A{}, *result);
      } catch (...) {
        delete result;
        throw;
      }
      keep_with(f, [result] { delete result; });
      return f;
    } else {
      return nullptr;
    }
  }

  form* open_by_text(const registry& r, std::string_view n, QWidget* caller) const override {
    if constexpr (with_args) {
      takes_arguments(n);
    } else if constexpr (with_result) {
      call(r, caller, no_args{});
      return nullptr;
    } else {
      return call(r, caller, no_args{});
    }
  }
};

template <class A, class R, class F>
void registry::add_form(const name<A, R>& n, F make) {
  using e_type = typed_entry<A, R>;
  using slot = typename e_type::slot;
  auto e = std::make_shared<e_type>();
  e->make = [make = std::move(make)](program& p, [[maybe_unused]] const A& a,
                                     [[maybe_unused]] slot& s) -> form* {
    if constexpr (e_type::with_args && e_type::with_result)
      return make(p, a, s);
    else if constexpr (e_type::with_args)
      return make(p, a);
    else if constexpr (e_type::with_result)
      return make(p, s);
    else
      return make(p);
  };
  put(n.text, std::move(e));
}

template <class A, class R, class F>
void registry::add_routine(const name<A, R>& n, F run) {
  using e_type = typed_entry<A, R>;
  auto e = std::make_shared<e_type>();
  e->run = [run = std::move(run)](program& p, QWidget* caller, [[maybe_unused]] const A& a) -> R {
    if constexpr (e_type::with_args)
      return run(p, caller, a);
    else
      return run(p, caller);
  };
  put(n.text, std::move(e));
}

template <class A, class R>
bool registry::has_typed(const name<A, R>& n) const {
  auto it = entries_.find(n.text);
  return it != entries_.end() && dynamic_cast<const typed_entry<A, R>*>(it->second.get());
}

template <class A, class R>
registry::opened<R> registry::open(const name<A, R>& n, QWidget* caller,
                                   const std::type_identity_t<A>& args) const {
  std::shared_ptr<const entry> e = find(n.text);
  auto* typed = dynamic_cast<const typed_entry<A, R>*>(e.get());
  if (!typed) other_types(n.text);
  return typed->call(*this, caller, args);
}

}  // namespace vemo::platform
