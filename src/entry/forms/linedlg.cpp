#include "entry/forms/linedlg.h"

#include <QGridLayout>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/itemlst.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/dupentry.h"
#include "entry/vouqry.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"

namespace vemo::entry {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

QString text_of(std::string_view bytes) {
  return platform::shown(bytes, platform::program_codepage());
}
std::string bytes_of(const QLineEdit* e) {
  return rtrim(platform::stored(e->text(), platform::program_codepage()));
}
std::string col_text(const line& l, const char* c) {
  auto it = l.more.find(c);
  return it != l.more.end() && it->second.type() == value::kind::text ? rtrim(it->second.text())
                                                                      : std::string();
}
decimal col_number(const line& l, const char* c) {
  auto it = l.more.find(c);
  return it != l.more.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                        : decimal();
}
base::date col_date(const line& l, const char* c) {
  auto it = l.more.find(c);
  return it != l.more.end() && it->second.type() == value::kind::date ? it->second.day()
                                                                      : base::date();
}
QString date_shown(base::date d) { return QString::fromStdString(date_text(d)); }
base::date date_in(const QLineEdit* e) { return text_date(e->text().toStdString()); }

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
  if (!alltrim(typed).empty() && act.seek(value(padded_code(typed)))) return act;
  common::actlst list(prog, s, alltrim(typed), parent);
  list.launch();
  return data::open(s, "actmst");
}

}  // namespace

decimal amount_in(const QLineEdit* e) {
  std::string t = alltrim(e->text().toStdString());
  std::erase(t, ',');
  return decimal::val(t);
}

QString amount_text(const decimal& d, int decimals) {
  return QString::fromStdString(base::round(d, decimals).str(decimals));
}

line_dialog::line_dialog(platform::program& prog, const QString& title, const QString& heading,
                         const QString& exit_caption, QWidget* parent)
    : form(prog, parent) {
  setModal(true);
  setWindowTitle(title);
  lay_ = new QGridLayout(this);
  auto* h = new QLabel(heading, this);
  QFont f = h->font();
  f.setBold(true);
  h->setFont(f);
  lay_->addWidget(h, 0, 0, 1, 3);
  exit = new QPushButton(exit_caption, this);
  set_cancel(exit);
}

QLineEdit* line_dialog::box(const QString& caption, int width, bool upper) {
  auto* e = new QLineEdit(this);
  if (width > 0) e->setMaxLength(width);
  if (upper) platform::upper_as_typed(e);
  lay_->addWidget(new QLabel(caption, this), row_, 0);
  lay_->addWidget(e, row_, 1);
  ++row_;
  return e;
}

QLabel* line_dialog::note(const QString& text) {
  auto* l = new QLabel(text, this);
  lay_->addWidget(l, row_ - 1, 2);
  return l;
}

void line_dialog::on_exit(std::function<void()> write) {
  lay_->addWidget(exit, row_ + 1, 1);
  on_click(exit, [this, w = std::move(write)] {
    w();
    accept();
  });
}

// --- voutpt ------------------------------------------------------------------

voutpt::voutpt(platform::program& prog, table::session& s, line& l, QWidget* parent)
    : line_dialog(prog, "INFOMATION", "Interstate Sale/Purchase Information", "Exit", parent),
      s_(s) {
  vat36 = box("FORM 36", 10);
  form_c = box("FORM C No.", 20);
  tpt = box("Transport", 25);
  grno = box("GR no./GR.Dt", 20);
  desgd = box("Goods. Descp.", 25);
  qty = box("Quantity", 0, false);
  frtamt = box("Freight Amount", 0, false);
  sertax = box("For Serv.Tax", 1);
  vat36->setText(text_of(col_text(l, "vou_vat36")));
  form_c->setText(text_of(col_text(l, "sale_form")));
  tpt->setText(text_of(col_text(l, "vou_tpt")));
  grno->setText(text_of(col_text(l, "vou_grno")));
  desgd->setText(text_of(col_text(l, "vou_desgd")));
  qty->setText(amount_text(col_number(l, "vou_qty"), 3));
  frtamt->setText(amount_text(col_number(l, "vou_frtamt")));
  sertax->setText(text_of(col_text(l, "vou_sertax")));
  field(tpt, {.valid =
                  [this](Qt::Key) {
                    transport_left();
                    return true;
                  },
              .skip_valid_on_escape = true});
  on_exit([this, &l] {
    l.more["vou_vat36"] = bytes_of(vat36);
    l.more["sale_form"] = bytes_of(form_c);
    l.more["vou_tpt"] = bytes_of(tpt);
    l.more["vou_grno"] = bytes_of(grno);
    l.more["vou_desgd"] = bytes_of(desgd);
    l.more["vou_qty"] = base::round(amount_in(qty), 3);
    l.more["vou_frtamt"] = base::round(amount_in(frtamt), 2);
    l.more["vou_sertax"] = bytes_of(sertax);
  });
  vat36->setFocus();
}

void voutpt::transport_left() {
  const std::string typed = bytes_of(tpt);
  switch (transporter_rule(s_, typed)) {
    case transporter::nothing:
      return;
    case transporter::list: {
      const std::vector<std::string> names = transporters(s_);
      std::vector<platform::choice> c;
      for (const std::string& n : names) c.push_back({text_of(n)});
      platform::choice_list list(prog(), "Transport Name ", std::move(c), 0, this);
      if (const auto i = list.choose()) tpt->setText(text_of(names.at(static_cast<size_t>(*i))));
      return;
    }
    case transporter::ask:
      if (msg().ask(save_transport)) add_transporter(s_, typed);
      return;
  }
}

// --- tdsinfo -----------------------------------------------------------------

tdsinfo::tdsinfo(platform::program& prog, line& l, QWidget* parent)
    : line_dialog(prog, "TDS DED. INFORMATION", "TDS DEDUCTION ", "Exit", parent) {
  on = box("TDS ON AMOUNT", 0, false);
  rate = box("TDS.@", 0, false);
  amount = box("TDS AMOUNT", 0, false);
  sur_rate = box("SUR.CHG @", 0, false);
  sur_amount = box("SUR.CHG.AMT", 0, false);
  cess_rate = box("EDU.CESS @", 0, false);
  cess_amount = box("EDU.CESS AMT", 0, false);
  bank = box("BANK NAME", 30);
  branch = box("BRANCH CODE", 10);
  challan = box(" CHALLAN NO.", 10);
  deposit = box("DEPOSIT DATE", 10, false);
  total = box("TOTAL TDS", 0, false);
  const tds_box b = tds_of(l);
  on->setText(amount_text(b.on));
  rate->setText(amount_text(b.rate));
  amount->setText(amount_text(b.amount));
  sur_rate->setText(amount_text(b.sur_rate));
  sur_amount->setText(amount_text(b.sur_amount));
  cess_rate->setText(amount_text(b.cess_rate));
  cess_amount->setText(amount_text(b.cess_amount));
  total->setText(amount_text(b.total));
  bank->setText(text_of(col_text(l, "vou_tdsbk")));
  branch->setText(text_of(col_text(l, "vou_tdsbkc")));
  challan->setText(text_of(col_text(l, "vou_tdschl")));
  deposit->setText(date_shown(col_date(l, "vou_tdsdt")));
  for (auto [e, f] :
       {std::pair{rate, tds_field::rate}, std::pair{sur_rate, tds_field::sur_rate},
        std::pair{cess_rate, tds_field::cess_rate}, std::pair{amount, tds_field::amount},
        std::pair{sur_amount, tds_field::sur_amount},
        std::pair{cess_amount, tds_field::cess_amount}})
    field(e, {.valid =
                  [this, f](Qt::Key) {
                    left(f);
                    return true;
                  },
              .skip_valid_on_escape = true});
  on_exit([this, &l] {
    tds_box b{amount_in(on),          amount_in(rate),       amount_in(amount),
              amount_in(sur_rate),    amount_in(sur_amount), amount_in(cess_rate),
              amount_in(cess_amount), amount_in(total)};
    write_tds(l, b);
    l.more["vou_tdsbk"] = bytes_of(bank);
    l.more["vou_tdsbkc"] = bytes_of(branch);
    l.more["vou_tdschl"] = bytes_of(challan);
    l.more["vou_tdsdt"] = date_in(deposit);
  });
  on->setFocus();
}

void tdsinfo::left(tds_field f) {
  tds_box b{amount_in(on),          amount_in(rate),       amount_in(amount),
            amount_in(sur_rate),    amount_in(sur_amount), amount_in(cess_rate),
            amount_in(cess_amount), amount_in(total)};
  tds_left(b, f);
  amount->setText(amount_text(b.amount));
  sur_amount->setText(amount_text(b.sur_amount));
  cess_amount->setText(amount_text(b.cess_amount));
  total->setText(amount_text(b.total));
}

// --- custnm / suppnm -----------------------------------------------------------

custnm::custnm(platform::program& prog, table::session& s, line& l, bool supplier, QWidget* parent)
    : line_dialog(prog, supplier ? "Supplier Name" : "Customer Name",
                  supplier ? "Supplier Name" : "Customer Name", "Exit", parent),
      s_(s) {
  code = box(supplier ? "Supplier" : "Customer", 4);
  name = box("Name", 35);
  name->setReadOnly(true);
  code->setText(text_of(supplier ? l.supp : l.scode));
  name->setText(text_of(l.sname));
  field(code, {.valid =
                   [this](Qt::Key) {
                     code_left();
                     return true;
                   },
               .skip_valid_on_escape = true});
  on_exit([this, &l, supplier] {
    (supplier ? l.supp : l.scode) = bytes_of(code);
    l.sname = bytes_of(name);
  });
  code->setFocus();
}

void custnm::code_left() {
  table::area& act = find_account(prog(), s_, bytes_of(code), this);
  if (act.eof()) return;
  code->setText(text_of(rtrim(act.get("am_code").text())));
  name->setText(text_of(rtrim(act.get("am_name").text())));
}

// --- tdsded --------------------------------------------------------------------

tdsded::tdsded(platform::program& prog, table::session& s, line& l, QWidget* parent)
    : line_dialog(prog, "TDS Dedeucted of Builder Information",
                  "TDS Dedeucted of Builder Information", "Save && Exit", parent),
      s_(s) {
  party = box("TDS Ded. Party", 4);
  pname = box("", 0);
  tan = box("TAN NO. ", 0);
  tin = box("TIN NO.", 0);
  for (QLineEdit* e : {pname, tan, tin}) e->setReadOnly(true);
  on = box("TDS DED ON AMT.", 0, false);
  deposit = box("TDS DEP.DATE", 10, false);
  srno = box("VAT 28 SR.No.", 10);
  vat28 = box("VAT 28 Date", 10, false);
  party->setText(text_of(col_text(l, "tdsdedpty")));
  on->setText(amount_text(col_number(l, "vou_tdson")));
  deposit->setText(date_shown(col_date(l, "vou_tdsdt")));
  srno->setText(text_of(col_text(l, "vou_tdsbkc")));
  vat28->setText(date_shown(text_date(col_text(l, "vou_tdsbk"))));
  if (!alltrim(party->text().toStdString()).empty()) {
    table::area& act = data::open(s_, "actmst");
    data::set_order(act, "act_code");
    if (act.seek(value(bytes_of(party)))) {
      pname->setText(text_of(rtrim(act.get("am_name").text())));
      tan->setText(text_of(rtrim(act.get("am_pan").text())));
      tin->setText(text_of(rtrim(act.get("am_tin").text())));
    }
  }
  field(party, {.valid =
                    [this](Qt::Key) {
                      party_left();
                      return true;
                    },
                .skip_valid_on_escape = true});
  on_exit([this, &l] {
    l.more["tdsdedpty"] = bytes_of(party);
    l.more["vou_tdson"] = base::round(amount_in(on), 2);
    l.more["vou_tdsdt"] = date_in(deposit);
    l.more["vou_tdsbkc"] = bytes_of(srno);
    l.more["vou_tdsbk"] = date_text(date_in(vat28));
  });
  party->setFocus();
}

void tdsded::party_left() {
  table::area& act = find_account(prog(), s_, bytes_of(party), this);
  if (act.eof()) return;
  party->setText(text_of(rtrim(act.get("am_code").text())));
  pname->setText(text_of(rtrim(act.get("am_name").text())));
  tan->setText(text_of(rtrim(act.get("am_pan").text())));
  tin->setText(text_of(rtrim(act.get("am_tin").text())));
}

// --- btbinfo -------------------------------------------------------------------

btbinfo::btbinfo(platform::program& prog, table::session& s, state& st, bool sale, base::date day,
                 QWidget* parent)
    : line_dialog(prog, "BILL INFORMATION", "", "Close", parent), s_(s), st_(st), sale_(sale) {
  heading = new QLabel(sale ? "Sale Bill Number" : "Purchase Bill Number", this);
  lay_->addWidget(heading, row_++, 0, 1, 2);
  bno = box("BILL NO./CR/DR No.", 16);
  bdt = box("Dt.", 10, false);
  itcdt = box("ITC Claim /GSTR2B", 10, false);
  note("IF ITC Claim Date Diff from Voucher Date Then Enter Date else Leave Empty");
  itcyn = box("In-Eligible ITC", 1);
  lbl_itcyn = qobject_cast<QLabel*>(lay_->itemAtPosition(row_ - 1, 0)->widget());
  note_itcyn = note("Left Blank If Claimable");
  ineli = new QCheckBox("Enabled Column In-Eligible ITC", this);
  lay_->addWidget(ineli, row_++, 0, 1, 2);
  bno->setText(text_of(st.voubno));
  bdt->setText(date_shown(st.voubdt.empty() ? day : st.voubdt));
  itcdt->setText(date_shown(st.itcdt));
  itcyn->setText(text_of(st.itcyn));
  data::open_if_exists(s_, "setup2");
  const bool on = data::setting(s_, "setup2", "ineli_col") == "Y";
  ineli->setChecked(on);
  show_flag(on);
  on_click(ineli, [this] {
    if (table::area* t = data::open_if_exists(s_, "setup2"); t && t->column("ineli_col") >= 0) {
      if (t->reccount() == 0) t->append({});
      t->go_top();
      t->replace("ineli_col", value(ineli->isChecked() ? "Y" : "N"));
    }
    show_flag(ineli->isChecked());
  });
  field(bdt, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  field(itcdt, {.valid = [this](Qt::Key) { return claim_left(); }, .skip_valid_on_escape = true});
  field(itcyn, {.valid = [this](Qt::Key k) { return flag_left(k); }, .skip_valid_on_escape = true});
  on_exit([this] { hand_back(); });
  bno->setFocus();
}

void btbinfo::show_flag(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(itcyn), static_cast<QWidget*>(lbl_itcyn),
                     static_cast<QWidget*>(note_itcyn)})
    w->setVisible(on);
}

void btbinfo::hand_back() {
  st_.voubno = bytes_of(bno);
  st_.voubdt = date_in(bdt);
  st_.itcdt = date_in(itcdt);
  st_.itcyn = bytes_of(itcyn);
}

bool btbinfo::date_left() {
  hand_back();
  if (st_.btnclick != 1) return true;
  table::area& t = data::open(s_, "vou_trn");
  const std::string acode = st_.lines.empty() ? std::string() : st_.current().acode;
  const std::vector<uint32_t> legs =
      same_bill_legs(t, sale_, acode, st_.vouabc, st_.voubno, st_.voubdt);
  if (legs.empty()) return true;
  QStringList lines;
  for (uint32_t r : legs) lines << QString::fromStdString(dup_line(s_, r));
  dupentry d(prog(), lines, lines.front().left(10), this);
  d.launch();
  return true;
}

bool btbinfo::claim_left() {
  hand_back();
  if (!st_.itcdt.empty() && st_.itcdt < st_.voubdt) {
    msg().box(claim_early, "", runtime::buttons::ok);
    itcdt->clear();
    st_.itcdt = base::date();
    return false;
  }
  return true;
}

bool btbinfo::flag_left(Qt::Key) {
  const std::string f = alltrim(bytes_of(itcyn));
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
    : line_dialog(prog, "Excise Information", "Excise Information", "Save && Exit", parent), s_(s) {
  amount = box("Pur./Sale Amt.", 0, false);
  excise = box("Excise", 0, false);
  edu = box("Edu.Cess", 0, false);
  shcess = box("S&&H Cess", 0, false);
  addl = box("Addl.Demand", 0, false);
  icode = box("Item Name", 4);
  iname = new QLineEdit(this);
  iname->setReadOnly(true);
  lay_->addWidget(iname, row_ - 1, 2);
  qty = box("Quantity", 0, false);
  included = box("Excise  Add in Pur./Sale ", 1);
  note("Y/N");
  const excise_box b = excise_of(st.current());
  amount->setText(amount_text(b.amount));
  excise->setText(amount_text(b.excise));
  edu->setText(amount_text(b.edu));
  shcess->setText(amount_text(b.shcess));
  addl->setText(amount_text(b.addl));
  icode->setText(text_of(b.icode));
  qty->setText(amount_text(b.qty, 3));
  included->setText(text_of(b.included));
  if (table::area* it = data::open_if_exists(s_, "items"); it && !b.icode.empty()) {
    data::set_order(*it, "item_code");
    if (it->seek(value(b.icode))) iname->setText(text_of(rtrim(it->get("item_desc").text())));
  }
  field(icode, {.valid =
                    [this](Qt::Key) {
                      item_left();
                      return true;
                    },
                .skip_valid_on_escape = true});
  on_exit([this, &st, &lk, r] {
    excise_box e{amount_in(amount), amount_in(excise),
                 amount_in(edu),    amount_in(shcess),
                 amount_in(addl),   base::round(amount_in(qty), 3),
                 bytes_of(icode),   alltrim(bytes_of(included))};
    apply_excise(st, lk, e, r);
  });
  amount->setFocus();
}

void exinfo::item_left() {
  table::area* it = data::open_if_exists(s_, "items");
  if (!it) return;
  data::set_order(*it, "item_code");
  const std::string typed = bytes_of(icode);
  if (typed.empty() || !it->seek(value(typed))) {
    data::set_order(*it, "item_desc");
    common::itemlst list(prog(), s_, alltrim(typed), false, this);
    list.launch();
    it = s_.find("items");
  }
  if (!it || it->eof()) return;
  icode->setText(text_of(rtrim(it->get("item_code").text())));
  iname->setText(text_of(rtrim(it->get("item_desc").text())));
}

}  // namespace vemo::entry
