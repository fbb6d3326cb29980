#pragma once
// A billing year for the account tools: the year folder with its tables, the
// billing menus, the masters' forms registered, a recording account pick list
// and helpers to type into a form.
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "base/text.h"
#include "common/names.h"
#include "masters/forms/register.h"
#include "startup/forms/billing_fixture.h"

namespace vemo::masters::testing {

using table::value;

class account_tools_test : public startup::testing::billing_test {
 protected:
  account_tools_test() {
    register_names(prog, program_sv);
    // The account pick list closes on the row the caller put current.
    prog.forms().add_form(common::names::actlst,
                          [this](platform::program& p, const std::string& text) {
                            picked.push_back(text);
                            auto* v = new platform::form(p);
                            v->setModal(true);
                            QTimer::singleShot(0, v, [v] { v->reject(); });
                            return v;
                          });
  }
  table::area& table_of(const char* name) { return s->used(name) ? s->select(name) : s->use(name); }
  void account(const char* code, const char* name, const char* town, const char* type,
               base::decimal obal = 0, table::changes more = {}) {
    table::changes c = {{"am_code", value(code)},
                        {"am_name", value(name)},
                        {"am_town", value(town)},
                        {"am_type", value(type)},
                        {"am_obal", value(obal)}};
    for (auto& m : more) c.push_back(m);
    table_of("actmst").append(c);
  }
  std::string text(table::area& a, const char* col) { return base::rtrim(a.get(col).text()); }
  // Types into the focused control of `w` (a grid's editor once the first key opened it).
  static void type(QWidget& w, const QString& t) {
    for (QChar c : t) QTest::keyClicks(w.focusWidget() ? w.focusWidget() : &w, QString(c));
  }
  static void enter(QWidget& w, const QString& t) {
    type(w, t);
    press(w, Qt::Key_Return);
  }
  // Clears the focused text box and types `t` with Enter.
  static void retype(QWidget& w, const QString& t) {
    if (auto* e = qobject_cast<QLineEdit*>(w.focusWidget())) e->clear();
    enter(w, t);
  }
  std::vector<std::string> picked;
};

}  // namespace vemo::masters::testing
