/*
 * Shows one year of an account's ledger at a time from the cursor mulyr, which years_ refills when
 * the user steps. After a step show_year() renews the heading, sums and grid, and moving through
 * the grid renews the panel of other legs. open_years() is the entry for a calling screen: it
 * hands its year and direction over to the form and takes its own multi_year back to the open year
 * afterwards.
 */
#include "ledger/books/forms/mulyear.h"

#include <QHeaderView>

#include "base/failure.h"
#include "base/text.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_mulyear.h"

namespace vemo::ledger::books {

using base::rtrim;

namespace {

QString text_of(std::string_view t) { return platform::shown(t, platform::program_codepage()); }

}  // namespace

mulyear::mulyear(platform::program& prog, table::session& s, const names::year_look& look,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::mulyear>()),
      years_(s, prog.ctx(), prog.msg(), {look.code, look.name, look.town}, false) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // The form starts where the caller stopped: the year and direction are taken over before any
  // text, sum or panel is asked of years_.
  years_.resume(look.year, look.direction);
  ui_->btnstep->setText(look.direction == 'P' ? "&Prior Year" : "&Next Year");
  on_click(ui_->btnprint, [this] { print(); });
  on_click(ui_->btnstep, [this] { step(); });
  on_click(ui_->btnclose, [this] { reject(); });
  set_cancel(ui_->btnclose);
  rows_ = new platform::area_rows(s_.select("mulyr"), this);
  grid_ = new platform::grid(ui_->grid_place);
  grid_->setObjectName("lines");
  ui_->grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"Date", "mdate", false, 10, {}},
                      {"Description", "mdesc", false, 50, {}},
                      {"Debit", "mdr", false, 14, {}},
                      {"Credit", "mcr", false, 14, {}},
                      {"Balance", "mbal", false, 14, {}},
                      {"Dr/Cr", "mdc", false, 5, {}}});
  grid_->verticalHeader()->hide();
  // Connected before show_year(), so that selecting the first row there already goes through this
  // handler.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex&, const QModelIndex&) { show_panel(); });
  show_year();
  grid_->setFocus();
}

mulyear::~mulyear() { years_.close(); }

void mulyear::show_year() {
  const auto& a = years_.account();
  ui_->actname->setText(text_of(base::alltrim(a.name) + " " + base::alltrim(a.town)));
  ui_->year->setText(QString::fromStdString(years_.year_text()));
  const year_sums t = years_.sums();
  ui_->totdr->setText(QString::fromStdString(t.dr.str(2)));
  ui_->totcr->setText(QString::fromStdString(t.cr.str(2)));
  ui_->diff->setText(QString::fromStdString(t.diff.str(2)));
  ui_->side->setText(QString::fromStdString(t.side));
  // The cursor has new contents after a step, so the rows are reloaded before an index is made.
  // show_panel() is also called directly, because an empty grid or an unchanged index need not
  // raise currentChanged.
  rows_->reload();
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
  show_panel();
}

void mulyear::step() {
  // yrch() is passed back in, so a further step keeps the direction of the last one.
  if (!years_.step(years_.yrch()) || s_.select("mulyr").reccount() == 0) return;
  show_year();
}

void mulyear::show_panel() {
  QLabel* lines[] = {ui_->det1, ui_->det2, ui_->det3, ui_->det4, ui_->det5};
  // Clearing comes before the early returns, so a row without a voucher does not keep the legs of
  // the row left.
  for (QLabel* l : lines) l->clear();
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid()) return;
  const table::value no = rows_->value_at(at.row(), "mvno");
  // A voucher number of zero marks a line with no voucher behind it, for which there are no legs
  // to look up.
  if (no.number().is_zero()) return;
  // The key is date, type without trailing blanks, and number. The number goes through its text
  // without decimals, so 125 becomes "125" and then the integer 125.
  const voucher_key k{rows_->value_at(at.row(), "mdate").day(),
                      rtrim(rows_->value_at(at.row(), "mvtype").text()),
                      std::stoll(no.number().str(0))};
  const auto legs = years_.panel(k);
  for (std::size_t i = 0; i < legs.size(); ++i) lines[i]->setText(text_of(legs[i]));
}

void mulyear::print() {
  auto file = platform::find_layout(platform::layout_folder(), "mulyr");
  if (!file) throw base::failure("The report layout mulyr is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(*file);
  table::area& m = s_.select("mulyr");
  const auto& a = years_.account();
  platform::report_input in;
  in.cursor = &m;
  in.variables["actnm"] = table::value(base::alltrim(a.name));
  in.variables["actown"] = table::value(base::alltrim(a.town));
  in.variables["curyr"] = table::value(years_.year_text());
  in.variables["org_name"] = table::value(rtrim(ctx().company.org_name));
  // The report moves the record pointer that the grid shares. Record numbers start at 1, so 0 can
  // stand for end of file, where there is no record to return to.
  const uint32_t here = m.eof() ? 0 : m.recno();
  m.go_top();
  platform::report_document doc = platform::run_report(layout, in);
  if (here) m.go(here);
  platform::preview_report(doc, "Multi Year Statement", this);
}

void open_years(platform::program& prog, table::session& s, multi_year& y, QWidget* caller) {
  if (s.select("mulyr").reccount() == 0 || !prog.forms().has(names::mulyear)) return;
  const year_account& a = y.account();
  // The form has a multi_year of its own that resumes the same year, so the caller's hold on that
  // year's tables is given up before the form opens.
  y.release();
  prog.forms().open(names::mulyear, caller, {a.code, a.name, a.town, y.curyr(), y.yrch()});
  y.close();
}

}  // namespace vemo::ledger::books
