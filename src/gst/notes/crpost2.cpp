/*
 * Saves, replaces, removes or cancels a sale-side note together with its lines, stock rows, ledger
 * legs and item totals. run() checks the request, collects the stored note's rows and, for a note
 * that is written, builds the new header, legs and stock rows in memory; write() then hands it all
 * to ledger::posting as one document. The steps pass their results on through the members of
 * note_posting, so their order in run() matters. Problems met while building are thrown before
 * write(), when no table has been changed by these steps. note_voucher separately finds the
 * voucher a note was posted under.
 */
#include "gst/notes/crpost2.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "gst/notes/header.h"
#include "gst/notes/posting_rows.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/rows.h"
#include "setup/categories.h"
#include "table/codec.h"

namespace vemo::gst::notes {

namespace {

using base::alltrim;
using base::decimal;
using base::round;
using table::area;
using table::changes;
using table::value;

using namespace posting_rows;

// `y` percent of `x`, rounded to 2 decimals only after a division carried to 12: 9 percent of
// 1234.56 is 111.1104, which gives 111.11.
decimal percent(const decimal& x, const decimal& y) {
  return round((x * y).div(decimal(100), 12), 2);
}

// Decides which lines count as lines of the note. The count in line_rows and the copy in write
// both use it and must agree. A cursor without the column has no such line.
bool has_quantity(const area& c) {
  return c.column("id_qty") >= 0 && !c.number("id_qty").is_zero();
}

// One save of one note, used for a single run(). The header is worked on in the copy `h_`, and the
// caller's note is changed only after the posting has gone through. `lines` may be null, which
// gives a note without line or stock rows.
class note_posting {
 public:
  note_posting(table::session& s, runtime::context& ctx, sale_note& n, area* lines,
               table::filesystem& fs)
      : s_(s), ctx_(ctx), n_(n), lines_(lines), fs_(fs), mode_(n.addmod) {}
  void run();

 private:
  // Mode 1 is a new note and 2 a modified one; both write the note in full. Modes 3 (remove) and 7
  // (cancel) only undo what is stored.
  bool adds() const { return mode_ == 1 || mode_ == 2; }
  std::string st(const char* col) const { return row_text(sale_type_, col); }
  std::string ht(const char* col) const { return row_text(h_, col); }
  // Uses `num_`, so the number must be settled before a leg or stock row is built with this text.
  std::string prefix() const { return note_word(kind_) + kind_ + std::to_string(num_); }
  // The side of the sale, tax and charge accounts. A credit note (kind C) debits them and credits
  // the party; a debit note does the opposite.
  std::string reversing() const { return kind_ == "C" ? "D" : "C"; }
  std::string party_side() const { return kind_ == "C" ? "C" : "D"; }

  void open_tables();
  void find_sale_type();
  void check_date();
  void find_stored();
  void header_row();
  void leg(const std::string& acode, const std::string& dc, const decimal& amt,
           const std::string& desc, const std::string& source);
  void signed_leg(const std::string& acode, const decimal& amt, const std::string& source);
  void tax_legs();
  void fixed_legs();
  void per_rate_legs();
  void charge_legs();
  void line_rows();
  void write();
  void pack_stock();

  table::session& s_;
  runtime::context& ctx_;
  sale_note& n_;
  area* lines_;
  table::filesystem& fs_;
  int mode_;

  // Null until open_tables has run. `items_` stays null when there is no `items` table, and the
  // steps then skip the item master.
  area* sr_ = nullptr;
  area* sd_ = nullptr;
  area* mr_ = nullptr;
  area* vou_ = nullptr;
  area* mst_ = nullptr;
  area* items_ = nullptr;
  // Points into a local of run() and is valid only while that posting lives.
  ledger::posting* posting_ = nullptr;

  std::string kind_;
  // `old_num_` is the number the form came with and finds the stored rows; `num_` is the one
  // written, which can differ for a new note.
  long long num_ = 0, old_num_ = 0;
  table::row h_;  // the header values
  table::row sale_type_;
  bool single_user_ = true;

  // The stored note.
  uint32_t old_head_ = 0;
  table::row stored_;
  // The old net amount and party serve the audit entry; for a new note they stay zero and empty.
  decimal oldnet_;
  std::string oldpty_;
  std::vector<uint32_t> old_lines_, old_stock_, old_legs_, old_mst_;
  // The same rows as `old_legs_`, as a set for the choice of the voucher number.
  std::set<uint32_t> old_leg_set_;

  // What is written.
  changes head_;
  std::vector<changes> legs_;
  std::vector<changes> stock_;
  // Descriptions of accounts that are not set, collected while the legs are built; run() reports
  // the first.
  std::vector<std::string> missing_;
  // Changes of item_add and item_sale, as ledger::stock_move counts the stock rows.
  std::map<std::string, ledger::item_move> item_moves_;
  // The accounts and items of both the old and the new rows, so that one which a modify takes off
  // the note is still handed to the posting.
  std::set<std::string> accounts_, items_touched_;
  // Lines with a quantity, including those that get no stock row.
  uint32_t line_count_ = 0;
  changes line_keys_;
  uint32_t head_row_ = 0;
};

void note_posting::open_tables() {
  sr_ = &ledger::open_table(s_, "srmst", fs_);
  sd_ = &ledger::open_table(s_, "srdata", fs_);
  mr_ = &ledger::open_table(s_, "mr_trn", fs_);
  vou_ = &ledger::open_table(s_, "vou_trn", fs_);
  mst_ = &ledger::open_table(s_, "vou_mst", fs_);
  ledger::open_table(s_, "actmst", fs_);
  items_ = ledger::open_table_if_exists(s_, "items", fs_);
  // `lan` of stamp (logical): a single-user installation packs mr_trn after a removal.
  if (area* stamp = data::open_if_exists(s_, "stamp")) {
    // Record numbers start at 1, so 0 can stand for a table that was at eof and has no position to
    // restore.
    const uint32_t at = stamp->eof() ? 0 : stamp->recno();
    stamp->go_top();
    // The installation counts as shared only when `lan` exists, is logical and is true; an empty
    // table or another type means single-user.
    single_user_ = stamp->eof() || stamp->column("lan") < 0 ||
                   stamp->get("lan").type() != value::kind::logical || !stamp->get("lan").logical();
    if (at) stamp->go(at);
  }
}

void note_posting::find_sale_type() {
  const std::string code = ht("IM_SLTYPE");
  area* inv = ledger::open_table_if_exists(s_, "invsetup", fs_);
  bool found = false;
  if (inv) {
    const uint32_t keep = inv->eof() ? 0 : inv->recno();
    // Goes by record number through the stored rows; the first one not deleted with this code
    // wins, and the table is put back where it stood.
    for (uint32_t r = 1; r <= inv->reccount() && !found; ++r) {
      inv->go(r);
      if (!inv->deleted() && text_of(*inv, "sl_code") == code) {
        sale_type_ = inv->scatter();
        found = true;
      }
    }
    if (keep) inv->go(keep);
  }
  // A remove or cancel goes on without the sale type, since it builds no legs from it.
  if (!found && adds())
    throw base::failure("The note was not saved: the sale type " + code + " is not in the setup.");
}

void note_posting::check_date() {
  const base::date d = row_day(h_, "IM_DATE");
  // Without an `org_end` the year ends on `org_tdt`. Both ends of the range are allowed dates.
  const base::date end = ctx_.year.org_end.empty() ? ctx_.year.org_tdt : ctx_.year.org_end;
  if (d.empty() || d < ctx_.year.org_fdt || d > end)
    throw base::failure("The note was not saved: Date is Out of Financial Year");
  if (date_locked(s_, d))
    throw base::failure(std::string("The note was not saved: ") + data_locked);
}

// Collects the record numbers of everything the stored note put into the tables, and the opposite
// of its item movements. It needs the posting to exist already, because the check against the
// shown note goes through it.
void note_posting::find_stored() {
  const std::string key =
      ledger::key_prefix(*sr_, "imvrnum", {{"im_vr", value(kind_)}, {"im_num", value(old_num_)}});
  const std::vector<uint32_t> heads = ledger::rows_with_prefix(*sr_, "imvrnum", key);
  if (heads.empty())
    throw base::failure("The note " + kind_ + std::to_string(old_num_) +
                        " is not found; it was removed meanwhile.");
  old_head_ = heads.front();
  old_lines_ = note_lines(*sd_, kind_, old_num_);
  // Comes before the rows are used, so that a note changed since the form showed it is refused and
  // not overwritten.
  posting_->check_shown("srmst", old_head_, n_.shown, {{*sd_, old_lines_}}, note_changed);
  sr_->go(old_head_);
  stored_ = sr_->scatter(true);
  oldnet_ = row_number(stored_, "IM_NET_AMT");
  oldpty_ = row_text(stored_, "IM_PTY");
  if (mode_ == 7 && row_text(stored_, "IM_CANCEL") == "Y")
    throw base::failure("This Note Already Cancel");

  // Stock rows hold the number padded with zeros to 10 places: note 57 is looked up as 0000000057.
  const std::string ref = base::padl(std::to_string(old_num_), 10, '0');
  const std::string skey = ledger::key_prefix(*mr_, "mrrfvrty",
                                              {{"mrt_ref", value(ref)},
                                               {"mrt_vr", value(kind_)},
                                               {"mrt_sr", value(" ")},
                                               {"mrt_type", value("SR")}});
  for (uint32_t r : ledger::rows_with_prefix(*mr_, "mrrfvrty", skey)) {
    mr_->go(r);
    // The key is only a prefix, so the fields are compared again on the row itself.
    if (alltrim(mr_->text("mrt_ref")).substr(0, 10) != ref || text_of(*mr_, "mrt_sr") != "" ||
        text_of(*mr_, "mrt_type") != "SR")
      continue;
    old_stock_.push_back(r);
    // Only a line that moved stock moved the item's totals: it is undone so.
    const std::string code = text_of(*mr_, "mrt_icode");
    // The stored quantity goes in negated. On a modify line_rows adds the new one to the same
    // entry, so changing 5 to 7 leaves a change of 2 for the item.
    const decimal q = number_of(*mr_, "mrt_qty");
    if (items_ && ledger::row_of_code(*items_, "item_code", code)) {
      item_moves_[code] += ledger::stock_move("SR", kind_, text_of(*mr_, "mrt_io") == "I", -q);
      items_touched_.insert(code);
    }
  }

  const std::string bkey = ledger::key_prefix(*vou_, "sbillno",
                                              {{"vou_type", value("SR")},
                                               {"vou_abc", value(kind_)},
                                               {"vou_sr", value(" ")},
                                               {"vou_bno", value(std::to_string(old_num_))}});
  std::optional<std::pair<base::date, long long>> head;
  for (uint32_t r : ledger::rows_with_prefix(*vou_, "sbillno", bkey)) {
    vou_->go(r);
    // A prefix search for note 12 may also bring up 123, so the whole number has to match.
    if (text_of(*vou_, "vou_bno") != std::to_string(old_num_) || text_of(*vou_, "vou_sr") != "")
      continue;
    old_legs_.push_back(r);
    old_leg_set_.insert(r);
    accounts_.insert(text_of(*vou_, "vou_acode"));
    // The first leg's date and voucher number are the way to the `vou_mst` rows; without a leg
    // there are none to remove.
    if (!head) head.emplace(vou_->get("vou_date").day(), vou_->number("vou_no").to_ll());
  }
  if (head) {
    const std::string hkey = ledger::key_prefix(*mst_, "vmdtypno",
                                                {{"vm_date", value(head->first)},
                                                 {"vm_type", value("SR")},
                                                 {"vm_no", value(head->second)}});
    old_mst_ = ledger::rows_with_prefix(*mst_, "vmdtypno", hkey);
  }
}

// Builds the new `srmst` row from three sources: columns kept from the stored note, the form's
// header, and the totals with the sale type. A modify appends this row and removes the old one, so
// a column left out here is lost.
void note_posting::header_row() {
  const note_totals& t = n_.totals;
  // The columns no form carries are kept from the stored note on a modify.
  if (mode_ == 2)
    for (const char* c :
         {"IM_DSPATCH", "IM_DESTI", "IM_FRTPAY", "IM_GRSWGT", "IM_DRIVER", "IM_NOTPAD"})
      if (const value* v = cell(stored_, c)) head_.emplace_back(base::lower(c), *v);
  for (const char* c : {"IM_DATE", "IM_CCODE", "IM_PTY", "IM_PTYAD1", "IM_PTYAD2", "IM_PTYTOWN",
                        "IM_SLTYPE", "IM_PTYTIN", "IM_INCL", "IM_LIST", "IM_DISC", "IM_BC",
                        "IM_REFNO", "IM_REFDT", "IM_POS", "IM_IRN", "IM_IRNACK", "IM_EWAY"})
    if (const value* v = cell(h_, c)) head_.emplace_back(base::lower(c), *v);
  // `im_ok` goes in empty and is set by write() at the very end. `im_cancel` is empty too, so a
  // note that is written again carries no cancel mark.
  const std::pair<const char*, value> from_totals[] = {{"im_vr", value(kind_)},
                                                       {"im_num", value(num_)},
                                                       {"im_grs_amt", t.grsamt},
                                                       {"im_txb_amt", t.txbamt},
                                                       {"im_taxamt", t.taxamt},
                                                       {"schg_amt", t.cess},
                                                       {"schg_per", value(decimal())},
                                                       {"im_packing", t.packing},
                                                       {"im_postage", t.postage},
                                                       {"im_frtamt", t.freight},
                                                       {"im_tcsrt", t.tcsrt},
                                                       {"im_tcsamt", t.tcsamt},
                                                       {"im_ro", t.roff},
                                                       {"im_net_amt", t.netamt},
                                                       {"im_tpt", value(t.tpt)},
                                                       {"im_tptgst", value(t.tptgst)},
                                                       {"im_grno", value(t.grno)},
                                                       {"im_grdt", value(t.grdt)},
                                                       {"im_pmark", value(t.pmark)},
                                                       {"im_order", value(t.order)},
                                                       {"im_orddt", value(t.orddt)},
                                                       {"im_wgt", t.wgt},
                                                       {"im_no_case", t.cases},
                                                       {"im_no_bags", t.bags},
                                                       {"im_vehicle", value(t.vehicle)},
                                                       {"im_agcode", value(t.agcode)},
                                                       {"im_note", value(t.note)},
                                                       {"im_form", value(t.sform)},
                                                       {"im_gs", value(st("GS"))},
                                                       {"im_cancel", value("")},
                                                       {"im_reason", value("")},
                                                       {"im_ok", value("")}};
  for (const auto& [c, v] : from_totals) ledger::put(head_, c, v);
  head_ = ledger::known(*sr_, head_);
}

void note_posting::leg(const std::string& acode, const std::string& dc, const decimal& amt,
                       const std::string& desc, const std::string& source) {
  // Stands before the account test, so an account that is not set matters only when there is an
  // amount to post to it.
  if (amt.is_zero()) return;
  const std::string bno = std::to_string(num_);
  std::string refno = ht("IM_REFNO");
  // Only the first 10 characters of the reference go into the leg.
  if (refno.size() > 10) refno.resize(10);
  changes l = {{"vou_abc", value(kind_)},
               {"vou_sr", value(" ")},
               {"vou_bno", value(bno)},
               {"vou_ref", value(bno)},
               {"vou_acode", value(acode)},
               {"vou_dc", value(dc)},
               {"vou_amt", value(base::abs(amt))},
               {"vou_tct", value(ht("IM_BC") == "C" ? "C" : "T")},
               {"vou_scode", value(ht("IM_CCODE"))},
               {"vou_tpt", value(n_.totals.tpt)},
               {"vou_grno", value(n_.totals.grno)},
               {"vou_grdt", value(n_.totals.grdt)},
               {"vou_desc", value(desc)},
               {"vou_user", value(ctx_.user.user_name)},
               {"vou_drcrno", value(refno)},
               {"vou_drcrdt", value(row_day(h_, "IM_REFDT"))},
               {"vou_pos", value(ht("IM_POS"))},
               {"vou_sptag", value("")}};
  // An empty account does not stop the building; it is noted here and makes run() fail before the
  // write.
  if (alltrim(acode).empty()) missing_.push_back(source);
  accounts_.insert(alltrim(acode));
  legs_.push_back(ledger::known(*vou_, l));
}

// A charge: the reversing side when positive, the party side when negative.
void note_posting::signed_leg(const std::string& acode, const decimal& amt,
                              const std::string& source) {
  // On a credit note a freight of 50 is debited with 50, while a round-off of -0.40 is credited
  // with 0.40; leg() takes the absolute amount, so the sign survives only in the side.
  leg(acode, amt > decimal() ? reversing() : party_side(), amt, prefix(), source);
}

// A sale type with its own sale account posts the totals in one set of legs; otherwise each tax
// rate finds its accounts in `vatsetup`.
void note_posting::tax_legs() {
  if (!st("SALE_AC").empty())
    fixed_legs();
  else
    per_rate_legs();
}

void note_posting::fixed_legs() {
  const note_totals& t = n_.totals;
  const std::string rev = reversing();
  leg(st("SALE_AC"), rev, t.txbamt, prefix() + " " + ht("IM_PTY"),
      "the sale account of the sale type");
  // With "E" no GST leg is posted; the cess below still is.
  if (st("IGST_YN") != "E") {
    if (st("SC") == "S") {
      // One half is rounded and the other is what remains, so the two legs always add up to the
      // tax. Rounding both halves of 10.01 alike would miss it by a paisa.
      const decimal sgst = round(t.taxamt.div(decimal(2), 12), 2);
      leg(st("G_SGSTCD"), rev, sgst, prefix(), "the SGST account of the sale type");
      leg(st("G_CGSTCD"), rev, t.taxamt - sgst, prefix(), "the CGST account of the sale type");
    } else {
      leg(st("G_IGSTCD"), rev, t.taxamt, prefix(), "the IGST account of the sale type");
    }
  }
  leg(st("G_AGSTCD"), rev, t.cess, prefix(), "the cess account of the sale type");
}

void note_posting::per_rate_legs() {
  const note_totals& t = n_.totals;
  const std::string rev = reversing(), sc = st("SC");
  area* vat = ledger::open_table_if_exists(s_, "vatsetup", fs_);
  std::vector<table::row> sale_rows;  // GST sale tax rows, in stored order
  // Without `vatsetup` the list stays empty, and every rate then ends up among the missing
  // accounts.
  if (vat)
    for (uint32_t r = 1; r <= vat->reccount(); ++r) {
      vat->go(r);
      if (vat->deleted() || text_of(*vat, "vatgst1") != "G" || text_of(*vat, "type") != "Sale")
        continue;
      sale_rows.push_back(vat->scatter());
    }
  // Bills of supply and other kinds take the unregistered categories, as the sale
  // posting does; outside India is GXP.
  const setup::sale_scope scope{sc, st("GS") == "S" ? "S" : "G", st("INV_VR") == "G" ? "G" : "U",
                                "Y"};
  for (const rate_total& rt : t.rates) {
    const std::string cat = setup::sale_category(scope, !rt.taxamt.is_zero());
    const table::row* found = nullptr;
    for (const table::row& x : sale_rows) {
      if (row_text(x, "GROUP_CODE") != cat) continue;
      // With `SC` "S" the rows are matched on half the rate, otherwise on the whole: 18 percent
      // looks for 9 in `V_SGSTRT` or for 18 in `V_IGSTRT`. The first match in stored order is
      // taken.
      if (sc == "S" ? row_number(x, "V_SGSTRT") == rt.tax.div(decimal(2), 4)
                    : row_number(x, "V_IGSTRT") == rt.tax) {
        found = &x;
        break;
      }
    }
    // Names the category and rate, so that the failure message tells which row of the setup to
    // look at.
    const std::string src =
        "the GST sale rate row " + cat + " at " + rt.tax.normalized().str() + "%";
    if (!found) {
      missing_.push_back(src);
      continue;
    }
    leg(row_text(*found, "AC_CODE"), rev, rt.sale, prefix() + " " + ht("IM_PTY"), src);
    if (st("IGST_YN") == "E") continue;
    if (sc == "S") {
      // The remainder goes to CGST, as in fixed_legs, so each rate's tax is posted in full.
      const decimal sgst = round(rt.taxamt.div(decimal(2), 12), 2);
      leg(row_text(*found, "V_SGSTCD"), rev, sgst, prefix(), src + " (SGST)");
      leg(row_text(*found, "V_CGSTCD"), rev, rt.taxamt - sgst, prefix(), src + " (CGST)");
    } else {
      leg(row_text(*found, "V_IGSTCD"), rev, rt.taxamt, prefix(), src + " (IGST)");
    }
  }
  if (!t.cess.is_zero()) {
    std::string cess_ac;
    // The cess is posted once for the whole note, to the first cess account found on any of the
    // rows. When none has one, leg() gets an empty account and records it as missing.
    for (const table::row& x : sale_rows)
      if (!(cess_ac = row_text(x, "V_AGSTCD")).empty()) break;
    leg(cess_ac, rev, t.cess, prefix(), "the cess account of a GST sale rate row");
  }
}

void note_posting::charge_legs() {
  const note_totals& t = n_.totals;
  signed_leg(st("POSTAGE"), t.postage, "the postage account of the sale type");
  leg(st("TCS_CODE"), reversing(), t.tcsamt, prefix(), "the TCS account of the sale type");
  signed_leg(st("R_CODE"), t.roff, "the round-off account of the sale type");
  signed_leg(st("D_CODE"), t.freight, "the freight account of the sale type");
  // With "Y" the packing gets no leg of its own.
  if (st("PACK_TAX") != "Y")
    signed_leg(st("PACKING"), t.packing, "the packing account of the sale type");
  // The party leg.
  const std::string refno = ht("IM_REFNO");
  // A cash note is posted against the company's cash account instead of the party's.
  const std::string party = ht("IM_BC") == "C" ? alltrim(ctx_.company.org_cc) : ht("IM_CCODE");
  // The counterpart of the legs above: on a credit note, debits of 1000 for the sale and 90 each
  // for SGST and CGST face a party credit of 1180.
  leg(party, party_side(), t.netamt, prefix() + (refno.empty() ? "" : " AGT. BNO. " + refno),
      ht("IM_BC") == "C" ? "the cash account of the company" : "the party of the note");
}

// Makes one stock row for each line with a quantity, prepares the key values for the `srdata` rows
// and tries the lines against that table. The cursor's position is kept, as the form's lines are
// the ones being read.
void note_posting::line_rows() {
  if (!lines_) return;
  const base::date d = row_day(h_, "IM_DATE");
  const std::string sc = st("SC"), pty = ht("IM_PTY");
  const bool incl = ht("IM_INCL") == "Y";
  const uint32_t keep = lines_->eof() ? 0 : lines_->recno();
  for (uint32_t r = 1; r <= lines_->reccount(); ++r) {
    lines_->go(r);
    if (lines_->deleted() || !has_quantity(*lines_)) continue;
    // Counted before the `showstk` test: a line whose item shows no stock is still saved with the
    // note, but has no stock row and moves no totals.
    ++line_count_;
    const std::string code = text_of(*lines_, "id_icode");
    uint32_t ir = 0;
    if (items_ && !code.empty()) ir = ledger::row_of_code(*items_, "item_code", code);
    if (ir) {
      items_->go(ir);
      if (text_of(*items_, "showstk") == "N") continue;
    }
    const decimal qty = number_of(*lines_, "id_qty"), rate = number_of(*lines_, "id_tax");
    const decimal amt = number_of(*lines_, "id_amt");
    // When prices include tax, the tax is taken out of the amount: 118 at 18 percent gives 11800 /
    // 118 = 100.
    const decimal samt = incl ? round((amt * decimal(100)).div(decimal(100) + rate, 12), 2) : amt;
    changes row = {{"mrt_ref", value(base::padl(std::to_string(num_), 10, '0'))},
                   {"mrt_vr", value(kind_)},
                   {"mrt_sr", value(" ")},
                   {"mrt_io", value(kind_ == "C" ? "I" : "O")},
                   {"mrt_acode", value(ht("IM_CCODE"))},
                   {"mrt_icode", value(code)},
                   {"mrt_idesc", value(text_of(*lines_, "id_idesc"))},
                   {"mrt_qty", value(qty)},
                   {"mrt_rate", value(number_of(*lines_, "id_rate"))},
                   {"mrt_amt", value(samt)},
                   {"mrt_hsn", value(text_of(*lines_, "id_hsn"))},
                   {"mrt_unit", value(text_of(*lines_, "id_unit"))},
                   {"mrt_nart", value(prefix() + " TO " + pty)}};
    if (sc == "S") {
      // The tax is worked out on half the rate and stored for both parts: 100 at 18 percent gives
      // 9.00 as SGST and 9.00 as CGST. A line without tax gets no tax columns.
      const decimal half = rate.div(decimal(2), 4), part = percent(samt, half);
      if (!part.is_zero())
        row.insert(row.end(), {{"mrt_sgrt", value(half)},
                               {"mrt_sgamt", value(part)},
                               {"mrt_cgrt", value(half)},
                               {"mrt_cgamt", value(part)}});
    } else {
      const decimal whole = percent(samt, rate);
      if (!whole.is_zero())
        row.insert(row.end(), {{"mrt_igrt", value(rate)}, {"mrt_igamt", value(whole)}});
    }
    const decimal cess = number_of(*lines_, "id_schgper");
    row.insert(row.end(), {{"mrt_agrt", value(cess)}, {"mrt_agamt", value(percent(samt, cess))}});
    stock_.push_back(ledger::known(*mr_, row));
    if (ir) {
      // Adds to the same entry that find_stored filled with the old quantity negated, so only the
      // difference remains.
      item_moves_[code] += ledger::stock_move("SR", kind_, kind_ == "C", qty);
      items_touched_.insert(code);
    } else if (!code.empty()) {
      // A code that is not in the item master has no totals to move, but it is still passed on
      // among the touched items.
      items_touched_.insert(code);
    }
  }
  if (keep) lines_->go(keep);
  line_keys_ = ledger::known(*sd_, {{"id_num", value(num_)},
                                    {"id_vr", value(kind_)},
                                    {"id_date", value(d)},
                                    {"id_ccode", value(ht("IM_CCODE"))},
                                    {"id_gs", value(st("GS"))},
                                    {"id_cancel", value("")}});
  // Every line is checked against srdata before the first write.
  if (line_count_) {
    ledger::check_fits(*sd_, "srdata", line_keys_, "The note was not saved");
    // A trial run: the values are worked out for each line and thrown away, so that one that does
    // not fit raises its error now and not halfway through the copy.
    const gst::shared_columns shared(*lines_, *sd_);
    try {
      for (uint32_t r = 1; r <= lines_->reccount(); ++r) {
        lines_->go(r);
        if (!lines_->deleted() && has_quantity(*lines_)) shared.values(*lines_, *sd_);
      }
    } catch (const table::table_error& e) {
      throw base::failure(std::string("The note was not saved: ") + e.what());
    }
    if (keep) lines_->go(keep);
  }
}

// Puts together the whole document and posts it in one call. A modify removes the old rows and
// appends new ones, a remove only removes, and a cancel marks the header and lines but removes the
// stock rows and legs. For a new note the lists of old rows are empty, so the same code removes
// nothing.
void note_posting::write() {
  ledger::document d;
  d.undone = note_undone;
  d.undone_later = note_undone_later;

  ledger::table_writes head{"srmst"};
  if (mode_ == 2 || mode_ == 3) head.removes.push_back(old_head_);
  if (mode_ == 7)
    head.updates.emplace_back(
        old_head_,
        ledger::known(*sr_, {{"im_cancel", value("Y")}, {"im_reason", value(ht("IM_REASON"))}}));
  if (adds()) {
    head.appends.push_back(head_);
    // The mark that the note is in the books comes last.
    head.last.emplace_back(
        0, ledger::known(*sr_, {{"im_ok", value("Y")}, {"im_user", value(ctx_.user.user_name)}}));
  }
  ledger::table_writes lines{"srdata"};
  if (mode_ == 7) {
    // The lines of a cancelled note stay readable in `srdata`, with the mark on each.
    for (uint32_t r : old_lines_)
      lines.updates.emplace_back(r, ledger::known(*sd_, {{"id_cancel", value("Y")}}));
  } else {
    lines.removes = old_lines_;
  }
  if (adds() && line_count_) {
    // Must equal the number of rows the copy below adds; both leave out the lines without a
    // quantity.
    lines.copied = line_count_;
    // Called from within the posting, so this object and the line cursor must still be there at
    // that point.
    lines.copy = [this](area& sd) {
      gst::save_lines(*lines_, sd, line_keys_, table::condition(has_quantity));
    };
  }
  ledger::table_writes stock{"mr_trn"};
  stock.removes = old_stock_;
  ledger::table_writes legs{"vou_trn"};
  legs.removes = old_legs_;
  ledger::table_writes heads{"vou_mst"};
  heads.removes = old_mst_;
  if (adds()) {
    ledger::voucher v;
    const base::date day = row_day(h_, "IM_DATE");
    // The old legs are passed along because they are removed in this same document.
    v.key = {day, "SR", posting_->next_voucher(day, old_leg_set_)};
    v.legs = legs_;
    v.stock = stock_;
    v.running_totals = false;
    d.vouchers.push_back(std::move(v));
  }
  // An item whose old and new quantities cancel out is left out, so its totals are not touched.
  for (const auto& [code, m] : item_moves_)
    if (!m.add.is_zero() || !m.sale.is_zero()) d.item_moves[code] = m;
  // The header table must stay first: its written row is read back through front() below.
  d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
              std::move(heads)};
  // A cash note has no leg on the party, so the party is added here by name.
  accounts_.insert(ht("IM_CCODE"));
  d.accounts = accounts_;
  d.items = items_touched_;
  // A remove or cancel makes no audit entry here. For a modify the entry carries the old party and
  // net amount beside the new ones.
  if (adds())
    d.audit = ledger::audit_entry{kind_ == "C" ? "SL-CN" : "SL-DN",
                                  kind_ + std::to_string(num_),
                                  row_day(h_, "IM_DATE"),
                                  mode_ == 1,
                                  ht("IM_PTY"),
                                  oldpty_,
                                  n_.totals.netamt,
                                  oldnet_};
  posting_->post(d);
  // Filled in by the posting, so it can be read only after it.
  head_row_ = adds() ? d.tables.front().written.front() : old_head_;
}

// mr_trn packed when the installation is single-user; a table another user holds
// stays as it is (its removed rows marked deleted, which every reader skips).
void note_posting::pack_stock() {
  s_.close("mr_trn");
  table::area* mr = nullptr;
  try {
    // Packing needs the table for this session alone. If it cannot be had, `mr` stays null and the
    // pack is skipped without an error.
    mr = &s_.use("mr_trn", "mr_trn", true);
  } catch (const table::table_error&) {
  }
  try {
    if (mr) mr->pack();
  } catch (const table::table_error& e) {
    // The note is already saved at this point, so the message says so and the table is not left
    // open exclusively.
    s_.close("mr_trn");
    throw base::failure(
        std::string("The note was saved; its removed stock rows were not packed: ") + e.what());
  }
  s_.close("mr_trn");
  // Opened again the ordinary way for the code that runs after the save.
  ledger::open_table(s_, "mr_trn", fs_);
}

void note_posting::run() {
  kind_ = n_.kind;
  h_ = n_.header;
  old_num_ = row_number(h_, "IM_NUM").to_ll();
  num_ = old_num_;
  // A note being written is judged by its new totals, a remove or cancel by the net amount in the
  // header.
  const decimal net = adds() ? n_.totals.netamt : row_number(h_, "IM_NET_AMT");
  if (mode_ != 1 && mode_ != 2 && mode_ != 3 && mode_ != 7)
    throw base::failure("Unknown save mode " + std::to_string(mode_) + ".");
  // A user with "N" is refused a zero net in every mode. Others may still remove such a note, but
  // not save or cancel it.
  if (alltrim(ctx_.user.org_indel) == "N" && net.is_zero()) throw base::failure(not_authorised);
  if (mode_ != 3 && net.is_zero()) throw base::failure(zero_net);

  open_tables();
  find_sale_type();
  if (adds()) check_date();
  // Kept in an optional so that it can be ended on purpose before `mr_trn` is closed and packed.
  std::optional<ledger::posting> posting(std::in_place, s_, ctx_, fs_);
  posting_ = &*posting;
  // Held before the stored note is read and the number chosen, since both have to stay true until
  // the write.
  posting->hold(*sr_);
  if (mode_ != 1) find_stored();
  if (mode_ == 7) h_["IM_REASON"] = value(ht("IM_REASON"));
  if (adds()) {
    // A new note whose number is taken meanwhile gets the next one; a modified note keeps its own.
    // This comes before the header and legs, which contain the number.
    if (mode_ == 1 && find_note(s_, kind_, static_cast<long>(num_)))
      num_ = next_note_number(s_, kind_);
    header_row();
    tax_legs();
    charge_legs();
    line_rows();
    // The last check before the write: nothing is posted when any leg lacks its account.
    if (!missing_.empty())
      throw base::failure("The note was not saved: no account is set for " + missing_.front() +
                          ".");
  }
  write();
  // The posting must end before pack_stock closes the table, and `posting_` must not outlive it.
  posting.reset();
  posting_ = nullptr;
  // Only a save that removed stock rows leaves something to pack.
  if (mode_ != 1 && single_user_ && !old_stock_.empty()) pack_stock();
  if (adds()) {
    n_.header = h_;
    // The built row uses lower-case names and the header upper-case ones, so the names are
    // converted on the way back to the caller.
    for (const auto& [c, v] : head_) n_.header[base::upper(c)] = v;
    n_.header["IM_NUM"] = value(num_);
    n_.header["IM_OK"] = value("Y");
    n_.header["IM_USER"] = value(ctx_.user.user_name);
    sr_ = &ledger::open_table(s_, "srmst", fs_);
    // Leaves `srmst` on the saved note, so the caller can go on from the current row.
    sr_->go(head_row_);
  }
  // What the form showed no longer matches the stored rows, so it is forgotten.
  n_.shown = {};
}

}  // namespace

// Gives the date, type and number of the voucher that holds the note's legs, taken from the first
// leg that matches. The result is empty when the note has none, and `vou_trn` is put back on the
// row it stood on.
std::optional<ledger::voucher_key> note_voucher(table::session& s, const std::string& kind,
                                                long long num) {
  area& vou = data::open(s, "vou_trn");
  const std::string key = ledger::key_prefix(vou, "sbillno",
                                             {{"vou_type", value("SR")},
                                              {"vou_abc", value(kind)},
                                              {"vou_sr", value(" ")},
                                              {"vou_bno", value(std::to_string(num))}});
  const uint32_t at = vou.eof() ? 0 : vou.recno();
  std::optional<ledger::voucher_key> out;
  for (uint32_t r : ledger::rows_with_prefix(vou, "sbillno", key)) {
    vou.go(r);
    // The key finds by prefix, so the number is compared in full here as well.
    if (text_of(vou, "vou_bno") != std::to_string(num)) continue;
    out = ledger::voucher_key{vou.get("vou_date").day(), "SR", vou.number("vou_no").to_ll()};
    break;
  }
  if (at) vou.go(at);
  return out;
}

// Runs one save in the mode set in `note.addmod`. On a failure thrown before or during the write,
// `note` is as the caller passed it; after a successful save its header holds the final number and
// the stored values.
void crpost2(table::session& s, runtime::context& ctx, sale_note& note, area* lines,
             table::filesystem& fs) {
  note_posting(s, ctx, note, lines, fs).run();
}

}  // namespace vemo::gst::notes
