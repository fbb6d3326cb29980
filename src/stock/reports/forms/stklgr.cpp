/*
 * Shows the stock cursor stk as a grid and lets the user move between group totals and items.
 * run_list fills stk through stkrep1, bind_rows ties a new model to it, and refresh orders,
 * filters, numbers and totals the rows into view_, which the printout and the workbook use too.
 * After a change of level the three must run in that order, because a model belongs to the cursor
 * it was made with. The level itself is held in the context's report variables, which have to be
 * set before the run.
 */
#include "stock/reports/forms/stklgr.h"

#include <QApplication>
#include <QHeaderView>

#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/registry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "stock/names.h"
#include "stock/reports/bsheet.h"
#include "stock/reports/export.h"
#include "stock/reports/forms/grid_part.h"
#include "stock/reports/stkrep1.h"
#include "stock/reports/stkrep4.h"
#include "ui_stklgr.h"

namespace vemo::stock::reports {

using base::alltrim;

namespace {

// The text is converted from the table's own codepage, so cells must come through here and not
// straight from the field.
QString cell(const table::area& a, const char* col) {
  return platform::shown(base::rtrim(a.get(col).text()), a.codepage());
}

}  // namespace

stklgr::stklgr(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stklgr>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  u.byname->setChecked(true);
  for (QRadioButton* b : {u.byname, u.byshort, u.bycode}) on_click(b, [this] { refresh(); });
  // The handler answers true whatever was typed, an empty box included, so the text is applied but
  // not refused.
  field(u.filter, {.valid = [this](Qt::Key) {
          filter_left();
          return true;
        }});
  // No type-ahead while the filter box, or a form opened over this one, has the focus.
  focus_ =
      QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (seek_) seek_->focus_moved(now, *this, ui_->filter);
      });
  on_click(u.print, [this] { print(false); });
  on_click(u.pdf, [this] { print(true); });
  on_click(u.excel, [this] { excel(); });
  on_click(u.bsheet, [this] { send_to_bsheet(); });
  link(u.quick, names::menu);
  on_click(u.close, [this] { close_level(); });
  set_cancel(u.close);
  // stk is looked up by name at each call because a drill replaces it. The second callback moves
  // the grid to the record found; end of file, or a record that is not in view, gives a negative
  // row and leaves the selection where it was.
  seek_ = std::make_unique<common::incremental_seek>(
      prog, [this] { return s_.find("stk"); },
      [this] {
        table::area& a = stk();
        const int row = a.eof() ? -1 : model_->row_of(a.recno());
        if (row >= 0) grid_->setCurrentIndex(model_->index(row, grid_->currentIndex().column()));
      });

  // The order matters: bind_rows needs both stk and the grid, and refresh needs the model as well
  // as seek_, which it switches on at its end.
  run_list();
  grid_ = new drill_grid([this] { run([this] { enter(); }); }, u.grid_place);
  u.rows_layout->addWidget(grid_);
  bind_rows();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  refresh();
}

// qApp outlives the form, and QObject would drop the connection only after ui_ and seek_ are
// destroyed. Cutting it here keeps a focus change during teardown from reaching them.
stklgr::~stklgr() { QObject::disconnect(focus_); }

// Don't keep the returned reference across run_list, which makes the cursor anew. Throws when stk
// is not open.
table::area& stklgr::stk() {
  table::area* a = s_.find("stk");
  if (!a) throw base::failure("The cursor stk is not open");
  return *a;
}

void stklgr::bind_rows() {
  // Each run makes stk anew: the model follows it.
  stock_rows* old = model_;
  model_ = new stock_rows(stk(), view_.rows, this);
  // The joining blank stays when rem is empty: "Bolt" with no remark shows as "Bolt ".
  model_->columns["desc"] = [](const table::area& a) {
    return cell(a, "iname").trimmed() + " " + cell(a, "rem").trimmed();
  };
  model_->columns["locunit"] = [](const table::area& a) {
    return cell(a, "rack").trimmed() + " " + cell(a, "unt").trimmed();
  };
  model_->red_fields = {"desc", "stkqty"};
  // Strictly below zero: a quantity of -2 turns the two fields red, while 0 does not.
  model_->red = [](const table::area& a) { return a.get("stkqty").number().sign() < 0; };
  // Filled on the first bind and reused on later ones. refresh selects by position, and index 8 is
  // stkqty, so moving a column means changing that number too.
  if (columns_.empty()) {
    columns_ = {{"S.No.", "sno", false, 5},
                {"Short Code", "nick", false, 10},
                {"Code", "icode", false, 5},
                {"Item Description", "desc", false, 34},
                {"Group", "grpnm", false, 14},
                {"HSN", "hsnno", false, 9},
                {"GST%", "gst", false, 6},
                {"Rate", "rate", false, 10},
                {"Stock ", "stkqty", false, 12},
                {"Value", "stkval", false, 12},
                {"Location/ Unit", "locunit", false, 12}};
  }
  grid_->bind(model_, columns_);
  // The old model goes after the grid has let go of it, and through deleteLater because a drill
  // can start from an event of that same grid.
  if (old) old->deleteLater();
}

void stklgr::run_list() {
  runtime::wait_scope wait(msg(), "Please Wait ........");
  stkrep1(s_, ctx());
}

void stklgr::refresh() {
  auto& u = *ui_;
  runtime::report_vars& o = ctx().report;
  if (o.choice3 == 1 || o.grp == 1) o.grpnm.clear();
  // Name order is the fallback when neither of the other two buttons is checked.
  const char* tag = u.byshort->isChecked() ? "nick" : u.bycode->isChecked() ? "icode" : "iname";
  const std::string text = platform::stored(u.filter->text(), platform::codepage_of(stk()));
  const bool filtered = !alltrim(text).empty();
  // A blank filter passes an empty function, meaning no test at all. Otherwise numbers and totals
  // cover just the rows that match, as the filter is applied before they are worked out.
  view_ = number_rows(stk(), tag,
                      filtered ? std::function<bool(const table::area&)>(
                                     [text](const table::area& a) { return name_holds(a, text); })
                               : std::function<bool(const table::area&)>());
  u.totqty->setText(QString::fromStdString(view_.totals.stkqty.str(3)));
  u.totval->setText(QString::fromStdString(view_.totals.stkval.str(2)));
  output::show_date(u.ason, ctx().doc.tdt);
  if (model_) {
    model_->refresh();
    if (!view_.rows.empty()) grid_->setCurrentIndex(model_->index(0, 8));
    grid_->setFocus();
  }
  seek_->setkey(1);
}

void stklgr::filter_left() { refresh(); }

void stklgr::enter() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || !model_->go(at.row())) return;
  table::area& a = stk();
  const std::string tag = alltrim(a.text("tag"));
  runtime::context& c = ctx();
  if (tag == "I") {
    // Marking the item and running the ledger can move the selection or the record, so the row is
    // noted here and stk is selected and positioned again after both.
    const uint32_t here = a.recno();
    c.doc.fdt = c.year.org_fdt;
    const int c1 = c.report.choice1, c2 = c.report.choice2;
    c.report.choice1 = 1;
    c.report.choice2 = 2;
    c.doc.preop = "Y";
    c.output.psf = "S";
    mark_item(s_, a.text("icode"));
    s_.select("stk");
    a.go(here);
    // The ledger needs its own choice1 and choice2. The destructor puts the list's values back
    // when the branch ends, also when opening the ledger throws; otherwise a later run_list would
    // work with the ledger's choices.
    struct restore {
      runtime::report_vars& o;
      int c1, c2;
      ~restore() {
        o.choice1 = c1;
        o.choice2 = c2;
      }
    } back{c.report, c1, c2};
    seek_->setkey(0);
    prog().forms().open(names::stkrep4, this);
    seek_->setkey(1);
    s_.select("stk");
    a.go(here);
  } else if (tag == "G") {
    // An unknown group gives an empty name, and the code is then cleared as well, so the two don't
    // disagree. These settings must precede run_list, which passes the context to stkrep1.
    const std::string code = alltrim(a.text("icode"));
    const std::string name = group_name_of(s_, code).value_or(std::string());
    c.report.grp = 2;
    c.report.grpcd = name.empty() ? std::string() : code;
    c.report.grpnm = name;
    c.output.psf = "S";
    c.report.grpwise1 = false;
    c.report.choice4 = 1;
    c.doc.preop = "Y";
    run_list();
    bind_rows();
    refresh();
  }
}

// While back_to_groups reports a step back, Close rebuilds the list and the form stays open.
// Otherwise type-ahead is switched off and the form closes.
void stklgr::close_level() {
  if (back_to_groups(ctx())) {
    run_list();
    bind_rows();
    refresh();
    return;
  }
  seek_->setkey(0);
  close();
}

void stklgr::print(bool pdf) {
  print_shown(stk(), view_.rows, ctx(), out_, {"stkrep1", "stkrep1.pdf", "Stock Report"},
              ui_->prnchoice->isChecked(), pdf, this);
}

void stklgr::excel() {
  const std::string file = xls_file("Stocklist.xlsx");
  msg().notice("Please Export to actxls");
  stock_list_workbook(stk(), view_.rows, ctx(), workbook_template(), file);
  // show is an optional output: without it the workbook is written but not opened.
  if (out_.show) out_.show(file);
}

// Sends the total of the rows in view, so a name filter lowers the amount. The qualifier is needed
// because this member hides the free function of the same name.
void stklgr::send_to_bsheet() { reports::send_to_bsheet(s_, view_.totals.stkval); }

}  // namespace vemo::stock::reports
