// The bill form's side actions: the labels, the "Add Row" button and the
// WhatsApp picture's right click. What they decide is vat/bills/side.h.
#include <QLineEdit>
#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/sales/bills.h"
#include "output/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_billing.h"
#include "vat/bills/forms/billing.h"
#include "vat/bills/side.h"
#include "vat/billtools/form403.h"
#include "vat/names.h"

namespace vemo::vat {

using table::area;

// Wires each side button to its handler. A button that opens a form by name is enabled only if
// that form is registered at this moment; its handler asks has() again on the click, so a direct
// call is guarded as well.
void billing::side_actions() {
  auto& u = *ui_;
  link(u.evaluator, common::names::calc);
  on_click(u.addrow, [this] { add_row(); });
  on_click(u.chlimport, [this] { import_challans(); });
  // A return's form has its own form-8F and none of the bill's documents.
  if (returns()) {
    // The evaluator, addrow and chlimport above are wired for bills and returns alike. The early
    // return then leaves filldesp, form8f, ironsteel, sendsms and whatsapp unconnected here for a
    // return.
    for (QWidget* w : std::initializer_list<QWidget*>{u.etrip, u.forltr, u.form403, u.formx,
                                                      u.actstat, u.pickup, u.trip})
      w->hide();
    return;
  }
  u.filldesp->setEnabled(prog().forms().has(gst::names::tptinfo));
  on_click(u.filldesp, [this] { fill_despatch(); });
  u.forltr->setEnabled(prog().forms().has(gst::names::forltr));
  on_click(u.forltr, [this] { forwarding_letter(); });
  u.trip->setEnabled(prog().forms().has(gst::names::trip));
  on_click(u.trip, [this] { trip_sheet(); });
  u.form8f->setEnabled(prog().forms().has(names::form8f));
  on_click(u.form8f, [this] { form8f(); });
  u.form403->setEnabled(prog().forms().has(names::form403));
  on_click(u.form403, [this] { form403(); });
  u.ironsteel->setEnabled(prog().forms().has(names::backinv));
  on_click(u.ironsteel, [this] { back_side(); });
  link(u.etrip, std::string(names::etrip.text));
  link(u.actstat, std::string(gst::names::bactstat.text));
  link(u.pickup, std::string(names::challan2.text));
  on_click(u.formx, [this] {
    // The choice list only displays the summary: what choose() gives back is dropped, so picking a
    // line changes nothing.
    std::vector<platform::choice> lines;
    for (const std::string& l : margin_summary())
      lines.push_back({QString::fromStdString(l)});
    platform::choice_list(prog(), "Form-X Andhra", lines, 0, this).choose();
  });
  u.sendsms->setEnabled(prog().forms().has(output::names::sendsms));
  on_click(u.sendsms, [this] {
    if (bill_.sale.addmod == 0 && prog().forms().has(output::names::sendsms))
      prog().forms().open(output::names::sendsms, this, std::string("S"));
  });
  // Qt emits customContextMenuRequested only under this policy; without it the right click would
  // never reach the handler below.
  u.whatsapp->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.whatsapp, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    if (prog().forms().has(output::names::watset))
      prog().forms().open(output::names::watset, this);
  });
}

// Looks up the number typed in the form and loads that bill's header into bill_. It returns 0 for
// a blank, non-numeric, zero or negative number (toLong gives 0 for text) and for a bill that is
// not found. ctx().doc.num is set before those checks, so it holds the typed number even when 0
// comes back.
long billing::find_shown() {
  const long num = ui_->num->text().trimmed().toLong();
  ctx().doc.num = num;
  area& bm = data::open(s_, "billmst");
  bm.clear_filter();
  if (num <= 0) return 0;
  const uint32_t at = gst::find_bill(s_, bill_.sale.kind, bill_.sale.series, num, docs_);
  if (!at) return 0;
  bm.go(at);
  bill_.sale.header = bm.scatter(true);
  return num;
}

void billing::import_challans() {
  auto& u = *ui_;
  // Mode 2 is refused with a message, and a mode other than 1 returns silently below. The import
  // therefore runs only for a bill being added.
  if (bill_.sale.addmod == 2) {
    msg().box(modify_no_import, "", runtime::buttons::ok);
    return;
  }
  if (bill_.sale.addmod != 1 || !prog().forms().has(gst::names::chlimport)) return;
  ctx().doc.num = u.num->text().trimmed().toLong();
  for (const char* t : {"chlmst", "chldata"}) data::open_if_exists(s_, t);
  pending_challans(s_, base::alltrim(typed(u.pcode)));
  // tmpbill is emptied before the dialog opens, so lines already entered do not mix with the
  // imported ones.
  if (area* tmp = s_.find("tmpbill")) tmp->zap();
  prog().forms().open(gst::names::chlimport, this, typed(u.pty));
  import_bill b;
  b.date = platform::typed_date(u.dt).value_or(base::date());
  b.sltype = base::alltrim(typed(u.sltype));
  b.incl = base::alltrim(typed(u.incl)) == "Y";
  const import_result r = vat::import_challans(s_, b);
  // The import's despatch defaults are kept in the old* fields. The grid is reloaded before the
  // totals because the lines changed in the table and not through the grid; rows_ may be null.
  bill_.oldtpt = r.defaults.tpt;
  bill_.oldveh = r.defaults.veh;
  bill_.olddrv = r.defaults.drv;
  bill_.oldrem = r.defaults.rem;
  if (rows_) rows_->reload_rows();
  show_totals();
  s_.select(docs_.header);
}

// Works only in mode 0 and only when the typed bill exists. find_shown() must come first, since it
// loads the header that travels to the dialog inside bill_.sale. The dialog's result replaces
// bill_.sale, so init() already uses the returned kind and showdet.
void billing::fill_despatch() {
  if (bill_.sale.addmod != 0 || !prog().forms().has(gst::names::tptinfo)) return;
  const long num = find_shown();
  if (num == 0) return;
  bill_.sale = prog().forms().open(gst::names::tptinfo, this, bill_.sale);
  init(bill_.sale.kind, bill_.sale.showdet, num);
}

// Unlike fill_despatch(), this opens its form in whatever mode the bill is in. Only the init()
// afterwards is tied to mode 0, so a bill being added or changed is not started over.
void billing::forwarding_letter() {
  const long num = find_shown();
  if (num > 0 && prog().forms().has(gst::names::forltr))
    prog().forms().open(gst::names::forltr, this, bill_.sale);
  if (bill_.sale.addmod == 0) init(bill_.sale.kind, bill_.sale.showdet, ctx().doc.num);
}

void billing::form8f() {
  if (bill_.sale.addmod != 0 || !prog().forms().has(names::form8f)) return;
  // Called for what it leaves behind and not for its result: doc.num, the billmst position and the
  // header in bill_.
  find_shown();
  prog().forms().open(names::form8f, this);
  init(bill_.sale.kind, bill_.sale.showdet, ctx().doc.num);
}

void billing::form403() {
  if (!prog().forms().has(names::form403)) return;
  // A bill being added has no stored record yet, and neither has a header area standing at its
  // end. The exception stops both before the dialog opens.
  if (bill_.sale.addmod == 1 || s_.select(docs_.header).eof())
    throw base::failure("Save the Bill First");
  ctx().doc.num = ui_->num->text().trimmed().toLong();
  s_.select("billmst");
  prog().forms().open(names::form403, this);
  // What the dialog stored joins the bill being edited, which a save writes whole.
  area& bm = s_.select("billmst");
  if (bm.eof() || bm.bof()) return;
  // Columns that billmst lacks are skipped (column() is negative). The key is the name as the
  // table's layout holds it, not as form403_columns spells it.
  for (const char* c : billtools::form403_columns)
    if (const int i = bm.column(c); i >= 0)
      bill_.sale.header[bm.layout()[static_cast<size_t>(i)].name] = bm.get(c);
}

// Takes the record billmst already stands on and does not search for the typed number as
// find_shown() does. At either end of the table the header in bill_ stays as it was.
void billing::trip_sheet() {
  if (!prog().forms().has(gst::names::trip)) return;
  ctx().doc.num = ui_->num->text().trimmed().toLong();
  area& bm = s_.select("billmst");
  if (!bm.eof() && !bm.bof()) bill_.sale.header = bm.scatter(true);
  prog().forms().open(gst::names::trip, this, bill_.sale);
}

void billing::back_side() {
  if (!prog().forms().has(names::backinv)) return;
  area& bm = s_.select("billmst");
  if (bm.eof() || bm.bof()) return;
  // The reference to the bill is built from the current record before the form opens. A table
  // without an im_sr column gives an empty series.
  prog().forms().open(names::backinv, this,
                      names::bill_ref{base::alltrim(bm.get("im_vr").text()),
                                      static_cast<long>(bm.get("im_num").number().to_ll()),
                                      bm.column("im_sr") < 0 ? std::string() : bm.text("im_sr")});
  // The back side may have opened the bills afresh: the bill shown again.
  init(bill_.sale.kind, bill_.sale.showdet, shown_number());
}

std::vector<std::string> billing::margin_summary() { return vat::margin_summary(s_, msg()); }

// Does nothing in mode 0 or before the grid exists. The new line's position goes straight to
// focus_code(), so typing goes on there.
void billing::add_row() {
  if (bill_.sale.addmod == 0 || !rows_) return;
  focus_code(rows_->append_line());
}

}  // namespace vemo::vat
