/*
 * Puts a modal entry window over the bagretn table, addressing rows by record number. Two fields
 * carry the state: shown_ is the record on screen and bagch_ says whether the user is browsing,
 * adding or editing. Moving, cancelling, deleting and a successful save all end in show_row, which
 * refills the inputs and returns to browsing. While entering, leaving a code field looks the code
 * up and fills in the name beside it; save then gathers the inputs through typed, has check_return
 * judge them and passes them to store_return.
 */
#include "salesreports/agent/forms/bagretn.h"

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "output/forms/report_dates.h"
#include "output/names.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "salesreports/agent/forms/agent_popup.h"
#include "ui_bagretn.h"

namespace vemo::salesreports::agent {

using k = platform::field_kind;
using table::area;

namespace {

// Runs in the constructor's initializer list because bag_ is a reference and must be bound there.
// The four lookup tables are opened only when the session does not hold them yet, and may be
// absent: name_of then gives blank and the handlers for leaving a code field return early.
table::area& opened(table::session& s) {
  for (const char* t : {"actmst", "items", "setup", "agtmst"})
    if (!s.find(t)) data::open_if_exists(s, t);
  return data::open(s, "bagretn");
}

// Brings typed text to the form used for lookups and storing: " ab1 " becomes "AB1".
std::string code_of(const QLineEdit* e) {
  return base::alltrim(base::upper(e->text().toStdString()));
}

// The name column of the row of `code` in `table`, blank when missing.
QString name_of(table::session& s, const char* table, const char* tag, const char* column,
                const std::string& code) {
  area* a = s.find(table);
  if (!a || code.empty()) return {};
  const uint32_t r = ledger::row_of_code(*a, tag, code);
  if (!r) return {};
  // Moves the lookup table's current row and does not put it back.
  a->go(r);
  return platform::shown(a->text(column), *a);
}

// The first live row after (forward) or before `from` in entry order; 0 when none.
uint32_t live_row(area& a, uint32_t from, bool forward) {
  // Forward from 0 starts at record 1. Backward with 10 records and `from` 11 visits 10 down to 1,
  // because the test compares r before lowering it; `from` 1 or 0 visits nothing. The area is left
  // on the last row looked at, so callers must position it again.
  const uint32_t n = a.reccount();
  if (forward) {
    for (uint32_t r = from + 1; r <= n; ++r) {
      a.go(r);
      if (!a.deleted()) return r;
    }
  } else {
    for (uint32_t r = std::min(from, n + 1); r-- > 1;) {
      a.go(r);
      if (!a.deleted()) return r;
    }
  }
  return 0;
}

}  // namespace

bagretn_form::bagretn_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), bag_(opened(s)), ui_(std::make_unique<Ui::bagretn>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  fields_ = platform::binder({{u.date, "r_date", k::date},
                              {u.acode, "r_acode", k::upper},
                              {u.pcode, "r_pcode", k::upper},
                              {u.icode, "r_icode", k::upper},
                              {u.bags, "r_bag", k::number}});
  for (QLineEdit* e : {u.acode, u.pcode, u.icode}) e->setMaxLength(4);
  for (QWidget* w : {u.aname, u.pname, u.iname}) w->setEnabled(false);
  // The first entry spells out the pair type, which the bare braces after it take on; it also
  // turns the different widget classes into QWidget pointers.
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{u.date, u.acode},
                      {u.acode, u.pcode},
                      {u.pcode, u.icode},
                      {u.icode, u.bags},
                      {u.bags, u.save},
                      {u.save, u.cancel}})
    setTabOrder(a, b);
  field(u.date, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  // Wraps a handler in a rule that answers true, so an unknown code does not hold the user in the
  // field; only the date check can refuse.
  auto taking = [this](void (bagretn_form::*f)()) {
    return platform::form::field_rules{.valid =
                                           [this, f](Qt::Key) {
                                             (this->*f)();
                                             return true;
                                           },
                                       .skip_valid_on_escape = true};
  };
  field(u.acode, taking(&bagretn_form::agent_left));
  field(u.pcode, taking(&bagretn_form::party_left));
  field(u.icode, taking(&bagretn_form::item_left));
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.remove, [this] { remove(); });
  on_click(u.exit, [this] { close(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.send_sms, [this] { send_sms(); });
  // Record numbers are walked directly, so no filter or index order may be in force. Starting one
  // past the count makes the backward search land on the last live row, or 0 when there is none.
  bag_.clear_filter();
  bag_.set_order("");
  show_row(live_row(bag_, bag_.reccount() + 1, false));
}

bagretn_form::~bagretn_form() = default;

void bagretn_form::browse(bool on) {
  auto& u = *ui_;
  for (QWidget* b : {u.add, u.edit, u.next, u.prior, u.remove, u.exit}) b->setVisible(on);
  for (QWidget* b : {u.save, u.cancel}) b->setVisible(!on);
  set_cancel(on ? u.exit : u.cancel);
  fields_.enable(on ? platform::viewing : platform::adding);
  // Comes after fields_.enable, so it has the last word on whether these five inputs accept
  // typing.
  for (QWidget* w : {u.date, u.acode, u.pcode, u.icode, u.bags}) w->setEnabled(!on);
}

void bagretn_form::show_row(uint32_t recno) {
  shown_ = recno;
  bagch_ = 0;
  if (recno) {
    bag_.go(recno);
  } else {
    // With no row to show, the area is moved beyond its last row so that the fill does not pick up
    // that row's values.
    bag_.go_bottom();
    if (!bag_.eof()) bag_.skip(1);
  }
  fields_.fill(bag_);
  const bag_return r = return_at(bag_, recno);
  auto& u = *ui_;
  u.aname->setText(name_of(s_, "agtmst", "agt_code", "agt_name", r.acode));
  u.pname->setText(name_of(s_, "actmst", "act_code", "am_name", r.pcode));
  u.iname->setText(name_of(s_, "items", "item_code", "item_desc", r.icode));
  // Leaves bag_ on the shown row whatever the reads above did to its position.
  if (recno) bag_.go(recno);
  browse(true);
}

// shown_ is left alone, so cancelling returns to the row that was on screen before.
void bagretn_form::add() {
  bagch_ = 1;
  fields_.clear();
  for (QLineEdit* e : {ui_->aname, ui_->pname, ui_->iname}) e->clear();
  output::show_date(ui_->date, output::today_within(ctx().year.org_end));
  browse(false);
  ui_->date->setFocus();
}

void bagretn_form::edit() {
  if (!shown_) return;
  bagch_ = 2;
  browse(false);
  ui_->date->setFocus();
}

void bagretn_form::next() {
  if (const uint32_t r = live_row(bag_, shown_, true))
    show_row(r);
  else
    show_row(shown_);
}

void bagretn_form::prior() {
  if (const uint32_t r = shown_ ? live_row(bag_, shown_, false) : 0)
    show_row(r);
  else
    show_row(shown_);
}

void bagretn_form::remove() {
  if (!shown_) return;
  if (msg().box("Are You Sure To Delete", "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  const uint32_t gone = shown_;
  delete_return(s_, gone);
  // Prefers the previous live row. When record 1 was the one removed, the backward search gives 0
  // and the forward search from 0 takes the first row not deleted.
  uint32_t r = live_row(bag_, gone, false);
  if (!r) r = live_row(bag_, 0, true);
  show_row(r);
}

bag_return bagretn_form::typed() const {
  auto& u = *ui_;
  bag_return r;
  // A date that cannot be read becomes the empty date, leaving the verdict to check_return.
  r.date = output::typed_date(u.date).value_or(base::date());
  r.acode = code_of(u.acode);
  r.pcode = code_of(u.pcode);
  r.icode = code_of(u.icode);
  // Grouping commas are dropped before conversion, so "1,250" is read as 1250.
  r.bags = base::decimal::val(u.bags->text().remove(',').toStdString());
  return r;
}

bool bagretn_form::save() {
  if (bagch_ == 0) return false;
  const bag_return r = typed();
  if (const auto no = check_return(s_, ctx().year, r)) {
    msg().box(no->message, "", runtime::buttons::ok);
    auto& u = *ui_;
    QWidget* at = no->field == bag_field::date    ? u.date
                  : no->field == bag_field::agent ? u.acode
                  : no->field == bag_field::party ? u.pcode
                                                  : u.icode;
    at->setFocus();
    return false;
  }
  // Must be taken before show_row, which sets bagch_ back to 0. Record number 0 tells store_return
  // to add a row.
  const bool adding = bagch_ == 1;
  if (!adding && !shown_) return false;
  const uint32_t recno = store_return(s_, adding ? 0 : shown_, r);
  // Also moves shown_ to the stored record, which send_sms below relies on to position bag_.
  show_row(recno);
  if (adding) {
    area* setup = s_.find("setup");
    bool autosms = false;
    if (setup && setup->column("autosms") >= 0) {
      // Gives the setup table its former position back at the end of this block.
      table::place_kept kept(*setup);
      setup->go_top();
      autosms = !setup->eof() && setup->text("autosms") == "Y";
    }
    if (autosms) send_sms();
  }
  return true;
}

void bagretn_form::cancel() { show_row(shown_); }

// Positions bag_ before the SMS form opens, so the form finds the shown row current, and again
// afterwards in case the form moved it.
void bagretn_form::send_sms() {
  if (shown_) bag_.go(shown_);
  if (prog().forms().has(output::names::sendsms))
    prog().forms().open(output::names::sendsms, this, std::string("B"));
  if (shown_) bag_.go(shown_);
}

// Refuses both an unreadable date and one outside the year, but lets the focus go freely while
// browsing.
bool bagretn_form::date_left() {
  if (bagch_ == 0) return true;
  const auto d = output::typed_date(ui_->date);
  if (d && in_year(*d, ctx().year)) return true;
  msg().box(out_of_year, "", runtime::buttons::ok);
  return false;
}

void bagretn_form::agent_left() {
  if (bagch_ == 0) return;
  area* agt = s_.find("agtmst");
  if (!agt) return;
  const std::string typed = code_of(ui_->acode);
  uint32_t r = typed.empty() ? 0 : ledger::row_of_code(*agt, "agt_code", typed);
  if (!r) {
    const auto taken = agent_popup(*this, s_);
    // Nothing taken leaves both boxes as they were.
    if (!taken) return;
    r = *taken;
  }
  agt->go(r);
  ui_->acode->setText(platform::shown(agt->text("agt_code"), *agt));
  ui_->aname->setText(platform::shown(agt->text("agt_name"), *agt));
}

void bagretn_form::party_left() {
  if (bagch_ == 0) return;
  area* act = s_.find("actmst");
  if (!act) return;
  const std::string typed = code_of(ui_->pcode);
  // "act_code" names the index tag; the column holding the code is am_code.
  uint32_t r = typed.empty() ? 0 : ledger::row_of_code(*act, "act_code", typed);
  if (!r) {
    // The list form returns no value here. The table itself carries the choice: it is set to name
    // order from the top, and the row it stands on afterwards is the one taken.
    act->clear_filter();
    data::set_order(*act, "act_name");
    act->go_top();
    if (prog().forms().has(common::names::actlst))
      prog().forms().open(common::names::actlst, this, std::string());
    if (act->eof() || act->bof() || act->deleted()) return;
    r = act->recno();
  }
  act->go(r);
  ui_->pcode->setText(platform::shown(act->text("am_code"), *act));
  ui_->pname->setText(platform::shown(act->text("am_name"), *act));
}

// Works as party_left does, with the items table's current row carrying the choice back from the
// list.
void bagretn_form::item_left() {
  if (bagch_ == 0) return;
  area* it = s_.find("items");
  if (!it) return;
  const std::string typed = code_of(ui_->icode);
  uint32_t r = typed.empty() ? 0 : ledger::row_of_code(*it, "item_code", typed);
  if (!r) {
    it->clear_filter();
    data::set_order(*it, "item_desc");
    it->go_top();
    if (prog().forms().has(common::names::itemlst))
      prog().forms().open(common::names::itemlst, this, std::string());
    if (it->eof() || it->bof() || it->deleted()) return;
    r = it->recno();
  }
  it->go(r);
  ui_->icode->setText(platform::shown(it->text("item_code"), *it));
  ui_->iname->setText(platform::shown(it->text("item_desc"), *it));
}

}  // namespace vemo::salesreports::agent
