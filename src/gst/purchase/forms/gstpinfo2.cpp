/*
 * Shows the totals of a purchase for checking and posts it on request. The constructor reduces
 * `purtmp` to the lines with a quantity, gathers their figures, the party's terms and the amounts
 * stored in the header, and gives them to open_totals; its result, f_, is what the boxes show.
 * Leaving an amount box that has a rule copies the typed boxes into f_, runs one calculation step
 * and writes f_ back. Saving adds f_ and the despatch fields to p_ and hands that to gstppost2.
 * The free functions for agent and transporter work on the session passed in and need no instance
 * of the form.
 */
#include "gst/purchase/forms/gstpinfo2.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/side/dispatch.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_gstpinfo2.h"

namespace vemo::gst::purchase {

namespace {

using table::value;

// A column the table lacks, or one that holds no number, counts as 0, so callers need no check of
// the structure.
decimal number_at(const table::area& a, const char* col) {
  if (a.column(col) < 0) return 0;
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal(0);
}
// Text past the last row reads as empty, so a test such as == "Y" is simply false there.
std::string text_at(const table::area& a, const char* col) {
  if (a.column(col) < 0 || a.eof()) return "";
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : "";
}
// The header is searched by the upper-case column name; a missing name or a value of another type
// gives 0.
decimal hnum(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal(0);
}
std::string htext(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : "";
}
// A missing date becomes the empty date, which the claim date check below takes as no limit.
base::date hdate(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::date ? it->second.day() : base::date();
}
void put(QLineEdit* e, const decimal& x) { e->setText(QString::fromStdString(x.str(2))); }
base::date day(const QLineEdit* e) {
  auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

// The purchase is copied into p_, so nothing entered here changes the caller's copy. `out` is kept
// by reference and must outlive the form.
gstpinfo2::gstpinfo2(platform::program& prog, table::session& s, const purchase_save& p,
                     totals_result& out, QWidget* parent)
    : form(prog, parent), s_(s), p_(p), out_(out), ui_(std::make_unique<Ui::gstpinfo2>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // Only back() changes this to "N". After Cancel the caller therefore finds "Y" together with a
  // serial of 0.
  out_.savebtn = "Y";
  table::area* pm = s_.find("purmst");
  // Text in the boxes is converted with the code page of purmst, or the program's own when that
  // table is not open.
  cp_ = pm ? platform::codepage_of(*pm) : platform::program_codepage();
  auto& u = *ui_;
  using T = totals_fields;
  // Each entry ties a box to its member of f_. Those marked false are shown but not read back, so
  // the text of such a box can't replace the computed figure.
  amounts_ = {{u.grsamt, &T::grsamt, "grsamt", false},
              {u.txbamt, &T::txbamt, "txbamt", false},
              {u.sgst, &T::sgst, "sgst", false},
              {u.cgst, &T::cgst, "cgst", false},
              {u.igst, &T::igst, "igst", false},
              {u.agst, &T::agst, "agst", true},
              {u.extcess, &T::extcess, "extcess", true},
              {u.dis2amt, &T::dis2amt, "dis2amt", true},
              {u.packamt, &T::packamt, "packamt", true},
              {u.packrt, &T::packrt, "packrt", true},
              {u.packgst, &T::packgst, "packgst", true},
              {u.postamt, &T::postamt, "postamt", true},
              {u.focamt, &T::focamt, "focamt", true},
              {u.gstrt, &T::gstrt, "gstrt", true},
              {u.gstamt, &T::gstamt, "gstamt", true},
              {u.tcsamt, &T::tcsamt, "tcsamt", true},
              {u.roff, &T::roff, "roff", true},
              {u.netamt, &T::netamt, "netamt", false},
              {u.tdson, &T::tdson, "tdson", true},
              {u.tdsrt, &T::tdsrt, "tdsrt", true},
              {u.tdsamt, &T::tdsamt, "tdsamt", true},
              {u.tdsgston, &T::tdsgston, "tdsgston", true},
              {u.tdsgstrt, &T::tdsgstrt, "tdsgstrt", true},
              {u.tdssgst, &T::tdssgst, "tdssgst", true},
              {u.tdscgst, &T::tdscgst, "tdscgst", true},
              {u.tdsigst, &T::tdsigst, "tdsigst", true},
              {u.comm, &T::comm, "comm", true}};
  std::vector<platform::binding> amounts;
  for (const amount& a : amounts_)
    amounts.push_back({a.edit, a.name, platform::field_kind::number});
  amount_fields_ = platform::binder(std::move(amounts));
  using k = platform::field_kind;
  despatch_ = platform::binder({{u.tpt, "im_tpt", k::upper},
                                {u.grno, "im_grno"},
                                {u.grdt, "im_grdt", k::date},
                                {u.agtcode, "im_agcode", k::upper},
                                {u.narr, "im_note", k::upper},
                                {u.ordno, "im_order", k::upper},
                                {u.orddt, "im_orddt", k::date},
                                {u.itcdt, "im_itcdt", k::date},
                                {u.validupto, "im_vdate", k::date},
                                {u.note1, "im_rem2", k::upper},
                                {u.note2, "im_rem3", k::upper}});
  const table::row& h = p_.header;
  // The lines of quantity 0 go, also for the way back to the entry form.
  table::area& tmp = s_.select("purtmp");
  std::vector<line> lines;
  // A line dropped here is also left out of `lines`, so the totals and the table to be posted
  // cover the same lines.
  tmp.scan([&](table::area& a) {
    if (number_at(a, "id_qty").is_zero()) {
      a.delete_row();
      return;
    }
    line l;
    l.qty = number_at(a, "id_qty");
    l.amt = number_at(a, "id_amt");
    l.ptax = number_at(a, "id_ptax");
    l.ptaxamt = number_at(a, "id_ptaxamt");
    l.pagamt = number_at(a, "id_pagamt");
    l.extcess = number_at(a, "id_extcess");
    lines.push_back(l);
  });
  terms_.sltype = htext(h, "IM_SLTYPE");
  terms_.reverse = htext(h, "IM_REVERS") == "Y";
  // Mode 1 is a new purchase. agent_left uses this to decide whether the agent's own rate may
  // replace the commission.
  terms_.adding = p_.addmod == 1;
  terms_.bill_date = hdate(h, "IM_PBDT");
  // actmst has to stand on the party already; gstpur::save moves it there before opening this
  // form. Without the table the party terms keep their defaults.
  if (table::area* act = s_.find("actmst")) {
    terms_.party_tds = text_at(*act, "am_tds") == "Y";
    terms_.party_tdsper = number_at(*act, "am_tdsper");
    terms_.party_gst_tds = text_at(*act, "tdsgst_yn") == "Y";
    terms_.party_gst_tds_rt = number_at(*act, "tdsgst_rt");
    terms_.party_gstin = text_at(*act, "am_gstin");
  }
  terms_.company_gstin = base::alltrim(ctx().company.org_gstin);
  stored_totals st;
  st.ro = hnum(h, "IM_RO");
  st.dis2amt = hnum(h, "IM_DISCNET");
  st.packamt = hnum(h, "IM_PACKING");
  st.packrt = hnum(h, "IM_PACKRT");
  st.packgst = hnum(h, "IM_PACKGST");
  st.postamt = hnum(h, "IM_POSTAGE");
  st.focamt = hnum(h, "IM_FRTAMT");
  st.gstrt = hnum(h, "IM_GSTRT");
  st.gstamt = hnum(h, "IM_GSTAMT");
  st.tcsamt = hnum(h, "IM_TCSAMT");
  st.tdson = hnum(h, "IM_TDSON");
  st.tdsrt = hnum(h, "IM_TDSRT");
  st.tdsamt = hnum(h, "IM_TDSAMT");
  st.tdsgston = hnum(h, "GST_TDS_ON");
  st.tdsgstrt = hnum(h, "GST_TDS_RT");
  st.tdssgst = hnum(h, "GST_TDS_SG");
  st.tdscgst = hnum(h, "GST_TDS_CG");
  st.tdsigst = hnum(h, "GST_TDS_IG");
  st.comm = hnum(h, "IM_AGTCOM");
  // The rate table, the boxes and the enabling of the TDS fields are all taken from f_, so it has
  // to be computed before them.
  f_ = open_totals(lines, st, terms_);
  fill_rates();
  show_amounts();
  despatch_.fill(h, cp_);
  // Commission is open only with an agent, which is why this follows the filling of the agent's
  // box.
  u.comm->setEnabled(!u.agtcode->text().trimmed().isEmpty());
  for (QLineEdit* x : {u.tdsgston, u.tdsgstrt}) x->setEnabled(f_.gst_tds_open);
  // The TDS amounts exclude each other: a local party opens SGST and CGST, another one IGST. With
  // gst_tds_open false all three stay off.
  u.tdssgst->setEnabled(f_.gst_tds_open && f_.gst_tds_local);
  u.tdscgst->setEnabled(f_.gst_tds_open && f_.gst_tds_local);
  u.tdsigst->setEnabled(f_.gst_tds_open && !f_.gst_tds_local);

  // Wraps a calculation step into a field rule. Reading comes first so the step sees the figure
  // just typed, and showing comes last because the step may change other figures. The rule returns
  // true, so it never holds the user in the box.
  auto recompute = [this](std::function<void()> step) {
    return field_rules{[this, step](Qt::Key) {
      read_amounts();
      step();
      show_amounts();
      return true;
    }};
  };
  for (QLineEdit* x : {u.packamt, u.packgst, u.postamt, u.focamt, u.gstamt, u.dis2amt, u.agst,
                       u.extcess, u.tcsamt})
    field(x, recompute([this] { charges_changed(f_, terms_); }));
  // The GST of the packing charge is worked out from its rate before charges_changed runs, so the
  // new amount is in f_ by then. An amount typed straight into packgst takes the rule above and
  // skips charge_gst.
  field(u.packrt, recompute([this] {
          f_.packgst = charge_gst(f_, f_.packamt, f_.packrt, f_.packgst);
          charges_changed(f_, terms_);
        }));
  field(u.gstrt, recompute([this] {
          f_.gstamt = charge_gst(f_, f_.focamt, f_.gstrt, f_.gstamt);
          charges_changed(f_, terms_);
        }));
  field(u.roff, recompute([this] { roff_typed(f_, terms_); }));
  field(u.tdsrt, recompute([this] { tds_rate_left(f_); }));
  for (QLineEdit* x : {u.tdsgston, u.tdsgstrt})
    field(x, recompute([this] { gst_tds_amounts(f_, terms_); }));
  // These have no step, but the typed figure still reaches f_ and is shown again with two
  // decimals, 12.5 as 12.50.
  for (QLineEdit* x : {u.tdson, u.tdsamt, u.tdssgst, u.tdscgst, u.tdsigst})
    field(x, recompute([] {}));
  // The claim date may equal the bill date: for a bill of the 10th, the 10th passes and the 9th is
  // refused. An empty date on either side passes too.
  field(u.itcdt, {[this](Qt::Key k) {
                    if (k == Qt::Key_Escape) return true;
                    const base::date d = day(ui_->itcdt);
                    if (d.empty() || terms_.bill_date.empty() || d >= terms_.bill_date) return true;
                    msg().alert("Enter Itc Claim Not Prior Then Entered Bill Date");
                    return false;
                  },
                  {},
                  true});
  // read_amounts doesn't look at whether a box is enabled, so the old commission is overwritten
  // with 0.00 before the box is closed.
  field(u.agtcode, {[this](Qt::Key) {
          const std::string code = platform::stored(ui_->agtcode->text().trimmed(), cp_);
          if (code.empty()) {
            ui_->comm->setText("0.00");
            ui_->comm->setEnabled(false);
            ui_->agtnm->clear();
            return true;
          }
          ui_->comm->setEnabled(true);
          agent_left(code);
          return true;
        }});
  // Only Enter starts the lookup; leaving the field by another key accepts the text as it is.
  field(u.tpt, {[this](Qt::Key k) {
                  if (k == Qt::Key_Return || k == Qt::Key_Enter) transport_left();
                  return true;
                },
                {},
                true});
  on_click(u.save, [this] { save_only(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.back, [this] { back(); });
  u.calculator->setEnabled(false);
  // The program is looked up at the click, so one given later through set_calculator is used.
  on_click(u.calculator, [this] {
    if (calculator_) calculator_();
  });
  set_cancel(u.cancel);
}

// Defined here because deleting the unique_ptr needs the complete Ui class, which the header only
// declares.
gstpinfo2::~gstpinfo2() = default;

bool agent_of_code(platform::program& prog, table::session& s, QWidget* caller,
                   const std::string& code) {
  table::area* ag = data::open_if_exists(s, "agtmst");
  if (!ag) return false;
  // Codes are compared at four characters, so a typed 7 is looked for as 0007.
  const std::string padded = base::padl(code, 4, '0');
  if (!ag->locate([&](const table::area& a) { return text_at(a, "agt_code") == padded; })) {
    // No agent of the code: the pick list from the nearest name.
    data::set_order(*ag, "agt_name");
    ag->seek(table::value(code), true);
    // Past the last name the search falls back to the last row, so the list has a row to open on.
    if (ag->eof()) ag->go_bottom();
    if (!prog.forms().has(common::names::agtlst)) return false;
    // The pick list gets agtmst as the selected area, and the caller's area is selected again
    // afterwards. agtmst keeps the name order, and its row should not be relied on after a false
    // result.
    const table::area* was = s.current_or_none();
    const std::string back = was ? std::string(was->alias()) : std::string();
    s.select(ag->alias());
    prog.forms().open(common::names::agtlst, caller,
                      common::search_args{"agt_name+' | '+agt_code", code});
    if (!back.empty()) s.select(back);
    if (ag->eof()) return false;
  }
  return true;
}

// Only a name picked from the list is returned. nullopt tells the caller to leave the box alone,
// also when the typed name has just been added to the master.
std::optional<std::string> transport_left(platform::program& prog, table::session& s,
                                          QWidget* caller, const std::string& text,
                                          base::codepage cp) {
  const auto list = side::transporters(s);
  if (text.empty()) {
    if (list.empty()) return std::nullopt;
    std::vector<platform::choice> rows;
    for (const auto& r : list) rows.push_back({platform::shown(r.name, cp)});
    platform::choice_list pick(prog, "Transport Name ", rows, 0, caller);
    // `rows` is built in the order of `list`, so the chosen index fetches the stored name and not
    // its converted display text.
    if (const auto chosen = pick.choose()) return list[size_t(*chosen)].name;
    return std::nullopt;
  }
  for (const auto& r : list)
    if (base::alltrim(r.name) == text) return std::nullopt;
  // The typed name stays in the box whichever answer is given; a refusal only keeps it out of the
  // master.
  if (prog.msg().ask("This Transport Not In List Want To Add in Master"))
    side::add_transporter(s, text);
  return std::nullopt;
}

void gstpinfo2::agent_left(const std::string& code) {
  if (!agent_of_code(prog(), s_, this, code)) return;
  // agent_of_code returns true only with agtmst open, so the pointer can be used unchecked.
  table::area& ag = *s_.find("agtmst");
  ui_->agtcode->setText(platform::shown(text_at(ag, "agt_code"), ag));
  ui_->agtnm->setText(platform::shown(text_at(ag, "agt_name"), ag));
  // When a purchase is modified, the commission stored with it is kept.
  if (terms_.adding) put(ui_->comm, number_at(ag, "agt_intt"));
}

void gstpinfo2::transport_left() {
  const std::string text = platform::stored(ui_->tpt->text().trimmed(), cp_);
  // The qualified name is needed because the member function of the same name hides the free one.
  if (auto name = purchase::transport_left(prog(), s_, this, text, cp_))
    ui_->tpt->setText(platform::shown(*name, cp_));
}

void gstpinfo2::fill_rates() {
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 6, 3);
  l.add("taxamt", 'N', 12, 2);
  l.add("pcolcd", 'C', 4);
  table::area& t = s_.create_cursor("taxcalc", l);
  // pcolcd is not filled here; the grid shows the other three columns, read only.
  for (const rate_row& r : f_.rates)
    t.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  t.go_top();
  rate_rows_ = std::make_unique<platform::area_rows>(t);
  ui_->rates->bind(rate_rows_.get(), {{"Pur.Amount", "sale", false, 12},
                                      {"Tax%", "tax", false, 8},
                                      {"Tax Amount", "taxamt", false, 12}});
  ui_->rates->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void gstpinfo2::read_amounts() {
  table::row r;
  amount_fields_.gather(r, cp_);
  for (const amount& a : amounts_)
    if (a.typed) f_.*a.member = r[base::upper(a.name)].number();
}

// The amounts as a row by name, with two decimals.
void gstpinfo2::show_amounts() {
  table::row r;
  // Two decimals are shown, so a typed amount has no more than that when read_amounts next takes
  // it from its box.
  for (const amount& a : amounts_) r[base::upper(a.name)] = (f_.*a.member).rescale(2);
  amount_fields_.fill(r, cp_);
}

// The boxes are read once more, so the totals posted are the ones on the screen; no calculation
// step runs here. If gstppost2 throws, neither the serial nor accept() is reached and the user can
// correct and save again.
void gstpinfo2::save_only() {
  read_amounts();
  purchase_save& p = p_;
  p.totals = f_;
  table::row d;
  despatch_.gather(d, cp_);
  auto text = [&d](const char* col) { return base::alltrim(d[col].text()); };
  p.info.itcdt = d["IM_ITCDT"].day();
  p.info.grdt = d["IM_GRDT"].day();
  p.info.orddt = d["IM_ORDDT"].day();
  p.info.validupto = d["IM_VDATE"].day();
  p.info.tpt = text("IM_TPT");
  p.info.grno = text("IM_GRNO");
  p.info.agtcode = text("IM_AGCODE");
  p.info.narr = text("IM_NOTE");
  p.info.ordno = text("IM_ORDER");
  p.info.note1 = text("IM_REM2");
  p.info.note2 = text("IM_REM3");
  gstppost2(s_, ctx(), p);  // a refusal throws: shown, and the form stays open
  out_.pno = p.pno;
  accept();
}

// Leaves savebtn at "Y", so gstpur::save ends the entry and returns to viewing.
void gstpinfo2::cancel() {
  if (msg().ask("ARE YOU SURE TO EXIT WITHOUT SAVE")) reject();
}

// The "N" makes gstpur::save keep its entry open, with the lines as they stand in `purtmp`.
void gstpinfo2::back() {
  out_.savebtn = "N";
  reject();
}

// An empty function switches the button off again.
void gstpinfo2::set_calculator(std::function<void()> start) {
  calculator_ = std::move(start);
  ui_->calculator->setEnabled(static_cast<bool>(calculator_));
}

}  // namespace vemo::gst::purchase
