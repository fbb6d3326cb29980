#pragma once
// Menus as data: a menu is a list of entries laid onto the buttons of a form's
// .ui file, each named by its typed member (`&Ui::menu::invoice`). An entry
// opens its target by name after its prepare step, or runs its own action; a
// button whose target is not registered is disabled, one with neither target
// nor action is inert. Sections add a heading label over their entries.
//
//   platform::lay_out(*this, *ui_, std::vector<platform::menu_entry<Ui::menu>>{
//       {&Ui::menu::actadm, "A/c Head", "actadm", [&s] { work::open_at_end(s, "actmst"); }},
//       {&Ui::menu::exit, "Exit", {}, {}, [this] { reject(); }}});
#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <concepts>
#include <functional>
#include <vector>

#include "platform/forms/registry.h"

namespace vemo::platform {

class form;

// A control of a .ui file's class `Ui`, by its member (declared in `Ui` or in
// the Ui_ class it derives from).
template <class Ui, class Base>
class member_of {
 public:
  template <class C, std::derived_from<Base> W>
  requires std::derived_from<Ui, C> member_of(W* C::*member)
      : get_([member](Ui& ui) -> Base* { return ui.*member; }) {}
  Base* operator()(Ui& ui) const { return get_(ui); }

 private:
  std::function<Base*(Ui&)> get_;
};

// One entry, its button already taken from the form's controls.
struct menu_item {
  QAbstractButton* button = nullptr;
  QString caption;                // as in the .ui file with its access mark; empty: not checked
  target to;                      // opened after `prepare`; empty with no `act`: inert
  std::function<void()> prepare;  // run before `to` opens
  std::function<void()> act;      // run instead of opening `to`, which then only enables it
  std::function<bool()> when;     // a further condition for the button to be enabled
};

template <class Ui>
struct menu_entry {
  member_of<Ui, QAbstractButton> button;
  QString caption;  // omitted members are empty
  target to;
  std::function<void()> prepare;
  std::function<void()> act;
  std::function<bool()> when;
};

template <class Ui>
struct menu_section {
  member_of<Ui, QLabel> heading;
  QString text;  // the heading as in the .ui file
  std::vector<menu_entry<Ui>> entries;
};

// What was laid out, in the order of the data.
struct menu_layout {
  std::vector<QAbstractButton*> buttons;
  std::vector<QLabel*> headings;
};

// Binds one entry's button: checks its caption (std::logic_error when the .ui
// file has another), enables it and wires the click in the form's boundary.
void lay_out(form& f, const menu_item& item);
// Checks a heading's text; std::logic_error when the .ui file has another.
void check_heading(const QLabel* heading, const QString& text);

template <class Ui>
std::vector<QAbstractButton*> lay_out(form& f, Ui& ui, const std::vector<menu_entry<Ui>>& entries) {
  std::vector<QAbstractButton*> out;
  for (const auto& e : entries) {
    lay_out(f, {e.button(ui), e.caption, e.to, e.prepare, e.act, e.when});
    out.push_back(e.button(ui));
  }
  return out;
}

template <class Ui>
menu_layout lay_out(form& f, Ui& ui, const std::vector<menu_section<Ui>>& sections) {
  menu_layout out;
  for (const auto& s : sections) {
    QLabel* heading = s.heading(ui);
    check_heading(heading, s.text);
    out.headings.push_back(heading);
    for (auto* b : lay_out(f, ui, s.entries)) out.buttons.push_back(b);
  }
  return out;
}

}  // namespace vemo::platform
