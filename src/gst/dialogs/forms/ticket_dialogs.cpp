#include "gst/dialogs/forms/ticket_dialogs.h"

#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_tktinfo.h"
#include "ui_tktset.h"

namespace vemo::gst::dialogs {

using base::decimal;
using table::value;

namespace {

decimal typed_number(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

void put(QLineEdit* e, const decimal& x, int dec) {
  e->setText(QString::fromStdString(base::round(x, dec).str(dec)));
}

std::string col_text(const table::area& a, const char* col) {
  return a.column(col) >= 0 && !a.eof() ? base::rtrim(a.get(col).text()) : std::string();
}

// The account of `code` in actmst: its name and GSTIN, empty when not found.
std::pair<std::string, std::string> account_of(table::session& s, const std::string& code) {
  table::area* act = s.find("actmst");
  if (!act || code.empty()) return {};
  table::place_kept keep(*act, true);
  data::set_order(*act, "act_code");
  if (!act->seek(value(code))) return {};
  return {col_text(*act, "am_name"), col_text(*act, "am_gstin")};
}

}  // namespace

void take_account(platform::form& f, table::session& s, QLineEdit* box, QLabel* name,
                  QLabel* gstin) {
  table::area& act = data::open(s, "actmst");
  std::string found;
  {
  table::place_kept keep(act, true);
  const std::string code = base::alltrim(box->text().toStdString());
  if (!code.empty()) {
    data::set_order(act, "act_code");
    if (act.seek(value(code))) found = col_text(act, "am_code");
  }
  if (found.empty() && f.prog().forms().has(common::names::actlst)) {
    data::set_order(act, "act_name");
    act.seek(value(base::upper(code)), true);
    f.prog().forms().open(common::names::actlst, &f, code);
    if (!act.eof()) found = col_text(act, "am_code");
  }
  }
  if (!found.empty()) box->setText(QString::fromStdString(found));
  const auto [n, g] = account_of(s, base::alltrim(box->text().toStdString()));
  name->setText(QString::fromStdString(n));
  if (gstin) gstin->setText(QString::fromStdString(g));
}

// --- tktinfo

tktinfo::tktinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent)
    : form(prog, parent), s_(s), bill_(bill), line_(s.select("tmpbill")),
      ui_(std::make_unique<Ui::tktinfo>()) {
  setModal(true);
  ui_->setupUi(this);
  auto& u = *ui_;
  auto text = [&](QLineEdit* e, const char* col) {
    if (const int i = line_.column(col); i >= 0) {
      e->setMaxLength(line_.layout()[size_t(i)].len);
      if (!line_.eof()) e->setText(platform::shown(base::rtrim(line_.get(col).text()), line_));
    }
    platform::upper_as_typed(e);
  };
  text(u.v_motorno, "v_motorno");
  text(u.v_model, "v_model");
  text(u.v_modelnm, "v_modelnm");
  for (QLineEdit* e : {u.id_dot, u.pur_bdt}) e->setInputMask("99/99/9999");
  if (!line_.eof() && line_.column("id_dot") >= 0 && !line_.get("id_dot").day().empty())
    u.id_dot->setText(QString::fromStdString(line_.get("id_dot").day().dmy()));
  put(u.id_kg, !line_.eof() && line_.column("id_kg") >= 0 ? line_.get("id_kg").number() : decimal(), 3);
  put(u.id_costkg,
      !line_.eof() && line_.column("id_costkg") >= 0 ? line_.get("id_costkg").number() : decimal(), 2);
  u.pur_bno->setMaxLength(16);
  u.pur_pcode->setMaxLength(4);
  platform::upper_as_typed(u.pur_bno);

  ticket t = ticket_of(bill_.header);
  const ticket_setup set = ticket_setup_of(s_);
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
                      {}, true});
  for (QLineEdit* e : {u.pur_amt, u.pur_comm, u.pur_tdsrt, u.pur_tdsamt, u.pur_serv, u.comm_gst,
                       u.comm_sgst, u.comm_cgst, u.comm_igst, u.pur_ro})
    field(e, {[this](Qt::Key) {
                calculate();
                return true;
              },
              {}, true});
  link(u.setup, names::tktset);
  on_click(u.close, [this] { close_dialog(); });
  set_cancel(u.close);
  u.v_motorno->setFocus();
}
tktinfo::~tktinfo() = default;

ticket tktinfo::typed() const {
  const auto& u = *ui_;
  ticket t;
  t.pur_bno = base::alltrim(u.pur_bno->text().toStdString());
  if (auto d = base::date::parse_dmy(base::alltrim(u.pur_bdt->text().toStdString()))) t.pur_bdt = *d;
  t.pur_pcode = base::alltrim(u.pur_pcode->text().toStdString());
  t.pur_amt = typed_number(u.pur_amt);
  t.pur_comm = typed_number(u.pur_comm);
  t.pur_tdsrt = typed_number(u.pur_tdsrt);
  t.pur_tdsamt = typed_number(u.pur_tdsamt);
  t.pur_serv = typed_number(u.pur_serv);
  t.comm_gst = typed_number(u.comm_gst);
  t.comm_sgst = typed_number(u.comm_sgst);
  t.comm_cgst = typed_number(u.comm_cgst);
  t.comm_igst = typed_number(u.comm_igst);
  t.pur_ro = typed_number(u.pur_ro);
  t.pur_netamt = typed_number(u.pur_netamt);
  return t;
}

void tktinfo::show_ticket(const ticket& t) {
  auto& u = *ui_;
  u.pur_bno->setText(QString::fromStdString(t.pur_bno));
  u.pur_bdt->setText(t.pur_bdt.empty() ? QString() : QString::fromStdString(t.pur_bdt.dmy()));
  u.pur_pcode->setText(QString::fromStdString(t.pur_pcode));
  for (const auto& [e, x] : {std::pair{u.pur_amt, &t.pur_amt}, {u.pur_comm, &t.pur_comm},
                             {u.pur_tdsamt, &t.pur_tdsamt}, {u.comm_sgst, &t.comm_sgst},
                             {u.comm_cgst, &t.comm_cgst}, {u.comm_igst, &t.comm_igst},
                             {u.pur_ro, &t.pur_ro}, {u.pur_netamt, &t.pur_netamt},
                             {u.pur_serv, &t.pur_serv}, {u.pur_tdsrt, &t.pur_tdsrt},
                             {u.comm_gst, &t.comm_gst}})
    put(e, *x, 2);
}

void tktinfo::party_left() {
  take_account(*this, s_, ui_->pur_pcode, ui_->party_name, ui_->party_gstin);
}

void tktinfo::calculate() {
  ticket t = typed();
  tktcalc(t, same_state(ui_->party_gstin->text().toStdString(), ctx().company.org_gstin));
  show_ticket(t);
}

void tktinfo::close_dialog() {
  auto& u = *ui_;
  if (!line_.eof()) {
    table::changes c;
    for (const auto& [e, col] : {std::pair{u.v_motorno, "v_motorno"}, {u.v_model, "v_model"},
                                 {u.v_modelnm, "v_modelnm"}})
      if (line_.column(col) >= 0)
        c.push_back({col, value(base::alltrim(platform::stored(e->text(), line_)))});
    if (line_.column("id_dot") >= 0) {
      const auto d = base::date::parse_dmy(base::alltrim(u.id_dot->text().toStdString()));
      c.push_back({"id_dot", value(d ? *d : base::date())});
    }
    const decimal fare = typed_number(u.id_kg), other = typed_number(u.id_costkg);
    if (line_.column("id_kg") >= 0) c.push_back({"id_kg", value(fare)});
    if (line_.column("id_costkg") >= 0) c.push_back({"id_costkg", value(other)});
    if (!(fare + other).is_zero() && line_.column("id_rate") >= 0)
      c.push_back({"id_rate", value(fare + other)});
    line_.replace(c);
  }
  const ticket t = typed();
  put_ticket(bill_.header, t);
  bill_.ticket = t;
  bill_.comm_sgst = t.comm_sgst;
  bill_.comm_cgst = t.comm_cgst;
  accept();
}

// --- tktset

tktset::tktset(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::tktset>()) {
  setModal(true);
  ui_->setupUi(this);
  auto& u = *ui_;
  const ticket_setup t = ticket_setup_of(s_);
  for (const auto& [e, name, code] : {std::tuple{u.tkt_pstcd, u.tkt_pstcd_name, &t.tkt_pstcd},
                                      {u.tkt_pctcd, u.tkt_pctcd_name, &t.tkt_pctcd},
                                      {u.pur_comcd, u.pur_comcd_name, &t.pur_comcd},
                                      {u.pur_tdscd, u.pur_tdscd_name, &t.pur_tdscd}}) {
    e->setMaxLength(4);
    e->setText(QString::fromStdString(*code));
    name->setText(QString::fromStdString(account_of(s_, *code).first));
    field(e, {[this, e = e, name = name](Qt::Key) {
                take_account(*this, s_, e, name, nullptr);
                return true;
              },
              {}, true});
  }
  put(u.tds_rt, t.tds_rt, 2);
  put(u.gst_rt, t.gst_rt, 2);
  on_click(u.save, [this] { save_close(); });
  set_cancel(u.save);
  u.tkt_pstcd->setFocus();
}
tktset::~tktset() = default;

void tktset::save_close() {
  const auto& u = *ui_;
  auto code = [](const QLineEdit* e) { return base::alltrim(e->text().toStdString()); };
  save_ticket_setup(s_, {code(u.tkt_pstcd), code(u.tkt_pctcd), code(u.pur_comcd),
                         code(u.pur_tdscd), typed_number(u.tds_rt), typed_number(u.gst_rt)});
  accept();
}

}  // namespace vemo::gst::dialogs
