// gstpro's commands: Add, Modify, F3 Save through the totals form, Cancel, Find,
// the packing list, the HSN summary and the row buttons.
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/names.h"
#include "gst/proforma/forms/gstpro.h"
#include "gst/proforma/forms/gstpro_part.h"
#include "gst/proforma/propost1.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/doc_steps.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/savecheck.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_gstpro.h"

namespace vemo::gst::proforma {

using base::decimal;
using gstpro_part::amount;
using gstpro_part::position_of;
using table::area;
using table::value;

void gstpro::add() {
  auto& u = *ui_;
  // Entry starts only from the view state, and only when `proinfo1` is registered: save() stores
  // through that form, so without it the entry could never be kept.
  if (bill_.addmod != 0 || !prog().forms().has(names::proinfo1)) return;
  bill_.savebtn = "N";
  bill_.consignee = consignee{};
  const base::date today = today_.value_or(base::date::today());
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  // A warning, not a refusal: the entry goes on whatever the date. It shows only while addent is
  // set, and addent is cleared just below, so a second Add stays silent until the flag is set
  // again.
  if (bill_.addent && (today < ctx().year.org_fdt || today > end))
    msg().box(
        "According To System Date You Are Trying to Add New Invoice Not in System Financial "
        "Year",
        "", runtime::buttons::ok, runtime::icon::information);
  bill_.addent = false;
  u.slname->clear();
  area& sr = s_.select("saleret");
  const long num = next_pro_number(sr, bill_.kind);
  // A blank header record with every column of saleret.
  const std::string oldbc = bill_.oldbc;
  // The record is remembered by number, 0 standing for "at the end". saleret is then moved past
  // its last record so that show_bill reads empty columns, and afterwards brought back.
  const uint32_t here = sr.eof() ? 0 : sr.recno();
  sr.go_bottom();
  if (!sr.eof()) sr.skip();
  show_bill(s_, ctx(), bill_, pro_docs);
  bill_.header["IM_NOTPAD"] = value(std::string());
  if (here) sr.go(here);
  // show_bill works on bill_ and may replace oldbc; putting the earlier value back lets the new
  // document propose it again, or "B" when it is empty.
  bill_.oldbc = oldbc;
  begin_entry(1);
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.tin, u.pbal, u.sltype, u.incl,
                       u.eway, u.pos, u.remtime, u.agtcode, u.agtnm, u.comm, u.colday})
    e->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblcashbill, u.cashbill}) w->hide();
  u.imvr->setText(QString::fromStdString(bill_.kind));
  u.num->setText(QString::number(num));
  const base::date d = proposed_date(today, end);
  u.dt->setText(QString::fromStdString(d.dmy()));
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // dow() counts from 1 for Sunday, so a Monday gives 2 and picks days[1], "Mon".
  u.day->setText(days[d.dow() - 1]);
  for (QLineEdit* e : {u.lst, u.lstdisc, u.disc1, u.disc2, u.disc3, u.rtime}) e->setText("0");
  if (printset("rem_dt") == "Y") {
    const auto [h, m] =
        clock_ ? clock_() : std::pair{QTime::currentTime().hour(), QTime::currentTime().minute()};
    u.rtime->setText(QString::fromStdString(clock_text(h, m)));
    u.remtime->setText(QString::fromStdString(d.dmy()));
  }
  u.bc->setText(oldbc.empty() ? QString("B") : platform::shown(oldbc, sr));
  for (QLineEdit* e : {u.sale, u.discamt, u.tax, u.igst, u.addlcess, u.netamt})
    e->setText(amount(decimal()));
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    tmp->zap();
    // One empty line gives the grid a row to type in. The table was changed behind the model, so
    // reload_rows has to follow.
    tmp->append_blank();
    if (rows_) rows_->reload_rows();
  }
  show_totals();
  // The proposed number is taken at once: the entry goes on from the date.
  u.num->setFocus(Qt::OtherFocusReason);
  prog().keyboard(Qt::Key_Return);
}

void gstpro::modify() {
  auto& u = *ui_;
  area& sr = s_.select("saleret");
  if (bill_.addmod != 0 || sr.eof() || sr.bof() || !prog().forms().has(names::proinfo1)) return;
  bill_.savebtn = "N";
  // Taken anew from the record saleret stands on. The consignee is then read out of this header,
  // so the two steps cannot be swapped.
  bill_.header = sr.scatter(true);
  consignee_from_header(bill_);
  begin_entry(2);
  u.bc->setText(platform::shown(bill_.oldbc, sr));
  // The stored lines, also when the display without detail did not read them: the
  // save replaces the document's lines by the grid's.
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    if (bill_.showdet != 1) read_lines(s_, bill_, pro_docs);
    if (tmp->reccount() == 0) tmp->append_blank();
    if (rows_) rows_->reload_rows();
  }
  show_totals();
  u.dt->setFocus(Qt::OtherFocusReason);
}

// Checks the screen's values in a separate row and copies them into bill_.header only when nothing
// is refused, so a refused save leaves the header as it was. An unreadable date is checked as an
// empty one, an unreadable number as 0.
bool gstpro::save_checked() {
  auto& u = *ui_;
  table::row entered;
  const auto d = platform::typed_date(u.dt);
  entered["IM_DATE"] = value(d.value_or(base::date()));
  entered["IM_NUM"] = value(decimal(static_cast<long long>(u.num->text().trimmed().toLong())));
  entered["IM_SLTYPE"] = value(base::alltrim(typed(u.sltype)));
  entered["IM_CCODE"] = value(base::alltrim(typed(u.pcode)));
  const std::string bc = base::upper(base::alltrim(typed(u.bc)));
  entered["IM_BC"] = value(bc.substr(0, 1));
  area& lines = s_.select("tmpbill");
  const std::optional<save_refusal> r =
      save_checks(s_, ctx(), msg(), entered, lines, totals_of(lines), canteen_limit{}, false);
  if (!r) {
    take_header();
    return true;
  }
  focus_refusal(*r, {u.dt, u.num, u.sltype, u.pcode, nullptr}, *u.grid, rows_.get());
  return false;
}

// Copies the screen into bill_.header for the totals form. saleret must be open, since its code
// page decides how typed text is converted.
void gstpro::take_header() {
  auto& u = *ui_;
  table::row& h = bill_.header;
  area& sr = *s_.find("saleret");
  auto text = [&](const char* col, const QLineEdit* e) {
    h[col] = value(base::alltrim(platform::stored(e->text(), sr)));
  };
  h["IM_VR"] = value(bill_.kind);
  h["IM_SR"] = value(std::string());
  const auto d = platform::typed_date(u.dt);
  h["IM_DATE"] = value(d.value_or(base::date()));
  h["IM_NUM"] = value(decimal(static_cast<long long>(u.num->text().trimmed().toLong())));
  text("IM_CCODE", u.pcode);
  text("IM_PTY", u.pty);
  text("IM_PTYAD1", u.add1);
  text("IM_PTYAD2", u.add2);
  text("IM_PTYTOWN", u.town);
  text("IM_PTYTIN", u.tin);
  h["IM_SLTYPE"] = value(base::upper(base::alltrim(typed(u.sltype))));
  h["IM_BC"] = value(base::upper(base::alltrim(typed(u.bc))).substr(0, 1));
  text("IM_AGCODE", u.agtcode);
  header_.gather(h, platform::codepage_of(sr));
  // Header keys are upper case while a binding may spell its column otherwise, so the name is
  // raised first to reach the same entry. Numbers and dates are left alone.
  for (const platform::binding& b : header_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(base::alltrim(x.text()));
  h["IM_INCL"] = value(base::upper(h["IM_INCL"].text()));
  text("REM_TIME", u.remtime);
  h["RTIME"] = value(rtime_of(typed(u.rtime)));
  h["IM_NOTPAD"] = value(bill_.consignee.notepad);
}

void gstpro::save() {
  if (bill_.addmod == 0 || !prog().forms().has(names::proinfo1)) return;
  if (!save_checked()) return;
  bill_.savebtn = "Y";
  // The totals form is given the bill, and the one it returns replaces bill_, savebtn included.
  // "Y" is set beforehand, so the entry goes on only if the form hands back "N".
  bill_ = prog().forms().open(names::proinfo1, this, bill_);
  // The totals form dropped the empty lines.
  if (rows_) rows_->reload_rows();
  show_totals();
  if (bill_.savebtn == "N") {  // "Back to Invoice": the entry goes on
    // If every line was empty the grid now has no row, and focus_code_at(0) needs one.
    if (rows_ && rows_->row_total() == 0) rows_->append_line();
    focus_code_at(0);
    return;
  }
  // Stored, or left without saving: the number stored or typed (none is shown
  // for a new document never stored).
  auto it = bill_.header.find("IM_NUM");
  const long num = it != bill_.header.end() && it->second.type() == value::kind::number
                       ? static_cast<long>(it->second.number().to_ll())
                       : 0;
  init(bill_.kind, bill_.showdet, num);
  if (ui_->btnadd->isEnabled()) ui_->btnadd->setFocus(Qt::OtherFocusReason);
}

void gstpro::cancel_entry() {
  if (bill_.addmod == 0) return;
  if (!msg().ask("Sure to Exit ")) return;
  // What was typed is dropped. init is given 0, which shows the record saleret stands on, so the
  // pointer must be on the kind's last document before that call.
  area& sr = restrict_bills(s_, bill_.kind, " ", pro_docs);
  sr.go_bottom();
  init(bill_.kind, bill_.showdet, 0);
}

void gstpro::find_document() {
  if (bill_.addmod != 0 || !prog().forms().has(names::findpro)) return;
  const long shown = ctx().doc.num;
  // ctx().doc.num carries the answer back, with -1 as the mark for no choice. With 12 on screen,
  // closing `findpro` leaves -1 and 12 is shown again; choosing 7 shows 7.
  ctx().doc.num = -1;
  prog().forms().open(names::findpro, this);
  // Closed without a choice: the document shown stays.
  const long num = ctx().doc.num < 0 ? shown : ctx().doc.num;
  area& sr = s_.select("saleret");
  // init with 0 shows whatever record saleret stands on, so for number 0 the pointer is first
  // moved past the last record; otherwise a document nobody chose would appear.
  if (num == 0 && !(sr.eof() || sr.bof())) {
    sr.go_bottom();
    sr.skip();
  }
  init(bill_.kind, bill_.showdet, num);
  if (ui_->btnmod->isEnabled()) ui_->btnmod->setFocus(Qt::OtherFocusReason);
}

void gstpro::packing_list() {
  if (bill_.addmod != 0 || !prog().forms().has(names::packlist)) return;
  prog().forms().open(names::packlist, this);
  init(bill_.kind, bill_.showdet, ctx().doc.num);
}

void gstpro::hsn_summary() {
  if (bill_.addmod != 0 || !prog().forms().has(names::billsum)) return;
  // The returned bill is ignored, so bill_ stays as displayed.
  prog().forms().open(names::billsum, this, bill_);
  s_.select("saleret");
}

void gstpro::delete_row() {
  if (bill_.addmod == 0 || !rows_ || rows_->row_total() == 0) return;
  delete_current_line(msg(), *ui_->grid, *rows_,
                      {[this](int row) { calculate_line(row); }, [this] { show_totals(); },
                       [this](int row) { focus_code_at(row); }});
}

void gstpro::insert_row() {
  if (bill_.addmod == 0 || !rows_) return;
  focus_code_at(insert_current_line(*ui_->grid, *rows_));
}

}  // namespace vemo::gst::proforma
