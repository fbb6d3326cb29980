/*
 * Lists one nature's account balances month by month and lets a cell lead on to that account's
 * statement. refresh fills the cursor tmpexp for am_type_, and shown sums it, sets the year
 * captions and reloads the grid; open_cell, the layout and the workbook read the same cursor.
 * am_type_ stays empty until select_nature gets an answer, and refresh does nothing before that.
 * Summing moves the cursor's current row, so shown, the report run and the export put it back on
 * the first one.
 */
#include "ledger/books/forms/act_mon.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/act_mon.h"
#include "ledger/books/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/grid.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "platform/report_xlsx.h"
#include "ui_act_mon.h"

namespace vemo::ledger::books {

namespace {

// The grid's columns after "SR.": "A/c Head", "Op.Bal", the months, "Total".
constexpr int head_column = 1, first_month_column = 3;

// True for the opening balance, the months and the total; the serial number and the account name
// keep the base class text.
bool amount_field(const QString& f) { return f != "srn" && f != "actname"; }

// Amounts with Indian grouping, blank at zero.
class month_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    if (!amount_field(field)) return area_rows::text(row, field);
    try {
      const table::value v = value_at(row, field);
      if (v.type() != table::value::kind::number || v.number().is_zero()) return {};
      return QString::fromStdString(base::indian(v.number()));
    } catch (const std::exception&) {
      // A cell that cannot be read stays blank, so that one bad value does not throw into Qt while
      // the grid paints.
      return {};
    }
  }
};

class month_grid : public platform::grid {
 public:
  month_grid(act_mon& f, QWidget* parent) : grid(parent), f_(f) {}

 protected:
  // Both Enter keys open the cell and are accepted here, so the base grid does not act on them as
  // well.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      f_.run([this] { f_.open_cell(); });
      e->accept();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  act_mon& f_;
};

// The calendar year in which the financial year starts, from the first four characters of org_fy:
// "2023-24" gives 2023. Blank or non-numeric text makes stoi throw; then the start year of org_fdt
// is used, or 0 when that date is empty too.
int first_year(const runtime::context& ctx) {
  const std::string fy = base::alltrim(ctx.year.org_fy);
  try {
    return std::stoi(fy.substr(0, 4));
  } catch (const std::exception&) {
    return ctx.year.org_fdt.empty() ? 0 : ctx.year.org_fdt.fy_start_year();
  }
}

}  // namespace

act_mon::act_mon(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::act_mon>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  set_maximised(true);
  data::open_all(s_, {"actmst", "vou_trn"});
  // The empty list comes first so that tmpexp is there when the rows are bound to its area on the
  // next line.
  fill_tmpexp(s_, {});
  rows_ = new month_rows(s_.select("tmpexp"), this);
  grid_ = new month_grid(*this, u.grid_place);
  grid_->setObjectName("months");
  u.grid_place_layout->addWidget(grid_);
  std::vector<platform::grid_column> cols = {{"SR.", "srn", false, 4, {}},
                                             {"A/c Head", "actname", false, 22, {}},
                                             {"Op.Bal", "op_bal", false, 10, {}}};
  const char* heads[] = {"Apr", "May",  "June", "July", "Aug", "Sept",
                         "Oct", "Nov.", "Dec.", "Jan.", "Feb", "March"};
  // The months take grid columns 3 (April) to 14 (March), and Total follows at 15. open_cell works
  // back from these places, so a column put in before April must move first_month_column too.
  for (size_t i = 0; i < 12; ++i) cols.push_back({heads[i], month_columns[i], false, 10, {}});
  cols.push_back({"Total", "total", false, 11, {}});
  grid_->bind(rows_, cols);
  grid_->verticalHeader()->hide();
  on_click(u.select, [this] { select_nature(); });
  on_click(u.refresh, [this] { refresh(); });
  on_click(u.print, [this] { print(); });
  on_click(u.pdf, [this] { pdf(); });
  on_click(u.excel, [this] { excel(); });
  on_click(u.quick, [this] {
    if (this->prog().forms().has(names::menu)) this->prog().forms().open(names::menu, this);
  });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
}

act_mon::~act_mon() = default;

void act_mon::select_nature() {
  if (!prog().forms().has(names::nature)) return;
  const auto n = prog().forms().open(names::nature, this, am_type_);
  // Leaving the chooser without a choice keeps the earlier nature and its list.
  if (!n) return;
  am_type_ = n->code;
  am_natu_ = n->name;
  ui_->natu->setText(QString::fromStdString(am_natu_));
  refresh();
}

void act_mon::refresh() {
  if (am_type_.empty()) return;
  fill_tmpexp(s_, act_mon_rows(s_, am_type_));
  shown();
}

void act_mon::shown() {
  table::area& t = s_.select("tmpexp");
  // Slot 0 is the opening balance, 1 to 12 are April to March and 13 is the total, the order of
  // the grid's amount columns.
  std::array<base::decimal, 14> sums;
  for (t.go_top(); !t.eof(); t.skip()) {
    sums[0] += t.get("op_bal").number();
    for (size_t i = 0; i < 12; ++i) sums[i + 1] += t.get(month_columns[i]).number();
    sums[13] += t.get("total").number();
  }
  QStringList parts;
  for (const auto& x : sums) parts << QString::fromStdString(x.is_zero() ? "" : base::indian(x));
  ui_->totals->setText("Total: " + parts.join("  "));
  const std::string fy = base::alltrim(ctx().year.org_fy);
  const int y = first_year(ctx());
  cyr_ = "FY." + fy;
  // The previous year is written with both years in full: a first year of 2023 gives
  // "FY.2022-2023", while cyr_ repeats org_fy as stored.
  lyr_ = "FY." + std::to_string(y - 1) + "-" + std::to_string(y);
  t.go_top();
  rows_->reload();
  grid_->setFocus();
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, head_column));
}

void act_mon::open_cell() {
  const QModelIndex at = grid_->currentIndex();
  // go puts tmpexp on the selected row, and the account code is read from there below; without it
  // the area could stand on another account.
  if (!at.isValid() || !rows_->go(at.row())) return;
  const int c = at.column();
  std::optional<int> month;
  // Column 3 gives month 0 (April) and column 14 gives 11 (March). The head column leaves month
  // empty, which asks cell_range for the longer period; the serial number, opening balance and
  // total open nothing.
  if (c >= first_month_column && c < first_month_column + 12)
    month = c - first_month_column;
  else if (c != head_column)
    return;
  const std::string code = s_.select("tmpexp").text("code", table::trimmed::right);
  const month_range r = cell_range(s_, first_year(ctx()), month);
  ctx().doc.fdt = r.from;
  ctx().doc.tdt = r.to;
  if (prog().forms().has(names::actdet))
    prog().forms().open(names::actdet, this, names::account_period{code, r.from, r.to});
  grid_->setFocus();
  grid_->setCurrentIndex(at);
}

namespace {

// Runs the layout act_mon over tmpexp from its first row and rewinds it afterwards. A missing
// layout throws before the cursor is touched.
platform::report_document month_document(table::session& s, const runtime::context& ctx,
                                         const std::string& natu, const std::string& cyr,
                                         const std::string& lyr) {
  auto file = platform::find_layout(platform::layout_folder(), "act_mon");
  if (!file) throw base::failure("The report layout act_mon is not in the layouts folder");
  table::area& t = s.select("tmpexp");
  platform::report_input in;
  in.cursor = &t;
  in.variables["cyr"] = table::value(cyr);
  in.variables["lyr"] = table::value(lyr);
  in.variables["am_natu"] = table::value(natu);
  in.variables["org_name"] = table::value(base::rtrim(ctx.company.org_name));
  t.go_top();
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  t.go_top();
  return doc;
}

}  // namespace

void act_mon::print() {
  platform::preview_report(month_document(s_, ctx(), am_natu_, cyr_, lyr_), "Balance List Month Wise", this);
}

void act_mon::pdf() {
  const platform::report_document doc = month_document(s_, ctx(), am_natu_, cyr_, lyr_);
  const auto path = base::to_host("\\xlsfile\\Mnthbal.pdf");
  std::filesystem::create_directories(path.parent_path());
  platform::write_report_pdf(doc, path.string());
  platform::preview_report(doc, "Balance List Month Wise", this);
}

void act_mon::excel() {
  const auto path = base::to_host("\\xlsfile\\Mnthbal.xlsx");
  std::filesystem::create_directories(path.parent_path());
  table::area& t = s_.select("tmpexp");
  platform::write_cursor_xlsx(t, path.string(), "Mnthbal");
  // Back to the first row, wherever the export left the cursor.
  t.go_top();
  grid_->setFocus();
}

}  // namespace vemo::ledger::books
