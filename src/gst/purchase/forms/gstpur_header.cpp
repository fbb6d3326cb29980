// gstpur's header boxes: shown from the header record and the party's account,
// opened by the mode, and checked when left.
#include <QLabel>
#include <QLineEdit>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/lines.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/purchase/forms/gstpur_part.h"
#include "gst/purchase/gstppost2.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_gstpur.h"

namespace vemo::gst::purchase {

using base::alltrim;
using gstpur_part::amount;
using gstpur_part::balance;
using gstpur_part::day_in;
using gstpur_part::day_text;
using gstpur_part::hdate;
using gstpur_part::htext;
using gstpur_part::number_at;
using gstpur_part::text_at;
using gstpur_part::weekday;
using table::area;
using table::value;

// Refills the boxes from header_ and from the purmst row the cursor stands on. Column texts in
// purmst's codepage are decoded through header_fields_, while the weekday, type caption, reverse
// number and bill kind are derived here. Numbers that are 0 show as a blank box, and a type code
// that type_of does not know leaves the caption blank.
void gstpur::fill_boxes() {
  auto& u = *ui_;
  area& pm = s_.select("purmst");
  header_fields_.fill(header_, platform::codepage_of(pm));
  u.lbldoc->setText("Doc.No ");
  u.docno->setText(pno_ ? QString::number(pno_) : QString());
  u.day->setText(weekday(hdate(header_, "IM_DATE")));
  show_party_of_row();
  const purchase_type* t = type_of(htext(header_, "IM_SLTYPE"));
  u.typecap->setText(t ? t->caption : "");
  const long rev = pm.eof() ? 0 : revno_of(pm);
  u.revno->setText(rev ? QString::number(rev) : QString());
  const std::string bc = htext(header_, "IM_BC");
  // At end of file there is no entry to describe, so the box is blank. Otherwise "C" shows as
  // CASH-MEMO and every other value, a blank one included, as BILL.
  u.bc->setText(pm.eof() ? QString() : bc == "C" ? "CASH-MEMO" : "BILL");
}

// Finds the party's account again for the shown entry and keeps its row number in party_row_,
// which party_text later goes back to. 0 means no account was found, so it is reset before the
// lookup and an entry without a party cannot keep the row of the previous one.
void gstpur::show_party_of_row() {
  auto& u = *ui_;
  const std::string code = htext(header_, "IM_CCODE");
  area& pm = s_.select("purmst");
  party_row_ = 0;
  u.bal->clear();
  u.rc->clear();
  area* act = s_.find("actmst");
  if (act && !code.empty()) party_row_ = ledger::row_of_code(*act, "act_code", code);
  if (party_row_) act->go(party_row_);
  // The entry's own name and address are used when it has no code, when the code is the cash
  // account org_cc, or when the account is not found. For other parties the texts come from
  // actmst, so a change made in the account also appears on older entries.
  if (code.empty() || code == alltrim(ctx().company.org_cc) || !party_row_) {
    u.pty->setText(platform::shown(htext(header_, "IM_PTY"), pm));
    u.add1->setText(platform::shown(htext(header_, "IM_PTYAD1"), pm));
    u.add2->setText(platform::shown(htext(header_, "IM_PTYAD2"), pm));
    u.town->setText(platform::shown(htext(header_, "IM_PTYTOWN"), pm));
    u.gstin->setText(platform::shown(htext(header_, "IM_PTYTIN"), pm));
  } else {
    auto shown = [&](const char* c) { return platform::shown(text_at(*act, c), *act); };
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText(shown("am_town") + " " + shown("am_state"));
    u.gstin->setText(shown("am_gstin"));
  }
  // This stands outside the choice above because the cash account, too, has a gst_rc and a balance
  // to show once its row is found.
  if (party_row_) {
    u.rc->setText(platform::shown(text_at(*act, "gst_rc"), *act));
    u.bal->setText(balance(number_at(*act, "am_clbal")));
  }
}

// Sets the bound fields by mode and then these six boxes one by one. For a party other than cash,
// pcode_left closes the five name and address boxes again even while the header is open.
void gstpur::lock_header(bool locked) {
  auto& u = *ui_;
  header_fields_.enable(locked ? platform::viewing : platform::adding);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin, u.bc}) e->setReadOnly(locked);
}

// A refusal from entry_date_check keeps the user in the box, while a warning is only shown and the
// date is accepted. Text that is no date reaches the check as an empty date.
bool gstpur::date_left() {
  auto& u = *ui_;
  const base::date d = day_in(u.imdate);
  const date_verdict v = entry_date_check(s_, ctx(), d, today_());
  if (!v.refusal.empty()) {
    msg().alert(v.refusal);
    return false;
  }
  if (!v.warning.empty()) msg().alert(v.warning);
  // The entry date is proposed as the bill date only while that box is blank, so a bill date
  // already typed survives a later change of the entry date.
  if (u.pbdt->text().trimmed().isEmpty()) u.pbdt->setText(day_text(d));
  u.day->setText(weekday(d));
  return true;
}

// The bill may be dated on or before the entry day. With an entry of the 5th, a bill of the 5th
// passes and one of the 6th is refused. If either date is empty there is nothing to compare and
// the box may be left.
bool gstpur::pbdt_left() {
  const base::date b = day_in(ui_->pbdt), d = day_in(ui_->imdate);
  if (!b.empty() && !d.empty() && b > d) {
    msg().alert(bill_after_entry);
    return false;
  }
  return true;
}

bool gstpur::bno_left() {
  if (ui_->bno->text().trimmed().isEmpty()) {
    msg().box(enter_invoice_no, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

// Moves actmst to the party's row before reading, since other lookups share that cursor and may
// have left it elsewhere. The cursor stays on the party's row afterwards. Without an open actmst
// or a known party the result is an empty text.
std::string gstpur::party_text(const char* col) const {
  area* act = s_.find("actmst");
  if (!act || !party_row_) return "";
  act->go(party_row_);
  return text_at(*act, col);
}

std::string gstpur::party_gstin() const { return party_text("am_gstin"); }

// Turns the typed text into an account in three attempts: by the start of am_bank, by the account
// code, and by picking from the account list. The first one that gives a row wins. The party's
// nature is checked before party_row_ and the boxes change, so a party refused there leaves them
// as they were.
bool gstpur::pcode_left() {
  auto& u = *ui_;
  area& act = data::open(s_, "actmst");
  const std::string entered = typed(u.pcode);
  uint32_t r = 0;
  // Only the first four characters count for the bank search: "abcd1234" looks for "ABCD". A
  // shorter entry such as "12" matches only an am_bank that is exactly "12", because the whole of
  // the cut text is compared.
  const std::string four = base::upper(entered).substr(0, std::min<size_t>(4, entered.size()));
  if (!entered.empty() && entered != "0001" && act.column("am_bank") >= 0) {
    const uint32_t here = act.eof() ? 0 : act.recno();
    act.set_order("");
    if (act.locate([&four](const area& a) {
          return base::upper(text_at(a, "am_bank")).substr(0, 4) == four && !four.empty();
        }))
      r = act.recno();
    // A failed search moves the cursor, so it is put back on the row it had. At end of file there
    // was no such row, which is what 0 stands for.
    if (!r && here) act.go(here);
  }
  // Codes are tried with leading zeros, so "12" is looked up as "0012". An entry longer than four
  // characters cannot be a code and goes straight on to the list.
  if (!r && !entered.empty() && entered.size() <= 4)
    r = ledger::row_of_code(act, "act_code", base::padl(entered, 4, '0'));
  if (!r) {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The list opens in name order near the typed text. The row actmst stands on when it returns
    // is taken as the party, and end of file keeps the user in the box. The order goes back to
    // act_code before either outcome, as code lookups rely on it.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(entered)), true);
    prog().forms().open(common::names::actlst, this, entered);
    data::set_order(act, "act_code");
    if (act.eof()) return false;
    r = act.recno();
  }
  act.go(r);
  if (!party_nature_ok(text_at(act, "am_type"))) {
    msg().alert(party_nature);
    return false;
  }
  party_row_ = r;
  const std::string code = text_at(act, "am_code");
  u.pcode->setText(platform::shown(code, act));
  u.rc->setText(platform::shown(text_at(act, "gst_rc"), act));
  const bool cash = code == alltrim(ctx().company.org_cc);
  if (!cash) {
    auto shown = [&](const char* c) { return platform::shown(text_at(act, c), act); };
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText(shown("am_town") + " " + shown("am_state"));
    u.gstin->setText(shown("am_gstin"));
    u.bal->setText(balance(number_at(act, "am_clbal")));
  } else {
    // For the cash account the address comes from the current purmst row, not from the account,
    // and a name already typed is kept.
    area& pm = s_.select("purmst");
    if (u.pty->text().trimmed().isEmpty()) u.pty->setText("CASH SALE");
    u.add1->setText(platform::shown(text_at(pm, "im_ptyad1"), pm));
    u.add2->setText(platform::shown(text_at(pm, "im_ptyad2"), pm));
    u.town->setText(platform::shown(text_at(pm, "im_ptytown"), pm));
    u.gstin->setText(platform::shown(text_at(pm, "im_ptytin"), pm));
  }
  // Only a cash party's name and address may be typed. For others they mirror the account.
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(!cash);
  act.go(r);
  // The type proposal and the duplicate bill test apply only in mode 1. A type already typed is
  // not replaced, and for the kind "O" no duplicate is looked for.
  if (addmod_ == 1) {
    if (u.sltype->text().trimmed().isEmpty())
      u.sltype->setText(platform::shown(
          proposed_type(text_at(act, "pltype"), text_at(act, "am_gstin"), ctx().company.org_gstin),
          act));
    if (const purchase_type* t = type_of(typed(u.sltype))) u.typecap->setText(t->caption);
    if (vr_ != "O" &&
        entered_already(s_.select("purmst"), vr_, code, platform::stored(u.bno->text(), act))) {
      msg().alert(bill_entered);
      return false;
    }
  }
  return true;
}

// The rows are built in the order of purchase_types(), so the chosen index leads straight back to
// the code. Filtering or sorting the rows here would break that link. No value means the list was
// left without a choice.
std::optional<std::string> gstpur::choose_type() {
  std::vector<platform::choice> rows;
  for (const auto& t : purchase_types()) rows.push_back({t.caption});
  platform::choice_list pick(prog(), "GST Purchase Category", rows, 0, this);
  const auto chosen = pick.choose();
  if (!chosen) return std::nullopt;
  return purchase_types()[static_cast<size_t>(*chosen)].code;
}

// Writes the type and what depends on it. A type with reverse_open opens the revers box and leaves
// its value alone; the others force "N" and drop the reverse number. An unknown code blanks type
// and caption and leaves the reverse boxes untouched.
void gstpur::apply_type(const std::string& code) {
  auto& u = *ui_;
  const purchase_type* t = type_of(code);
  u.sltype->setText(t ? t->code : "");
  u.typecap->setText(t ? t->caption : "");
  if (!t) return;
  if (t->reverse_open) {
    u.revers->setReadOnly(false);
  } else {
    u.revers->setText("N");
    u.revno->clear();
  }
}

bool gstpur::type_left() {
  auto& u = *ui_;
  // The box is closed first and only apply_type opens it again, so a switch from a type with
  // reverse_open to one without it does not leave it open.
  u.revers->setReadOnly(true);
  std::string code = base::upper(typed(u.sltype));
  if (!type_of(code)) {
    const auto chosen = choose_type();
    // Leaving the list without a choice is accepted: the type becomes blank and the supplier check
    // is skipped.
    if (!chosen) {
      apply_type("");
      return true;
    }
    code = *chosen;
  }
  apply_type(code);
  const bool cash = typed(u.pcode) == alltrim(ctx().company.org_cc);
  const std::string gstin = cash && party_row_ ? party_gstin() : party_gstin();
  const std::string why = supplier_refusal(code, gstin, ctx().company.org_gstin);
  if (!why.empty()) {
    msg().alert(why);
    return false;
  }
  return true;
}

bool gstpur::revers_left() {
  auto& u = *ui_;
  const std::string v = typed(u.revers);
  if (!yes_no_blank(v)) {
    msg().alert(enter_reverse);
    return false;
  }
  // A number is taken only when the box is blank or "0", so passing through the box again keeps
  // the number already given. Any answer other than "Y" clears it.
  if (v == "Y") {
    if (u.revno->text().trimmed().isEmpty() || u.revno->text().trimmed() == "0")
      u.revno->setText(QString::number(next_revno(s_.select("purmst"))));
  } else {
    u.revno->clear();
  }
  return true;
}

bool gstpur::bc_left() {
  const std::string v = typed(ui_->bc);
  if (v != "B" && v != "C") {
    msg().box(enter_bill_cash, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

bool gstpur::itc_left() {
  if (!yes_no_blank(typed(ui_->itcyn))) {
    msg().alert(enter_itc);
    return false;
  }
  return true;
}

bool gstpur::oth_left() {
  if (!yes_no_blank(typed(ui_->othcol))) {
    msg().alert(enter_oth_col);
    return false;
  }
  bind_grid();
  return true;
}

// Anything but "*" is accepted as typed. "*" offers the party's orders, and the chosen one fills
// the order number and date, may pass on its charges and may fill the lines. Leaving the list
// without a choice keeps the "*", so the next leave offers the orders again.
bool gstpur::order_left() {
  auto& u = *ui_;
  if (typed(u.order) != "*") return true;
  area& pm = s_.select("purmst");
  const std::string party = typed(u.pcode);
  // Building the list moves purmst, so the entry's own row is remembered here and restored on each
  // way out after the scan.
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  std::vector<uint32_t> orders;
  std::vector<platform::choice> lines;
  for (uint32_t r : ledger::rows_with_prefix(pm, "imccode", base::padr(party, 4))) {
    pm.go(r);
    if (text_at(pm, "im_vr") != "O") continue;
    // orders and lines grow together, so the index picked in the list is also the index of the
    // order's record number.
    orders.push_back(r);
    lines.push_back({platform::shown(base::padr(text_at(pm, "im_bno"), 10) + "  | " +
                                         pm.get("im_date").day().dmy() + "  | " +
                                         base::padl(number_at(pm, "im_net_amt").str(2), 12),
                                     pm)});
  }
  if (here) pm.go(here);
  if (orders.empty()) return true;
  platform::choice_list pick(prog(), "Invoice List ", lines, 0, this);
  const auto chosen = pick.choose();
  if (!chosen) return true;
  pm.go(orders[static_cast<size_t>(*chosen)]);
  const std::string bno = text_at(pm, "im_bno");
  const base::date day = pm.get("im_date").day();
  // The number is joined with the year's org_fy: order "15" in a year "2425" becomes "15/2425". As
  // the text is no longer "*", leaving the box again does not reopen the list.
  u.order->setText(platform::shown(bno + "/" + alltrim(ctx().year.org_fy), pm));
  u.orddt->setText(day_text(day));
  if (addmod_ == 1) {
    // These are read while purmst still stands on the order's row, and so must come before the
    // cursor goes back. Columns the table does not have are passed over.
    for (const char* c : {"IM_GSTRT", "IM_GSTAMT", "IM_TPT", "IM_PACKRT", "IM_PACKGST",
                          "IM_DISCNET", "IM_POSTAGE", "IM_FRTAMT", "IM_PACKING", "IM_TCSAMT"})
      if (pm.column(c) >= 0) header_[c] = pm.get(c);
    area* tmp = s_.find("purtmp");
    area* pd = data::open_if_exists(s_, "purdata");
    // The import is offered only if the grid has no rows or its first row has no quantity, so
    // lines already entered are not put at risk.
    bool empty_first = true;
    if (tmp && rows_ && rows_->row_total() > 0 && rows_->go(0))
      empty_first = number_at(*tmp, "id_qty").is_zero();
    if (tmp && pd && empty_first && msg().ask("Want to Import Purchase Order items ")) {
      const std::string key = base::padr(party, 4);
      ledger::tag_of(*pd, "idccdt");
      area* items = data::open_if_exists(s_, "items");
      if (items) ledger::tag_of(*items, "item_code");
      // The key finds the party's lines of that day. Other documents of the same party and day
      // share it, so the last test also asks for kind "O" and the order's number.
      gst::document_lines doc{"idccdt", value(key + day.ymd()),
                              [key, day](const area& a) {
                                return base::padr(text_at(a, "id_ccode"), 4) == key &&
                                       a.get("id_date").day() == day;
                              },
                              [bno](const area& a) {
                                return text_at(a, "id_vr") == "O" && text_at(a, "id_bno") == bno;
                              }};
      gst::line_items fill;
      fill.items = items;
      fill.keep_name = true;
      const table::exact_scope exact(s_, true);
      gst::load_lines(*pd, doc, *tmp, fill);
      // When no line was loaded, a blank row is added so that purtmp does not stay empty under the
      // grid.
      if (tmp->reccount() == 0) tmp->append_blank();
      rows_->reload_rows();
      show_totals();
    }
  }
  if (here) pm.go(here);
  return true;
}

}  // namespace vemo::gst::purchase
