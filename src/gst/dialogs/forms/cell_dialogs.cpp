/*
 * Opens the dialogs that belong to a cell of the sale line grid and shows the item's earlier rates
 * beside it. The cell functions test switches, item fields and sale type fields, and open the
 * dialogs one after another on the same row, so a later dialog finds what an earlier one stored.
 * Each passes through open(), which puts the line cursor on its row before and after. Some results
 * are applied here afterwards, such as the figure of zvocalc. The earlier rate grids are views
 * over cursors refilled for the line's item.
 */
#include "gst/dialogs/forms/cell_dialogs.h"

#include <QKeyCombination>
#include <QLabel>
#include <QLineEdit>

#include "base/text.h"
#include "common/evaluator.h"
#include "common/names.h"
#include "data/settings.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/dialogs/line_rows.h"
#include "gst/names.h"
#include "gst/sales/line_entry.h"
#include "platform/forms/registry.h"

namespace vemo::gst::dialogs {

using table::value;

namespace {

bool on(table::session& s, const char* col) { return data::setting(s, "printset", col) == "Y"; }

// Upper case makes "y" count as "Y". Without a current sale type the text is blank, so the
// comparisons made with it fail.
std::string sale_type_text(table::session& s, const char* col) {
  table::area* t = s.find("invsetup");
  return t && !t->eof() ? base::upper(text_at(*t, col)) : std::string();
}

// The line's item made the current row of `items`; null when there is none.
table::area* line_item(const cell_env& e) {
  // Moves two cursors: the lines to the row and items to its item. Dialogs opened afterwards read
  // the current row of items, so callers may want this for the move alone.
  table::area* items = e.s.find("items");
  e.lines.go(e.recno);
  if (!items || !find_item(*items, text_at(e.lines, "id_icode"))) return nullptr;
  return items;
}

// A dialog with a result needs its own branch, as void cannot be held in a variable. An
// unregistered name yields a default result, which for a decimal is 0 and is treated by
// detail_cell as nothing to apply.
template <class N, class... A>
auto open(const cell_env& e, const N& n, const A&... args) {
  e.lines.go(e.recno);
  using R = typename N::result_type;
  if constexpr (std::is_void_v<R>) {
    if (e.prog.forms().has(n)) e.prog.forms().open(n, e.caller, args...);
    e.lines.go(e.recno);
  } else {
    R r{};
    if (e.prog.forms().has(n)) r = e.prog.forms().open(n, e.caller, args...);
    e.lines.go(e.recno);
    return r;
  }
}

}  // namespace

void detail_cell(const cell_env& e, bool by_enter) {
  table::area& l = e.lines;
  l.go(e.recno);
  // Called for its effect on items; zvocalc reads the pack weight from that row.
  line_item(e);
  if (text_at(l, "id_idesc") == "**") open(e, names::srnform);
  if (on(e.s, "add_narr")) open(e, common::names::notepad);
  if (by_enter && (on(e.s, "sawsize") || on(e.s, "plywood") || on(e.s, "sawsize2")))
    open(e, names::sawsize);
  if (on(e.s, "footwear")) open(e, names::desc2);
  if (on(e.s, "batch")) open(e, names::batch);
  if (on(e.s, "vehicle")) open(e, names::vehinfo);
  const bool zvo = on(e.s, "zvo"), salvond = on(e.s, "salvond"), tobrane = on(e.s, "tobrane");
  if (zvo || salvond || tobrane) {
    const decimal rate = open(e, names::zvocalc);
    // Uses the weight zvocalc has just stored: 15 per tin and 4 bags give quantity 60.
    if (on(e.s, "oil"))
      write_present(l, {{"id_qty", value(number_at(l, "id_wgt") * number_at(l, "id_bags"))}});
    // 0 means no result, and the line keeps its figures. Otherwise the one number is a rate under
    // zvo and a quantity under the other two switches.
    if (!rate.is_zero()) {
      if (zvo) write_present(l, {{"id_rate", value(rate)}});
      if (salvond || tobrane) write_present(l, {{"id_qty", value(rate)}});
    }
  }
  if (on(e.s, "glass")) open(e, names::glass);
  if (on(e.s, "textile")) open(e, common::names::textile);
  l.go(e.recno);
}

void hsn_cell(const cell_env& e) {
  if (on(e.s, "batch2")) open(e, names::sbatch);
}

void quantity_cell(const cell_env& e) {
  table::area& l = e.lines;
  table::area* items = line_item(e);
  if ((e.bill.kind == "P" || e.bill.kind == "M") && sale_type_text(e.s, "inv_vr") == "O")
    open(e, names::exprate, bill_currency(e.s, e.bill));
  // Finds the item again after exprate, so that the tests below read the right row of items.
  line_item(e);
  // Three outcomes: "Y" asks for the amount, no item or a zero cess_mts clears it, and a nonzero
  // cess_mts leaves the stored amount alone.
  if (items && text_at(*items, "extcess") == "Y")
    open(e, names::extcess);
  else if (!items || number_at(*items, "cess_mts").is_zero())
    write_present(l, {{"id_extcess", value(decimal())}});
  if (on(e.s, "nccdcalc")) open(e, names::nccdcalc);
  l.go(e.recno);
  // Read after the earlier dialogs, on the restored row. The rate is worked out again once forcurs
  // has closed, whichever way it was left: 12.50 at 83.155 is 1039.4375, stored as 1039.44.
  if (!number_at(l, "id_fcur").is_zero()) {
    open(e, names::forcurs);
    write_present(
        l, {{"id_rate", value(base::round(number_at(l, "id_fcur") * number_at(l, "id_frs"), 2))}});
  }
  if (on(e.s, "miskor") || on(e.s, "gluto") || on(e.s, "item_disc")) open(e, names::disc);
  if (on(e.s, "manual_tax")) open(e, names::manualtax);
  if (sale_type_text(e.s, "margin_yn") == "Y") {
    open(e, names::margform);
    e.prog.keyboard(QKeyCombination(Qt::CTRL | Qt::Key_A));
  }
  l.go(e.recno);
}

void quantity_cell_after(const cell_env& e) {
  if (sale_type_text(e.s, "pack_list") == "Y" && e.bill.kind != "P") open(e, common::names::pklist);
}

void item_taken(const cell_env& e) {
  table::area* items = line_item(e);
  // A line that already has a rate is not asked again.
  if (items && number_at(e.lines, "id_rate").is_zero() && text_at(*items, "pack_rate") == "Y")
    open(e, names::calcrt1);
}

currency bill_currency(table::session& s, const sale_bill& b) {
  currency c;
  (void)s;
  // A column that is absent, or holds another type than expected, leaves the default of that
  // member.
  auto at = [&](const char* col) -> const value* {
    auto it = b.header.find(col);
    return it == b.header.end() ? nullptr : &it->second;
  };
  if (const value* v = at("IM_CURR"); v && v->type() == value::kind::text) c.name = v->text();
  if (const value* v = at("IM_CURRS"); v && v->type() == value::kind::number)
    c.rupees = v->number();
  return c;
}

std::optional<decimal> calc_for(platform::program& prog, QWidget* caller, const decimal& cell) {
  // The calculator hands its result over through evalval, so it must have closed before that is
  // read.
  prog.forms().open(common::names::calc, caller);
  return common::calc_lands(cell, prog.ctx().doc.evalval);
}

// --- earlier rates

earlier_grids::earlier_grids(table::session& s, QWidget* parent)
    : s_(s), sales_(new platform::grid(parent)), purchases_(new platform::grid(parent)) {
  // Without focus the grids cannot take the keyboard from the line grid; they stay hidden until
  // rows are found.
  for (platform::grid* g : {sales_, purchases_}) {
    g->setFocusPolicy(Qt::NoFocus);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->hide();
  }
}

void earlier_grids::show_for(table::area& line, const std::string& pcode, bool adding,
                             const std::string& last_year, QWidget* caption) {
  // The fillings and the binding move record pointers, so the line's place is remembered for the
  // writes and the return.
  const uint32_t at = line.recno();
  const std::string icode = text_at(line, "id_icode");
  if (adding && on(s_, "lastrate")) {
    const size_t n = fill_lastrate(s_, icode, pcode, last_year);
    table::area& lr = *s_.find("lastrate");
    if (n) {
      // The model is a member because the grid goes on reading it after this function returns; a
      // refilled cursor gets a new one.
      sale_rows_ = std::make_unique<platform::area_rows>(lr);
      sales_->bind(sale_rows_.get(), {{"Date", "date", false, 10},
                                      {"Particulars", "desc", false, 25},
                                      {"TD%", "tdrt", false, 5},
                                      {"CD%", "cdrt", false, 5},
                                      {"Spl%", "spl", false, 5},
                                      {"Disc.Rs.", "discrs", false, 7},
                                      {"Sale Qty.", "qty", false, 8},
                                      {"Prev.Rates", "rate", false, 9},
                                      {"M.R.P", "mrp", false, 8}});
      sales_->show();
      line.go(at);
      // An amount other than 0 means the line is already priced, so its rate is not replaced.
      if (on(s_, "pick_lrate") && number_at(line, "id_amt").is_zero()) {
        lr.go_top();
        const decimal rate = number_at(lr, "rate");
        line.go(at);
        write_present(line, {{"id_rate", value(rate)}});
      }
    } else {
      sales_->hide();
    }
  }
  // Unlike the sale grid and the average, purchases are shown when an existing line is edited too.
  if (on(s_, "purrtinv")) {
    if (fill_lastpur(s_, icode, last_year)) {
      pur_rows_ = std::make_unique<platform::area_rows>(*s_.find("lastpur"));
      purchases_->bind(pur_rows_.get(), {{"Date", "date", false, 10},
                                         {"Particulars", "desc", false, 25},
                                         {"Pur.Qty", "qty", false, 8},
                                         {"Pur.Rates", "rate", false, 9},
                                         {"M.R.P", "mrp", false, 8},
                                         {"TD%", "tdrt", false, 5},
                                         {"CD%", "cdrt", false, 5}});
      purchases_->show();
    } else {
      purchases_->hide();
    }
  }
  if (adding && on(s_, "avgprate") && caption) {
    // A caption that is not a label is shown with the text it has.
    if (auto* l = qobject_cast<QLabel*>(caption))
      l->setText(QString::fromStdString(average_purchase(s_, icode)));
    caption->show();
  }
  line.go(at);
}

void earlier_grids::hide() {
  sales_->hide();
  purchases_->hide();
}

}  // namespace vemo::gst::dialogs
