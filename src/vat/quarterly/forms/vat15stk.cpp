/*
 * Shows worksheet 7 as an editable grid over the caller's own stock rows. One column table drives
 * the headings, the cell texts, which cells can be typed and the fields of the print cursor. An
 * edit is parsed into the row, the row is recalculated and repainted, and a callback renews the
 * totals. Since rows are changed in place, closing without saving still leaves the typed figures
 * in the caller's vector; only Save & Close hands them to save_worksheet.
 */
#include "vat/quarterly/forms/vat15stk.h"

#include <QHeaderView>

#include "base/text.h"
#include "ledger/receipts/forms/outputs.h"
#include "output/forms/report_road.h"
#include "ui_vat15stk.h"
#include "vat/quarterly/forms/vat15_part.h"

namespace vemo::vat::quarterly {

using namespace detail;
using table::value;

namespace {

// A column with a null member is the tax rate, which is text and not a decimal. Code that follows
// member must test it first.
struct sheet_column {
  const char* header;
  const char* field;
  decimal stock_row::*member;
  bool typed;
  int width;
};
const std::vector<sheet_column>& sheet_columns() {
  static const std::vector<sheet_column> c = {
      {"Tax%", "vat_rt", nullptr, false, 7},
      {"Local Purc. Op.Stock     1", "op_stk", &stock_row::op_stk, true, 10},
      {"OP.ITC     2", "op_vat", &stock_row::op_vat, true, 9},
      {"Local Purchase       3", "purc", &stock_row::purc, true, 10},
      {"ITC        4", "pur_itc", &stock_row::pur_itc, true, 9},
      {"Total Stock  Local Purchase    5= 1+3", "tot_stk", &stock_row::tot_stk, false, 10},
      {"TOTAL ITC       6= 2+4", "tot_itc", &stock_row::tot_itc, false, 9},
      {"Local Purchase. Goods Sold   7", "sale", &stock_row::sale, true, 10},
      {"Central Purch.In local sale    8", "pur_int", &stock_row::pur_int, true, 9},
      {"Gp%", "gp_rt", &stock_row::gp_rt, true, 6},
      {"Cost.                 9 =(7-8)-Gp%", "cost", &stock_row::cost, true, 10},
      {"Local Purc. Close Stock   5-9", "bal_stk", &stock_row::bal_stk, false, 10},
      {"ITC. Reserve 10", "itc_resv", &stock_row::itc_resv, true, 9},
      {"ITC. in Vat-15   6-10", "itc_util", &stock_row::itc_util, false, 9}};
  return c;
}

// The pointer leads into the static table above, so it stays valid for the rest of the run. An
// unknown field gives nullptr.
const sheet_column* column_of(const QString& field) {
  for (const sheet_column& c : sheet_columns())
    if (field == c.field) return &c;
  return nullptr;
}

class sheet_rows : public platform::row_model {
 public:
  sheet_rows(std::vector<stock_row>& rows, std::function<void()> changed)
      : rows_(rows), changed_(std::move(changed)) {}
  int row_total() const override { return int(rows_.size()); }
  QString text(int row, const QString& f) const override {
    const stock_row& r = rows_[size_t(row)];
    const sheet_column* c = column_of(f);
    if (!c || !c->member) return q(r.vat_rt);
    const decimal& v = r.*(c->member);
    // Only the text drops the decimals here; print writes the same figures to fields with two
    // decimal places.
    return QString::fromStdString(v.str(f == "gp_rt" || f == "bal_stk" ? 2 : 0));
  }
  // The row is recalculated before the repaint and the callback, as both read its derived columns.
  // Columns that are not typed are refused with false.
  bool set_text(int row, const QString& f, const QString& v) override {
    const sheet_column* c = column_of(f);
    if (!c || !c->typed) return false;
    stock_row& r = rows_[size_t(row)];
    r.*(c->member) = decimal::parse(v.trimmed().toStdString());
    calculate(r);
    refresh_row(row);
    changed_();
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    if (!i.isValid()) return Qt::NoItemFlags;
    const sheet_column* c = column_of(column(i.column()).field);
    if (c && c->typed) {
      // The cost is typed only while Gp% is 0.
      if (c->member == &stock_row::cost && !rows_[size_t(i.row())].gp_rt.is_zero())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      return row_model::flags(i);
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }

 private:
  std::vector<stock_row>& rows_;
  std::function<void()> changed_;
};

}  // namespace

vat15stk::vat15stk(platform::program& prog, table::session& s, std::vector<stock_row>& rows,
                   int quarter, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::vat15stk>()),
      rows_(rows),
      quarter_(quarter) {
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  u.setupUi(this);
  // The order of the boxes must match the order of the figures from sheet_totals, because
  // show_totals pairs them by index.
  totals_ = {u.t1, u.t2, u.t3, u.t4, u.t5, u.t6, u.t7, u.t8, u.t9, u.t10, u.t11, u.t12};
  list_ = new platform::grid(this);
  list_->verticalHeader()->hide();
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  u.grid_place->addWidget(list_);
  model_ = std::make_unique<sheet_rows>(rows_, [this] { show_totals(); });
  std::vector<platform::grid_column> cols;
  for (const sheet_column& c : sheet_columns())
    cols.push_back({c.header, c.field, c.typed, c.width});
  list_->bind(model_.get(), std::move(cols));
  on_click(u.save_close, [this] { save_close(); });
  on_click(u.close_button, [this] { close(); });
  on_click(u.get_saved, [this] { get_saved(); });
  on_click(u.print_button, [this] { print(false); });
  on_click(u.pdf, [this] { print(true); });
  set_cancel(u.close_button);
  show_totals();
  // Column 1 is the first typed one; column 0 holds the tax rate. An empty sheet has no cell to
  // select.
  if (!rows_.empty()) list_->setCurrentIndex(model_->index(0, 1));
  list_->setFocus();
}

// The grid is a child widget, deleted by the base class after model_ is already gone, so it has to
// let go of the model first.
vat15stk::~vat15stk() { list_->setModel(nullptr); }

void vat15stk::show_totals() {
  const auto t = sheet_totals(rows_);
  // Index 9 gets two decimals, like bal_stk in the grid, which is the tenth figure column when Gp%
  // is left out.
  for (size_t i = 0; i < 12; ++i)
    totals_[i]->setText(QString::fromStdString(t[i].str(i == 9 ? 2 : 0)));
}

// Replaces the caller's rows through the reference, so figures typed since the last save are lost.
// The model is refreshed because the number of rows may change.
void vat15stk::get_saved() {
  rows_ = saved_worksheet(s_, quarter_);
  model_->refresh();
  show_totals();
  if (!rows_.empty()) list_->setCurrentIndex(model_->index(0, 1));
}

void vat15stk::save_close() {
  save_worksheet(s_, quarter_, rows_);
  close();
}

void vat15stk::print(bool pdf) {
  table::structure l;
  l.add("vatq", 'N', 1);
  l.add("vat_rt", 'C', 10);
  // The rate was added by hand above, as it has no member. The same test when filling the rows
  // keeps field names and values in step.
  for (const sheet_column& c : sheet_columns())
    if (c.member) l.add(c.field, 'N', 14, 2);
  // A cursor left by an earlier print is closed before the name is used again.
  if (s_.used("vatstk")) s_.close("vatstk");
  table::area& cur = s_.create_cursor("vatstk", l);
  for (const stock_row& r : rows_) {
    table::changes ch = {{"vatq", value(r.vatq)}, {"vat_rt", value(r.vat_rt)}};
    for (const sheet_column& c : sheet_columns())
      if (c.member) ch.push_back({c.field, value(r.*(c.member))});
    cur.append(ch);
  }
  cur.go_top();
  const platform::report_document doc = output::layout_report("vatstk", cur, ctx());
  if (pdf)
    out_.pdf(doc, ledger::receipts::export_path("\\xlsfile\\W_sheet7.pdf"));
  else
    out_.preview(doc, "Vemo+ Report Preview");
}

}  // namespace vemo::vat::quarterly
