/*
 * Small dialogs that edit the details of one voucher line or of the entry state: transport, TDS,
 * party name, bill, excise and tax-inclusive amount. Each constructor fills its boxes from the
 * line or state, hooks the checks made on leaving a field, and gives exit_button the step that
 * writes the values back. Columns bound with bind_fields travel through fill and gather on the
 * line's extra columns; the others are moved by hand. The line or state is held by reference, so
 * it must outlive the dialog.
 */
#include "entry/forms/linedlg.h"

#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/itemlst.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/dupentry.h"
#include "entry/vouqry.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_btbinfo.h"
#include "ui_custnm.h"
#include "ui_exinfo.h"
#include "ui_inclamt.h"
#include "ui_tdsded.h"
#include "ui_tdsinfo.h"
#include "ui_voutpt.h"

namespace vemo::entry {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

// Stored text is in the program's code page; text_of and bytes_of are the two directions of that
// conversion, and bytes_of also drops trailing blanks.
QString text_of(std::string_view bytes) {
  return platform::shown(bytes, platform::program_codepage());
}
std::string bytes_of(const QLineEdit* e) {
  return rtrim(platform::stored(e->text(), platform::program_codepage()));
}
// A column that is missing or does not hold text reads as empty.
std::string col_text(const line& l, const char* c) {
  auto it = l.more.find(c);
  return it != l.more.end() && it->second.type() == value::kind::text ? rtrim(it->second.text())
                                                                      : std::string();
}
QString date_shown(base::date d) { return QString::fromStdString(date_text(d)); }
base::date date_in(const QLineEdit* e) { return text_date(e->text().toStdString()); }

// Codes are filled with zeros on the left to four characters: "12" becomes "0012", and "12345"
// stays as it is. Blank text would become "0000", so find_account tests for blank first.
std::string padded_code(std::string_view t) {
  std::string c = alltrim(t);
  if (c.size() < 4) c.insert(0, 4 - c.size(), '0');
  return c;
}

// actmst on the account of the typed code, or where the account pick list leaves it.
table::area& find_account(platform::program& prog, table::session& s, const std::string& typed,
                          QWidget* parent) {
  table::area& act = data::open(s, "actmst");
  data::set_order(act, "act_code");
  // A blank or unknown code falls through to the pick list, which starts from the typed text.
  if (!alltrim(typed).empty() && act.seek(value(padded_code(typed)))) return act;
  common::actlst list(prog, s, alltrim(typed), parent);
  list.launch();
  // The area may stand at its end here, so callers test eof() before they read the account.
  return data::open(s, "actmst");
}

}  // namespace

// Rounds first, then prints with the same number of decimals, so quantities can show three places
// where money shows two.
QString amount_text(const decimal& d, int decimals) {
  return QString::fromStdString(base::round(d, decimals).str(decimals));
}

// --- voutpt ------------------------------------------------------------------

voutpt::voutpt(platform::program& prog, table::session& s, entry::line& l, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  auto& u = *ui_;
  using k = platform::line_kind;
  bind_fields({{u.vat36, "vou_vat36", k::upper},
               {u.form_c, "sale_form", k::upper},
               {u.tpt, "vou_tpt", k::upper},
               {u.grno, "vou_grno", k::upper},
               {u.desgd, "vou_desgd", k::upper},
               {u.qty, "vou_qty", k::number, 3},
               {u.frtamt, "vou_frtamt", k::number, 2},
               {u.sertax, "vou_sertax", k::upper}});
  // The boxes have to be bound before fill can load them; gather takes them back on exit.
  fill(l.more, platform::program_codepage());
  field(u.tpt, {.valid =
                    [this](Qt::Key) {
                      transport_left();
                      return true;
                    },
                .skip_valid_on_escape = true});
  exit_button(u.exit, [this, &l] { gather(l.more, platform::program_codepage()); });
  u.vat36->setFocus();
}

// The rule decides between three outcomes: leave the text alone, choose from the known names, or
// offer to save a new one.
void voutpt::transport_left() {
  QLineEdit* tpt = ui_->tpt;
  const std::string typed = bytes_of(tpt);
  switch (transporter_rule(s_, typed)) {
    case transporter::nothing:
      return;
    case transporter::list: {
      const std::vector<std::string> names = transporters(s_);
      std::vector<platform::choice> c;
      for (const std::string& n : names) c.push_back({text_of(n)});
      platform::choice_list list(prog(), "Transport Name ", std::move(c), 0, this);
      // The index chosen is that of names, since the choices were built in the same order. Without
      // a choice the typed text stays.
      if (const auto i = list.choose()) tpt->setText(text_of(names.at(static_cast<size_t>(*i))));
      return;
    }
    case transporter::ask:
      // The answer affects just the saved list of transporters; the typed name stays in the box
      // either way.
      if (msg().ask(save_transport)) add_transporter(s_, typed);
      return;
  }
}

// --- tdsinfo -----------------------------------------------------------------

tdsinfo::tdsinfo(platform::program& prog, entry::line& l, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent) {
  auto& u = *ui_;
  const tds_box b = tds_of(l);
  // The pairs point into the local b, which is enough because the texts are set before the
  // constructor ends.
  for (auto [e, x] : {std::pair{u.on, &b.on},
                      {u.rate, &b.rate},
                      {u.amount, &b.amount},
                      {u.sur_rate, &b.sur_rate},
                      {u.sur_amount, &b.sur_amount},
                      {u.cess_rate, &b.cess_rate},
                      {u.cess_amount, &b.cess_amount},
                      {u.total, &b.total}})
    e->setText(amount_text(*x));
  // The figures go through the TDS rule (tds_box); the bank's details are bound.
  bind_fields({{u.bank, "vou_tdsbk", platform::line_kind::upper},
               {u.branch, "vou_tdsbkc", platform::line_kind::upper},
               {u.challan, "vou_tdschl", platform::line_kind::upper},
               {u.deposit, "vou_tdsdt", platform::line_kind::date}});
  fill(l.more, platform::program_codepage());
  for (auto [e, f] :
       {std::pair{u.rate, tds_field::rate}, std::pair{u.sur_rate, tds_field::sur_rate},
        std::pair{u.cess_rate, tds_field::cess_rate}, std::pair{u.amount, tds_field::amount},
        std::pair{u.sur_amount, tds_field::sur_amount},
        std::pair{u.cess_amount, tds_field::cess_amount}})
    field(e, {.valid =
                  [this, f](Qt::Key) {
                    left(f);
                    return true;
                  },
              .skip_valid_on_escape = true});
  exit_button(u.exit, [this, &l] {
    // The figures are not bound, so gather does not carry them; write_tds stores them on the line
    // separately.
    write_tds(l, typed_box());
    gather(l.more, platform::program_codepage());
  });
  u.on->setFocus();
}

tds_box tdsinfo::typed_box() const {
  const auto& u = *ui_;
  // The values are given by position, so their order must stay that of the members of tds_box:
  // each rate comes before its amount, and the total is last.
  return {amount_in(u.on),          amount_in(u.rate),       amount_in(u.amount),
          amount_in(u.sur_rate),    amount_in(u.sur_amount), amount_in(u.cess_rate),
          amount_in(u.cess_amount), amount_in(u.total)};
}

// Recalculates from what all the boxes now hold, with f telling the rule which one was just left.
// Only the three amounts and the total are written back; the base and the rates stay as typed.
void tdsinfo::left(tds_field f) {
  tds_box b = typed_box();
  tds_left(b, f);
  auto& u = *ui_;
  u.amount->setText(amount_text(b.amount));
  u.sur_amount->setText(amount_text(b.sur_amount));
  u.cess_amount->setText(amount_text(b.cess_amount));
  u.total->setText(amount_text(b.total));
}

// --- custnm / suppnm -----------------------------------------------------------

custnm::custnm(platform::program& prog, table::session& s, entry::line& l, bool supplier,
               QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  auto& u = *ui_;
  // One dialog serves both parties: the flag selects the captions and whether the code belongs to
  // l.supp or l.scode. The name is l.sname in both cases.
  if (supplier) {
    setWindowTitle("Supplier Name");
    u.heading->setText("Supplier Name");
    u.lblcode->setText("Supplier");
  }
  for (QLineEdit* e : {u.code, u.name}) platform::upper_as_typed(e);
  u.code->setText(text_of(supplier ? l.supp : l.scode));
  u.name->setText(text_of(l.sname));
  field(u.code, {.valid =
                     [this](Qt::Key) {
                       code_left();
                       return true;
                     },
                 .skip_valid_on_escape = true});
  exit_button(u.exit, [this, &l, supplier] {
    (supplier ? l.supp : l.scode) = bytes_of(ui_->code);
    // The name is taken from its box, so it may differ from the one in the account table.
    l.sname = bytes_of(ui_->name);
  });
  u.code->setFocus();
}

void custnm::code_left() {
  table::area& act = find_account(prog(), s_, bytes_of(ui_->code), this);
  // Without an account the typed code and name are left as they are.
  if (act.eof()) return;
  ui_->code->setText(text_of(rtrim(act.get("am_code").text())));
  ui_->name->setText(text_of(rtrim(act.get("am_name").text())));
}

// --- tdsded --------------------------------------------------------------------

tdsded::tdsded(platform::program& prog, table::session& s, entry::line& l, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  auto& u = *ui_;
  using k = platform::line_kind;
  // These three are looked up from the account of the party and are not written to the line.
  for (QLineEdit* e : {u.pname, u.tan, u.tin}) e->setReadOnly(true);
  bind_fields({{u.party, "tdsdedpty", k::upper},
               {u.on, "vou_tdson", k::number, 2},
               {u.deposit, "vou_tdsdt", k::date},
               {u.srno, "vou_tdsbkc", k::upper}});
  // vou_tdsbk and vou_tdsbkc also serve tdsinfo, where they hold the bank and the branch. A change
  // to either column's use has to consider both dialogs.
  fill(l.more, platform::program_codepage());
  // The VAT 28 date is kept as text in vou_tdsbk.
  u.vat28->setText(date_shown(text_date(col_text(l, "vou_tdsbk"))));
  // On opening, a stored party is looked up quietly: an unknown code leaves the three boxes empty
  // instead of raising the pick list, as party_left would.
  if (!alltrim(u.party->text().toStdString()).empty()) {
    table::area& act = data::open(s_, "actmst");
    data::set_order(act, "act_code");
    if (act.seek(value(bytes_of(u.party)))) {
      u.pname->setText(text_of(rtrim(act.get("am_name").text())));
      u.tan->setText(text_of(rtrim(act.get("am_pan").text())));
      u.tin->setText(text_of(rtrim(act.get("am_tin").text())));
    }
  }
  field(u.party, {.valid =
                      [this](Qt::Key) {
                        party_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  exit_button(u.exit, [this, &l] {
    gather(l.more, platform::program_codepage());
    // The VAT 28 box is unbound because its column holds text, not a date, so it is converted by
    // hand here.
    l.more["vou_tdsbk"] = date_text(date_in(ui_->vat28));
  });
  u.party->setFocus();
}

// Replaces the typed code with the one stored in the account, so "12" may come back as "0012", and
// refreshes the looked-up boxes with it.
void tdsded::party_left() {
  auto& u = *ui_;
  table::area& act = find_account(prog(), s_, bytes_of(u.party), this);
  if (act.eof()) return;
  u.party->setText(text_of(rtrim(act.get("am_code").text())));
  u.pname->setText(text_of(rtrim(act.get("am_name").text())));
  u.tan->setText(text_of(rtrim(act.get("am_pan").text())));
  u.tin->setText(text_of(rtrim(act.get("am_tin").text())));
}

// --- btbinfo -------------------------------------------------------------------

btbinfo::btbinfo(platform::program& prog, table::session& s, state& st, bool sale, base::date day,
                 QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s), st_(st), sale_(sale) {
  auto& u = *ui_;
  u.heading->setText(sale ? "Sale Bill Number" : "Purchase Bill Number");
  for (QLineEdit* e : {u.bno, u.itcyn}) platform::upper_as_typed(e);
  u.bno->setText(text_of(st.voubno));
  // A bill without a date yet starts with the day passed in.
  u.bdt->setText(date_shown(st.voubdt.empty() ? day : st.voubdt));
  u.itcdt->setText(date_shown(st.itcdt));
  u.itcyn->setText(text_of(st.itcyn));
  data::open_if_exists(s_, "setup2");
  const bool on = data::setting(s_, "setup2", "ineli_col") == "Y";
  u.ineli->setChecked(on);
  show_flag(on);
  on_click(u.ineli, [this] {
    const bool checked = ui_->ineli->isChecked();
    // The tick is saved to setup2 as soon as it is clicked, not on exit. Without the table or its
    // column it only shows or hides the flag boxes.
    if (table::area* t = data::open_if_exists(s_, "setup2"); t && t->column("ineli_col") >= 0) {
      // replace needs a record to work on, so an empty table first gets a blank one.
      if (t->reccount() == 0) t->append({});
      t->go_top();
      t->replace("ineli_col", value(checked ? "Y" : "N"));
    }
    show_flag(checked);
  });
  field(u.bdt, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  field(u.itcdt, {.valid = [this](Qt::Key) { return claim_left(); }, .skip_valid_on_escape = true});
  field(u.itcyn,
        {.valid = [this](Qt::Key k) { return flag_left(k); }, .skip_valid_on_escape = true});
  exit_button(u.exit, [this] { hand_back(); });
  u.bno->setFocus();
}

void btbinfo::show_flag(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->itcyn, ui_->lbl_itcyn, ui_->note_itcyn})
    w->setVisible(on);
}

// Copies all four boxes into the state. The field checks call it too, so the state already changes
// while the dialog is open.
void btbinfo::hand_back() {
  st_.voubno = bytes_of(ui_->bno);
  st_.voubdt = date_in(ui_->bdt);
  st_.itcdt = date_in(ui_->itcdt);
  st_.itcyn = bytes_of(ui_->itcyn);
}

bool btbinfo::date_left() {
  // The search below reads the bill number and date from the state, so the boxes must be handed
  // back first.
  hand_back();
  if (st_.btnclick != 1) return true;
  table::area& t = data::open(s_, "vou_trn");
  // With no lines there is no current one to ask, and the account is passed as empty.
  const std::string acode = st_.lines.empty() ? std::string() : st_.current().acode;
  const std::vector<uint32_t> legs =
      same_bill_legs(t, sale_, acode, st_.vouabc, st_.voubno, st_.voubdt);
  if (legs.empty()) return true;
  QStringList lines;
  for (uint32_t r : legs) lines << QString::fromStdString(dup_line(s_, r));
  dupentry d(prog(), lines, lines.front().left(10), this);
  d.launch();
  // The list of matching bills only informs; the date is accepted whatever it shows.
  return true;
}

bool btbinfo::claim_left() {
  hand_back();
  // A claim date may be empty or equal to the bill date. With a bill of the 10th, a claim on the
  // 9th is refused and one on the 10th passes.
  if (!st_.itcdt.empty() && st_.itcdt < st_.voubdt) {
    msg().box(claim_early, "", runtime::buttons::ok);
    ui_->itcdt->clear();
    // hand_back has already stored the refused date, so it is cleared in the state as well as in
    // the box.
    st_.itcdt = base::date();
    return false;
  }
  return true;
}

// Takes "Y", "N" or blank. A good answer also ends the dialog, since accept() is called from here,
// and the values are therefore handed back before it.
bool btbinfo::flag_left(Qt::Key) {
  const std::string f = alltrim(bytes_of(ui_->itcyn));
  if (f != "Y" && f != "N" && !f.empty()) {
    msg().box(claim_flag, "", runtime::buttons::ok);
    return false;
  }
  hand_back();
  accept();
  return true;
}

// --- exinfo --------------------------------------------------------------------

exinfo::exinfo(platform::program& prog, table::session& s, state& st, const lookups& lk,
               excise_row r, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  auto& u = *ui_;
  for (QLineEdit* e : {u.icode, u.included}) platform::upper_as_typed(e);
  // The figures are those of the current line, so the state must have one when this dialog is
  // built.
  const excise_box b = excise_of(st.current());
  u.amount->setText(amount_text(b.amount));
  u.excise->setText(amount_text(b.excise));
  u.edu->setText(amount_text(b.edu));
  u.shcess->setText(amount_text(b.shcess));
  u.addl->setText(amount_text(b.addl));
  u.icode->setText(text_of(b.icode));
  u.qty->setText(amount_text(b.qty, 3));
  u.included->setText(text_of(b.included));
  // The items table is optional; without it, or with an unknown code, the item name stays empty.
  if (table::area* it = data::open_if_exists(s_, "items"); it && !b.icode.empty()) {
    data::set_order(*it, "item_code");
    if (it->seek(value(b.icode))) u.iname->setText(text_of(rtrim(it->get("item_desc").text())));
  }
  field(u.icode, {.valid =
                      [this](Qt::Key) {
                        item_left();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  exit_button(u.exit, [this, &st, &lk, r] {
    const auto& u = *ui_;
    // Filled by position in the member order of excise_box, with the quantity rounded to three
    // decimals as it is shown.
    excise_box e{amount_in(u.amount), amount_in(u.excise),
                 amount_in(u.edu),    amount_in(u.shcess),
                 amount_in(u.addl),   base::round(amount_in(u.qty), 3),
                 bytes_of(u.icode),   alltrim(bytes_of(u.included))};
    // The line is not written directly: apply_excise receives the state, the lookups and the row
    // along with the typed box.
    apply_excise(st, lk, e, r);
  });
  u.amount->setFocus();
}

void exinfo::item_left() {
  table::area* it = data::open_if_exists(s_, "items");
  if (!it) return;
  data::set_order(*it, "item_code");
  const std::string typed = bytes_of(ui_->icode);
  // Item codes are sought as typed, without the zero filling used for accounts. A blank or unknown
  // code opens the pick list in order of description.
  if (typed.empty() || !it->seek(value(typed))) {
    data::set_order(*it, "item_desc");
    common::itemlst list(prog(), s_, alltrim(typed), false, this);
    list.launch();
    // The area is fetched again after the pick list, and may be absent or at its end; then the
    // boxes keep what they had.
    it = s_.find("items");
  }
  if (!it || it->eof()) return;
  ui_->icode->setText(text_of(rtrim(it->get("item_code").text())));
  ui_->iname->setText(text_of(rtrim(it->get("item_desc").text())));
}

// --- inclamt -------------------------------------------------------------------

inclamt::inclamt(platform::program& prog, state& st, const tax_row& r, char side, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), r_(r) {
  auto& u = *ui_;
  // 'S' means sale; any other side is treated as purchase and passed on as 'P'.
  const bool sale = side == 'S';
  u.heading->setText(sale ? "Sale Amount Including Tax" : "Purchase Amount Including Tax");
  QString rates = "VAT " + amount_text(r.vat_rate) + " %";
  // The surcharge is named only when there is one, so a plain rate of 5 reads "VAT 5.00 %".
  if (!r.sur_per.is_zero()) rates += "  Surcharge " + amount_text(r.sur_per) + " %";
  u.rates->setText(rates);
  field(u.amount, {.valid =
                       [this](Qt::Key) {
                         amount_left();
                         return true;
                       },
                   .skip_valid_on_escape = true});
  exit_button(u.exit, [this, &st, sale] {
    // Brings the net figure up to date with the typed amount before it is used.
    amount_left();
    const decimal amount = amount_in(ui_->amount);
    // A zero or blank amount leaves the state as it was.
    if (!amount.is_zero()) single_inclusive(st, r_, sale ? 'S' : 'P', amount);
  });
  u.amount->setFocus();
}

// Shows the amount without tax for the rates of r_. Zero clears the net box instead of showing
// "0.00".
void inclamt::amount_left() {
  const decimal amount = amount_in(ui_->amount);
  ui_->net->setText(amount.is_zero() ? QString() : amount_text(net_of_tax(amount, r_)));
}

}  // namespace vemo::entry
