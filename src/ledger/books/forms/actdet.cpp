/*
 * Shows one account's ledger for a period, prints it and opens the vouchers behind its lines. The
 * constructor settles code and dates, build then fills st_ and the cursors, and the grid is bound
 * to the cursor actdet after that. Moving through the grid refills the legs panel; Enter goes
 * through ledger_grid to open_voucher, which builds and reloads once the voucher form returns.
 * print reads the second cursor, tmplgr, instead of the grid's rows.
 */
#include "ledger/books/forms/actdet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/books/forms/mulyear.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_actdet.h"

namespace vemo::ledger::books {

using base::rtrim;

namespace {

// Enter opens the line's voucher.
class ledger_grid : public platform::grid {
 public:
  ledger_grid(actdet& f, QWidget* parent) : grid(parent), f_(f) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Accepting the event and returning keeps Enter from the base grid and from the dialog, where
    // Qt would press the default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      f_.run([this] { f_.open_voucher(); });
      e->accept();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  actdet& f_;
};

QString text_of(std::string_view t) { return platform::shown(t, platform::program_codepage()); }

}  // namespace

actdet::actdet(platform::program& prog, table::session& s, const names::account_period& p,
               QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::actdet>()) {
  ui_->setupUi(this);
  setModal(true);
  code_ = base::alltrim(p.code.empty() ? ctx().doc.actcd : p.code);
  from_ = p.from.empty() ? ctx().year.org_fdt : p.from;
  // Without a last date: the year's end, or today in a year without one.
  to_ = !p.to.empty()                  ? p.to
        : !ctx().year.org_end.empty() ? ctx().year.org_end
        : !ctx().year.org_tdt.empty() ? ctx().year.org_tdt
                                      : base::date::today();
  on_click(ui_->btnprint, [this] { print(); });
  on_click(ui_->btnnext, [this] { other_year('A'); });
  on_click(ui_->btnprior, [this] { other_year('P'); });
  on_click(ui_->btnclose, [this] { reject(); });
  set_cancel(ui_->btnclose);
  // build has to come first: years_ takes the name and town it puts in st_, and the result of
  // s_.find("actdet") is dereferenced just below.
  build();
  years_ = std::make_unique<multi_year>(
      s_, ctx(), msg(),
      year_account{code_, st_.name, st_.town});
  rows_ = new platform::area_rows(*s_.find("actdet"), this);
  // narr is a ready-made line whose blanks place its columns under the header text, so they must
  // survive.
  rows_->set_trim(platform::area_rows::trim::none);
  grid_ = new ledger_grid(*this, ui_->grid_place);
  ui_->grid_layout->addWidget(grid_);
  grid_->bind(rows_, {{"DATE        NARRATION                                     "
                       "     DEBIT       CREDIT       BALANCE",
                       "narr",
                       false,
                       0,
                       {}}});
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
  QFont mono("Monospace");
  mono.setStyleHint(QFont::TypeWriter);
  grid_->setFont(mono);
  grid_->horizontalHeader()->setFont(mono);
  // The whole line, up to the balance: narr's 120 characters in the fixed font.
  grid_->setColumnWidth(0, QFontMetrics(mono).horizontalAdvance(QString(120, 'W')) + 8);
  grid_->verticalHeader()->hide();
  // Connected after bind, as a Qt view gets a new selection model when its model is set.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex&, const QModelIndex&) { show_panel(); });
  for (QLabel* l : {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5}) l->clear();
  grid_->setFocus();
}

// Defined here because ui_ can be destroyed only where Ui::actdet is a complete type; the header
// just declares it.
actdet::~actdet() = default;

void actdet::build() {
  // Any preop but "N", a blank one included, passes true.
  st_ = build_actdet(s_, code_, from_, to_, ctx().doc.preop != "N");
  ui_->actname->setText(text_of(st_.actname));
  ui_->from->setText(QString::fromStdString(from_.dmy()));
  ui_->to->setText(QString::fromStdString(to_.dmy()));
  ui_->totdr->setText(QString::fromStdString(st_.tot_dr.str(2)));
  ui_->totcr->setText(QString::fromStdString(st_.tot_cr.str(2)));
  ui_->totbal->setText(QString::fromStdString(st_.tot_bal));
}

void actdet::show_panel() {
  QLabel* lines[] = {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5};
  for (QLabel* l : lines) l->clear();
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid()) return;
  const table::value no = rows_->value_at(at.row(), "vou_no");
  // A line without a voucher has number zero and leaves the panel empty.
  if (no.number().is_zero()) return;
  // The type loses its padding and the number its decimals: 125 becomes "125" and then the integer
  // 125.
  const voucher_key k{rows_->value_at(at.row(), "vou_date").day(),
                      rtrim(rows_->value_at(at.row(), "vou_type").text()),
                      std::stoll(no.number().str(0))};
  const auto legs = other_legs(s_, k, code_, ctx().company.org_cc);
  for (std::size_t i = 0; i < legs.size(); ++i) lines[i]->setText(text_of(legs[i]));
}

void actdet::open_voucher() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid()) return;
  const table::value no = rows_->value_at(at.row(), "vou_no");
  if (no.number().is_zero() || !prog().forms().has(names::voucher)) return;
  // Kept for after the reload, which can leave fewer rows: from row 7 with 5 rows left, min(7, 4)
  // picks row 4; with none left, min(7, -1) gives -1 and no row is made current.
  const int rcc = at.row();
  prog().forms().open(names::voucher, this,
                      {std::stol(no.number().str(0)), rows_->value_at(at.row(), "vou_date").day(),
                       rtrim(rows_->value_at(at.row(), "vou_type").text())});
  build();
  rows_->reload();
  const int row = std::min(rcc, rows_->row_total() - 1);
  if (row >= 0) grid_->setCurrentIndex(rows_->index(row, 0));
  for (QLabel* l : {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5}) l->clear();
}

void actdet::print() {
  auto file = platform::find_layout(platform::layout_folder(), "actstat");
  if (!file) throw base::failure("The report layout actstat is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*file);
  table::area& lgr = *s_.find("tmplgr");
  base::decimal ttdr, ttcr;
  // The report's totals are added up from tmplgr itself. The loop leaves the cursor at its end,
  // hence the go_top before run_report.
  for (lgr.go_top(); !lgr.eof(); lgr.skip()) {
    ttdr += lgr.get("dr").number();
    ttcr += lgr.get("cr").number();
  }
  platform::report_input in;
  in.cursor = &lgr;
  // bactstat::statement_doc runs the same layout actstat, so the variable names they share must
  // agree in both places.
  in.variables["ptyname"] = table::value(st_.sub.empty() ? st_.name : st_.sub + " " + st_.name);
  in.variables["ptytown"] = table::value(st_.town);
  in.variables["ptyadd"] = table::value("");
  in.variables["ttdr"] = ttdr;
  in.variables["ttcr"] = ttcr;
  in.variables["fdt"] = from_;
  in.variables["tdt"] = to_;
  in.variables["org_name"] = table::value(rtrim(ctx().company.org_name));
  lgr.go_top();
  platform::report_document doc = platform::run_report(layout, in);
  lgr.go_top();
  platform::preview_report(doc, "ACCOUNT STATEMENT", this);
}

void actdet::other_year(char direction) {
  // When step returns false no window opens and this ledger stays as it is.
  if (years_->step(direction)) open_years(prog(), s_, *years_, this);
}

}  // namespace vemo::ledger::books
