/*
 * Records a milling: the quantity milled and, for each product, a rate, a quantity and the running
 * total. The arithmetic belongs to the `outturn` value: a handler reads the boxes into one with
 * `boxes()`, lets it recompute, and writes back the results. Taking a type loads its shares as the
 * rates, editing the milled quantity or a rate recomputes quantities, and a quantity can also be
 * typed over. The total and the party, item and type names are for display and are not bound to
 * columns.
 */
#include "trades/mill/forms/milling.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "trades/mill/forms/boxes.h"
#include "trades/mill/forms/masters.h"
#include "trades/mill/tables.h"
#include "trades/names.h"
#include "ui_milling.h"

namespace vemo::trades::mill {

using k = platform::field_kind;

milling::milling(platform::program& prog, table::session& s, QWidget* parent)
    : record_screen(prog, s, data::open(s, "milling"), parent),
      ui_(std::make_unique<Ui::milling>()),
      job_(data::open(s, "job_mst")),
      items_(data::open(s, "items")),
      types_(data::open(s, "jobsetup")) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Both arrays are indexed by product, in step with `rate_columns`, `qty_columns` and
  // `share_columns`. A change of order in one must be made in all, or values land in another
  // product's column.
  rates_ = {u.rc_rt, u.br_rt, u.fs_rt, u.hsk_rt, u.dry_rt};
  qtys_ = {u.rc_qty, u.br_qty, u.fs_qty, u.hsk_qty, u.dry_qty};
  std::vector<platform::binding> b = {
      {u.num, "m_no", k::number},       {u.date, "m_date", k::date},
      {u.pcode, "m_pcode", k::upper},   {u.icode, "m_icode", k::upper},
      {u.variety, "variety", k::upper}, {u.cqty, "m_cqty", k::number},
      {u.type, "m_type", k::upper}};
  for (int p = 0; p < products; ++p) {
    b.push_back({rates_[p], rate_columns[p], k::number});
    b.push_back({qtys_[p], qty_columns[p], k::number});
  }
  fields_ = platform::binder(std::move(b));
  for (QLineEdit* e : {u.pname, u.iname, u.tdesc, u.total}) e->setReadOnly(true);
  u.pcode->setMaxLength(4);
  u.icode->setMaxLength(4);
  u.type->setMaxLength(3);
  wire({u.add, u.modify, u.remove, u.next, u.prior, u.exit, u.save, u.cancel}, {u.print_list});
  field(u.num,
        {.valid = [this](Qt::Key key) { return number_left(key); }, .skip_valid_on_escape = true});
  field(u.date,
        {.valid = [this](Qt::Key key) { return date_left(key); }, .skip_valid_on_escape = true});
  field(u.pcode, {.valid =
                      [this](Qt::Key) {
                        party_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  field(u.icode, {.valid =
                      [this](Qt::Key) {
                        item_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  field(u.type, {.valid = [this](Qt::Key) {
          type_left();
          return true;
        }});
  on(u.cqty, &QLineEdit::textEdited, [this](const QString&) { milled_typed(); });
  // Rates recompute on each keystroke, while a typed quantity is totalled once its box is
  // finished. Since `textEdited` ignores `setText`, the handlers' own writes do not set them off
  // again.
  for (int p = 0; p < products; ++p) {
    on(rates_[p], &QLineEdit::textEdited, [this, p](const QString&) { rate_typed(product(p)); });
    on(qtys_[p], &QLineEdit::editingFinished, [this] { totalled(); });
  }
  on_click(u.print_list, [this] { print_list(); });
  a_.clear_filter();
  a_.set_order("");
  open_on_last();
}

milling::~milling() = default;

bool milling::number_left(Qt::Key) {
  if (mode() == platform::viewing) return true;
  const long long n = box_number(ui_->num).to_ll();
  // The number may change on Modify, so the entry's own row is left out of the search. An entry
  // numbered 12 can keep 12, but cannot take 15 if another row has it.
  if (!row_of_number(a_, entries, n, mode() == platform::adding ? 0 : shown())) return true;
  msg().box("This num Already Exist", "", runtime::buttons::ok);
  return false;
}

bool milling::date_left(Qt::Key) {
  if (mode() == platform::viewing) return true;
  return mill::date_left(*this, ui_->date, "Enter Milling Date");
}

void milling::party_left() {
  if (mode() != platform::viewing) take_party(*this, job_, ui_->pcode, ui_->pname);
}

void milling::item_left() {
  if (mode() != platform::viewing) take_item(*this, items_, ui_->icode, ui_->iname);
}

void milling::type_left() {
  if (mode() == platform::viewing) return;
  uint32_t r = type_row(types_, box_text(ui_->type));
  // The list opens only when the typed code is not found. Leaving it without a choice keeps the
  // boxes as they are.
  if (!r) r = pick_type(*this, types_).value_or(0);
  if (!r) return;
  types_.go(r);
  show_text(ui_->type, types_.text("job_type", table::trimmed::right), types_);
  show_text(ui_->tdesc, types_.text("job_desc", table::trimmed::right), types_);
  // The type's shares replace the rates in the boxes, including any typed by hand. The quantities
  // follow only when there is a milled quantity to work from; at zero they stay as they were.
  outturn o = boxes();
  for (int p = 0; p < products; ++p) o.rate[p] = types_.number(share_columns[p]);
  if (!o.milled.is_zero()) o.milled_typed();
  show(o);
}

// Takes the figures as they stand in the boxes, so quantities typed over by hand are part of the
// result.
outturn milling::boxes() const {
  outturn o;
  o.milled = box_number(ui_->cqty);
  for (int p = 0; p < products; ++p) {
    o.rate[p] = box_number(rates_[p]);
    o.qty[p] = box_number(qtys_[p]);
  }
  return o;
}

void milling::show(const outturn& o) {
  for (int p = 0; p < products; ++p) {
    show_number(rates_[p], o.rate[p], 2);
    show_number(qtys_[p], o.qty[p], 3);
  }
  show_number(ui_->total, o.total(), 3);
}

void milling::milled_typed() {
  outturn o = boxes();
  o.milled_typed();
  // The milled box is not rewritten, as setting its text would disturb the cursor while the user
  // is typing there.
  for (int p = 0; p < products; ++p) show_number(qtys_[p], o.qty[p], 3);
  show_number(ui_->total, o.total(), 3);
}

void milling::rate_typed(product p) {
  outturn o = boxes();
  o.rate_typed(p);
  // Only this product's quantity is written, so a quantity typed over for another product
  // survives. The rate box being typed in is left alone.
  show_number(qtys_[p], o.qty[p], 3);
  show_number(ui_->total, o.total(), 3);
}

// Only the total follows a typed quantity; the rate beside it keeps its value.
void milling::totalled() { show_number(ui_->total, boxes().total(), 3); }

void milling::fill() {
  fields_.fill(a_);
  show_text(ui_->pname, party_name(job_, a_.text("m_pcode")), job_);
  show_text(ui_->iname, item_name(items_, a_.text("m_icode")), items_);
  show_text(ui_->tdesc, type_desc(types_, a_.text("m_type")), types_);
  // With no current row the total is blank, not 0.000.
  if (a_.eof()) {
    ui_->total->clear();
    return;
  }
  base::decimal t;
  // Quantities of 60.500, 5.250, 0, 20.000 and 1.250 show a total of 87.000.
  for (const char* c : qty_columns) t += a_.number(c);
  show_number(ui_->total, t, 3);
}

void milling::propose() {
  proposed_ = next_number(a_, entries);
  // Stands past the last row during an Add; an empty table is there already and is not skipped.
  a_.go_bottom();
  if (!a_.eof()) a_.skip(1);
  ui_->num->setText(QString::number(proposed_));
  output::show_date(ui_->date, output::today_within(ctx().year.org_end));
  // These boxes are outside the binder, so they are cleared by hand or the previous entry's names
  // and total would remain.
  for (QLineEdit* e : {ui_->pname, ui_->iname, ui_->tdesc, ui_->total}) e->clear();
}

std::optional<uint32_t> milling::pick() {
  // The list runs in number order for its own sake. The name of the order in use is copied first
  // and put back afterwards, so Next and Prior keep their sequence; an empty name means stored
  // order.
  const std::string order = a_.current_order() ? a_.current_order()->name() : std::string();
  data::set_order(a_, "mno");
  auto r = pop_up(
      *this, a_, "Milling List",
      [](table::area& a) {
        return base::padl(std::to_string(a.number("m_no").to_ll()), 5) + " | " +
               a.day("m_date").dmy();
      },
      true);
  a_.set_order(order);
  return r;
}

stored milling::store() {
  // Repeated because Save can be reached without leaving the number box by a key; the check has
  // already shown its message.
  if (!number_left(no_key)) return {};
  table::row r;
  fields_.gather(r, platform::codepage_of(a_));
  const outturn o = boxes();
  // A quantity too large for its column is refused with a message before anything is stored. The
  // total needs no such check, as it is not stored.
  if (auto why = beyond(a_, "m_cqty", o.milled, "Milling Qty")) return {0, 0, false, *why};
  for (int p = 0; p < products; ++p)
    if (auto why = beyond(a_, qty_columns[p], o.qty[p], "Qty")) return {0, 0, false, *why};
  table::changes values(r.begin(), r.end());
  return store_numbered(a_, entries, mode() == platform::adding ? 0 : shown(), proposed_,
                        box_number(ui_->num).to_ll(), values, "This num Already Exist");
}

// Walks back from the highest row over deleted ones: with 10 rows, of which 9 and 10 are deleted,
// it gives 8. An empty or wholly deleted table gives 0. The method is const, yet it moves the
// table, because `a_` is a reference.
uint32_t milling::last_row() const {
  table::area& a = a_;
  for (uint32_t r = a.reccount(); r >= 1; --r) {
    a.go(r);
    if (!a.deleted()) return r;
  }
  return 0;
}

// Any cancel, of an Add or a Modify, ends on the last entry and not on the one shown before.
uint32_t milling::after_cancel() const { return last_row(); }

QWidget* milling::first_field(platform::edit_mode) const { return ui_->num; }

void milling::print_list() {
  prog().forms().open(names::millreg, this);
  // Returns to the shown entry, since the list dialog works on the same session's tables.
  show_row(shown());
}

}  // namespace vemo::trades::mill
