/*
 * Shows the despatch details of the current bill, stores them on every button, and passes them on
 * to a web page or a printed form. The constructor fills the boxes from the tables, and save
 * gathers them back into one record together with the trade code, which has no box of its own.
 * Login drives a browser step by step, waiting in a local event loop between steps so that the
 * form stays alive. The VAT-12A preview and the entry page both draw on the stored bill, which is
 * why saving comes first.
 */
#include "vat/billtools/forms/etrip.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/side/documents.h"
#include "gst/side/forms/documents_forms.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_etrip.h"
#include "vat/billtools/etrip.h"
#include "vat/billtools/form403.h"

namespace vemo::vat::billtools {

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
std::string t(const QLineEdit* e) { return e->text().toStdString(); }
base::decimal number(const QLineEdit* e) {
  return platform::field_entry::number_of(e->text()).value_or(base::decimal());
}
// Drops closing zeros after the point only: "12.500" gives "12.5" and "12.00" gives "12", while
// "100" has no point and stays whole.
std::string plain(const base::decimal& d) {
  std::string s = d.str();
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s.empty() ? "0" : s;
}

}  // namespace

etrip::etrip(platform::program& prog, table::session& s, etrip_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::etrip>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area& bm = data::open(s_, "billmst");
  table::area* party = s_.find("actmst");
  const base::decimal ttqty = total_quantity(s_.find("tmpbill"));
  const etrip_boxes b = etrip_shown(s_, ttqty);
  for (QLineEdit* e : {u.invno, u.date, u.party, u.amount}) e->setReadOnly(true);
  if (!bm.eof()) {
    // Kind and number are joined without a gap, so kind V and number 125 show as "V125".
    u.invno->setText(q(base::alltrim(bm.text("im_vr")) + bm.number("im_num").rescale(0).str()));
    u.date->setText(q(bm.get("im_date").day().dmy()));
    u.amount->setText(q(base::round(bm.number("im_net_amt"), 2).str(2)));
  }
  if (party && !party->eof()) u.party->setText(platform::shown(party->text("am_name"), *party));
  for (QLineEdit* e : {u.tpt, u.tptadd1, u.tptadd2, u.tpttown, u.vehicle, u.driver, u.dspatch})
    platform::upper_as_typed(e);
  for (QLineEdit* e : {u.qty, u.wgt, u.kmtr})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  u.grdt->setValidator(new platform::field_entry(platform::field_kind::date, u.grdt));
  u.tpt->setText(q(b.tpt));
  u.tptadd1->setText(q(b.tpt_add1));
  u.tptadd2->setText(q(b.tpt_add2));
  u.tpttown->setText(q(b.tpt_place));
  u.vehicle->setText(q(b.vehicle));
  u.driver->setText(q(b.driver));
  u.grno->setText(q(b.grno));
  u.grdt->setText(q(b.grdt.empty() ? std::string() : b.grdt.dmy()));
  u.dspatch->setText(q(b.dspatch));
  u.qty->setText(q(plain(b.qty)));
  u.wgt->setText(q(plain(b.wgt)));
  u.kmtr->setText(q(plain(b.kmtr)));
  u.comdty->setText(q(b.comdty));
  // The cut to 11 characters is for this box only; login passes the company's TIN uncut.
  u.tin->setText(q(base::alltrim(ctx().company.org_tin).substr(0, 11)));
  // The box gets one star for each byte and never the password, which stays in out_; login must
  // therefore read it from there, not from the box.
  u.pswd->setText(QString(static_cast<int>(out_.password.size()), QChar('*')));
  // The code belongs to the commodity's name. trade_list changes both together, and save stores
  // this member as it stands.
  tradcd_ = b.tradcd;
  set_cancel(u.close);
  on_click(u.tradelist, [this] { trade_list(); });
  on_click(u.login, [this] { login(); });
  on_click(u.vat12a, [this] { vat12a(); });
  on_click(u.close, [this] { close_form(); });
}

etrip::~etrip() = default;

void etrip::trade_list() {
  std::vector<platform::choice> rows;
  for (const trade& r : trades()) rows.push_back({q(base::padr(r.name, 50))});
  platform::choice_list pop(prog(), "List of Trade", rows, 0, this);
  // A list left without a choice, or an index outside it, keeps both the name and the code as they
  // were.
  if (const std::optional<int> i = pop.choose(); i && *i >= 0 && size_t(*i) < trades().size()) {
    ui_->comdty->setText(q(trades()[size_t(*i)].name));
    tradcd_ = trades()[size_t(*i)].code;
  }
}

void etrip::save(int button) {
  auto& u = *ui_;
  etrip_boxes b;
  b.tpt = t(u.tpt);
  b.tpt_add1 = t(u.tptadd1);
  b.tpt_add2 = t(u.tptadd2);
  b.tpt_place = t(u.tpttown);
  b.vehicle = t(u.vehicle);
  b.driver = t(u.driver);
  b.grno = t(u.grno);
  // Text that is no date is stored as an empty date, which the constructor shows as an empty box.
  b.grdt = platform::typed_date(u.grdt).value_or(base::date());
  b.dspatch = t(u.dspatch);
  b.qty = number(u.qty);
  b.wgt = number(u.wgt);
  b.kmtr = number(u.kmtr);
  b.comdty = t(u.comdty);
  b.tradcd = tradcd_;
  // The button goes along, so what is stored can depend on which one was pressed.
  etrip_save(s_, b, static_cast<etrip_button>(button));
}

// Waits without blocking: the local loop keeps handling events until the single-shot timer ends
// it. Clicks and typing in the form are handled meanwhile too.
void etrip::pause() {
  QEventLoop wait;
  QTimer::singleShot(out_.pause, &wait, &QEventLoop::quit);
  wait.exec();
}

bool etrip::wait_ready(platform::browser::browser& b) {
  QElapsedTimer waited;
  waited.start();
  while (b.ready_state() != "complete") {
    // The limit is tested only after a state other than "complete", so a page that finishes during
    // the last pause still counts as loaded.
    if (waited.elapsed() > std::chrono::milliseconds(out_.ready_limit).count()) return false;
    pause();
  }
  return true;
}

void etrip::login() {
  // Storing comes before any test, so the details are kept even when the address is missing or no
  // browser starts.
  save(static_cast<int>(etrip_button::login));
  if (out_.address.empty()) {
    msg().box("The address of the E-Trip page is not set", "", runtime::buttons::ok);
    return;
  }
  try {
    // The member keeps the browser after login returns. Another login replaces the earlier one,
    // and a failed start or open leaves none.
    browser_ = out_.browser ? out_.browser() : nullptr;
    if (!browser_) throw base::failure("No web browser can be started");
    browser_->open();
  } catch (const std::exception& e) {
    browser_.reset();
    msg().box(e.what(), "", runtime::buttons::ok);
    return;
  }
  platform::browser::browser& b = *browser_;
  b.navigate(out_.address);
  if (!wait_ready(b)) {
    msg().box("The E-Trip page did not load", "", runtime::buttons::ok);
    return;
  }
  // A loaded page may still be building its fields by script, so some time passes before they are
  // filled.
  pause();
  for (const portal_field& f : login_fields(ctx().company.org_tin, out_.password))
    b.set_field(f.name, f.value);
  pause();
  if (!wait_ready(b)) {
    msg().box("The E-Trip page did not load", "", runtime::buttons::ok);
    return;
  }
  // The user logs in and opens the entry page meanwhile; each pass writes the
  // fields again, and a field the page lacks is passed over.
  const base::decimal ttqty = total_quantity(s_.find("tmpbill"));
  // With the defaults, 29 passes of 500 ms make at least 14.5 seconds. The values are taken from
  // the session's tables in each pass, not from the boxes, so text typed meanwhile does not reach
  // the page unless it is saved; the total quantity is fixed before the loop.
  for (int pass = 0; pass < out_.passes; ++pass) {
    pause();
    for (const portal_field& f : entry_fields(s_, ttqty)) b.set_field(f.name, f.value);
  }
  s_.select("billmst");
}

void etrip::vat12a() {
  save(static_cast<int>(etrip_button::vat12a));
  gst::side::layout_values v = gst::side::bill_values(s_, ctx());
  // The quantity typed in the box replaces any total that bill_values supplied under this name.
  v["TTQTY"] = table::value(number(ui_->qty));
  v["ORG_TIN"] = table::value(ctx().company.org_tin);
  table::area& tmp = gst::side::one_row(s_, "tmp");
  const platform::report_document doc = gst::side::run_layout(ctx(), "form12a", "", tmp, v);
  // The bill table is made current again before the preview, after the layout ran over its own
  // one-row table.
  s_.select("billmst");
  if (out_.preview) out_.preview(doc, "form12a");
}

void etrip::close_form() {
  save(static_cast<int>(etrip_button::close));
  accept();
}

}  // namespace vemo::vat::billtools
