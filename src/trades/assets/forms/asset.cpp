/*
 * Shows one row of the asset table and turns the boxes into an entry for store_entry(). fill() or
 * propose() sets the starting state, the leave checks complete it while the user types, and
 * store() joins that state with the box texts. vendor_ carries the address and town, which have no
 * box here, so it has to follow the entry shown. The leave checks do nothing in viewing mode and
 * are skipped on Escape, which is why store() tests the type once more.
 */
#include "trades/assets/forms/asset.h"

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "output/forms/report_dates.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "trades/mill/forms/boxes.h"
#include "trades/names.h"
#include "ui_asset.h"

namespace vemo::trades::assets {

using k = platform::field_kind;

namespace {

// Runs while the base class is being constructed, before items_ and act_ are bound. That order
// matters: close_all() destroys the open areas, so a reference taken earlier would dangle.
table::area& opened(table::session& s, const char* name) {
  s.close_all();
  data::open(s, "actmst");
  data::open(s, "items");
  return data::open(s, name);
}

}  // namespace

asset::asset(platform::program& prog, table::session& s, QWidget* parent)
    : record_screen(prog, s, opened(s, "asset"), parent),
      ui_(std::make_unique<Ui::asset>()),
      items_(data::open(s, "items")),
      act_(data::open(s, "actmst")) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  fields_ = platform::binder({{u.num, "a_num", k::number, platform::viewing},
                              {u.date, "a_date", k::date},
                              {u.icode, "a_icode", k::upper},
                              {u.iname, "a_iname", k::text, platform::viewing},
                              {u.pcode, "a_pcode", k::upper},
                              {u.pname, "a_pname", k::text, platform::viewing},
                              {u.type, "a_type", k::upper},
                              {u.serial, "a_serial", k::text},
                              {u.remark, "a_remark", k::upper}});
  // The limits for serial and remark equal the widths values_of() cuts to, so text typed here is
  // not shortened on saving.
  u.icode->setMaxLength(4);
  u.pcode->setMaxLength(4);
  u.type->setMaxLength(1);
  u.serial->setMaxLength(20);
  u.remark->setMaxLength(40);
  wire({u.add, u.modify, u.remove, u.next, u.prior, u.exit, u.save, u.cancel}, {u.list, u.stock});
  field(u.date, {.valid = [this](Qt::Key key) { return date_left(key); },
                 .skip_valid_on_escape = true});
  field(u.icode, {.valid =
                      [this](Qt::Key) {
                        item_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  field(u.pcode, {.valid =
                      [this](Qt::Key) {
                        vendor_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  field(u.type, {.valid = [this](Qt::Key key) { return type_left(key); },
                 .skip_valid_on_escape = true});
  on_click(u.list, [this] { open_list(); });
  on_click(u.stock, [this] { open_stock(); });
  // A filter or index order left on the area would change which row counts as the last one.
  a_.clear_filter();
  a_.set_order("");
  open_on_last();
}

asset::~asset() = default;

// Refuses to leave the box on an unreadable date (without a message of its own), an empty one, or
// one outside the financial year; the first and last day of the year both pass.
bool asset::date_left(Qt::Key) {
  if (mode() == platform::viewing) return true;
  const auto d = output::typed_date(ui_->date);
  if (!d) return false;
  const runtime::year_vars& y = ctx().year;
  if (d->empty() || *d < y.org_fdt || y.org_end < *d) {
    msg().box("Date is Out of financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void asset::item_left() {
  if (mode() != platform::viewing) mill::take_item(*this, items_, ui_->icode, ui_->iname);
}

// Takes the vendor by exact code, or else from the account list. Text that is no known code is
// then sought as a name, so the list opens near it.
void asset::vendor_left() {
  if (mode() == platform::viewing) return;
  const std::string typed = base::alltrim(mill::box_text(ui_->pcode));
  uint32_t r = typed.empty() ? 0 : ledger::row_of_code(act_, "act_code", typed);
  if (!r) {
    act_.clear_filter();
    data::set_order(act_, "act_name");
    // A failed seek that still rests on a row keeps that row as the starting point; with nothing
    // typed, or at the end of the file, the list starts at the top.
    if (typed.empty() || !act_.seek(table::value(typed), true) || act_.eof())
      if (typed.empty() || act_.eof()) act_.go_top();
    if (prog().forms().has(common::names::actlst))
      prog().forms().open(common::names::actlst, this, typed);
    // The choice comes back as the position of act_. Without a usable row the boxes and vendor_
    // stay as they were.
    if (act_.eof() || act_.bof() || act_.deleted()) return;
    r = act_.recno();
  }
  act_.go(r);
  vendor_ = vendor_of(act_);
  mill::show_text(ui_->pcode, vendor_.code, act_);
  mill::show_text(ui_->pname, vendor_.name, act_);
}

bool asset::type_left(Qt::Key) {
  if (mode() == platform::viewing) return true;
  const std::string t = mill::box_text(ui_->type);
  if (t == "I" || t == "O") return true;
  msg().box(in_out_message, "", runtime::buttons::ok);
  return false;
}

// The row is read a second time through entry_at() because the binder has no box for the address
// and town. A shown() of 0 means there is no row, and vendor_ stays empty.
void asset::fill() {
  fields_.fill(a_);
  vendor_ = {};
  if (shown()) vendor_ = entry_at(a_, shown()).party;
}

// The number is only a proposal: store_entry() may draw another one. Clearing vendor_ keeps the
// address of the entry shown before out of the new one.
void asset::propose() {
  proposed_ = next_entry(a_);
  a_.go_bottom();
  if (!a_.eof()) a_.skip(1);
  vendor_ = {};
  ui_->num->setText(QString::number(proposed_));
  output::show_date(ui_->date, output::today_within(ctx().year.org_end));
}

std::optional<uint32_t> asset::pick() {
  if (!shown()) return std::nullopt;
  return shown();
}

mill::stored asset::store() {
  auto& u = *ui_;
  entry e;
  // The number does not come from its box: a new entry uses the proposal, a changed one keeps the
  // number in its row.
  e.num = mode() == platform::adding ? proposed_ : entry_at(a_, shown()).num;
  e.day = output::typed_date(u.date).value_or(base::date());
  e.icode = base::alltrim(mill::box_text(u.icode));
  e.iname = platform::stored(u.iname->text(), a_);
  e.party = vendor_;
  e.party.code = base::alltrim(mill::box_text(u.pcode));
  // The address and town belong to the vendor taken. If vendor_ holds code A1 but the box now says
  // B2, they are dropped, and the next line fills in the name from its box.
  if (e.party.code != vendor_.code) e.party = {e.party.code, "", "", ""};
  e.party.name = platform::stored(u.pname->text(), a_);
  e.type = mill::box_text(u.type);
  e.serial = base::rtrim(platform::stored(u.serial->text(), a_));
  e.remark = base::upper(base::rtrim(platform::stored(u.remark->text(), a_)));
  // Caught here, the error puts the focus back on the box and returns a message; store_entry()
  // would throw for the same type.
  if (e.type != "I" && e.type != "O") {
    u.type->setFocus();
    return {0, 0, false, in_out_message};
  }
  // Record number 0 asks for an append, another one for an update of that row.
  const stored_entry st = store_entry(s_, mode() == platform::adding ? 0 : shown(), e);
  return {st.recno, st.num, st.redrawn, {}};
}

QWidget* asset::first_field(platform::edit_mode) const { return ui_->date; }

void asset::erase(uint32_t recno) { delete_entry(s_, recno); }

void asset::open_list() {
  prog().forms().open(names::asslist, this);
  // The dialog's scans may have moved the asset area, so the row is shown afresh.
  show_row(shown());
}

void asset::open_stock() {
  prog().forms().open(names::asstock, this);
  show_row(shown());
}

}  // namespace vemo::trades::assets
