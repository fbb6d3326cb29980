/*
 * Lays menu entries over existing buttons and checks which are enabled, what they run and which
 * layouts are refused. The layout names its controls by pointers to members of menu_ui, and
 * lay_out resolves them against the controls that lay has made. Routines and actions add their
 * names to one list, so its contents show both what ran and in which order.
 */
#include <QLabel>
#include <QPushButton>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/label_button.h"
#include "platform/forms/menu_builder.h"
#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

using menu_builder_test = vemo::testing::harness;

// The controls of a menu as a .ui file's class has them.
struct menu_ui {
  QLabel* heading;
  QPushButton* open;
  QPushButton* missing;
  QPushButton* inert;
  QPushButton* own;
  label_button* off;
};

// The form is the parent of these controls, so the pointers are good while it lives.
menu_ui lay(form& f) {
  return {new QLabel("REPORTS", &f),       new QPushButton("&Open", &f),
          new QPushButton("&Missing", &f), new QPushButton("&Inert", &f),
          new QPushButton("O&wn", &f),     new label_button("O&ff", &f)};
}

TEST_F(menu_builder_test, entries_open_their_targets_act_or_stay_inert) {
  std::vector<std::string> seen;
  prog.forms().add_routine("ledger", [&](program&, QWidget*) { seen.push_back("ledger"); });
  prog.forms().add_routine("backup", [&](program&, QWidget*) { seen.push_back("backup"); });
  form f(prog);
  menu_ui u = lay(f);
  // "voucher" is not registered, which disables its button. An entry with neither target nor
  // action stays enabled but does nothing, and a condition that returns false disables its button.
  menu_layout laid = lay_out(
      f, u,
      std::vector<menu_section<menu_ui>>{
          {&menu_ui::heading,
           "REPORTS",
           {{&menu_ui::open, "&Open", "ledger", [&] { seen.push_back("prepare"); }},
            {&menu_ui::missing, "&Missing", "voucher"},
            {&menu_ui::inert},
            {&menu_ui::own, {}, "backup", {}, [&] { seen.push_back("own"); }},
            {&menu_ui::off, {}, {}, {}, [&] { seen.push_back("off"); }, [] { return false; }}}}});
  EXPECT_EQ(laid.headings, std::vector<QLabel*>{u.heading});
  EXPECT_EQ(laid.buttons,
            (std::vector<QAbstractButton*>{u.open, u.missing, u.inert, u.own, u.off}));

  struct state {
    QAbstractButton* button;
    bool enabled;
  };
  for (auto [b, enabled] : {state{u.open, true}, state{u.missing, false}, state{u.inert, true},
                            state{u.own, true}, state{u.off, false}})
    EXPECT_EQ(b->isEnabled(), enabled) << b->text().toStdString();

  show(f);
  // The keys match the mnemonics of Open, Inert and Own.
  for (auto key : {Qt::Key_O, Qt::Key_I, Qt::Key_W}) press(f, Qt::ALT | key);
  // The preparation runs before its target. The entry with its own action runs that in place of
  // its target, so "backup" is absent.
  EXPECT_EQ(seen, (std::vector<std::string>{"prepare", "ledger", "own"}));
}

TEST_F(menu_builder_test, a_caption_or_heading_other_than_the_layouts_is_refused) {
  form f(prog);
  menu_ui u = lay(f);
  using entries = std::vector<menu_entry<menu_ui>>;
  // The ampersand is part of the comparison: "Open" does not match "&Open".
  EXPECT_THROW(lay_out(f, u, entries{{&menu_ui::open, "Open", "ledger"}}), std::logic_error);
  EXPECT_THROW(lay_out(f, u, std::vector<menu_section<menu_ui>>{{&menu_ui::heading, "REPORT", {}}}),
               std::logic_error);
  EXPECT_NO_THROW(lay_out(f, u, entries{{&menu_ui::open, "&Open", "ledger"}}));
}

}  // namespace
}  // namespace vemo::platform::testing
