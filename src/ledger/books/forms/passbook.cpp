/*
 * Builds an account's pass book into the cursor `led` once, when the form opens, and shows it in a
 * grid with the totals the build returned. Printing runs the report over the same cursor without
 * building again, so paper and screen show the same lines. The code, name and period are kept as
 * members because the report needs them as variables.
 */
#include "ledger/books/forms/passbook.h"

#include <QHeaderView>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/books/bank_legs.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_passbook.h"

namespace vemo::ledger::books {

namespace {

// Amounts blank at zero.
class led_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // A zero debit or credit gives an empty cell, while a zero balance is still written: 0 in debit
  // shows nothing, 0 in balance shows 0.00, and 1250.5 shows as 1250.50 in either. Other fields
  // keep the base class text.
  QString text(int row, const QString& field) const override {
    if (field == "debit" || field == "credit" || field == "balance") {
      const table::value v = value_at(row, field);
      if (field != "balance" && v.number().is_zero()) return {};
      return QString::fromStdString(v.number().str(2));
    }
    return area_rows::text(row, field);
  }
};

}  // namespace

passbook::passbook(platform::program& prog, table::session& s, const names::account_period& p,
                   QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::passbook>()), p_(p) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  set_maximised(true);
  // Trimmed once here, so that the name lookup, the build and the report variable use the same
  // code.
  p_.code = base::alltrim(p_.code);
  // An account that isn't found leaves the name empty; the form opens all the same.
  name_ = account_name(s_, p_.code).value_or("");
  // Must run before the rows are made below, since they are bound to the `led` that this call
  // fills.
  totals_ = build_passbook(s_, p_.code, p_.from, p_.to);
  u.actname->setText(platform::shown(name_, platform::program_codepage()));
  u.from->setText(QString::fromStdString(p_.from.dmy()));
  u.to->setText(QString::fromStdString(p_.to.dmy()));
  u.totdr->setText(QString::fromStdString(totals_.debit.str(2)));
  u.totcr->setText(QString::fromStdString(totals_.credit.str(2)));
  u.totbal->setText(QString::fromStdString(totals_.balance.str(2)));
  u.totdc->setText(QString::fromStdString(totals_.dc));
  rows_ = new led_rows(s_.select("led"), this);
  grid_ = new platform::grid(u.grid_place);
  grid_->setObjectName("lines");
  u.grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"V.Date", "vdate", false, 10, {}},
                      {"Clear Date", "date", false, 10, {}},
                      {"Type", "ty", false, 4, {}},
                      {"Description", "narration", false, 40, {}},
                      {"Party Name", "party", false, 25, {}},
                      {"Debit", "debit", false, 13, {}},
                      {"Credit", "credit", false, 13, {}},
                      {"Balance", "balance", false, 13, {}},
                      {"D/C", "dc", false, 3, {}}});
  grid_->verticalHeader()->hide();
  // An empty pass book has no row 0 to select.
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
  on_click(u.btnprint, [this] { print(); });
  on_click(u.btnclose, [this] { reject(); });
  set_cancel(u.btnclose);
  grid_->setFocus();
}

passbook::~passbook() = default;

void passbook::print() {
  auto file = platform::find_layout(platform::layout_folder(), "passbook");
  if (!file) throw base::failure("The report layout passbook is not in the layouts folder");
  table::area& led = s_.select("led");
  platform::report_input in;
  in.cursor = &led;
  in.variables["accode"] = table::value(p_.code);
  in.variables["acname"] = table::value(name_);
  in.variables["fdt"] = p_.from;
  in.variables["tdt"] = p_.to;
  in.variables["org_name"] = table::value(base::rtrim(ctx().company.org_name));
  // Moving through the grid or an earlier run may have left the pointer elsewhere, so the report
  // is started from the first record; afterwards the cursor is put back there.
  led.go_top();
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  led.go_top();
  platform::preview_report(doc, "Pass Book", this);
}

}  // namespace vemo::ledger::books
