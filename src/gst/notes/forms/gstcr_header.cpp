// gstcr's header boxes: shown from the note's header record, opened by the mode,
// checked when left (gst/notes/header.h) and taken back into the record.
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstcr_part.h"
#include "gst/sales/header.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {

using base::decimal;
using gstcr_part::amount;
using gstcr_part::date_in;
using gstcr_part::number_in;
using gstcr_part::shown_date;
using gstcr_part::text_in;
using table::area;
using table::value;

namespace {

// A date box's date by the one rule of typed dates (6 or 8 digits, or with slashes).
std::optional<base::date> date_of(const QLineEdit* e) {
  // Text that cannot be read as a date gives no value. The callers turn that into an empty date,
  // for the rule check to judge or the record to hold.
  return base::date::parse_typed(e->text().trimmed().toStdString());
}
decimal number_of(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

// The code of the party whose name and address are typed by hand: the company's own code, or 0001
// when it has none. It is trimmed because it is compared with trimmed codes.
std::string cash_code(const runtime::context& c) {
  return base::alltrim(c.company.org_cc.empty() ? "0001" : c.company.org_cc);
}

}  // namespace

// Runs with or without a note. The helpers give empty text, zero or an empty date for a missing
// column, so numbers need the found_ test to show blank instead of 0.
void gstcr::show_header() {
  auto& u = *ui_;
  const table::row& h = note_.header;
  area& sr = *s_.find("srmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, sr); };
  u.num->setText(found_ ? QString::fromStdString(number_in(h, "IM_NUM").str()) : QString());
  u.dt->setText(shown_date(date_in(h, "IM_DATE")));
  u.sltype->setText(shown(text_in(h, "IM_SLTYPE")));
  // Any stored value but C shows as BILL, an empty one too. take_header turns the two words back
  // into C and B.
  u.bc->setText(!found_ ? QString() : text_in(h, "IM_BC") == "C" ? "CASH-MEMO" : "BILL");
  const std::string code = text_in(h, "IM_CCODE");
  u.pcode->setText(shown(code));
  u.bal->clear();
  // For the cash code, or a code that finds no party, the name and address come from the note
  // itself. Otherwise they come from actmst, read at the row it stands on after find_party, so
  // nothing may move that area between this test and the reads below.
  if (code == cash_code(ctx()) || !find_party(s_, code)) {
    u.pty->setText(shown(text_in(h, "IM_PTY")));
    u.add1->setText(shown(text_in(h, "IM_PTYAD1")));
    u.add2->setText(shown(text_in(h, "IM_PTYAD2")));
    u.town->setText(shown(text_in(h, "IM_PTYTOWN")));
    u.gstin->clear();
  } else {
    area& act = *s_.find("actmst");
    auto t = [&](const char* c) {
      return act.column(c) < 0 ? std::string() : base::alltrim(act.text(c));
    };
    u.pty->setText(platform::shown(t("am_name"), act));
    u.add1->setText(platform::shown(t("am_add1"), act));
    u.add2->setText(platform::shown(t("am_add2"), act));
    // The outer trim drops the joining space when town or state is empty: no town and the state
    // PUNJAB give "PUNJAB", not " PUNJAB".
    u.town->setText(platform::shown(base::alltrim(t("am_town") + " " + t("am_state")), act));
    u.gstin->setText(platform::shown(t("am_gstin"), act));
  }
  u.incl->setText(shown(text_in(h, "IM_INCL")));
  // The note's tax rate, and its cess rate after "+" when there is one.
  if (found_) {
    // Each rate has two decimals and is padded to five places: tax 18 with cess 1 shows "18.00+
    // 1.00", and with no cess just "18.00".
    const decimal cess = number_in(h, "SCHG_PER");
    u.taxrt->setText(QString::fromStdString(
        base::padl(number_in(h, "IM_TAX").str(2), 5) +
        (cess.is_zero() ? std::string() : "+" + base::padl(cess.str(2), 5))));
  } else {
    u.taxrt->clear();
  }
  u.lst->setText(found_ ? QString::fromStdString(number_in(h, "IM_LIST").str()) : QString());
  u.lstdisc->setText(found_ ? QString::fromStdString(number_in(h, "IM_DISC").str()) : QString());
  u.pos->setText(shown(text_in(h, "IM_POS")));
  u.refno->setText(shown(text_in(h, "IM_REFNO")));
  u.refdt->setText(shown_date(date_in(h, "IM_REFDT")));
  u.irn->setText(shown(text_in(h, "IM_IRN")));
  u.ack->setText(shown(text_in(h, "IM_IRNACK")));
  u.eway->setText(shown(text_in(h, "IM_EWAY")));
  u.tpt->setText(shown(text_in(h, "IM_TPT")));
  u.grno->setText(shown(text_in(h, "IM_GRNO")));
  u.grdt->setText(shown_date(date_in(h, "IM_GRDT")));
  const bool irn = base::alltrim(data::setting(s_, "printset", "irn")) == "Y";
  const bool eway = base::alltrim(data::setting(s_, "printset", "eway")) == "Y";
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblirn, u.irn, u.lblack, u.ack, u.einvoice})
    w->setVisible(irn);
  for (QWidget* w : std::initializer_list<QWidget*>{u.lbleway, u.eway, u.ewaybill})
    w->setVisible(eway);
}

// Sets the read-only state from the mode and from what the boxes already hold, so the boxes must
// be filled first. The number opens only when adding (addmod 1), since a stored note keeps its
// number, and the IRN, acknowledgement and e-way boxes only when modifying (addmod 2).
void gstcr::enable_header(bool on) {
  auto& u = *ui_;
  const bool adding = note_.addmod == 1;
  u.num->setReadOnly(!(on && adding));
  for (QLineEdit* e : {u.dt, u.sltype, u.bc, u.lst, u.pcode, u.pos, u.refno, u.refdt})
    e->setReadOnly(!on);
  // The list discount opens only over a list rate that is not zero. lst_left keeps the same rule
  // while the user types.
  u.lstdisc->setReadOnly(!on || number_of(u.lst).is_zero());
  const bool typed_party = on && base::alltrim(typed(u.pcode)) == cash_code(ctx());
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town}) e->setReadOnly(!typed_party);
  for (QLineEdit* e : {u.irn, u.ack, u.eway}) e->setReadOnly(!(on && note_.addmod == 2));
}

// The boxes into the note's header record; a modify keeps the stored columns
// that no box supplies.
void gstcr::take_header() {
  // Text goes through typed() and trim before it is stored. A number that cannot be read becomes 0
  // and a date that cannot be read becomes an empty date, so the checks on leaving a box have to
  // come before this.
  auto& u = *ui_;
  table::row& h = note_.header;
  h["IM_VR"] = value(note_.kind);
  h["IM_NUM"] = value(decimal(static_cast<long long>(u.num->text().trimmed().toLong())));
  h["IM_DATE"] = value(date_of(u.dt).value_or(base::date()));
  h["IM_SLTYPE"] = value(base::alltrim(typed(u.sltype)));
  const std::string bc = base::upper(base::alltrim(typed(u.bc)));
  // The reverse of show_header: CASH-MEMO is stored as C and BILL as B. Other text is kept in
  // capitals, so a typed "b" is stored as B.
  h["IM_BC"] = value(bc == "CASH-MEMO" ? std::string("C") : bc == "BILL" ? std::string("B") : bc);
  h["IM_CCODE"] = value(base::alltrim(typed(u.pcode)));
  h["IM_PTY"] = value(base::alltrim(typed(u.pty)));
  h["IM_PTYAD1"] = value(base::alltrim(typed(u.add1)));
  h["IM_PTYAD2"] = value(base::alltrim(typed(u.add2)));
  h["IM_PTYTOWN"] = value(base::alltrim(typed(u.town)));
  h["IM_PTYTIN"] = value(base::alltrim(typed(u.gstin)));
  h["IM_INCL"] = value(base::alltrim(typed(u.incl)));
  h["IM_LIST"] = value(number_of(u.lst));
  h["IM_DISC"] = value(number_of(u.lstdisc));
  h["IM_POS"] = value(base::alltrim(typed(u.pos)));
  h["IM_REFNO"] = value(base::alltrim(typed(u.refno)));
  h["IM_REFDT"] = value(date_of(u.refdt).value_or(base::date()));
  // These boxes are read-only while adding, so a new note takes nothing from them.
  if (note_.addmod == 2) {
    h["IM_IRN"] = value(base::alltrim(typed(u.irn)));
    h["IM_IRNACK"] = value(base::alltrim(typed(u.ack)));
    h["IM_EWAY"] = value(base::alltrim(typed(u.eway)));
  }
}

bool gstcr::num_left() {
  note_env e = env();
  return number_ok(e, ui_->num->text().trimmed().toLong());
}

// The number goes along with the date, as date_ok judges the two together. The box is rewritten in
// the standard form only after the date is accepted, so a refused entry stays as the user typed
// it.
bool gstcr::dt_left() {
  note_env e = env();
  const std::optional<base::date> d = date_of(ui_->dt);
  if (!date_ok(e, d.value_or(base::date()), ui_->num->text().trimmed().toLong())) return false;
  if (d) ui_->dt->setText(shown_date(*d));
  return true;
}

// An empty reference date is allowed and skips the check. Any other entry is compared with the
// note's own date, which is passed as empty when its box cannot be read.
bool gstcr::refdt_left() {
  auto& u = *ui_;
  if (u.refdt->text().trimmed().isEmpty()) return true;
  note_env e = env();
  const std::optional<base::date> d = date_of(u.refdt);
  if (!bill_date_ok(e, d.value_or(base::date()), date_of(u.dt).value_or(base::date()))) return false;
  if (d) u.refdt->setText(shown_date(*d));
  return true;
}

// An empty or unknown code opens the party list, and the box is refused if that list is not
// registered or leaves actmst at its end. After that the row actmst stands on is the party,
// whether typed or picked.
bool gstcr::pcode_left() {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  if (base::alltrim(text).empty() || !find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    area& act = data::open(s_, "actmst");
    // The name order must be set before the seek, which searches by the current order. It puts
    // actmst near the typed text before the list opens.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(base::alltrim(text))), true);
    prog().forms().open(common::names::actlst, this, base::alltrim(text));
    if (act.eof()) return false;
  }
  note_env e = env();
  party_fill f;
  // The code is not among the arguments, so the party must already be current in actmst. The name,
  // type and place of supply are read here before the lines below overwrite their boxes.
  if (!party_ok(e, typed(u.pty), typed(u.sltype), typed(u.pos), f)) return false;
  area& act = *s_.find("actmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  u.pcode->setText(shown(f.code));
  u.pty->setText(shown(f.name));
  u.add1->setText(shown(f.add1));
  u.add2->setText(shown(f.add2));
  u.town->setText(shown(f.town));
  u.gstin->setText(shown(f.gstin));
  // Name and address open for typing only when party_ok marks the party as typed, and such a party
  // shows no balance.
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town}) x->setReadOnly(!f.typed);
  u.bal->setText(f.typed ? QString() : amount(f.balance));
  u.pos->setText(shown(f.pos));
  u.sltype->setText(shown(f.sltype));
  u.incl->setText(QString::fromStdString(f.incl));
  if (note_.addmod == 1)
    u.chlimport->setVisible(base::alltrim(data::setting(s_, "printset", "chl_pick")) == "Y");
  return true;
}

// Works on the party current in actmst, so the party box has to be settled first. An unknown type
// offers only the types that fit this party and the company's GSTIN, and the box is refused when
// there are none.
bool gstcr::sltype_left() {
  auto& u = *ui_;
  const gst::party_facts p = gst::party_of(data::open(s_, "actmst"));
  std::optional<gst::sale_type> t = find_sale_type(s_, base::alltrim(typed(u.sltype)));
  if (!t) {
    const auto list = offered_types(s_, p, ctx().company.org_gstin);
    if (list.empty()) return false;
    std::vector<platform::choice> rows;
    area& inv = data::open(s_, "invsetup");
    for (const auto& x : list)
      rows.push_back({platform::shown(base::padr(x.code, 3) + "   " + x.name, inv)});
    platform::choice_list pick(prog(), "Invoice Type ", rows, 0, this);
    // Esc chooses nothing: the type stays as typed, and is refused.
    t = platform::taken(pick.choose(), list);
    if (!t) return false;
  }
  // invsetup is put on the type's row before the check and again at the end, so it is left on the
  // chosen type whatever moved it in between.
  data::open(s_, "invsetup").go(t->recno);
  note_env e = env();
  if (!type_ok(e, *t, p)) return false;
  area& inv = data::open(s_, "invsetup");
  u.sltype->setText(platform::shown(t->code, inv));
  u.incl->setText(platform::shown(t->incl, inv));
  u.pos->setText(QString::fromStdString(pos_after_type(e, p, typed(u.pos))));
  inv.go(t->recno);
  return true;
}

// Text that matches no state opens the list of states. With the box empty the list starts at the
// company's own state, found from its GSTIN, or at the first row if that matches none.
bool gstcr::pos_left() {
  auto& u = *ui_;
  std::string row = state_row_by_code(typed(u.pos));
  if (row.empty()) {
    std::vector<platform::choice> rows;
    for (const auto& r : gst_states()) rows.push_back({QString::fromStdString(r)});
    int start = 0;
    if (u.pos->text().trimmed().isEmpty()) {
      const std::string own = state_row_by_code(ctx().company.org_gstin);
      for (size_t i = 0; i < gst_states().size(); ++i)
        if (gst_states()[i] == own) start = int(i);
    }
    platform::choice_list pick(prog(), "List of  State (if Not In List Press Escape)", rows, start,
                               this);
    // Esc chooses nothing: the place of supply stays as typed, and is refused.
    const auto chosen = platform::taken(pick.choose(), gst_states());
    if (!chosen) return false;
    row = *chosen;
  }
  // The full state row replaces the typed text before the check, so it stays in the box even when
  // pos_ok refuses it. Without a known sale type there is nothing to check against and the box
  // passes.
  u.pos->setText(QString::fromStdString(row));
  const auto t = find_sale_type(s_, base::alltrim(typed(u.sltype)));
  if (!t) return true;
  note_env e = env();
  return pos_ok(e, *t, row);
}

bool gstcr::bc_left() {
  note_env e = env();
  return bill_cash_ok(e, base::upper(base::alltrim(typed(ui_->bc))));
}

// A zero list rate sets the discount to 0 and locks it, so a discount typed earlier cannot be
// stored without its list rate. The box itself is never refused.
bool gstcr::lst_left() {
  auto& u = *ui_;
  const bool none = number_of(u.lst).is_zero();
  if (none) u.lstdisc->setText("0");
  u.lstdisc->setReadOnly(none);
  return true;
}

// Only a lone "*" does anything: it lists the bills of the party in the code box. With no bills,
// or on Esc, the star is cleared so that it is not stored as a reference.
bool gstcr::refno_left() {
  auto& u = *ui_;
  if (base::alltrim(typed(u.refno)) != "*") return true;
  const std::vector<party_bill> bills = party_bills(s_, base::alltrim(typed(u.pcode)));
  if (bills.empty()) {
    u.refno->clear();
    return true;
  }
  std::vector<platform::choice> rows;
  for (const party_bill& b : bills) rows.push_back({QString::fromStdString(b.shown)});
  platform::choice_list pick(prog(), "Invoice List ", rows, 0, this);
  const auto chosen = pick.choose();
  if (!chosen) {
    u.refno->clear();
    return true;
  }
  // The rows were built from bills one for one and in order, so the chosen position is also the
  // index here.
  const party_bill& b = bills[size_t(*chosen)];
  u.refno->setText(QString::fromStdString(bill_reference(b, ctx().year.org_fy)));
  u.refdt->setText(shown_date(b.date));
  // Only over a first line without quantity.
  area& tmp = s_.select("tmpbill");
  tmp.go_top();
  const bool blank = tmp.eof() || tmp.number("id_qty").is_zero();
  if (note_.addmod == 1 && blank &&
      msg().box("Want to Import Invoice items ", "", runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) == runtime::choice::yes) {
    // The import writes to tmpbill behind the grid's back, so the grid must be reloaded and the
    // totals worked out again.
    import_bill(s_, s_.select("tmpbill"), b.kind, b.series, b.num, u.incl->text() == "Y");
    rows_->reload_rows();
    show_totals();
  }
  return true;
}

}  // namespace vemo::gst::notes
