/*
 * Fills the purchase settings dialog by hand from the first row of `pursetup` and writes that row
 * back on save. The constructor pairs each code box with a read-only name box and hangs code_left
 * on the code box as its leave check, which resolves the code in `actmst` and fills the name.
 * save_exit gathers the boxes into one set of changes, then appends the row or replaces it. Text
 * passes through platform::shown on its way to a box and platform::stored on its way back.
 */
#include "gst/purchase/forms/pursetup.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "table/record_hold.h"
#include "ui_pursetup.h"

namespace vemo::gst::purchase {

namespace {

using table::area;
using table::value;

// End of file, a missing column and a value that is not text all read as "", so callers need no
// check of their own for a table without the column.
std::string text_at(const area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return "";
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : "";
}

}  // namespace

pursetup::pursetup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::pursetup>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  area& ps = data::open(s_, "pursetup");
  area& act = data::open(s_, "actmst");
  ps.go_top();
  // A null name_col marks a name that `pursetup` does not keep; it is looked up in `actmst` by the
  // code instead.
  const struct {
    QLineEdit *code, *name;
    const char *code_col, *name_col;
  } pairs[] = {{u.purschac, u.purschnm, "purschac", "purschnm"},
               {u.focac, u.focnm, "focac", "focnm"},
               {u.pckac, u.pcknm, "pckac", "pcknm"},
               {u.postac, u.postnm, "postac", "postnm"},
               {u.roac, u.ronm, "roac", "ronm"},
               {u.rebac, u.rebnm, "rebac", "rebnm"},
               {u.taxpaidcd, u.taxpaidnm, "taxpaidcd", "taxpaidnm"},
               {u.comm_ac, u.commnm, "comm_ac", nullptr},
               {u.tcs_ac, u.tcsnm, "tcs_ac", nullptr}};
  for (const auto& p : pairs) {
    platform::upper_as_typed(p.code);
    p.name->setReadOnly(true);
    p.code->setText(platform::shown(text_at(ps, p.code_col), ps));
    if (p.name_col) {
      p.name->setText(platform::shown(text_at(ps, p.name_col), ps));
    } else if (uint32_t r = ps.eof() || text_at(ps, p.code_col).empty()
                                ? 0
                                : ledger::row_of_code(act, "act_code", text_at(ps, p.code_col))) {
      act.go(r);
      p.name->setText(platform::shown(text_at(act, "am_name"), act));
    }
    // The two box pointers are copied into the handler because `p` is gone once the loop ends.
    field(p.code, {.valid = [this, c = p.code, n = p.name](Qt::Key) { return code_left(c, n); },
                   .skip_valid_on_escape = true});
  }
  auto* rate = new platform::field_entry(platform::field_kind::number, u.schg);
  rate->set_width(5, 2);
  u.schg->setValidator(rate);
  if (!ps.eof() && ps.column("pur_schg") >= 0)
    u.schg->setText(QString::fromStdString(ps.get("pur_schg").number().str(2)));
  on_click(u.save, [this] { save_exit(); });
  set_cancel(u.save);
}

pursetup::~pursetup() = default;

// Returning false refuses the code typed. A blank code is accepted and clears both boxes.
bool pursetup::code_left(QLineEdit* code, QLineEdit* name) {
  const std::string typed = code->text().trimmed().toStdString();
  if (typed.empty()) {
    code->clear();
    name->clear();
    return true;
  }
  area& act = data::open(s_, "actmst");
  uint32_t r = ledger::row_of_code(act, "act_code", typed);
  if (r) {
    act.go(r);
  } else {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The name order makes the seek treat the typed text as the start of an account name, so the
    // list opens near it. The row `act` stands on afterwards is taken as the choice, and end of
    // file as none.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(typed)), true);
    prog().forms().open(common::names::actlst, this, typed);
    data::set_order(act, "act_code");
    if (act.eof()) return false;
  }
  // Found directly or picked from the list, the current account row supplies both boxes, so the
  // typed text gives way to am_code.
  code->setText(platform::shown(text_at(act, "am_code"), act));
  name->setText(platform::shown(text_at(act, "am_name"), act));
  return true;
}

void pursetup::save_exit() {
  if (!msg().ask("Are You Sure To Exist")) return;
  auto& u = *ui_;
  area& ps = data::open(s_, "pursetup");
  ps.go_top();
  auto stored = [&](const QLineEdit* e) {
    return value(platform::stored(e->text().trimmed(), ps));
  };
  const std::pair<const char*, const QLineEdit*> cols[] = {
      {"purschac", u.purschac},   {"purschnm", u.purschnm},   {"focac", u.focac},
      {"focnm", u.focnm},         {"pckac", u.pckac},         {"pcknm", u.pcknm},
      {"postac", u.postac},       {"postnm", u.postnm},       {"roac", u.roac},
      {"ronm", u.ronm},           {"rebac", u.rebac},         {"rebnm", u.rebnm},
      {"taxpaidcd", u.taxpaidcd}, {"taxpaidnm", u.taxpaidnm}, {"comm_ac", u.comm_ac},
      {"tcs_ac", u.tcs_ac}};
  table::changes c;
  for (const auto& [col, e] : cols)
    if (ps.column(col) >= 0) c.emplace_back(col, stored(e));
  // A rate that does not read as a number is stored as 0.
  if (ps.column("pur_schg") >= 0)
    c.emplace_back("pur_schg", value(platform::field_entry::number_of(u.schg->text()).value_or(0)));
  if (ps.eof()) {
    ps.append(c);
  } else {
    // The hold lasts to the end of this branch and so covers the replace.
    const table::record_hold held(ps, ps.recno());
    ps.replace(c);
  }
  ps.sync();
  accept();
}

}  // namespace vemo::gst::purchase
