// gstcr's buttons and links that open other forms on the note: print and list, the
// cancel, e-document and despatch forms of the stored note, the QR picture, the HSN
// check and voucher print, and the challan import of a new note.
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/names.h"
#include "gst/names.h"
#include "gst/notes/crpost2.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstcr_part.h"
#include "gst/print/print_data.h"
#include "gst/sales/bill.h"
#include "setup/names.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {

using gstcr_part::date_in;
using gstcr_part::number_in;
using gstcr_part::text_in;
using table::area;

using gstcr_part::cancr;
using gstcr_part::crlist;
using gstcr_part::einvcr;
using gstcr_part::ewaycr;
using gstcr_part::gcrtpt;
using gstcr_part::myirn1;

long gstcr::shown_number() const {
  return static_cast<long>(number_in(note_.header, "IM_NUM").to_ll());
}

// A link that opens `target` when registered, then shows the note again.
void gstcr::named_link(QAbstractButton* b, std::string_view target) {
  const std::string t(target);
  b->setEnabled(prog().forms().has(t));
  on_click(b, [this, t] {
    if (!prog().forms().has(t)) return;
    const long num = shown_number();
    // The despatch details take the note of the number box.
    if (t == gcrtpt.text) ctx().doc.num = ui_->num->text().trimmed().toLong();
    platform::target(t).open(prog().forms(), this);
    init(num);
  });
}

void gstcr::side_actions() {
  auto& u = *ui_;
  on_click(u.btnprint, [this] { print_note(); });
  on_click(u.btnlist, [this] { list_notes(); });
  u.cancelnote->setEnabled(prog().forms().has(cancr));
  on_click(u.cancelnote, [this] { cancel_note(); });
  named_link(u.einvoice, einvcr.text);
  named_link(u.ewaybill, ewaycr.text);
  named_link(u.despatch, gcrtpt.text);
  // What returns to the entry as it stands.
  link(u.colsetup, setup::names::billset);
  link(u.evaluator, common::names::calc);
  u.qrcode->setEnabled(prog().forms().has(myirn1));
  on_click(u.qrcode, [this] { qr_code(); });
  u.chkhsn->setEnabled(prog().forms().has(names::chkhsn));
  on_click(u.chkhsn, [this] { check_hsn(); });
  u.prnvou->setEnabled(prog().forms().has(entry::names::vouprn1));
  on_click(u.prnvou, [this] { print_voucher(); });
  u.chlimport->setEnabled(prog().forms().has(names::chlimport));
  on_click(u.chlimport, [this] { import_challans(); });
}

void gstcr::print_note() {
  if (note_.addmod != 0 || !found_ || !prog().forms().has(names::crprint)) return;
  const long num = shown_number();
  if (!text_in(note_.header, "IM_IRN").empty() &&
      !std::filesystem::exists(qr_picture(ctx(), note_.kind, "", std::to_string(num)))) {
    msg().box("First Generate QR-Code Print Debit/Credit Note", "", runtime::buttons::ok);
    return;
  }
  prog().forms().open(names::crprint, this);
  init(num);
}

void gstcr::list_notes() {
  if (note_.addmod != 0 || !prog().forms().has(crlist)) return;
  prog().forms().open(crlist, this);
  init(ctx().doc.num);
}

void gstcr::cancel_note() {
  if (!found_ || !prog().forms().has(cancr)) return;
  if (date_locked(s_, date_in(note_.header, "IM_DATE"))) {
    msg().alert(data_locked, "");
    return;
  }
  const long num = shown_number();
  if (const uint32_t at = find_note(s_, note_.kind, num)) s_.select("srmst").go(at);
  prog().forms().open(cancr, this);
  init(num);
}

void gstcr::qr_code() {
  if (!prog().forms().has(myirn1)) return;
  if (ui_->irn->text().trimmed().isEmpty()) {
    msg().box("E-INVOICE IRN Empty", "", runtime::buttons::ok);
    return;
  }
  std::filesystem::create_directories(
      qr_picture(ctx(), note_.kind, "", std::to_string(shown_number())).parent_path());
  if (const uint32_t at = find_note(s_, note_.kind, shown_number())) s_.select("srmst").go(at);
  prog().forms().open(myirn1, this);
  msg().box("QR-Code Generated.....", "", runtime::buttons::ok);
  s_.select("srmst");
}

void gstcr::check_hsn() {
  if (!prog().forms().has(names::chkhsn)) return;
  // The check reads only the lines of tmpbill; the bill it takes is not used.
  prog().forms().open(names::chkhsn, this, sale_bill{});
  if (rows_ && rows_->row_total() > 0) ui_->grid->setCurrentIndex(rows_->index(0, 1));
  s_.select("srmst");
}

void gstcr::print_voucher() {
  if (!prog().forms().has(entry::names::vouprn1)) return;
  entry::names::voucher_key k;
  if (const auto v = note_voucher(s_, note_.kind, ui_->num->text().trimmed().toLongLong())) {
    k.number = static_cast<long>(v->no);
    k.day = v->day;
    k.type = v->type;
  }
  s_.select("srmst");
  prog().forms().open(entry::names::vouprn1, this, k);
  s_.select("srmst");
}

// The lines of the marked pending challans of the party replace the note's.
void gstcr::import_challans() {
  if (note_.addmod != 1 || !prog().forms().has(names::chlimport)) return;
  auto& u = *ui_;
  const line_env e = line_settings();
  challan_rates r;
  area& inv = data::open(s_, "invsetup");
  if (!inv.eof()) {
    if (inv.column("tax_rt") >= 0) r.tax_rt = inv.number("tax_rt");
    if (inv.column("sur_per") >= 0) r.sur_per = inv.number("sur_per");
  }
  r.mul_tax = base::alltrim(data::setting(s_, "printset", "mul_tax")) == "Y";
  pending_challans(s_, base::alltrim(typed(u.pcode)));
  area& tmp = s_.select("tmpbill");
  tmp.zap();
  rows_->reload_rows();
  prog().forms().open(names::chlimport, this, base::alltrim(typed(u.pty)));
  notes::import_challans(s_, tmp, e, r);
  tmp.go_top();
  rows_->reload_rows();
  show_totals();
  s_.select("srmst");
}

}  // namespace vemo::gst::notes
