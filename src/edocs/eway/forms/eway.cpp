/*
 * Shows the sale invoice's e-way particulars, gathers them again from the boxes and hands them to
 * the routines that write the file or the request body. open_eway fills the boxes once. After that
 * the boxes hold the working values, and details() reads them afresh for each write. The provider
 * form changes the bill's row rather than this form, so the e-way number is reloaded from
 * `billmst` when it returns. The session and the context are shared with the forms opened from
 * here.
 */
#include "edocs/eway/forms/eway.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/document.h"
#include "edocs/einvoice/forms/replies.h"
#include "edocs/einvoice/operations.h"
#include "edocs/eway/bill.h"
#include "edocs/eway/forms/pick_lists.h"
#include "edocs/eway/requests.h"
#include "edocs/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "ui_eway.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

// The e-way routines give and take text as UTF-8, decoded from and encoded into
// the tables' code pages by the routines (column_text and store_bill of
// edocs/einvoice/bill.h): the form shows it and hands it back as such.
std::string t(const QLineEdit* e) { return alltrim(e->text().toStdString()); }

}  // namespace

eway::eway(platform::program& prog, platform::services& sv, file_opener open_file, QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::eway>()),
      sv_(sv),
      s_(sv.session),
      open_file_(std::move(open_file)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.create_cursor("alert", data::layout({{"note", 'C', 150}}));
  if (!s_.find("setup2")) s_.use("setup2");
  eway_opening o = open_eway(s_, ctx());
  // Kept from the opening because write_eway needs it later and no box on the form holds it.
  ship_party_ = o.ship_party;
  const eway_details& e = o.details;
  u.bill_no->setText(QString::fromStdString(e.doc_no));
  u.bill_date->setText(QString::fromStdString(o.date.dmy()));
  u.amount->setText(QString::fromStdString(o.amount));
  u.buyer->setText(QString::fromStdString(e.party_name));
  u.gstin->setText(QString::fromStdString(e.party_gstin));
  u.addr1->setText(QString::fromStdString(e.addr1));
  u.addr2->setText(QString::fromStdString(e.addr2));
  u.place->setText(QString::fromStdString(e.place));
  u.state->setText(QString::fromStdString(e.party_state));
  u.pin->setText(QString::fromStdString(e.party_pin));
  u.distance->setText(QString::fromStdString(e.distance));
  // The details count from 1 and the list from 0: a `trans` of 1 selects index 0, and details()
  // adds the 1 back.
  u.trans->setCurrentIndex(e.trans - 1);
  // Set before the toggled signal is connected below. Otherwise opening a bill with this box
  // ticked would run sez_ticked and overwrite the state, the ship-to boxes and the transaction
  // type just loaded.
  u.sez->setChecked(o.sez);
  u.ship_state->setText(QString::fromStdString(e.ship_state));
  u.ship_pin->setText(QString::fromStdString(e.ship_pin));
  // The company's PIN comes straight from the context in the program's code page, so it is
  // converted here, unlike the UTF-8 values from open_eway.
  u.from_pin->setText(
      platform::shown(alltrim(ctx().company.org_pin), platform::program_codepage()));
  u.tpt_name->setText(QString::fromStdString(e.tpt_name));
  u.tpt_gstin->setText(QString::fromStdString(e.tpt_gstin));
  u.grno->setText(QString::fromStdString(e.grno));
  u.grdt->setText(e.grdt.empty() ? QString() : QString::fromStdString(e.grdt.dmy()));
  u.vehicle->setText(QString::fromStdString(e.vehicle));
  u.eway_no->setText(QString::fromStdString(o.eway_no));
  if (!o.party_found) msg().alert("Party Not Found...");

  std::string portal = alltrim(sv_.ini.text("eway/portal"));
  u.portal->setText("Upload Eway Bill (" + QString::fromStdString(portal) + ")");
  // A button whose address is not set, or whose form is not registered, is disabled here, so its
  // handler does not test for that again.
  u.portal->setEnabled(!portal.empty());
  u.distance_online->setEnabled(!alltrim(sv_.ini.text("einvoice/pin_distance")).empty());
  u.get_gstin->setEnabled(prog.forms().has(names::getgstin));
  u.check_tpt->setEnabled(prog.forms().has(names::getgstin));
  u.make_api->setEnabled(prog.forms().has(names::ewayapi));
  u.cancel_api->setEnabled(prog.forms().has(names::ewayapi));

  on_click(u.make_json, [this] { make_json(); });
  on_click(u.make_api, [this] { make_api(); });
  on_click(u.cancel_api, [this] { cancel_api(); });
  on_click(u.print_eway, [this] { print_eway(); });
  on_click(u.portal, [this] { open_portal(); });
  on_click(u.distance_online, [this] { distance_online(); });
  on_click(u.save_eway, [this] { save_eway(); });
  // The GSTIN look-ups: the party's answer, when taken, gives its PIN; the
  // transporter's is only shown.
  auto lookup = [this](QLineEdit* from) {
    runtime::gstin_vars& g = ctx().doc.gstin;
    // The block is shared through the context. It is cleared first so that an answer taken in an
    // earlier look-up cannot pass for the answer to this one.
    g = runtime::gstin_vars{};
    if (t(from).empty()) {
      msg().alert("GST NO. Empty");
      return false;
    }
    g.gstno = t(from);
    this->prog().forms().open(names::getgstin, this);
    return g.copymas;
  };
  on_click(u.get_gstin, [this, lookup] {
    if (lookup(ui_->gstin))
      ui_->pin->setText(platform::shown(ctx().doc.gstin.tpin, platform::program_codepage()));
  });
  on_click(u.check_tpt, [this, lookup] { lookup(ui_->tpt_gstin); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  platform::make_date_box(u.grdt);
  on(u.sez, &QCheckBox::toggled, [this](bool on) { sez_ticked(on); });
  // Wraps an action as a leave rule that answers true whatever the action did, so these fields
  // never hold the user back. The action is captured by value because the parameter is gone by the
  // time the rule runs.
  auto exit = [](std::function<void()> what) {
    return field_rules{[what](Qt::Key) {
                         what();
                         return true;
                       },
                       {},
                       true};
  };
  // A typed number is stored in the bill as soon as the box is left. A blank box stores nothing,
  // so clearing it does not erase the number already in the bill.
  field(u.eway_no, exit([this] {
          if (!t(ui_->eway_no).empty()) store_bill(s_, {{"im_eway", t(ui_->eway_no)}});
        }));
  for (QLineEdit* e : {u.state, u.ship_state, u.dsp_state})
    field(e, exit([this, e] { state_list_in(e); }));
  field(u.tpt_name, exit([this] { transport_list(); }));
  for (QLineEdit* e :
       {u.gstin, u.addr1, u.addr2, u.place, u.state, u.pin, u.ship_state, u.ship_pin, u.dsp_addr,
        u.dsp_place, u.dsp_state, u.dsp_pin, u.tpt_name, u.tpt_gstin, u.vehicle})
    platform::upper_as_typed(e);
}

eway::~eway() = default;

// Reads the boxes as they stand, trimmed, with both list positions turned back into numbers from
// 1. The ticked state of `sez` is not carried: it acts only through the boxes that sez_ticked
// changed.
eway_details eway::details() const {
  auto& u = *ui_;
  eway_details e;
  e.doc_no = t(u.bill_no);
  e.trans = u.trans->currentIndex() + 1;
  e.party_gstin = t(u.gstin);
  e.party_name = t(u.buyer);
  e.addr1 = t(u.addr1);
  e.addr2 = t(u.addr2);
  e.place = t(u.place);
  e.party_state = t(u.state);
  e.party_pin = t(u.pin);
  e.ship_state = t(u.ship_state);
  e.ship_pin = t(u.ship_pin);
  e.dsp_addr = t(u.dsp_addr);
  e.dsp_place = t(u.dsp_place);
  e.dsp_state = t(u.dsp_state);
  e.dsp_pin = t(u.dsp_pin);
  e.mode = u.mode->currentIndex() + 1;
  e.tpt_name = t(u.tpt_name);
  e.tpt_gstin = t(u.tpt_gstin);
  e.grno = t(u.grno);
  // A date that is blank or cannot be read leaves `grdt` as the empty date.
  if (auto d = platform::typed_date(u.grdt)) e.grdt = *d;
  e.vehicle = t(u.vehicle);
  e.distance = t(u.distance);
  return e;
}

bool eway::write(eway_variant v) {
  eway_details e = details();
  eway_written w = write_eway(s_, ctx(), e, v, ship_party_);
  // write_eway is given `e` itself and may settle the distance. The box is refreshed before the
  // stop is looked at, so it shows the value used even when the write is refused.
  ui_->distance->setText(QString::fromStdString(e.distance));
  for (const auto& n : w.notices) msg().alert(n);
  if (!w.stop.empty()) {
    msg().alert(w.stop);
    return false;
  }
  if (v == eway_variant::upload) {
    // The clipboard pointer is tested because Qt may have none to give; the file is written by
    // then in either case.
    if (QClipboard* cb = QGuiApplication::clipboard())
      cb->setText(QString::fromStdString(w.file.string()));
    msg().alert("Your JSON File Save " + w.file.string() +
                "      Press Ctrl+v to Paste File on Browse Option");
  }
  return true;
}

void eway::reload_eway() {
  table::area& bm = *s_.find("billmst");
  ui_->eway_no->setText(platform::shown(bm.text("im_eway"), bm));
}

void eway::make_json() { write(eway_variant::upload); }

void eway::make_api() {
  // The provider form works from the body written here, so it is not opened after a refused write,
  // when an older body could still be in the folder.
  if (!write(eway_variant::request)) return;
  prog().forms().open(names::ewayapi, this);
  reload_eway();
}

// Cancelling needs only the stored number, so no body is written first.
void eway::cancel_api() {
  prog().forms().open(names::ewayapi, this);
  reload_eway();
}

void eway::print_eway() {
  if (t(ui_->eway_no).empty()) {
    msg().alert("E-Way Not Found Hence ");
    return;
  }
  // The dashes take up index 1, so the normal print is index 0 and the detail print index 2.
  platform::choice_list list(
      prog(), "", {{"  Eway Normal Print"}, {"---------------", 0, false}, {"  Eway Detail Print"}},
      0, this);
  std::optional<int> pick = list.choose();
  if (!pick) return;
  provider p(eway_settings(sv_.ini, sv_.cred));
  bill_call c{s_, ctx(), p};
  // Only the first 12 characters are sent: "123456789012 X" goes out as "123456789012".
  print_outcome o = print_bill_eway(c, sv_.cred, t(ui_->eway_no).substr(0, 12), *pick == 2);
  // An empty path means no PDF was made, and the provider's replies are shown instead.
  if (o.pdf.empty()) {
    show_listed(prog(), s_, this, o.listed);
    return;
  }
  // A file opener given to the constructor takes the place of the desktop's own viewer.
  bool opened =
      open_file_
          ? open_file_(o.pdf.string())
          : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(o.pdf.string())));
  if (!opened) msg().alert("Cannot open " + o.pdf.string());
}

void eway::open_portal() { sv_.host.open_url(alltrim(sv_.ini.text("eway/portal"))); }

void eway::distance_online() {
  sv_.host.open_url(alltrim(sv_.ini.text("einvoice/pin_distance")) + "/Others/GetPinCodeDistance");
}

void eway::save_eway() {
  msg().notice("Date Saved........");
  if (!t(ui_->eway_no).empty()) store_bill(s_, {{"im_eway", t(ui_->eway_no)}});
}

// The order matters: the party's state is copied to the ship-to side before it is overwritten.
// With "27-MAHARASHTRA" in the state box, the ship-to state becomes that and the party's state
// becomes 96. Index 1 makes `trans` 2. Unticking restores nothing.
void eway::sez_ticked(bool on) {
  if (!on) return;
  auto& u = *ui_;
  u.ship_state->setText(u.state->text());
  u.trans->setCurrentIndex(1);
  u.ship_pin->setText(u.pin->text());
  u.state->setText("96-OTHER COUNTRIES");
}

// Only a lone "*" opens the list. Closing it without a choice leaves the box as it was.
void eway::state_list_in(QLineEdit* e) {
  if (t(e) != "*") return;
  if (auto st = pick_state(prog(), eway_state_list(), this)) e->setText(QString::fromStdString(*st));
}

// A lone "+" opens the list, and a choice fills name and GSTIN together so that the two stay a
// pair.
void eway::transport_list() {
  if (t(ui_->tpt_name) != "+") return;
  if (auto tp = pick_transport(prog(), s_, this)) {
    ui_->tpt_name->setText(tp->first);
    ui_->tpt_gstin->setText(tp->second);
  }
}

}  // namespace vemo::edocs
