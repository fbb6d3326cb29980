// The line dialogs as the voucher entry form opens them, by name: the
// customer, supplier and commodity split from the VAT legs, the bill
// information when Particulars is entered, the interstate, TDS, builder TDS,
// excise and tax-inclusive dialogs after a narration, the stock rows before a save.
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/voucher.h"
#include "entry/names.h"
#include "table/value.h"

namespace vemo::entry {

using base::rtrim;

// Wires the entry's callbacks to this form. The lambdas capture `this`, and `entry_`, which holds
// them, is a member of the same form. The commodity callback that returns a split also feeds its
// figures back into the line procedure that called it.
void voucher::attach_dialogs() {
  entry_.dialogs().stock = [this] { stock_dialog(); };
  entry_.dialogs().commodity = [this] {
    rows_->refresh();
    if (prog().forms().has(names::vatcomm)) prog().forms().open(names::vatcomm, this);
  };
  lookups& lk = entry_.procedures();
  lk.party = [this](state&, bool sale) {
    const auto& n = sale ? names::custnm : names::suppnm;
    if (prog().forms().has(n)) prog().forms().open(n, this);
  };
  lk.commodity = [this](state& st, const tax_row& r,
                        const decimal& slamt) -> std::optional<lookups::split> {
    // A financial year starting 1 April 2010 gets no split, one starting 1 April 2011 does. An
    // empty result tells the caller that no split was made.
    if (!r.com_info || ctx().year.org_fdt < base::date(2011, 4, 1) ||
        !prog().forms().has(names::vatcomm))
      return std::nullopt;
    // Stored before the form opens, because the split reads the amount through slamt().
    slamt_ = slamt;
    prog().forms().open(names::vatcomm, this);
    table::area* c = s_.find("tmpcomm1");
    if (!c) return std::nullopt;
    const comm_totals t = comm_of(*c, st.current().acode);
    return lookups::split{t.vat, t.surcharge};
  };
}

// Runs the bill information for one row and then fills a blank description. Either setup switch
// being Y is enough to go on.
void voucher::particulars_entered(int row) {
  state& st = entry_.lines();
  if (static_cast<std::size_t>(row) >= st.lines.size() || !prog().forms().has(names::btbinfo))
    return;
  if (data::setting(s_, "setup", "b_pur") != "Y" && data::setting(s_, "setup", "btb") != "Y")
    return;
  std::string code = base::alltrim(st.lines[static_cast<std::size_t>(row)].acode);
  if (code.empty()) return;
  // Pads for the tax lookup only, so "12" is looked up as "0012" while the line keeps its own
  // code.
  if (code.size() < 4) code.insert(0, 4 - code.size(), '0');
  if (!entry_.procedures().tax(code)) return;
  // The dialog works on the current line, so the cursor moves to this row first. The reference is
  // taken only after the dialog returns.
  st.cur = static_cast<std::size_t>(row);
  prog().forms().open(names::btbinfo, this);
  line& l = st.current();
  // A description already there is kept. With type J, "A" and "15" the blank one becomes "BILL NO.
  // A 15 ".
  if (rtrim(l.desc).empty()) {
    const std::string ref = base::alltrim(st.vouabc + " " + st.voubno);
    l.desc = std::string(st.typ == 'J' ? "BILL NO. " : "CM NO. ") + ref + " ";
  }
  rows_->refresh();
}

// The account code and its tax row are read once at the start, so every later choice rests on the
// account the line had then, whatever a dialog changes.
void voucher::narration_dialogs() {
  state& st = entry_.lines();
  const std::string code = rtrim(st.current().acode);
  const std::optional<tax_row> r = entry_.procedures().tax(code);
  auto open = [this](const platform::name<>& n) {
    if (prog().forms().has(n)) prog().forms().open(n, this);
  };
  // A tax-inclusive account: the bills of a multi-bill sale, else the one amount.
  if (r && r->tax_incl) {
    if (r->sale() && data::setting(s_, "setup", "incl_mul") == "Y") {
      if (prog().forms().has(names::taxincl)) {
        data::open_if_exists(s_, "vou_inv");
        prog().forms().open(names::taxincl, this);
        if (table::area* in = s_.find("incl")) incltax(st, *r, bills_of(*in));
      }
    } else if (r->sale() || r->type == "Purc") {
      open(names::inclamt);
    }
  }
  if (r && r->info) open(names::voutpt);
  if (r && r->group_code == "CTD") open(names::tdsded);
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  // The column test lets an account table without am_tds pass quietly.
  if (act.seek(table::value(code)) && act.column("am_tds") >= 0 &&
      rtrim(act.get("am_tds").text()) == "Y")
    open(names::tdsinfo);
  if (r && r->ex_info) open(names::exinfo);
  rows_->refresh();
  show_totals();
}

// stock_dialog() loads itmtmp only when it is absent, so one left open would carry its rows into
// the next voucher.
void voucher::drop_work_cursors() {
  for (const char* c : {"itmtmp", "incl", "tmpcomm1"})
    if (s_.find(c)) s_.close(c);
}

void voucher::stock_dialog() {
  if (ctx().company.org_stk != "Y" || !prog().forms().has(names::voustock)) return;
  const std::optional<stock_value> v = stock_value_of(entry_.lines(), entry_.procedures());
  if (!v) return;
  stock_ = *v;
  // A second call for the same voucher finds the area open and keeps the rows already entered.
  if (!s_.find("itmtmp")) {
    table::area& it = create_itmtmp(s_);
    load_itmtmp(it, entry_.lines().stock);
    // The stored movements show their item's name.
    if (table::area* items = data::open_if_exists(s_, "items")) {
      data::set_order(*items, "item_code");
      for (it.go_top(); !it.eof(); it.skip())
        if (items->seek(table::value(it.get("mrt_icode").text())))
          it.replace("mrt_iname", items->get("item_desc"));
    }
  }
  prog().forms().open(names::voustock, this);
}

}  // namespace vemo::entry
