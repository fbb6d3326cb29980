/*
 * Prints one bill: document() fetches its values and lines and runs them through the layout, and
 * screen() and print() pass the result to the output callbacks given to the constructor. The bill
 * is chosen by the number in the form at that moment, which may differ from the one it opened on.
 * The constructor takes its defaults from the rows billmst and invsetup stand on, so the caller
 * must place both first.
 */
#include "vat/simplesale/forms/saleprn.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/print/layouts.h"
#include "gst/sales/post_rows.h"
#include "output/names.h"
#include "platform/report_layout.h"
#include "ui_saleprn.h"
#include "vat/simplesale/saleprn.h"

namespace vemo::vat {

namespace {

int number_in(const QLineEdit* e) { return e->text().trimmed().toInt(); }

std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  std::error_code ec;
  // With ec passed in, a folder that cannot be made does not throw here.
  std::filesystem::create_directories(path.parent_path(), ec);
  return path.string();
}

}  // namespace

saleprn::saleprn(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::saleprn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area* bm = s_.find("billmst");
  const long num = bm && !bm->eof() ? static_cast<long>(bm->number("im_num").to_ll()) : 0;
  u.bno->setText(QString::number(num));
  u.bno1->setText(QString::number(num));
  u.scopy->setText("1");
  table::area* inv = s_.find("invsetup");
  const long copies = inv && !inv->eof() ? inv->number("b_copies").to_ll() : 0;
  u.tcopy->setText(QString::number(copies));
  u.whatsapp->setEnabled(prog.forms().has(output::names::whatsapp));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

saleprn::~saleprn() = default;

// When values is given, it receives the bill's fields, from which screen() builds file names and
// the party account.
std::optional<platform::report_document> saleprn::document(table::row* values) {
  const long num = ui_->bno->text().trimmed().toLong();
  auto v = simplesale::print_values(s_, ctx(), ctx().doc.vr, num);
  if (!v) {
    msg().box("Invoice Not Found", {}, runtime::buttons::ok);
    return std::nullopt;
  }
  platform::report_input in;
  table::area& tmp = s_.select("tmpsale");
  // The report takes its lines from this cursor, so it is put on the first one.
  tmp.go_top();
  in.cursor = &tmp;
  in.variables.insert(v->begin(), v->end());
  in.picture_folder = base::program_folder().string();
  if (values) *values = *v;
  return platform::run_report(gst::invoice_layout(platform::layout_folder(), "saleprn"), in);
}

void saleprn::screen() {
  auto& u = *ui_;
  table::row v;
  auto doc = document(&v);
  if (!doc) return;
  const std::string kind = base::alltrim(gst::post::text(v, "IM_VR"));
  const long num = static_cast<long>(gst::post::number(v, "IM_NUM").to_ll());
  if (u.whatsapp->isEnabled() && u.whatsapp->isChecked()) {
    // The form stays open: the WhatsApp form names the file after the party account.
    const platform::report_document d = *doc;
    // The job carries its own copy of the document, because doc is gone once this method returns.
    prog().forms().open(
        output::names::whatsapp, this,
        output::notices::whatsapp_job{base::alltrim(gst::post::text(v, "IM_CCODE")),
                                      simplesale::whatsapp_prefix(kind, num),
                                      [this, d](const std::string& path) { out_.pdf(d, path); }});
    return;
  }
  if (u.pdf->isChecked()) out_.pdf(*doc, xls_file(simplesale::pdf_name(kind, num)));
  out_.preview(*doc, "Print Bill");
  accept();
}

void saleprn::print() {
  auto& u = *ui_;
  // The document is built afresh for each copy and the copy number does not change it. A missing
  // bill ends the run with the form still open.
  for (int c : simplesale::copies(number_in(u.scopy), number_in(u.tcopy))) {
    (void)c;
    auto doc = document();
    if (!doc) return;
    out_.print(*doc, false);
  }
  accept();
}

}  // namespace vemo::vat
