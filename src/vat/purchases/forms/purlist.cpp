/*
 * Lists the purchases or debit notes of a period, optionally for one party, shows their totals,
 * prints them and hands back the row the user stood on. Both constructors run init, which proposes
 * the period and lists at once. Every listing goes through list, which has build_list fill salelst
 * and then binds the grid to that table through rows_. Printing and the answer read the same
 * table, so its current row is shared state that each of them has to position or restore.
 */
#include "vat/purchases/forms/purlist.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/purchase/entry.h"
#include "platform/forms/date_box.h"
#include "platform/report_layout.h"
#include "ui_purlist.h"
#include "vat/purchases/entry.h"

namespace vemo::vat::purchases {

using table::value;

namespace {
QString money(const base::decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
}  // namespace

// An empty kind is taken as "P". The answer is written through chosen, so that variable must
// outlive the form.
purlist::purlist(platform::program& pg, table::session& s, gst::print_outputs out, std::string vr,
                 long& chosen, QWidget* parent)
    : form(pg, parent),
      s_(s),
      ui_(std::make_unique<Ui::purlist>()),
      out_(std::move(out)),
      vr_(vr.empty() ? "P" : std::move(vr)),
      chosen_(chosen) {
  init();
}

// There is no caller's variable here: chosen_ refers to the form's own member, and the number
// reaches the caller through ctx().doc.num.
purlist::purlist(platform::program& pg, table::session& s, gst::print_outputs out, list_doc doc,
                 QWidget* parent)
    : form(pg, parent),
      s_(s),
      ui_(std::make_unique<Ui::purlist>()),
      out_(std::move(out)),
      vr_("D"),
      doc_(doc),
      chosen_(own_chosen_) {
  init();
  setWindowTitle("Purchase Return List");
}

void purlist::init() {
  ui_->setupUi(this);
  setModal(true);
  chosen_ = 0;
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to}) platform::make_date_box(e);
  // Escape skips the date check, so the user can get out of the box even with a date that would be
  // refused.
  field(u.from, {[this](Qt::Key k) { return k == Qt::Key_Escape || from_left(); }, {}, true});
  field(u.to, {[this](Qt::Key k) { return k == Qt::Key_Escape || to_left(); }, {}, true});
  on_click(u.btnall, [this] { list_all(); });
  on_click(u.btnparty, [this] { list_party(); });
  on_click(u.btnprint, [this] { print_list(); });
  on_click(u.btnexit, [this] { exit_list(); });
  set_cancel(u.btnexit);
  // The party list is another form; where it is not registered the button is closed, and
  // list_party tests the same thing again for direct calls.
  u.btnparty->setEnabled(prog().forms().has(common::names::actlst));
  u.grid->installEventFilter(this);
  const auto [first, last] = list_period(s_, vr_, doc_);
  u.from->setText(first.empty() ? QString() : QString::fromStdString(first.dmy()));
  u.to->setText(last.empty() ? QString() : QString::fromStdString(last.dmy()));
  // Must come after the two dates are set, since list reads them from the boxes.
  list_all();
}

// The filter comes off while ui_ still exists, because eventFilter reads ui_ and the grid, a child
// widget, outlives the members of this class.
purlist::~purlist() {
  if (ui_ && ui_->grid) ui_->grid->removeEventFilter(this);
}

bool purlist::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        k->modifiers() == Qt::NoModifier) {
      run([this] { choose(); });
      // True ends the key press here, so the grid does not also act on it.
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

std::optional<base::date> purlist::typed_date(const QLineEdit* e) const {
  return platform::typed_date(e);
}

// Refuses a date that cannot be read, an empty one and one outside the company's year. The first
// and last day of the year both pass.
bool purlist::from_left() {
  const auto d = typed_date(ui_->from);
  if (!d || d->empty() || *d < ctx().year.org_fdt || *d > ctx().year.org_end) {
    msg().box(gst::purchase::out_of_year, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// The start date is checked again first, because the comparison below needs a valid one. Equal
// dates pass and give a period of one day.
bool purlist::to_left() {
  if (!from_left()) return false;
  const auto d = typed_date(ui_->to);
  if (!d || d->empty() || *d < ctx().year.org_fdt || *d > ctx().year.org_end) {
    msg().box(gst::purchase::out_of_year, "", runtime::buttons::ok);
    return false;
  }
  if (*d < typed_date(ui_->from).value_or(base::date())) {
    msg().box(invalid_range, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void purlist::list(const std::string& party) {
  auto& u = *ui_;
  // A date that cannot be read goes in as an empty date; the checks of from_left and to_left are
  // not repeated here.
  const list_totals t = build_list(s_, ctx(), vr_, typed_date(u.from).value_or(base::date()),
                                   typed_date(u.to).value_or(base::date()), party, doc_);
  table::area& l = s_.select("salelst");
  rows_ = std::make_unique<platform::area_rows>(l);
  u.grid->bind(rows_.get(), {{"Date", "date"},
                             {"Type", "type"},
                             {"B/C", "bc"},
                             {"Num", "srnum"},
                             {"Party", "party"},
                             {"Town", "town"},
                             {"Taxable", "sale"},
                             {"Tax Amount", "tax"},
                             {"S.Chg.", "schg"},
                             {"Net Amount", "netamt"}});
  u.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  u.count->setText(QString::number(t.count));
  u.tsale->setText(money(t.sale));
  u.ttax->setText(money(t.tax));
  u.tschg->setText(money(t.schg));
  u.tnet->setText(money(t.netamt));
  u.grid->setEnabled(t.count > 0);
  // With no rows the grid is disabled and has no current cell, a case answer has to cope with.
  if (t.count > 0) {
    u.grid->setCurrentIndex(rows_->index(0, rows_->columnCount() - 1));
    u.grid->setFocus(Qt::OtherFocusReason);
  }
}

void purlist::list_all() { list(""); }

// The answer of the party form is the row it leaves actmst on. Past the end means no party was
// chosen, and the list on screen stays as it was.
void purlist::list_party() {
  if (!prog().forms().has(common::names::actlst)) return;
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  act.go_top();
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof()) return;
  list(base::alltrim(act.get("am_code").text()));
}

void purlist::print_list() {
  auto& u = *ui_;
  auto& d = ctx().doc;
  d.fdt = typed_date(u.from).value_or(base::date());
  d.tdt = typed_date(u.to).value_or(base::date());
  table::area& l = s_.select("salelst");
  const auto file = platform::find_layout(platform::layout_folder(), "purlist");
  if (!file) throw base::failure("Report layout purlist is not found");
  // The report needs the table at its top, so the user's row is remembered and restored at the
  // end. 0 stands for no current row, and then nothing is restored.
  const uint32_t here = l.eof() ? 0 : l.recno();
  platform::report_input in;
  l.go_top();
  in.cursor = &l;
  const char* title = doc_ == list_doc::purchase ? "Purchase List" : "Purchase Return List";
  in.variables = {{"FDT", value(d.fdt)},
                  {"TDT", value(d.tdt)},
                  {"LTITLE", value(title)},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  if (u.chkpdf->isChecked()) {
    // The folder is created before the writer is called. The PDF comes in addition to the preview,
    // and either output may be left unset.
    const auto path = base::to_host("\\xlsfile\\purlist.pdf");
    std::filesystem::create_directories(path.parent_path());
    if (out_.pdf) out_.pdf(doc, path.string());
  }
  if (out_.preview) out_.preview(doc, title);
  if (here) l.go(here);
}

void purlist::answer() {
  table::area* l = s_.find("salelst");
  if (!l || !rows_) return;
  // With no current cell the row is -1, which becomes 0, the first row. In an empty list 0 < 0
  // fails, so chosen_ keeps its value. go moves salelst to the row before its number is read.
  const int row = std::max(0, ui_->grid->currentIndex().row());
  if (row < rows_->row_total() && rows_->go(row)) {
    chosen_ = static_cast<long>(l->number(doc_ == list_doc::purchase ? "ppno" : "srnum").to_ll());
    if (doc_ == list_doc::debit_note) ctx().doc.num = chosen_;
  }
}

void purlist::choose() {
  answer();
  accept();
}

// Leaving also records the current row, so a nonzero answer does not prove that a row was chosen;
// only the dialog's result tells the two apart.
void purlist::exit_list() {
  answer();
  reject();
}

}  // namespace vemo::vat::purchases
