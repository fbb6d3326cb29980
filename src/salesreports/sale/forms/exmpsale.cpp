/*
 * Holds the option dialogs of two sale reports, each of which reads its fields, calls its report
 * function and previews the returned cursor. The exempted sale dialog depends on an invoice type:
 * pick_type() stores the code and enables the preview, and run() passes that code on. The excise
 * dialog needs no such choice and instead checks its dates both in the fields and again before the
 * run.
 */
#include "salesreports/sale/forms/exmpsale.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/table_text.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/excise.h"
#include "salesreports/sale/exmpsale.h"
#include "ui_excise.h"
#include "ui_exmpsale.h"

namespace vemo::salesreports::sale {

using frame::checks;

exmpsale_form::exmpsale_form(platform::program& prog, table::session& s, output::report_outputs out,
                             QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::exmpsale>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  u.preview->setEnabled(false);
  on_click(u.sale_type, [this] { pick_type(); });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

exmpsale_form::~exmpsale_form() = default;

// The popup returns only the chosen text, so texts and rows are filled in step: the index that
// matches in texts gives the record number in rows. If two records show the same text, the first
// is taken. A missing table or a cancelled popup leaves the earlier type in place.
void exmpsale_form::pick_type() {
  table::area* inv = data::open_if_exists(s_, "invsetup");
  if (!inv) return;
  inv->set_order("");
  std::vector<std::string> texts;
  std::vector<uint32_t> rows;
  inv->scan([&](table::area& x) {
    texts.push_back(base::alltrim(x.text("sl_code")) + " " + base::alltrim(x.text("sl_name")));
    rows.push_back(x.recno());
  });
  const auto chosen = frame::pick_value(*this, "Invoice Type ", texts, *inv);
  if (!chosen) return;
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i] == base::rtrim(*chosen)) {
      // The scan has moved through the table, so the chosen record must be made current before its
      // code and name are read.
      inv->go(rows[i]);
      slcode_ = base::alltrim(inv->text("sl_code"));
      ui_->slname->setText(platform::shown(base::alltrim(inv->text("sl_name")), *inv));
      ui_->preview->setEnabled(true);
      return;
    }
}

void exmpsale_form::run() {
  auto& u = *ui_;
  const auto from = output::typed_date(u.from), to = output::typed_date(u.to);
  runtime::report_vars& v = ctx().report;
  // A date that cannot be read is passed on as an empty one.
  v.dt = from ? *from : base::date();
  v.dt1 = to ? *to : base::date();
  table::area& list = exmpsale_report(s_, v.dt, v.dt1, slcode_);
  output::send_report(
      output::report_to::preview, list, ctx(), out_,
      {"tmpexp", "tmpexp.pdf", "tmpexp.xls", "Expempted Sale Profit Calculation", "tmpexp"});
}

excise_form::excise_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::excise>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The session's tables are not closed here, so printset may already be open and is then left as
  // it is.
  if (!s_.find("printset")) data::open_if_exists(s_, "printset");
  frame::show_period(*this, frame::defaults::B, u.from, u.to);
  u.all_kinds->setChecked(true);
  u.excise_only->setChecked(true);
  field(u.from,
        {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v5, ui_->from); },
         .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_ok(); }, .skip_valid_on_escape = true});
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

excise_form::~excise_form() = default;

// Adds a test of its own ahead of the shared one: From 10 May with To 9 May is refused with this
// message, while equal dates pass. If either date is missing or empty, the decision is left to
// to_left.
bool excise_form::to_ok() {
  auto& u = *ui_;
  const auto from = output::typed_date(u.from), to = output::typed_date(u.to);
  if (from && to && !from->empty() && !to->empty() && *to < *from) {
    msg().box("Invalid Date Range ", "", runtime::buttons::ok);
    return false;
  }
  return frame::to_left(*this, checks::v5, u.from, u.to);
}

void excise_form::run() {
  auto& u = *ui_;
  // Goes through to_ok() rather than to_left, so the run applies the same range test as the field.
  if (!frame::from_left(*this, checks::v5, u.from) || !to_ok()) return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  // The all-kinds button is not asked: it is what remains when neither V nor R is checked, sent as
  // a zero character.
  excise_request r{v.dt, v.dt1,
                   u.vat->isChecked()      ? 'V'
                   : u.retail->isChecked() ? 'R'
                                           : '\0',
                   u.excise_only->isChecked()};
  table::area& list = excise_report(s_, r);
  // Both layouts print the same cursor; the day-wise option changes only the layout, not the rows
  // or the output file names.
  const char* layout = u.daywise->isChecked() ? "exrep2" : "exrep1";
  output::send_report(output::report_to::preview, list, ctx(), out_,
                      {layout, "exrep.pdf", "exrep.xls", "Excise Sale Report", "exrep"},
                      {{"QUNIT", table::value(u.unit->text().trimmed().toStdString())}});
}

}  // namespace vemo::salesreports::sale
