/*
 * Prints a voucher, either through a dialog or directly with quick_document(). Both routes build
 * the voucher's cursor and variables with build_vouprn(), then pass them with a layout file to
 * run_layout(), which returns the finished report. The dialog builds its report afresh from its
 * fields on each Print or Preview. Its page and printer ticks are kept in the setup table, and the
 * page choice is read back from there to pick the layout.
 */
#include "entry/forms/vouprn.h"

#include <QGridLayout>
#include <QLabel>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/settings.h"
#include "entry/vouprint.h"
#include "platform/forms/date_box.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"

namespace vemo::entry {
namespace {

using base::alltrim;

// An empty file name means no layout was found and raises a failure before anything is loaded. The
// company name is added here, so both routes print it. Running the report moves the cursor, which
// is put back on its first row afterwards.
platform::report_document run_layout(const std::string& file, voucher_print& vp,
                                     const runtime::context& ctx) {
  if (file.empty()) throw base::failure("The voucher print layout is not in the layouts folder");
  platform::report_layout layout = platform::report_layout::load(file);
  platform::report_input in;
  in.cursor = vp.cursor;
  in.variables = vp.variables;
  in.variables["org_name"] = table::value(base::rtrim(ctx.company.org_name));
  platform::report_document doc = platform::run_report(layout, in);
  vp.cursor->go_top();
  return doc;
}

}  // namespace

// Fills the fields from the key, leaving the date blank when the key has none. When not editable,
// number, type and date are locked, but the stock choice and the ticks still work.
vouprn::vouprn(platform::program& prog, table::session& s, const ledger::voucher_key& k,
               bool editable, QWidget* parent)
    : form(prog, parent), s_(s) {
  setModal(true);
  setWindowTitle("Vocuher Printing");
  auto* lay = new QGridLayout(this);
  num = new QLineEdit(QString::number(k.no), this);
  type = new QLineEdit(QString::fromStdString(k.type), this);
  date = new QLineEdit(QString::fromStdString(k.day.empty() ? std::string() : k.day.dmy()), this);
  platform::make_date_box(date);
  stock = new QLineEdit("N", this);
  stock->setMaxLength(1);
  platform::upper_as_typed(stock);
  platform::upper_as_typed(type);
  for (QLineEdit* e : {num, type, date}) e->setReadOnly(!editable);
  full_page = new QCheckBox("Full Page Print", this);
  printer_choice = new QCheckBox("Printer Choice", this);
  make_pdf = new QCheckBox("Make PDF (Click and Press Preview)", this);
  print = new QPushButton("&Print", this);
  preview = new QPushButton("Pre-&View", this);
  close = new QPushButton("&Close", this);
  lay->addWidget(new QLabel("Vou.No.", this), 0, 0);
  lay->addWidget(num, 0, 1);
  lay->addWidget(new QLabel("Type", this), 0, 2);
  lay->addWidget(type, 0, 3);
  lay->addWidget(new QLabel("Date", this), 0, 4);
  lay->addWidget(date, 0, 5);
  auto* stock_label = new QLabel("Stock Detail", this);
  lay->addWidget(stock_label, 1, 0);
  lay->addWidget(stock, 1, 1);
  lay->addWidget(full_page, 2, 0, 1, 3);
  lay->addWidget(printer_choice, 2, 3, 1, 3);
  lay->addWidget(make_pdf, 3, 0, 1, 6);
  lay->addWidget(print, 4, 0);
  lay->addWidget(preview, 4, 2);
  lay->addWidget(close, 4, 5);
  // For a company without stock the field is hidden and keeps its initial "N", so document() asks
  // for no stock detail.
  const bool keeps_stock = ctx().company.org_stk == "Y";
  stock->setVisible(keeps_stock);
  stock_label->setVisible(keeps_stock);
  // Only "F" ticks the box; a blank or "H" leaves it clear. A click stores the new letter at once,
  // which matters because document() reads the setting and not the box.
  full_page->setChecked(data::setting(s_, "setup", "vou_page") == "F");
  printer_choice->setChecked(data::setting(s_, "setup", "vou_pcheck") == "Y");
  set_cancel(close);
  on_click(close, [this] { reject(); });
  on_click(full_page, [this] { store_setup(s_, "vou_page", full_page->isChecked() ? "F" : "H"); });
  on_click(printer_choice,
           [this] { store_setup(s_, "vou_pcheck", printer_choice->isChecked() ? "Y" : "N"); });
  // Accepts only Y or N after trimming. Leaving with Escape skips the check, so the dialog can be
  // cancelled with a wrong letter in the field.
  field(stock, {.valid =
                    [this](Qt::Key) {
                      const std::string t = alltrim(stock->text().toStdString());
                      if (t == "Y" || t == "N") return true;
                      msg().box(stock_yn, "", runtime::buttons::ok);
                      return false;
                    },
                .skip_valid_on_escape = true});
  // The dialog closes only after printing returns; a failure thrown while building the report
  // leaves accept() unreached.
  on_click(print, [this] {
    const platform::report_document doc = document();
    platform::print_report(doc, printer_choice->isChecked(), this);
    accept();
  });
  // Unlike Print, this leaves the dialog open. With the PDF box ticked it writes a file instead of
  // showing a preview, creating the folder first.
  on_click(preview, [this] {
    const platform::report_document doc = document();
    if (make_pdf->isChecked()) {
      const std::filesystem::path out = base::to_host(voucher_pdf);
      std::filesystem::create_directories(out.parent_path());
      platform::write_report_pdf(doc, out.string());
      msg().notice("Written " + out.string());
    } else {
      platform::preview_report(doc, preview_title, this);
    }
  });
}

// Reads the key back from the fields, so edits made in an editable dialog count. A date that
// cannot be read becomes the empty date, and " 12 " gives number 12.
ledger::voucher_key vouprn::key() const {
  const auto d = platform::typed_date(date);
  return {d ? *d : base::date(), alltrim(type->text().toStdString()),
          base::decimal::val(alltrim(num->text().toStdString())).to_ll()};
}

platform::report_document vouprn::document() {
  voucher_print vp =
      build_vouprn(s_, ctx(), key(), alltrim(stock->text().toStdString()) == "Y", 200);
  return run_layout(
      dialog_layout(platform::layout_folder(), data::setting(s_, "setup", "vou_page")), vp, ctx());
}

// Needs no dialog: stock detail is always asked for and the page setting is not consulted. A
// missing layout becomes an empty name, which run_layout() turns into its failure.
platform::report_document quick_document(table::session& s, const runtime::context& ctx,
                                         const ledger::voucher_key& k) {
  voucher_print vp = build_vouprn(s, ctx, k, true, 80);
  const auto file = platform::find_layout(platform::layout_folder(), "vouprn");
  return run_layout(file ? *file : std::string(), vp, ctx);
}

}  // namespace vemo::entry
