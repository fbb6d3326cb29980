/*
 * Asks for the options of a printout, runs a named report layout over a cursor and hands the
 * finished document to the outputs in out_. crdays builds the credit day list up to a date, and
 * gprintp2 prints the current purchase document on screen, as PDF, by mail or in several copies.
 * Both share the helpers that find the layout and prepare the output path. Each output in out_ may
 * be unset and is tested before it is called, in which case that step is passed over.
 */
#include "gst/purchase/forms/purchase_print_forms.h"

#include <QLineEdit>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/purchase/credit_days.h"
#include "output/names.h"
#include "platform/forms/binder.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_crdays.h"
#include "ui_gprintp2.h"

namespace vemo::gst::purchase {

using table::area;
using table::value;

namespace {

// Creates the folder if needed, so the writers can open the file at once. A folder that cannot be
// created raises a filesystem error.
std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

// A missing layout stops the report with a message that names the layout and the folder searched,
// before any output is written.
platform::report_layout layout_named(const std::string& name) {
  const std::string folder = platform::layout_folder();
  const auto file = platform::find_layout(folder, name);
  if (!file) throw base::failure("Report layout " + name + " is not found in " + folder);
  return platform::report_layout::load(*file);
}

// Blank or non-numeric text counts as 0, because toInt gives 0 when it cannot convert.
int whole(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

// --- crdays

crdays::crdays(platform::program& prog, table::session& s, print_outputs out, base::date today,
               QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::crdays>()), out_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.date->setValidator(new platform::field_entry(platform::field_kind::date, u.date));
  u.date->setText(QString::fromStdString(today.dmy()));
  u.feeding->setChecked(true);
  u.preview->setChecked(true);
  platform::make_date_box(u.date);
  // Esc skips the check, so the form can be closed while the date is blank or wrong.
  field(u.date, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  on_click(u.btnview, [this] { view(); });
  on_click(u.btnclose, [this] { close_form(); });
  set_cancel(u.btnclose);
}

crdays::~crdays() = default;

// Merges two cases into one: text that is no date and an empty date both come back as no value.
std::optional<base::date> crdays::typed() const {
  const auto d = platform::typed_date(ui_->date);
  return d && d->empty() ? std::nullopt : d;
}

bool crdays::date_left() {
  if (typed()) return true;
  msg().alert(enter_date);
  return false;
}

void crdays::view() {
  auto& u = *ui_;
  const std::optional<base::date> d = typed();
  // Checked here again because the button can be reached without a successful leave of the date
  // box.
  if (!d) {
    msg().alert(enter_date);
    u.date->setFocus();
    return;
  }
  const credit_basis basis =
      u.billdate->isChecked() ? credit_basis::bill_date : credit_basis::entry_date;
  // The list must be worked out before salelst is read, as both the report and the Excel file take
  // their rows from that cursor.
  credit_days(s_, *d, basis);
  area& list = s_.select("salelst");
  platform::report_input in;
  in.cursor = &list;
  in.variables = {{"CRDT", value(*d)},
                  {"CHO", value(static_cast<int>(basis))},
                  {"FDT", value(ctx().doc.fdt)},
                  {"TDT", value(ctx().doc.tdt)},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc = platform::run_report(layout_named("crdays"), in);
  list.go_top();
  // PDF goes before Excel if both are checked. The preview follows in every case, so a file is
  // written in addition to it.
  if (u.pdf->isChecked()) {
    if (out_.pdf) out_.pdf(doc, xls_file("crdays.pdf"));
  } else if (u.excel->isChecked()) {
    platform::write_cursor_xlsx(list, xls_file("crdays.xlsx"));
    list.go_top();
  }
  if (out_.preview) out_.preview(doc, "Credit Day Wise List");
}

// credit_days_closed ends the work on the session's list before the window goes, so this button
// must not be wired to a plain close().
void crdays::close_form() {
  credit_days_closed(s_);
  close();
}

// --- gprintp2

gprintp2::gprintp2(platform::program& prog, table::session& s, print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::gprintp2>()), out_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // The document kind "O" decides the wording. The window title set here is also used as the
  // caption of the preview.
  const bool order = base::alltrim(ctx().doc.vr) == "O";
  setWindowTitle(order ? "PURCHASE ORDER" : "Purchase Print");
  u.heading->setText(order ? "PURCHASE ORDER " : "Purchase Print");
  u.lblbno->setText(order ? "ORDER NO" : "Bill No.");
  // "Bill No." shows the document's, read-only.
  const platform::binder shown({{u.bno, "im_bno", platform::field_kind::text, platform::viewing}});
  shown.fill(data::open(s_, "purmst"));
  shown.enable(platform::viewing);
  for (QLineEdit* e : {u.copy, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  // Mail can be chosen only if the program has the mail form.
  u.email->setEnabled(prog.forms().has(output::names::sendmail));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.btnclose, [this] { close(); });
  set_cancel(u.btnclose);
}

gprintp2::~gprintp2() = default;

// The last copy may not be lower than the first: 2 to 3 passes, 3 to 2 is refused. Two blank boxes
// pass as 0 and 0.
bool gprintp2::to_left() {
  if (whole(ui_->to) >= whole(ui_->copy)) return true;
  msg().box(enter_valid_copy, "", runtime::buttons::ok);
  return false;
}

// Runs the layout once for one caption. The rows come from purtmp if it is open, otherwise from
// tmpbill. The variables are copied from p before PRNCOPY is set, so the same p can serve several
// copies. The cursor is on its first row before and after the run.
platform::report_document gprintp2::run(const purchase_print& p, const std::string& caption) {
  platform::report_input in;
  area* lines = s_.find("purtmp");
  area& cursor = lines ? *lines : s_.select("tmpbill");
  cursor.go_top();
  in.cursor = &cursor;
  in.variables = p.vars;
  in.variables["PRNCOPY"] = value(caption);
  in.picture_folder = base::program_folder().string();
  platform::report_document doc = platform::run_report(layout_named(p.layout), in);
  cursor.go_top();
  return doc;
}

void gprintp2::screen() {
  auto& u = *ui_;
  const purchase_print p =
      purchase_print_data(s_, ctx(), print_to::screen, platform::layout_folder());
  const platform::report_document doc = run(p, screen_caption(whole(u.copy)));
  // A disabled box can still be checked, so both states are tested before the mail form is opened.
  const bool email = u.email->isEnabled() && u.email->isChecked();
  if (email) {
    // The PDF is written before the mail form opens, since that form is given its path. No preview
    // is shown on this way.
    const std::string file = xls_file(p.pdf_name);
    if (out_.pdf) out_.pdf(doc, file);
    prog().forms().open(output::names::sendmail, this,
                        output::mail_fields{p.recipient, file, p.subject, mail_text});
  } else if (u.pdf->isChecked()) {
    const std::string file = xls_file(p.pdf_name);
    if (out_.pdf) out_.pdf(doc, file);
    if (out_.preview) out_.preview(doc, windowTitle().toStdString());
  } else if (out_.preview) {
    out_.preview(doc, windowTitle().toStdString());
  }
}

void gprintp2::print() {
  auto& u = *ui_;
  const int scopy = whole(u.copy), tcopy = whole(u.to);
  const std::vector<std::string> captions = print_captions(scopy, tcopy);
  // Without captions there is nothing to print, so the document's data is not gathered either.
  if (captions.empty()) return;
  const purchase_print p =
      purchase_print_data(s_, ctx(), print_to::paper, platform::layout_folder());
  // The data is gathered once, but the report runs anew for each copy because its caption is part
  // of the document.
  for (const std::string& c : captions)
    if (out_.print) out_.print(run(p, c), false);
}

}  // namespace vemo::gst::purchase
