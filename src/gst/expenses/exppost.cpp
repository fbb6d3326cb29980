#include "gst/expenses/exppost.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/settings.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"
#include "table/alter.h"

namespace vemo::gst::expenses {

namespace {

using base::alltrim;
using table::area;
using table::changes;
using table::value;

// Credited in place of the party when GX_BC is "C".
constexpr const char* cash_code = "0001";

std::string fail(const std::string& why) { return "The bill was not saved: " + why; }

// The bill's stored vouchers: the keys of every leg tagged "GX" with the bill's
// serial, whatever its date and type (a voucher re-dated elsewhere included).
std::vector<ledger::voucher_key> stored_keys(area& vou, long sno) {
  // A voucher has several legs with the same tag and serial, so a key goes in once: five legs of
  // one JV give one key. Moves vou.
  std::vector<ledger::voucher_key> out;
  for (uint32_t r : ledger::rows_with_prefix(vou, "vtsprno", "GX")) {
    vou.go(r);
    // The prefix lookup can bring longer tags that begin with "GX", so the whole tag is compared
    // as well as the serial.
    if (vou.text("vou_sptag") != "GX" || vou.number("vou_ano").to_ll() != sno) continue;
    const ledger::voucher_key k{vou.day("vou_date"), vou.text("vou_type"),
                                vou.number("vou_no").to_ll()};
    if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
  }
  return out;
}

struct tax_row {
  std::string sgst, cgst, igst;
};

// Serves one save or delete: run fills the area pointers and legs() sets mark_, so the members
// have no meaning before a run.
class poster {
 public:
  poster(table::session& s, const runtime::context& ctx, table::filesystem& fs)
      : s_(s), ctx_(ctx), fs_(fs) {}

  // `bill` may be null for erase alone; add and edit read it. On add the `sno` passed in is
  // dropped and drawn again.
  saved_bill run(save_mode mode, long sno, const table::row* bill, const ledger::shown_row& shown) {
    gx_ = &open_gstexp(s_, fs_);
    vou_ = &ledger::open_table(s_, "vou_trn", fs_);
    if (vou_->column("vou_ano") < 0 || vou_->column("vou_sptag") < 0)
      throw base::failure(fail("vou_trn has no column VOU_ANO or VOU_SPTAG."));
    // A bill is stored whole: a table short of a column the form writes is refused.
    if (mode != save_mode::erase) {
      const table::structure l = gstexp_layout();
      for (size_t i = 0; i < l.size(); ++i) {
        const std::string name = base::upper(l[i].name);
        // GX_DESC columns may be absent because row_values never writes them.
        if (name.rfind("GX_DESC", 0) != 0 && gx_->column(name) < 0)
          throw base::failure(fail("gstexp has no column " + name + "."));
      }
    }
    // Everything read from here on, the highest serial and the next voucher number above all, is
    // read under this hold. Drawn earlier, the same number could go to two stations saving at
    // once.
    ledger::posting hold(s_, ctx_, fs_);
    hold.hold(*gx_);
    ledger::document d;
    d.undone = bill_undone;
    d.undone_later = bill_undone_later;
    d.stock = false;
    ledger::table_writes row{"gstexp"};
    uint32_t old = 0;
    if (mode == save_mode::add) {
      // party_taken has asked this while the bill was typed, but another user may have saved the
      // same invoice since, so it is asked again under the hold.
      if (entered_before(*gx_, text_of(*bill, "gx_inv"), text_of(*bill, "gx_pcode")))
        throw base::failure(bill_entered);
      sno = highest_serial(*gx_) + 1;
    } else {
      // The row is looked up anew by serial, then compared with what the form displayed, so a bill
      // changed or removed meanwhile is not overwritten.
      old = row_of_serial(*gx_, sno);
      if (!old) throw base::failure(bill_gone);
      hold.check_shown("gstexp", old, shown);
      // All vouchers tagged with the serial leave together. When there are none, d.removed stays
      // empty and the bill's row is still changed or removed.
      for (const ledger::voucher_key& k : stored_keys(*vou_, sno))
        d.removed.push_back(hold.load(k));
    }
    if (mode == save_mode::erase) {
      row.removes.push_back(old);
    } else {
      changes cols = row_values(*bill, sno);
      if (mode == save_mode::add)
        row.appends.push_back(std::move(cols));
      else
        row.updates.emplace_back(old, std::move(cols));
      // The old voucher's rows are still in vou_trn while the new number is drawn, so next_voucher
      // is told which ones are about to go.
      std::set<uint32_t> leaving;
      for (const auto& st : d.removed)
        if (auto it = st.rows.find("vou_trn"); it != st.rows.end())
          for (const auto& [r, bytes] : it->second) leaving.insert(r);
      const base::date day = date_of(*bill, "gx_date");
      ledger::voucher v;
      v.key = {day, text_of(*bill, "gx_bc") == "C" ? "CV" : "JV", hold.next_voucher(day, leaving)};
      v.running_totals = false;
      // legs() also sets mark_, which the update of the expense account below stores in am_lc; it
      // has to run before that update.
      v.legs = legs(*bill, sno);
      d.vouchers.push_back(std::move(v));
      // Line 1's expense account keeps the line's HSN, rate and mark.
      const expense_line first = line_of(*bill, 1);
      area& act = ledger::open_table(s_, "actmst", fs_);
      // An account code not found in actmst gives row 0, and the bill is posted without this
      // update.
      if (uint32_t r = ledger::row_of_code(act, "act_code", first.expac)) {
        ledger::table_writes acc{"actmst"};
        acc.updates.emplace_back(r, changes{{"am_hsn", value(first.hsn)},
                                            {"am_gstrt", value(first.rate)},
                                            {"am_lc", value(mark_)}});
        d.tables.push_back(std::move(acc));
      }
    }
    // The bill's row goes to the front so that d.tables.front() is gstexp after posting; its first
    // written row is the row number of an added bill.
    d.tables.insert(d.tables.begin(), std::move(row));
    hold.post(d);
    saved_bill out{true, sno, old};
    if (mode == save_mode::add) out.row = d.tables.front().written.front();
    if (mode != save_mode::erase) gx_->go(out.row);
    return out;
  }

 private:
  // The serial comes from the argument, not from the bill: the form may have shown 12 while
  // another station saved 12 first, and this bill is then stored as 13. Columns the table lacks
  // are left out.
  changes row_values(const table::row& bill, long sno) const {
    changes c;
    for (const auto& [col, v] : bill) {
      if (col.rfind("GX_DESC", 0) == 0 || col == "GX_SNO" || gx_->column(col) < 0) continue;
      c.emplace_back(base::lower(col), v);
    }
    c.emplace_back("gx_sno", value(static_cast<long long>(sno)));
    return c;
  }

  // The first purchase row of the rate in table order: "GTR" within the state
  // (SGST + CGST rates), "GTC" otherwise (IGST rate).
  tax_row tax_of(const decimal& rate, bool within) {
    // At a rate of 18, a bill within the state matches a "GTR" row whose SGST and CGST rates add
    // up to 18, such as 9 + 9; otherwise a "GTC" row with an IGST rate of 18 matches. Without a
    // v_cgstrt column the SGST rate alone must equal the rate.
    area* vs = ledger::open_table_if_exists(s_, "vatsetup", fs_);
    std::optional<tax_row> found;
    if (vs) {
      const bool has_cgst = vs->column("v_cgstrt") >= 0;
      vs->scan([&](area& a) {
        // The callback cannot stop the scan, so later rows are passed over once one is found.
        if (found || a.text("type") != "Purc") return;
        if (within) {
          if (a.text("group_code") != "GTR") return;
          const decimal r = a.number("v_sgstrt") + (has_cgst ? a.number("v_cgstrt") : decimal(0));
          if (r != rate) return;
        } else if (a.text("group_code") != "GTC" || a.number("v_igstrt") != rate) {
          return;
        }
        found = tax_row{a.text("v_sgstcd"), a.text("v_cgstcd"), a.text("v_igstcd")};
      });
    }
    if (!found)
      throw base::failure(fail("the GST setup has no purchase row " +
                               std::string(within ? "GTR" : "GTC") + " of " +
                               rate.normalized().str() + " %."));
    return *found;
  }

  // Takes the first cess code that is not empty among the purchase rows, whatever their rate; a
  // purchase row with a blank code is passed over.
  std::string cess_account() {
    std::string code;
    if (area* vs = ledger::open_table_if_exists(s_, "vatsetup", fs_))
      vs->scan([&](area& a) {
        if (code.empty() && a.text("type") == "Purc") code = a.text("v_agstcd");
      });
    if (code.empty())
      throw base::failure(fail("the GST setup has no purchase row with a cess account."));
    return code;
  }

  // Debits come first (taxable value and tax by line, then the cess), then one credit of the net
  // amount, then the round-off. A single line of 1000.00 at 18 % within the state gives debits of
  // 1000.00, 90.00 and 90.00 and a credit of 1180.00.
  std::vector<changes> legs(const table::row& bill, long sno) {
    const bool within = within_state(ctx_.company.org_gstin, text_of(bill, "gx_pos"));
    mark_ = within ? "S" : "C";
    const bool cash = text_of(bill, "gx_bc") == "C";
    const std::string party = alltrim(text_of(bill, "gx_pcode"));
    const base::date invdt = date_of(bill, "gx_invdt");
    // Columns shared by all legs. stored_keys finds the voucher again by vou_sptag and vou_ano, so
    // an edit or delete depends on both being set here.
    const changes every = {{"vou_tct", value(cash ? "C" : "T")},
                           {"vou_bno", value(alltrim(text_of(bill, "gx_inv")))},
                           {"vou_desc", value(narration(bill))},
                           {"vou_pos", value(alltrim(text_of(bill, "gx_pos")))},
                           {"vou_sptag", value("GX")},
                           {"vou_ano", value(static_cast<long long>(sno))},
                           {"vou_itcdt", value(date_of(bill, "gx_itcdt"))},
                           {"vou_itcyn", value(alltrim(text_of(bill, "gx_ineli")))}};
    std::vector<changes> out;
    auto leg = [&](const std::string& acode, const char* dc, const decimal& amt, changes more) {
      changes c = {{"vou_acode", value(acode)}, {"vou_dc", value(dc)}, {"vou_amt", value(amt)}};
      c.insert(c.end(), every.begin(), every.end());
      c.insert(c.end(), more.begin(), more.end());
      out.push_back(std::move(c));
    };
    const value lc(mark_);
    for (int k = 1; k <= line_count; ++k) {
      const expense_line l = line_of(bill, k);
      // A line without a taxable value makes no legs.
      if (l.taxable.is_zero()) continue;
      leg(l.expac, "D", l.taxable,
          {{"vou_bdt", value(invdt)},
           {"vou_supp", value(party)},
           {"vou_hsn", value(l.hsn)},
           {"vou_gstrt", value(l.rate)},
           {"vou_gstamt", value(l.gst)},
           {"vou_lc", lc}});
      // A line without GST needs no tax account, so a missing setup row for its rate does not
      // refuse the bill.
      if (l.gst.is_zero()) continue;
      const tax_row t = tax_of(l.rate, within);
      const changes tax_cols = {{"vou_hsn", value(l.hsn)}, {"vou_lc", lc}};
      if (within) {
        // CGST is the remainder, not a second rounding, so the two legs add up to the line's GST
        // even when it has an odd hundredth, as 180.01 has.
        const decimal sg = sgst_of(l.gst);
        leg(t.sgst, "D", sg, tax_cols);
        leg(t.cgst, "D", l.gst - sg, tax_cols);
      } else {
        leg(t.igst, "D", l.gst, tax_cols);
      }
    }
    // The cess belongs to the bill, not to a line, so it makes one leg; at zero the setup is not
    // asked for a cess account.
    const decimal cess = number_of(bill, "addl_cess");
    if (!cess.is_zero())
      leg(cess_account(), "D", cess, {{"vou_hsn", value(line_of(bill, 4).hsn)}, {"vou_lc", lc}});
    const expense_line first = line_of(bill, 1);
    // The party or cash is credited with the net amount as typed. Its difference from the computed
    // total goes to the round-off account, which keeps debits and credits equal.
    const decimal net = number_of(bill, "gx_netamt");
    leg(cash ? cash_code : party, "C", net, {{"vou_hsn", value(first.hsn)}, {"vou_lc", lc}});
    const decimal ro = net - totals_of(bill).net();
    if (!ro.is_zero()) {
      const std::string ro_ac = alltrim(data::setting(s_, "setup2", "ro_ac"));
      if (ro_ac.empty())
        throw base::failure(fail("no round-off account is set (Click R/off A/c Setup)."));
      // With a computed total of 1180.48 and a typed net of 1180.00, ro is -0.48 and 0.48 is
      // credited: debits 1180.48, credits 1180.00 + 0.48. A net above the total is debited
      // instead.
      leg(ro_ac, ro.sign() > 0 ? "D" : "C", base::abs(ro),
          {{"vou_bdt", value(invdt)},
           {"vou_supp", value(party)},
           {"vou_hsn", value(first.hsn)},
           {"vou_gstrt", value(first.rate)},
           {"vou_gstamt", value(first.gst)}});
    }
    return out;
  }

  table::session& s_;
  const runtime::context& ctx_;
  table::filesystem& fs_;
  // Areas of the session, not owned here; null until run opens them.
  area *gx_ = nullptr, *vou_ = nullptr;
  std::string mark_ = "S";
};

}  // namespace

// The new table is created in the folder where vou_trn lies, so without vou_trn there is no place
// for it and the call throws.
table::area& open_gstexp(table::session& s, table::filesystem& fs) {
  if (area* a = ledger::open_table_if_exists(s, "gstexp", fs)) return *a;
  const auto vt = s.locate("vou_trn");
  if (!vt) throw base::failure("The year folder has no table vou_trn.");
  const std::filesystem::path folder = std::filesystem::path(*vt).parent_path();
  table::create_table(fs, (folder / "gstexp.dbf").generic_string(), gstexp_layout(),
                      table::table_format::older);
  return ledger::open_table(s, "gstexp", fs);
}

// Deleted rows do not count: with bills 1, 2 and 3, deleting 3 makes 2 the highest again.
long highest_serial(table::area& gstexp) {
  long top = 0;
  for (uint32_t r : bill_rows(gstexp)) {
    gstexp.go(r);
    top = std::max(top, static_cast<long>(gstexp.number("gx_sno").to_ll()));
  }
  return top;
}

// When a row is found the area stands on it, which the form's list relies on.
uint32_t row_of_serial(table::area& gstexp, long sno) {
  for (uint32_t r : bill_rows(gstexp)) {
    gstexp.go(r);
    if (gstexp.number("gx_sno").to_ll() == sno) return r;
  }
  return 0;
}

// Leaves the area on the row found, or past the end when there is none. The find window returns
// its result through this position.
uint32_t find_invoice(table::area& gstexp, std::string_view inv) {
  const std::string want = base::rtrim(std::string(inv));
  for (uint32_t r : bill_rows(gstexp)) {
    gstexp.go(r);
    if (gstexp.text("gx_inv", table::trimmed::right) == want) return r;
  }
  past_end(gstexp);
  return 0;
}

std::string list_line(const table::area& a) {
  std::string name = a.text("gx_pname", table::trimmed::none);
  // Cut and padded to 35 characters so that the "!" separators line up from row to row.
  name = base::padr(name.substr(0, std::min<size_t>(35, name.size())), 35);
  return a.day("gx_date").dmy() + " ! " +
         base::padl(std::to_string(a.number("gx_sno").to_ll()), 5) + "!" +
         base::padr(a.text("gx_inv", table::trimmed::right), 16) + "!" + name + "!" +
         base::padl(a.number("gx_netamt").str(2), 12);
}

// Returns row numbers, so a caller can move the area freely while going through them. The walk
// itself moves the area, and the position held before is lost.
std::vector<uint32_t> bill_rows(table::area& gstexp) {
  std::vector<uint32_t> out;
  const uint32_t n = gstexp.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    gstexp.go(r);
    if (!gstexp.deleted()) out.push_back(r);
  }
  return out;
}

saved_bill save_bill(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                     save_mode mode, long sno, const table::row& bill,
                     const ledger::shown_row& shown, table::filesystem& fs) {
  // A delete has no field values to check, so it skips save_refusal.
  if (mode == save_mode::erase) {
    delete_bill(s, ctx, sno, shown, fs);
    return {true, sno, 0};
  }
  bool gst_missing = false;
  const std::string why = save_refusal(ctx, bill, gst_missing);
  // Told before the total is compared, as Save's checks run.
  if (gst_missing) msg.alert(gst_warning);
  if (!why.empty()) {
    msg.alert(why);
    // `saved` is false here, which keeps the form in entry with what was typed.
    return {};
  }
  return poster(s, ctx, fs).run(mode, sno, &bill, shown);
}

void delete_bill(table::session& s, const runtime::context& ctx, long sno,
                 const ledger::shown_row& shown, table::filesystem& fs) {
  // The null bill is allowed because run does not read it in erase mode.
  poster(s, ctx, fs).run(save_mode::erase, sno, nullptr, shown);
}

}  // namespace vemo::gst::expenses
