/*
 * Runs two dialogs: one edits the ticket of the current `tmpbill` row and, when opened with a
 * bill, that bill's purchase ticket; the other edits the account codes and default rates behind
 * it. In the first, the boxes themselves hold the working state: typed() reads them into a ticket,
 * calculate() passes it to tktcalc and show_ticket() puts the result back. The row and the bill
 * are written in close_dialog(), from what the boxes show at that moment. Both dialogs turn a
 * typed account into a code and name through take_account().
 */
#include "gst/dialogs/forms/ticket_dialogs.h"

#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_tktinfo.h"
#include "ui_tktset.h"

namespace vemo::gst::dialogs {

using base::decimal;
using table::value;

namespace {

// A cursor without the column, or one standing past its last row, gives an empty string, so
// callers need no check of their own. Trailing blanks are cut.
std::string col_text(const table::area& a, const char* col) {
  return a.column(col) >= 0 && !a.eof() ? base::rtrim(a.get(col).text()) : std::string();
}

// The account of `code` in actmst: its name and GSTIN, empty when not found.
std::pair<std::string, std::string> account_of(table::session& s, const std::string& code) {
  table::area* act = s.find("actmst");
  if (!act || code.empty()) return {};
  // `actmst` is shared with the rest of the session, so `keep` is set up before the order and the
  // row are changed.
  table::place_kept keep(*act, true);
  data::set_order(*act, "act_code");
  if (!act->seek(value(code))) return {};
  return {col_text(*act, "am_name"), col_text(*act, "am_gstin")};
}

}  // namespace

// Settles the account typed in `box` when the field is left. An exact code is taken at once;
// otherwise, also for an empty box, the account list opens and the row it leaves `actmst` on is
// taken. Typing "ram" where no such code exists seeks "RAM" by name and opens the list with "ram".
// `gstin` may be null for callers that show only the name.
void take_account(platform::form& f, table::session& s, QLineEdit* box, QLabel* name,
                  QLabel* gstin) {
  table::area& act = data::open(s, "actmst");
  std::string found;
  {
    table::place_kept keep(act, true);
    const std::string code = base::alltrim(box->text().toStdString());
    if (!code.empty()) {
      data::set_order(act, "act_code");
      // The code is copied into `found` while the cursor still stands on the row, because `keep`
      // ends with this block.
      if (act.seek(value(code))) found = col_text(act, "am_code");
    }
    if (found.empty() && f.prog().forms().has(common::names::actlst)) {
      data::set_order(act, "act_name");
      act.seek(value(base::upper(code)), true);
      f.prog().forms().open(common::names::actlst, &f, code);
      if (!act.eof()) found = col_text(act, "am_code");
    }
  }
  // With nothing found the typed text stays in the box, and the lookup below then blanks the name
  // and GSTIN, so the labels do not keep the previous account's.
  if (!found.empty()) box->setText(QString::fromStdString(found));
  const auto [n, g] = account_of(s, base::alltrim(box->text().toStdString()));
  name->setText(QString::fromStdString(n));
  if (gstin) gstin->setText(QString::fromStdString(g));
}

// --- tktinfo

tktinfo::tktinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent)
    : tktinfo(prog, s, bill, parent, true) {}

// Opens the dialog for the line alone: `line_only_` stands where a caller's bill would, and
// close_dialog() leaves it unwritten.
tktinfo::tktinfo(platform::program& prog, table::session& s, QWidget* parent)
    : tktinfo(prog, s, line_only_, parent, false) {}

tktinfo::tktinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent,
                 bool purchase)
    : line_dialog_of(prog, &s.select("tmpbill"), parent), s_(s), bill_(bill), purchase_(purchase) {
  auto& u = *ui_;
  using k = platform::line_kind;
  for (QLineEdit* e : {u.id_dot, u.pur_bdt}) e->setInputMask("99/99/9999");
  // The line's ticket; close_dialog() writes it back by hand (a date that does
  // not read is stored empty).
  bind_fields({{u.v_motorno, "v_motorno", k::upper},
               {u.v_model, "v_model", k::upper},
               {u.v_modelnm, "v_modelnm", k::upper},
               {u.id_dot, "id_dot", k::date},
               {u.id_kg, "id_kg", k::number, 3},
               {u.id_costkg, "id_costkg", k::number, 2}});
  fill();
  u.pur_bno->setMaxLength(16);
  u.pur_pcode->setMaxLength(4);
  platform::upper_as_typed(u.pur_bno);

  platform::make_date_box(u.pur_bdt);
  ticket t = ticket_of(bill_.header);
  const ticket_setup set = ticket_setup_of(s_);
  // Zero counts as "not set": with a setup rate of 5 a ticket holding 0 opens at 5.00, while one
  // holding 2 keeps 2. This happens before show_ticket(), since later calculations read the rates
  // from the boxes.
  if (t.pur_tdsrt.is_zero()) t.pur_tdsrt = set.tds_rt;
  if (t.comm_gst.is_zero()) t.comm_gst = set.gst_rt;
  show_ticket(t);
  if (!t.pur_pcode.empty()) {
    const auto [n, g] = account_of(s_, t.pur_pcode);
    u.party_name->setText(QString::fromStdString(n));
    u.party_gstin->setText(QString::fromStdString(g));
  }

  field(u.pur_pcode, {[this](Qt::Key) {
                        party_left();
                        return true;
                      },
                      {},
                      true});
  // Leaving one of these reruns the whole calculation. `pur_netamt` is not among them, so leaving
  // it starts none.
  for (QLineEdit* e : {u.pur_amt, u.pur_comm, u.pur_tdsrt, u.pur_tdsamt, u.pur_serv, u.comm_gst,
                       u.comm_sgst, u.comm_cgst, u.comm_igst, u.pur_ro})
    field(e, {[this](Qt::Key) {
                calculate();
                return true;
              },
              {},
              true});
  link(u.setup, names::tktset);
  on_click(u.close, [this] { close_dialog(); });
  set_cancel(u.close);
  // The purchase boxes are filled and wired in both cases and only hidden here, so the code that
  // reads them needs no second path.
  if (!purchase_)
    for (QWidget* w : std::initializer_list<QWidget*>{
             u.l_purchase, u.l_bno,      u.pur_bno,  u.l_bdt,       u.pur_bdt,    u.l_party,
             u.pur_pcode,  u.party_name, u.l_gstin,  u.party_gstin, u.l_amt,      u.pur_amt,
             u.l_comm,     u.pur_comm,   u.l_tdsrt,  u.pur_tdsrt,   u.pur_tdsamt, u.l_serv,
             u.pur_serv,   u.l_gst,      u.comm_gst, u.l_on,        u.l_sgst,     u.comm_sgst,
             u.l_cgst,     u.comm_cgst,  u.l_igst,   u.comm_igst,   u.l_ro,       u.pur_ro,
             u.l_net,      u.pur_netamt, u.setup})
      w->hide();
  u.v_motorno->setFocus();
}

// Rebuilds the ticket from the boxes alone. A field missing here or in show_ticket() would be lost
// at the next calculate(), so the two must cover the same fields. A date that does not read leaves
// `pur_bdt` at its default. The calls name `line_dialog::` because this method hides the base
// class's `typed`.
ticket tktinfo::typed() const {
  const auto& u = *ui_;
  ticket t;
  t.pur_bno = base::alltrim(u.pur_bno->text().toStdString());
  if (auto d = platform::typed_date(u.pur_bdt))
    t.pur_bdt = *d;
  t.pur_pcode = base::alltrim(u.pur_pcode->text().toStdString());
  t.pur_amt = line_dialog::typed(u.pur_amt);
  t.pur_comm = line_dialog::typed(u.pur_comm);
  t.pur_tdsrt = line_dialog::typed(u.pur_tdsrt);
  t.pur_tdsamt = line_dialog::typed(u.pur_tdsamt);
  t.pur_serv = line_dialog::typed(u.pur_serv);
  t.comm_gst = line_dialog::typed(u.comm_gst);
  t.comm_sgst = line_dialog::typed(u.comm_sgst);
  t.comm_cgst = line_dialog::typed(u.comm_cgst);
  t.comm_igst = line_dialog::typed(u.comm_igst);
  t.pur_ro = line_dialog::typed(u.pur_ro);
  t.pur_netamt = line_dialog::typed(u.pur_netamt);
  return t;
}

void tktinfo::show_ticket(const ticket& t) {
  auto& u = *ui_;
  u.pur_bno->setText(QString::fromStdString(t.pur_bno));
  u.pur_bdt->setText(t.pur_bdt.empty() ? QString() : QString::fromStdString(t.pur_bdt.dmy()));
  u.pur_pcode->setText(QString::fromStdString(t.pur_pcode));
  for (const auto& [e, x] : {std::pair{u.pur_amt, &t.pur_amt},
                             {u.pur_comm, &t.pur_comm},
                             {u.pur_tdsamt, &t.pur_tdsamt},
                             {u.comm_sgst, &t.comm_sgst},
                             {u.comm_cgst, &t.comm_cgst},
                             {u.comm_igst, &t.comm_igst},
                             {u.pur_ro, &t.pur_ro},
                             {u.pur_netamt, &t.pur_netamt},
                             {u.pur_serv, &t.pur_serv},
                             {u.pur_tdsrt, &t.pur_tdsrt},
                             {u.comm_gst, &t.comm_gst}})
    put(e, *x, 2);
}

void tktinfo::party_left() {
  take_account(*this, s_, ui_->pur_pcode, ui_->party_name, ui_->party_gstin);
}

void tktinfo::calculate() {
  ticket t = typed();
  // The party's GSTIN is kept only in its label, so the party has to be looked up before its state
  // can be compared with the company's.
  tktcalc(t, same_state(ui_->party_gstin->text().toStdString(), ctx().company.org_gstin));
  show_ticket(t);
}

// Stores the line first, then the bill. It does not call calculate(), so the taxes and net amount
// stored are those last shown. A cursor with no current row skips the line but still stores the
// bill's ticket.
void tktinfo::close_dialog() {
  auto& u = *ui_;
  if (!line().eof()) {
    table::changes c;
    for (const auto& [e, col] :
         {std::pair{u.v_motorno, "v_motorno"}, {u.v_model, "v_model"}, {u.v_modelnm, "v_modelnm"}})
      if (line().column(col) >= 0)
        c.push_back({col, value(base::alltrim(platform::stored(e->text(), line())))});
    if (line().column("id_dot") >= 0) {
      const auto d = platform::typed_date(u.id_dot);
      c.push_back({"id_dot", value(d ? *d : base::date())});
    }
    const decimal fare = line_dialog::typed(u.id_kg), other = line_dialog::typed(u.id_costkg);
    if (line().column("id_kg") >= 0) c.push_back({"id_kg", value(fare)});
    if (line().column("id_costkg") >= 0) c.push_back({"id_costkg", value(other)});
    // The line's rate is the sum of the two amounts: 4500 and 250 give 4750. When the sum is zero
    // the rate already on the row is left alone.
    if (!(fare + other).is_zero() && line().column("id_rate") >= 0)
      c.push_back({"id_rate", value(fare + other)});
    line().replace(c);
  }
  if (!purchase_) {
    accept();
    return;
  }
  const ticket t = typed();
  // The ticket is kept in the header, in `ticket` and, for two of its taxes, in the bill's own
  // fields; all are set from the same `t` so that they agree.
  put_ticket(bill_.header, t);
  bill_.ticket = t;
  bill_.comm_sgst = t.comm_sgst;
  bill_.comm_cgst = t.comm_cgst;
  accept();
}

// --- tktset

tktset::tktset(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  auto& u = *ui_;
  const ticket_setup t = ticket_setup_of(s_);
  // Pairs each code box with its name label and its setup value. The names come straight from
  // account_of(), so opening the dialog does not bring up the account list.
  for (const auto& [e, name, code] : {std::tuple{u.tkt_pstcd, u.tkt_pstcd_name, &t.tkt_pstcd},
                                      {u.tkt_pctcd, u.tkt_pctcd_name, &t.tkt_pctcd},
                                      {u.pur_comcd, u.pur_comcd_name, &t.pur_comcd},
                                      {u.pur_tdscd, u.pur_tdscd_name, &t.pur_tdscd}}) {
    e->setMaxLength(4);
    e->setText(QString::fromStdString(*code));
    name->setText(QString::fromStdString(account_of(s_, *code).first));
    // The pointers are copied into the lambda by name because it runs long after this loop's
    // bindings are gone.
    field(e, {[this, e = e, name = name](Qt::Key) {
                take_account(*this, s_, e, name, nullptr);
                return true;
              },
              {},
              true});
  }
  put(u.tds_rt, t.tds_rt, 2);
  put(u.gst_rt, t.gst_rt, 2);
  on_click(u.save, [this] { save_close(); });
  set_cancel(u.save);
  u.tkt_pstcd->setFocus();
}

// Codes are stored trimmed but not looked up again, so an unknown one is saved as typed. The
// cancel button is the save button, so Esc comes here too.
void tktset::save_close() {
  const auto& u = *ui_;
  auto code = [](const QLineEdit* e) { return base::alltrim(e->text().toStdString()); };
  // The values are matched by position, and the four codes are all strings: two swapped here would
  // still compile and land in each other's place.
  save_ticket_setup(s_, {code(u.tkt_pstcd), code(u.tkt_pctcd), code(u.pur_comcd), code(u.pur_tdscd),
                         line_dialog::typed(u.tds_rt), line_dialog::typed(u.gst_rt)});
  accept();
}

}  // namespace vemo::gst::dialogs
