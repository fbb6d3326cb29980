// gstinv's header fields: shown from the bill's header record, opened by the
// mode, checked when left and taken back into the record.
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <optional>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/doc_steps.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/forms/gstinv_part.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/savecheck.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_gstinv.h"

namespace vemo::gst {

using base::decimal;
using gstinv_part::amount;
using table::area;
using table::value;

// The boxes draw on three sources: the view v for party and amounts, the header record for date
// and times, and the form's own kind and series. With v.found false the number and the bill or
// cash word stay empty. billmst must be open in s_, since its code page is used to show the texts.
void gstinv::show_header(const bill_view& v) {
  auto& u = *ui_;
  // Gives a header column as text whatever its type; a column that is missing or of some other
  // kind gives an empty string.
  auto h = [this](const char* col) -> std::string {
    auto it = bill_.header.find(col);
    if (it == bill_.header.end()) return {};
    const value& x = it->second;
    if (x.type() == value::kind::text) return base::rtrim(x.text());
    if (x.type() == value::kind::number) return x.number().str();
    if (x.type() == value::kind::date) return x.day().empty() ? std::string() : x.day().dmy();
    return {};
  };
  auto shown = [this](const std::string& bytes) {
    return platform::shown(bytes, *s_.find("billmst"));
  };
  const bool m = bill_.kind == "M";
  // The bound boxes are filled first, so where a line below sets the same box, the later text
  // stands.
  header_.fill(bill_.header, platform::codepage_of(*s_.find("billmst")));
  // The kind and series are the form's, also when no bill is shown.
  u.imvr->setText(platform::shown(bill_.kind, platform::program_codepage()));
  u.imsr->setText(platform::shown(bill_.series, platform::program_codepage()));
  u.num->setText(v.found ? QString::number(v.num) : QString());
  // Kind M goes by its book number, so the kind, series and number give way to minv.
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblnum, u.imvr, u.imsr, u.num})
    w->setVisible(!m);
  u.lblminv->setVisible(m);
  u.minv->setVisible(m);
  // A missing IM_DATE, or one that does not hold a date, becomes an empty date and clears both the
  // date and the weekday.
  const auto dt = bill_.header.count("IM_DATE") ? bill_.header["IM_DATE"] : value();
  const base::date d = dt.type() == value::kind::date ? dt.day() : base::date();
  u.dt->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // dow() counts from 1 for Sunday, so a Saturday, 7, takes days[6]. An empty date must be caught
  // before it is used as an index.
  u.day->setText(d.empty() ? QString() : days[d.dow() - 1]);
  u.sltype->setText(shown(v.sltype));
  u.slname->setText(shown(v.sl_name));
  // The box shows a whole word, while the record keeps one letter: save_checked cuts "CASH-MEMO"
  // back to "C" and "BILL" to "B".
  u.bc->setText(!v.found ? QString() : bill_.oldbc == "C" ? "CASH-MEMO" : "BILL");
  u.pcode->setText(shown(v.pcode));
  u.pty->setText(shown(v.pty));
  u.add1->setText(shown(v.add1));
  u.add2->setText(shown(v.add2));
  u.town->setText(shown(v.town));
  u.tin->setText(shown(v.tin));
  // The balance of a party shown earlier must not stay beside this bill; pcode_left fills the box
  // once a party is accepted.
  u.pbal->clear();
  u.agtcode->setText(shown(v.agtcode));
  u.agtnm->setText(shown(v.agtnm));
  // In hotel mode the two boxes hold PREP_TIME and REM_TIME, otherwise REM_TIME and RTIME.
  // take_header writes them back by the same rule, so the two places must change together.
  if (printset("hotel") == "Y") {
    u.remtime->setText(shown(h("PREP_TIME")));
    u.rtime->setText(shown(h("REM_TIME")));
  } else {
    u.remtime->setText(shown(h("REM_TIME")));
    u.rtime->setText(QString::fromStdString(h("RTIME")));
  }

  // The summary panel, or the export consignee in its place.
  u.sale->setText(amount(v.sale));
  u.discamt->setText(amount(v.discamt));
  u.tax->setText(amount(v.tax));
  u.igst->setText(amount(v.igst));
  u.addlcess->setText(amount(v.addlcess));
  u.netamt->setText(amount(v.netamt));
  // These arrays and v.panel share one index: entry 2 is the tax caption, the tax amount and the
  // third consignee line. With the consignee panel the captions carry its text and the amounts are
  // hidden, though still filled above.
  QLabel* caps[] = {u.lblsale, u.lbldiscamt, u.lbltax, u.lbligst, u.lbladdl};
  QLineEdit* amounts[] = {u.sale, u.discamt, u.tax, u.igst, u.addlcess};
  static const char* const captions[] = {"Gross Amt.", "Less Disc.", "SGST+CGST", "IGST",
                                         "ADDL.CESS"};
  for (int i = 0; i < 5; ++i) {
    caps[i]->setText(v.consignee_panel ? shown(v.panel[i]) : captions[i]);
    amounts[i]->setVisible(!v.consignee_panel);
  }
}

// The general rule of the mode is applied first and the lines after it correct single boxes, so
// the order matters. For minv, lst and lstdisc the corrections only close a box; where they do not
// apply, the state set by header_.enable stands.
void gstinv::enable_header(bool on) {
  auto& u = *ui_;
  const bool adding = bill_.addmod == 1;
  header_.enable(!on ? platform::viewing : adding ? platform::adding : platform::modifying);
  // What the mode does not say: the book number is kind M's, the list and its
  // discount open with the rate-list switch.
  if (bill_.kind != "M") u.minv->setReadOnly(true);
  if (printset("ratelist") != "Y")
    for (QLineEdit* e : {u.lst, u.lstdisc}) e->setReadOnly(true);
  // A bill's number can be typed only while it is being added; modifying leaves it closed.
  u.num->setReadOnly(!(on && adding));
  for (QLineEdit* e : {u.dt, u.sltype, u.bc, u.pcode, u.agtcode, u.remtime, u.rtime})
    e->setReadOnly(!on);
  // Party and agent names start closed in each mode. pcode_left opens the party's name and address
  // when the accepted party is not locked.
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.agtnm}) e->setReadOnly(true);
}

header_env gstinv::env() { return {s_, ctx(), msg(), bill_}; }

// F3 Save: the header fields into the header record, then the save checks;
// false (focus on the field refused) when one fails.
bool gstinv::save_checked() {
  // The typed values go into the header record before the checks, which read them from there. They
  // stay in the record when a check refuses the save.
  auto& u = *ui_;
  table::row& h = bill_.header;
  // A date that cannot be read is stored as an empty one, so the checks meet that and not the date
  // the record held before.
  const auto d = platform::typed_date(u.dt);
  h["IM_DATE"] = value(d.value_or(base::date()));
  // Text that is not a number becomes 0 here.
  h["IM_NUM"] = value(base::decimal(static_cast<long long>(u.num->text().trimmed().toLong())));
  h["IM_SLTYPE"] = value(base::alltrim(typed(u.sltype)));
  h["IM_CCODE"] = value(base::alltrim(typed(u.pcode)));
  h["IM_POS"] = value(base::alltrim(typed(u.pos)));
  const std::string bc = base::upper(base::alltrim(typed(u.bc)));
  h["IM_BC"] = value(bc.empty() ? std::string() : bc.substr(0, 1));
  h["IM_AGCODE"] = value(base::alltrim(typed(u.agtcode)));
  h["IM_PTY"] = value(base::alltrim(typed(u.pty)));
  h["IM_PTYAD1"] = value(base::alltrim(typed(u.add1)));
  h["IM_PTYAD2"] = value(base::alltrim(typed(u.add2)));
  h["IM_PTYTOWN"] = value(base::alltrim(typed(u.town)));
  table::area& lines = s_.select("tmpbill");
  // The member's monthly limit of the agent row chosen last (canteen-member mode).
  canteen_limit member{decimal(), bill_.lmt};
  if (area* ag = s_.find("agtmst"); ag && !ag->eof() && !ag->bof() && ag->column("qmc_limit") >= 0)
    member.qmc_limit = ag->get("qmc_limit").number();
  const std::optional<save_refusal> r =
      save_checks(s_, ctx(), prog().msg(), h, lines, totals_of(lines), member);
  if (!r) {
    // Only a bill that passed has the remaining boxes gathered and its texts stored in the code
    // page of billmst.
    take_header();
    return true;
  }
  focus_refusal(*r, {u.dt, u.num, u.sltype, u.pcode, u.pos}, *u.grid, rows_.get());
  return false;
}

// The header fields into the header record, as the posting reads them.
void gstinv::take_header() {
  auto& u = *ui_;
  table::row& h = bill_.header;
  area& bm = *s_.find("billmst");
  // Writes one box to a column, converted to the code page of billmst and trimmed, replacing what
  // was there.
  auto text = [&](const char* col, const QLineEdit* e) {
    h[col] = value(base::alltrim(platform::stored(e->text(), bm)));
  };
  h["IM_VR"] = value(bill_.kind);
  text("IM_PTY", u.pty);
  text("IM_PTYAD1", u.add1);
  text("IM_PTYAD2", u.add2);
  text("IM_PTYTOWN", u.town);
  text("IM_PTYTIN", u.tin);
  // The gather must come before the trimming loop, which cleans up what it stored. Column names
  // are put in capitals because the record is keyed that way; another spelling would add a second
  // entry instead of finding the first.
  header_.gather(h, platform::codepage_of(bm));
  // The header keeps its text trimmed, and the inclusive switch in capitals.
  for (const platform::binding& b : header_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(base::alltrim(x.text()));
  h["IM_INCL"] = value(base::upper(h["IM_INCL"].text()));
  // The counterpart of the hotel branch in show_header. RTIME is set in both modes, so a hotel
  // bill has the rtime box twice: as typed in REM_TIME and through rtime_of in RTIME.
  if (printset("hotel") == "Y") {
    text("PREP_TIME", u.remtime);
    text("REM_TIME", u.rtime);
  } else {
    text("REM_TIME", u.remtime);
  }
  h["RTIME"] = value(rtime_of(typed(u.rtime)));
}

// Like the other checks made on leaving a field, this returns false to refuse what was typed. An
// empty or unreadable number reaches number_ok as 0.
bool gstinv::num_left() {
  header_env e = env();
  return number_ok(e, ui_->num->text().trimmed().toLong());
}

bool gstinv::minv_left() {
  header_env e = env();
  return book_number_ok(e, typed(ui_->minv), ui_->num->text().trimmed().toLong());
}

bool gstinv::dt_left() {
  auto& u = *ui_;
  const auto d = platform::typed_date(u.dt);
  header_env e = env();
  // date_ok reports the rate list for the date through this variable; only a bill being added
  // takes it over.
  int list = 0;
  if (!date_ok(e, d.value_or(base::date()), u.num->text().trimmed().toLong(), &list)) return false;
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  u.day->setText(days[d->dow() - 1]);
  // On a new bill an accepted date sets the shown totals back to 0.00 and fills in the list
  // number. A bill being modified keeps its amounts and its list.
  if (bill_.addmod == 1) {
    for (QLineEdit* f : {u.sale, u.tax, u.netamt}) f->setText(amount(decimal()));
    u.qty->setText(amount(decimal()));
    u.amt->setText(amount(decimal()));
    u.lst->setText(QString::number(list));
  }
  return true;
}

bool gstinv::bc_left() {
  // The party code passes through a local variable: whatever bill_cash_ok leaves in it is shown
  // again below. A refusal returns first, so both boxes stay as typed.
  std::string pcode = typed(ui_->pcode);
  header_env e = env();
  if (!bill_cash_ok(e, typed(ui_->bc), pcode)) return false;
  ui_->bc->setText(ui_->bc->text().trimmed().toUpper());
  ui_->pcode->setText(platform::shown(pcode, *s_.find("billmst")));
  return true;
}

// The party has to be found or picked first, because party_ok is given no party code. Its answer
// arrives in f, and the boxes are written only after it accepts.
bool gstinv::pcode_left() {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  if (!find_or_pick_party(prog(), this, s_, text)) return false;
  header_env e = env();
  party_fill f;
  const party_outcome r = party_ok(e, typed(u.bc), typed(u.pos), typed(u.pty), f);
  if (r == party_outcome::back_two) {
    // The focus moves once control is back in the event loop; set directly, it could be overridden
    // by the focus change still in progress.
    QTimer::singleShot(0, this, [this] { ui_->bc->setFocus(Qt::OtherFocusReason); });
    return false;
  }
  if (r == party_outcome::refused) return false;
  // These texts come from the party's record, so they are shown in the code page of actmst, not
  // that of billmst.
  area& act = *s_.find("actmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  u.pcode->setText(shown(f.code));
  u.pty->setText(shown(f.name));
  u.add1->setText(shown(f.add1));
  u.add2->setText(shown(f.add2));
  u.town->setText(shown(f.town));
  u.tin->setText(shown(f.gstin));
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town}) x->setReadOnly(f.locked);
  u.pbal->setText(amount(f.balance));
  u.pos->setText(shown(f.pos));
  u.lblcashbill->setVisible(f.cash_bill_shown);
  u.cashbill->setVisible(f.cash_bill_shown);
  // The amount is padded on the left to 12 characters: 1250.5 becomes "1250.50" with five spaces
  // before it.
  if (f.cash_bill_shown)
    u.cashbill->setText(QString::fromStdString(base::padl(base::round(f.cash_bill, 2).str(2), 12)));
  // A new bill shows the discounts now in its header record, and a missing or non-numeric one
  // empties its box. The sale type is taken over only when none was typed.
  if (bill_.addmod == 1) {
    auto num = [this](const char* c) {
      auto it = bill_.header.find(c);
      return it == bill_.header.end() || it->second.type() != value::kind::number
                 ? QString()
                 : QString::fromStdString(it->second.number().str());
    };
    u.lstdisc->setText(num("IM_DISC"));
    u.disc1->setText(num("IM_DISC1"));
    auto it = bill_.header.find("IM_SLTYPE");
    if (u.sltype->text().trimmed().isEmpty() && it != bill_.header.end() &&
        it->second.type() == value::kind::text)
      u.sltype->setText(platform::shown(base::alltrim(it->second.text()), *s_.find("billmst")));
  }
  // Each form hands back a whole bill that replaces bill_, so the second one starts from what the
  // first returned.
  if (f.expinfo && prog().forms().has(names::expinfo))
    bill_ = prog().forms().open(names::expinfo, this, bill_);
  if (f.custinfo && prog().forms().has(names::custinfo))
    bill_ = prog().forms().open(names::custinfo, this, bill_);
  if (f.notepad) open_if_registered(common::names::notepad1.text);
  // A new bill may take the lines of the party's pending challans.
  if (bill_.addmod == 1 && printset("chl_pick") == "Y") u.chlimport->show();
  return true;
}

bool gstinv::sltype_left() {
  auto& u = *ui_;
  const party_facts p = party_of(data::open(s_, "actmst"));
  std::optional<sale_type> t = find_sale_type(s_, typed(u.sltype));
  if (!t) {
    // With no type to offer, the field is cleared and accepted, and type_ keeps its earlier value.
    const auto list = offered_types(s_, bill_.kind, p, ctx().company.org_gstin);
    if (list.empty()) {
      u.sltype->clear();
      return true;
    }
    // The rows must stay in the order of list, from which the choice is taken. Codes are padded to
    // three characters and followed by three spaces, so each name of a shorter code lines up too.
    std::vector<platform::choice> rows;
    area& inv = data::open(s_, "invsetup");
    for (const auto& x : list)
      rows.push_back({platform::shown(base::padr(x.code, 3) + "   " + x.name, inv)});
    platform::choice_list pick(prog(), "Invoice Type ", rows, 0, this);
    // Under the field, with the list's own type-ahead on the codes.
    // Esc chooses nothing: the type stays as typed, and is refused.
    t = platform::taken(pick.pop_under(u.sltype), list);
    if (!t) return false;
    // The choice is only a value from the list; invsetup itself still has to be moved to its
    // record.
    data::open(s_, "invsetup").go(t->recno);
  }
  header_env e = env();
  if (!sale_type_ok(e, *t, p)) return false;
  if (bill_.kind == "M" && t->sc == "O" && t->inv_vr == "O" && prog().forms().has(names::expinfo))
    bill_ = prog().forms().open(names::expinfo, this, bill_);
  // The type is remembered only after sale_type_ok accepts it, so pos_left never checks against a
  // refused one.
  type_ = t;
  area& inv = data::open(s_, "invsetup");
  u.sltype->setText(platform::shown(t->code, inv));
  u.incl->setText(platform::shown(t->incl, inv));
  u.slname->setText(platform::shown(t->name, inv));
  u.pos->setText(platform::shown(pos_after_type(e, *t, p, typed(u.pos)), *s_.find("billmst")));
  return true;
}

bool gstinv::pos_left() {
  auto& u = *ui_;
  std::string row = state_row_typed(typed(u.pos));
  if (row.empty()) {
    std::vector<platform::choice> rows;
    for (const auto& r : gst_states()) rows.push_back({QString::fromStdString(r)});
    // An empty field opens the list on the company's own state, looked up by its GSTIN; with no
    // match, or with other text typed, it opens on the first row.
    int start = 0;
    if (u.pos->text().trimmed().isEmpty()) {
      const std::string own = state_row_by_code(ctx().company.org_gstin);
      for (size_t i = 0; i < gst_states().size(); ++i)
        if (gst_states()[i] == own) start = int(i);
    }
    platform::choice_list pick(prog(), "List of  State (if Not In List Press Escape)", rows, start,
                               this);
    // Under the field, with the list's own type-ahead on the codes.
    // Esc chooses nothing: the place of supply stays as typed, and is refused.
    const auto chosen = platform::taken(pick.pop_under(u.pos), gst_states());
    if (!chosen) return false;
    row = *chosen;
  }
  u.pos->setText(QString::fromStdString(row));
  // type_ may still be unset if the sale type was not checked on this form. It is then looked up
  // by the typed code, and without a match the state is accepted unchecked.
  if (!type_) type_ = find_sale_type(s_, typed(u.sltype));
  if (!type_) return true;
  header_env e = env();
  return pos_ok(e, *type_, row);
}

bool gstinv::agtcode_left() {
  auto& u = *ui_;
  const bool member = printset("qmc") == "Y";
  const std::string text = base::alltrim(typed(u.agtcode));
  // No agent is a valid answer outside member mode: commission becomes 0 and the fields that
  // depend on an agent are closed. In member mode an empty code goes on to the search.
  if (!member && text.empty()) {
    u.comm->setText("0");
    u.comm->setReadOnly(true);
    u.agtnm->clear();
    u.colday->clear();
    u.colday->setReadOnly(true);
    return true;
  }
  u.colday->setReadOnly(false);
  if (!find_agent(s_, text)) {
    area& ag = data::open(s_, "agtmst");
    if (member) {
      if (!prog().forms().has(common::names::agentlst)) return false;
      prog().forms().open(common::names::agentlst, this, text);
    } else {
      // "Agent Master": every agent by name.
      data::set_order(ag, "agt_name");
      // Record numbers are kept beside the rows, so the choice can be reached by go whatever order
      // the table is in.
      std::vector<uint32_t> recs;
      std::vector<platform::choice> rows;
      ag.scan([&](area& r) {
        recs.push_back(r.recno());
        rows.push_back({platform::shown(r.get("agt_name").text(), r).trimmed()});
      });
      if (rows.empty()) return false;
      platform::choice_list pick(prog(), "Agent Master", rows, 0, this);
      // Under the field, with the list's own type-ahead on the codes.
      const auto chosen = platform::taken(pick.pop_under(u.pos), recs);
      // The code order is restored before the test for Esc, so closing the list without a choice
      // restores it too.
      data::set_order(ag, "agt_code");
      // Esc chooses no agent: the code stays as typed, and is refused.
      if (!chosen) return false;
      ag.go(*chosen);
    }
    if (ag.eof()) return false;
    // A row whose code reads as zero opens the agtmst form, after which the table may stand
    // elsewhere, hence the second end-of-file test.
    if (decimal::val(ag.get("agt_code").text()).is_zero()) {
      open_if_registered(common::names::agtmst.text);
      if (ag.eof()) return false;
    }
  }
  header_env e = env();
  // agent_ok gets no code, so agtmst must already stand on the agent. The commission box opens in
  // either case but is overwritten only when a.commission is set.
  agent_fill a;
  const auto d = platform::typed_date(u.dt);
  if (!agent_ok(e, d.value_or(base::date()), a)) return false;
  u.agtcode->setText(platform::shown(a.code, *s_.find("agtmst")));
  u.agtnm->setText(platform::shown(a.name, *s_.find("agtmst")));
  if (a.commission) u.comm->setText(QString::fromStdString(a.comm.str()));
  u.comm->setReadOnly(false);
  if (member) u.limit->setText(QString::fromStdString(a.limit_line));
  return true;
}

// Whatever is picked, leaving this field is never refused.
bool gstinv::colday_left() {
  pick_collection_day(prog(), this, ui_->colday);
  return true;
}

}  // namespace vemo::gst
