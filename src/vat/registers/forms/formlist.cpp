/*
 * Gathers a period, a form letter, a status and a party choice into one form_list_request and
 * produces a report from it. Both buttons go through run(): the pending list writes a file that
 * show_report displays or prints, while the letter screen, marked by letters_, turns off to
 * letters(), which builds a document and passes it to the callbacks in out_. request() reads the
 * widgets afresh on each run and serves both paths.
 */
#include "vat/registers/forms/formlist.h"

#include "common/names.h"
#include "ledger/rows.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "ui_formlist.h"
#include "vat/registers/forms/report_show.h"

namespace vemo::vat::registers {

namespace {

// A field that yields no date becomes a default base::date, so callers need not handle an
// optional.
base::date typed(const QLineEdit* e) {
  const auto d = output::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

formlist::formlist(platform::program& prog, table::session& s, form_side side, QWidget* parent)
    : form(prog, parent), s_(s), side_(side), ui_(std::make_unique<Ui::formlist>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  const bool sale = side_ == form_side::sale;
  u.title->setText(sale ? "Sale Form Pending List" : "Purchase Form Pending List");
  u.l_letter->setText(sale ? "Sale Form" : "Form");
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_tdt);
  platform::upper_as_typed(u.letter);
  connect(u.selective, &QRadioButton::clicked, this, [this] { selective(); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  // Hidden for the pending lists; the reminder letter constructor delegates to this one and shows
  // both again.
  u.l_subdt->hide();
  u.subdt->hide();
  u.from->setFocus();
}

// The buttons are already wired when the delegated constructor returns. They call run(), which
// looks at letters_ at the time of the click, so setting the flag afterwards is enough.
formlist::formlist(platform::program& prog, table::session& s, gst::print_outputs out,
                   QWidget* parent)
    : formlist(prog, s, form_side::sale, parent) {
  letters_ = true;
  out_ = std::move(out);
  auto& u = *ui_;
  u.title->setText("Sale Form Reminder Letter");
  u.status->hide();
  u.l_subdt->show();
  u.subdt->show();
  u.subdt->setValidator(new platform::field_entry(platform::field_kind::date, u.subdt));
  output::show_date(u.subdt, base::date::today());
}

formlist::~formlist() = default;

void formlist::letters(int psf) {
  const form_list_request q = request(psf);
  const platform::report_document doc = vat::formltr(s_, ctx(), q, typed(ui_->subdt));
  if (psf == 1) {
    // Either output may be unset, in which case the document is built but goes nowhere.
    if (out_.preview) out_.preview(doc, "Sale Form Reminder Letter");
  } else if (out_.print) {
    out_.print(doc, true);
  }
}

// Without the picker, or with actmst at end of file after it, actcd_ keeps the code of the
// previous choice.
void formlist::selective() {
  if (!prog().forms().has(common::names::actlst)) return;
  table::area& act = ledger::open_table(s_, "actmst", table::disk());
  if (act.find_order("act_name")) act.set_order("act_name");
  act.go_top();
  prog().forms().open(common::names::actlst, this, std::string());
  if (!act.eof()) actcd_ = act.text("am_code");
}

form_list_request formlist::request(int psf) const {
  const auto& u = *ui_;
  form_list_request q;
  q.fdt = typed(u.from);
  q.tdt = typed(u.to);
  q.letter = u.letter->text().toStdString();
  // Pending is the fallback when neither of the other two buttons is checked, which also covers
  // the letter screen with its status box hidden.
  q.status = u.received->isChecked() ? form_status::received
             : u.both->isChecked()   ? form_status::both
                                     : form_status::pending;
  // actcd_ is sent even when all parties are wanted; a code left from an earlier pick may travel
  // along, and one_party tells the two cases apart.
  q.one_party = u.selective->isChecked();
  q.actcd = actcd_;
  q.psf = psf;
  return q;
}

std::string formlist::run(int psf) {
  if (letters_) {
    letters(psf);
    return {};
  }
  const form_list_request q = request(psf);
  auto& c = ctx();
  // The report functions receive the context as well as the request, so the period and the output
  // choice are put there before the call.
  c.doc.fdt = q.fdt;
  c.doc.tdt = q.tdt;
  c.output.psf = std::to_string(psf);
  const std::string file =
      side_ == form_side::sale ? vat::formrem(s_, c, q) : vat::formremp(s_, c, q);
  // 135 characters wide, no voucher key columns, from row 1; the font size 10 is not 0, so the
  // screen report opens in showdet.
  show_report(prog(), s_, file, psf, {135, false, 1, 10}, this);
  return file;
}

}  // namespace vemo::vat::registers
