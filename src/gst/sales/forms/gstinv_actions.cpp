// gstinv's buttons that open other forms on the bill: print, list and find, the
// documents and e-documents of the stored bill, and the side tools.
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/side/copy.h"
#include "output/names.h"
#include "platform/forms/label_button.h"
#include "ui_gstinv.h"

namespace vemo::gst {

using table::area;

void gstinv::side_actions() {
  auto& u = *ui_;
  // The packing list: an export bill's own form, the printed list otherwise.
  on_click(u.btnpack, [this] {
    const bool exp = bill_.kind == "P";
    const std::string_view n = exp ? names::exppack.text : names::packlist.text;
    if (bill_.addmod != 0 || !this->prog().forms().has(n)) return;
    const long num = ctx().doc.num;
    this->prog().forms().open(n, this);
    init(bill_.kind, bill_.showdet, num);
  });
  link(u.btnhundi, std::string(names::hundiltr.text));
  link(u.colsetup, std::string(names::billset.text));
  link(u.actstat, std::string(names::bactstat.text));
  // A right click on the party's name edits the account of the party code.
  u.pty->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.pty, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    if (!this->prog().forms().has(common::names::editact)) return;
    const std::string code = typed(ui_->pcode);
    if (base::alltrim(code).empty() || !find_party(s_, code)) return;
    this->prog().forms().open(common::names::editact, this);
  });
  link(u.itemledger, std::string(names::itemstat.text));
  // Cancelling works on the stored bill shown, never during Add or Modify; it
  // leaves ctx.doc.num on the bill to show next.
  u.caninv->setEnabled(this->prog().forms().has(names::caninv));
  on_click(u.caninv, [this] {
    if (bill_.addmod != 0 || !this->prog().forms().has(names::caninv)) return;
    change_stored(names::caninv.text);
  });
  on_click(u.einvoice, [this] { stored_bill_step(names::einv.text); });
  on_click(u.ewaybill, [this] { stored_bill_step(names::eway.text); });
  // The lines of the marked pending challans of the party replace the bill's.
  u.chlimport->setEnabled(this->prog().forms().has(names::chlimport));
  on_click(u.chlimport, [this] {
    if (bill_.addmod != 1) {
      msg().box("This Option Run Only Add Invoice Not In Modify", "", runtime::buttons::ok);
      return;
    }
    ctx().doc.num = ui_->num->text().trimmed().toLong();
    side::pending_challans(s_, typed(ui_->pcode));
    data::open(s_, "tmpbill").zap();
    this->prog().forms().open(names::chlimport, this, typed(ui_->pty));
    side::import_challans(s_, printset("sawsize") == "Y");
    rows_->reload_rows();
    show_totals();
    s_.select("billmst");
  });
  // The documents of the bill and the HSN check, each by its name; the forwarding
  // letter shows the bill again.
  for (auto [b, n, again] :
       {std::tuple{u.forltr, names::forltr, true}, std::tuple{u.trip, names::trip, false},
        std::tuple{u.form21, names::form21, false}, std::tuple{u.hsnsum, names::billsum, false},
        std::tuple{u.printvou, names::prnvou, false},
        std::tuple{u.checkhsn, names::chkhsn, false}}) {
    b->setEnabled(this->prog().forms().has(n));
    on_click(b, [this, n = n, again = again] {
      const long num = ui_->num->text().trimmed().toLong();
      this->prog().forms().open(n, this, bill_);
      if (again && bill_.addmod == 0) init(bill_.kind, bill_.showdet, num);
    });
  }
  // The despatch details of the stored bill, which is shown again after.
  u.despatch->setEnabled(this->prog().forms().has(names::tptinfo));
  on_click(u.despatch, [this] {
    area& bm = s_.select("billmst");
    if (bill_.addmod != 0 || bm.eof() || bm.bof()) return;
    const long num = ctx().doc.num;
    bill_.header = bm.scatter(true);
    bill_ = this->prog().forms().open(names::tptinfo, this, bill_);
    init(bill_.kind, bill_.showdet, num);
  });
  // The SMS of the bill shown.
  u.sendsms->setEnabled(prog().forms().has(output::names::sendsms));
  on_click(u.sendsms, [this] {
    if (bill_.addmod == 0 && this->prog().forms().has(output::names::sendsms))
      this->prog().forms().open(output::names::sendsms, this, std::string("S"));
  });
  // The WhatsApp picture: the print form opens with WhatsApp ticked and its Screen
  // pressed; a right click opens the WhatsApp settings.
  u.whatsapp->setEnabled(prog().forms().has(names::gprint1));
  on_click(u.whatsapp, [this] {
    if (bill_.addmod != 0 || !this->prog().forms().has(names::gprint1)) return;
    const long num = ctx().doc.num;
    ctx().output.sendwhat = bill_.sendwhat = true;
    this->prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    this->prog().forms().open(names::gprint1, this);
    init(bill_.kind, bill_.showdet, num);
  });
  u.whatsapp->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.whatsapp, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    if (this->prog().forms().has(output::names::watset))
      this->prog().forms().open(output::names::watset, this);
  });
  // The evaluator links open the calculator.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{u.evaluator, u.itemval, u.limitlink})
    link(b, common::names::calc);
  // The QR picture of the stored bill's IRN.
  u.qrcode->setEnabled(prog().forms().has(names::myirn));
  on_click(u.qrcode, [this] {
    area& bm = s_.select("billmst");
    if (bill_.addmod != 0 || bm.eof() || !this->prog().forms().has(names::myirn)) return;
    if (base::alltrim(bm.get("im_irn").text()).empty()) {
      msg().box("E-INVOICE IRN Empty", "", runtime::buttons::ok);
      return;
    }
    this->prog().forms().open(names::myirn, this);
    msg().box("QR-Code Generated.....", "", runtime::buttons::ok);
  });
  // The item pickup report over the kind and series, billmst on the bill shown;
  // the link is reached by Tab too.
  link(u.pickup, names::challan);
  u.pickup->setFocusPolicy(Qt::TabFocus);
}

void gstinv::calculator() { start_(calculator_); }

void gstinv::print_bill() {
  if (!prog().forms().has(names::gprint1)) return;
  prog().forms().open(names::gprint1, this);
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::list_bills() {
  if (!prog().forms().has(names::gstlist)) return;
  bill_.lastnum = ui_->num->text().trimmed().toLong();
  if (ui_->num->text().trimmed().isEmpty()) ctx().doc.num = 0;
  prog().forms().open(names::gstlist, this);
  init(bill_.kind, bill_.showdet, ctx().doc.num);
  focus_modify();
}

void gstinv::find_bill_form() {
  if (!prog().forms().has(names::findinv)) return;
  prog().forms().open(names::findinv, this);
  init(bill_.kind, bill_.showdet, 0);
  focus_modify();
}

void gstinv::focus_modify() {
  if (ui_->btnmod->isVisible() && ui_->btnmod->isEnabled())
    ui_->btnmod->setFocus(Qt::OtherFocusReason);
}

void gstinv::stored_bill_step(std::string_view name) {
  if (bill_.addmod != 0 || !prog().forms().has(name)) return;
  area& bm = s_.select("billmst");
  if (bm.eof() || bm.bof()) return;
  const long num = ctx().doc.num;
  // The e-document forms bind keys of their own: the form's are released first.
  for (auto it = keys_.begin(); it != keys_.end();) {
    const QKeyCombination k = QKeyCombination::fromCombined(it->first);
    it = keys_.erase(it);
    release(k);
  }
  prog().forms().open(name, this);
  init(bill_.kind, bill_.showdet, num);
}

}  // namespace vemo::gst
