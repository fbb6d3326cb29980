/*
 * Turns a debit note held in a form's header, its totals and the cursor of lines into one ledger
 * document, and posts it. The run checks the input, opens the tables, takes the hold on the header
 * table, settles the number or gathers the stored rows, builds the new rows in memory and hands
 * everything over in a single call. A change is a removal plus an append, so stored and new
 * quantities meet in one map and cancel out. The steps share the class's members, so their order
 * matters.
 */
#include "vat/purchases/prpost2.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/notes/posting_rows.h"
#include "gst/purchase/entry.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"
#include "table/order.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/posting_parts.h"

namespace vemo::vat::purchases {

namespace {

using base::alltrim;
using gst::notes::posting_rows::row_day;
using gst::notes::posting_rows::row_number;
using gst::notes::posting_rows::row_text;
using table::area;
using table::changes;
using table::trimmed;
using table::value;

constexpr const char* not_saved = "The debit note was not saved";

// The row of prmst holding `num` of kind `vr` by imvrnum; 0 when none.
uint32_t return_row(area& pr, const std::string& vr, long long num) {
  // The key prefix only narrows the search; the row's own number and its deletion mark decide. The
  // area is left on the row found, and 0 can stand for none because record numbers start at 1.
  const std::string key =
      ledger::key_prefix(pr, "imvrnum", {{"im_vr", value(vr)}, {"im_num", value(num)}});
  for (uint32_t r : ledger::rows_with_prefix(pr, "imvrnum", key)) {
    pr.go(r);
    if (!pr.deleted() && pr.number("im_num").to_ll() == num) return r;
  }
  return 0;
}

// Serves one save: the lists and maps start empty and fill up as the steps run, so run() is called
// once per object.
class posting {
 public:
  posting(table::session& s, runtime::context& ctx, return_save& r, table::filesystem& fs)
      : s_(s), ctx_(ctx), r_(r), fs_(fs), mode_(r.addmod) {}

  void run() {
    if (mode_ != 1 && mode_ != 2 && mode_ != 3)
      throw base::failure("Unknown save mode " + std::to_string(mode_) + ".");
    // A delete needs neither a net amount, a cursor nor a date from the form; find_stored() checks
    // the stored date instead.
    if (mode_ != 3 && r_.totals.netamt.is_zero()) throw base::failure(return_zero_net);
    vr_ = row_text(r_.header, "IM_VR");
    if (vr_.empty()) vr_ = "D";
    num_ = row_number(r_.header, "IM_NUM").to_ll();
    // Number 0 passes only for an addition with a proposed number, which is drawn below once the
    // hold is taken.
    if (num_ <= 0 && !(mode_ == 1 && r_.proposed))
      throw base::failure(std::string(not_saved) + ": Enter Invoice No.");
    open_tables();
    if (mode_ != 3) {
      date_ = row_day(r_.header, "IM_DATE");
      check_date(date_);
      read_lines();
    }
    // `hold` lives until run() returns and posting_ points at it, so a step that uses posting_
    // must run inside this scope. The number is looked up only after the hold on prmst, so that
    // the answer still stands when the header row is appended.
    ledger::posting hold(s_, ctx_, fs_);
    posting_ = &hold;
    hold.hold(*pr_);
    if (mode_ == 1) {
      // With a proposed 42 already stored the next number is drawn, while a free 42 is kept; a
      // typed 42 that is stored is refused.
      if (r_.proposed || num_ <= 0) {
        if (num_ <= 0 || return_row(*pr_, vr_, num_)) num_ = next_return_number(*pr_);
      } else if (return_row(*pr_, vr_, num_)) {
        throw base::failure(return_number_taken);
      }
    } else {
      find_stored();
    }
    // build() comes after find_stored() because it needs the stored legs to number the voucher,
    // and adds the new quantities to the stored ones already taken off.
    if (mode_ != 3) build();
    write();
  }

 private:
  void open_tables() {
    pr_ = &ledger::open_table(s_, "prmst", fs_);
    pd_ = &ledger::open_table(s_, "prdata", fs_);
    mr_ = &ledger::open_table(s_, "mr_trn", fs_);
    vou_ = &ledger::open_table(s_, "vou_trn", fs_);
    mst_ = &ledger::open_table(s_, "vou_mst", fs_);
    items_ = ledger::open_table_if_exists(s_, "items", fs_);
    keeps_stock_ = alltrim(ctx_.company.org_stk) == "Y";
  }

  // Runs on the new date and, for a change or delete, on the stored date too, so a note can
  // neither leave a locked period nor enter one. An empty year bound sets no limit, and org_end
  // takes the place of org_tdt when it is filled.
  void check_date(base::date d) {
    const base::date end = ctx_.year.org_end.empty() ? ctx_.year.org_tdt : ctx_.year.org_end;
    if (d.empty() || (!ctx_.year.org_fdt.empty() && d < ctx_.year.org_fdt) ||
        (!end.empty() && d > end))
      throw base::failure(std::string(not_saved) + ": Date is Out of Financial Year");
    if (gst::purchase::period_locked(s_, d))
      throw base::failure(std::string(not_saved) + ": " + gst::purchase::period_lock);
  }

  void read_lines() {
    tmp_ = s_.find("purtmp");
    if (!tmp_) throw base::failure(std::string(not_saved) + ": its lines (purtmp) are not open.");
    const uint32_t keep = tmp_->eof() ? 0 : tmp_->recno();
    tmp_->scan([&](area& a) {
      // The same test on id_qty stands in build() and in the copy in write(); lines_.size() is
      // announced as the number of rows copied, so the three must agree.
      if (a.number("id_qty").is_zero()) return;
      lines_.push_back({a.text("id_icode"), a.text("id_idesc", trimmed::right),
                        a.text("id_unit", trimmed::right), a.number("id_qty"),
                        a.number("id_rate"), a.number("id_amt")});
    });
    if (keep >= 1 && keep <= tmp_->reccount()) tmp_->go(keep);
  }

  void find_stored() {
    old_head_ = return_row(*pr_, vr_, num_);
    posting_->check_shown("prmst", old_head_, r_.shown);
    if (!old_head_ || !own_return(*pr_)) throw base::failure(return_gone);
    pr_->go(old_head_);
    check_date(pr_->day("im_date"));
    // The party comes from the stored row, since the form may hold another one by now and the old
    // legs are filed under the old party.
    const std::string party = base::padr(pr_->text("im_ccode", trimmed::right), 4);
    const std::string digits = std::to_string(num_);
    old_lines_ = document_lines(*pr_, *pd_, false);
    // The second check takes in the lines, which can be found only once the header row is known.
    posting_->check_shown("prmst", old_head_, r_.shown, {{*pd_, old_lines_}});
    for (uint32_t r : old_lines_) {
      pd_->go(r);
      // Stored quantities go in negative: a stored 5 and a new 3 leave -2, and a delete leaves -5.
      moves_[alltrim(pd_->text("id_icode"))] -= pd_->number("id_qty");
      codes_.insert(alltrim(pd_->text("id_icode")));
    }
    if (keeps_stock_) {
      const std::string skey = ledger::key_prefix(
          *mr_, "mrrfvrty",
          {{"mrt_ref", value(base::padl(digits, 10, '0'))}, {"mrt_vr", value(vr_)}});
      for (uint32_t r : ledger::rows_with_prefix(*mr_, "mrrfvrty", skey)) {
        mr_->go(r);
        // The tag's prefix holds the reference and the kind but not the type, so other stock rows
        // with the same reference are sorted out here.
        if (mr_->text("mrt_type", trimmed::right) == "PR" &&
            mr_->text("mrt_vr", trimmed::right) == vr_)
          old_stock_.push_back(r);
      }
    }
    std::set<std::string> heads;
    const std::string bkey = ledger::key_prefix(*vou_, "supbill",
                                                {{"vou_supp", value(party)},
                                                 {"vou_type", value("PR")},
                                                 {"vou_abc", value(vr_)},
                                                 {"vou_bno", value(digits)}});
    for (uint32_t r : ledger::rows_with_prefix(*vou_, "supbill", bkey)) {
      vou_->go(r);
      // The whole number is compared, so note 12 does not take the legs of note 120 with it.
      if (vou_->text("vou_bno", trimmed::both) != digits) continue;
      old_legs_.push_back(r);
      // Accounts of the old legs stay in the set even when the new voucher no longer uses them, so
      // both reach the document.
      accounts_.insert(vou_->text("vou_acode"));
      // Legs of one voucher give the same key, so the set yields each voucher header once.
      heads.insert(
          ledger::voucher_key{vou_->day("vou_date"), "PR", vou_->number("vou_no").to_ll()}.text());
    }
    for (const std::string& k : heads)
      for (uint32_t r : ledger::rows_with_prefix(*mst_, "vmdtypno", k)) old_mst_.push_back(r);
  }

  // An unset account is not refused here; it makes a leg with an empty account, which
  // check_voucher() reports by its source.
  std::string set(const char* t, const char* c) { return alltrim(data::setting(s_, t, c)); }

  void build() {
    const table::row& h = r_.header;
    const totals_fields& f = r_.totals;
    const totals_info& i = r_.info;
    sltype_ = row_text(h, "IM_SLTYPE");
    if (sltype_ != "PST" && sltype_ != "PIS" && sltype_ != "TPD")
      throw base::failure(std::string(not_saved) + ": the purchase type " + sltype_ +
                          " is not known.");
    party_ = row_text(h, "IM_CCODE");
    cash_ = row_text(h, "IM_BC") == "C";
    pty_ = row_text(h, "IM_PTY");
    for (const auto& [col, v] : h) head_.emplace_back(base::lower(col), v);
    // The settled number replaces the form's, and im_ok stays blank until the header's last write.
    const std::pair<const char*, value> totals[] = {
        {"im_vr", value(vr_)},
        {"im_num", value(decimal(num_))},
        {"im_note", value(i.narr)},
        {"im_cancel", value("")},
        {"im_ok", value("")}};
    for (const auto& [c, v] : totals) ledger::put(head_, c, v);
    for (const auto& [c, v] : header_figures(f, i)) ledger::put(head_, c, v);
    ledger::put(head_, "im_tax", value(one_rate(f.rates)));
    head_ = ledger::known(*pr_, head_);
    ledger::check_fits(*pr_, "prmst", head_, not_saved);
    line_keys_ = ledger::known(*pd_, {{"id_num", value(decimal(num_))},
                                      {"id_vr", value(vr_)},
                                      {"id_date", value(date_)},
                                      {"id_ccode", value(party_)}});
    const gst::shared_columns shared(*tmp_, *pd_);
    // A trial run over the lines: each is built as it will be saved and checked against prdata,
    // and the result is dropped.
    tmp_->scan([&](area& a) {
      if (a.number("id_qty").is_zero()) return;
      changes c = shared.values(a, *pd_);
      for (const auto& [k, v] : line_keys_) ledger::put(c, k, v);
      ledger::check_fits(*pd_, "prdata", c, not_saved);
    });
    legs();
    // The legs about to be removed are passed along so the numbering can leave them out. stock()
    // follows because its rows carry the number.
    const std::set<uint32_t> leaving(old_legs_.begin(), old_legs_.end());
    number_ = posting_->next_voucher(date_, leaving);
    stock();
  }

  void legs() {
    const std::vector<setup_row> setup = vat_setup_rows(s_, fs_);
    const totals_fields& f = r_.totals;
    const std::string desc = "DR.NO. " + std::to_string(num_);
    auto add = [&](const std::string& acode, const char* dc, const decimal& amt,
                   const std::string& source) { legs_.push_back({acode, dc, amt, desc, source}); };
    add(cash_ ? alltrim(ctx_.company.org_cc) : party_, "D", f.netamt,
        cash_ ? "the cash account" : "the party");
    // Types PIS and TPD carry their tax in the goods amount: 1000.00 less 50.00 plus 47.50 gives
    // one credit of 997.50. With a discount of 10.00 and a round-off of 0.50 the party's debit
    // must then be 988.00.
    const decimal goods = f.grsamt - f.dis1amt + f.taxamt;
    // Throws, so the code after a call can use the row it looked up.
    auto missing = [&](const std::string& what, const decimal& rate) {
      throw base::failure(std::string(not_saved) + ": Purchase A/c Not Found in VAT Setup (" +
                          what + " at " + rate.str(2) + " %).");
    };
    if (sltype_ == "PIS") {
      const std::string form = row_text(r_.header, "IM_FORM");
      const setup_row* r = setup_for(setup, "POT", 0, &form);
      if (!r) missing("POT form " + form, 0);
      add(r->ac_code, "C", goods, "the VAT setup");
    } else if (sltype_ == "TPD") {
      add(set("pursetup", "taxpaidcd"), "C", goods, "Tax Paid A/c of the purchase setup");
    } else {
      for (const rate_row& row : f.rates) {
        // Rate 0 is filed under its own group. A 5.00 row with 200.00 and tax 10.00 makes two
        // credits; a row without tax makes one.
        const std::string group = row.tax.is_zero() ? "PSF" : "PST";
        const setup_row* r = setup_for(setup, group, row.tax);
        if (!r) missing(group, row.tax);
        add(r->ac_code, "C", row.sale, "the VAT setup");
        if (!row.tax.is_zero() && !row.taxamt.is_zero())
          add(r->vat_code, "C", row.taxamt,
              "the VAT setup (VAT A/c of " + group + " at " + row.tax.str(2) + " %)");
      }
    }
    if ((sltype_ == "PST" || sltype_ == "TPD") && !f.schgamt.is_zero())
      add(set("pursetup", "purschac"), "C", f.schgamt, "the surcharge A/c of the purchase setup");
    // Voucher amounts stay positive and the sign picks the side: a round-off of -0.40 becomes a
    // debit of 0.40.
    auto signed_leg = [&](const decimal& amt, const char* col, const char* plus, const char* minus,
                          const char* what) {
      if (amt.is_zero()) return;
      add(set("pursetup", col), amt.sign() > 0 ? plus : minus, base::abs(amt), what);
    };
    signed_leg(f.discnet, "rebac", "D", "C", "Rebate& Disc. of the purchase setup");
    signed_leg(f.postage, "postac", "C", "D", "Postage A/c of the purchase setup");
    signed_leg(f.packing, "pckac", "C", "D", "Packing A/c of the purchase setup");
    signed_leg(f.frtamt, "focac", "C", "D", "F.O.C I/Ward A/c of the purchase setup");
    signed_leg(f.roff, "roac", "C", "D", "R/off A/c of the purchase setup");
    check_voucher(legs_, not_saved);
  }

  void stock() {
    const std::string digits = std::to_string(num_);
    const std::string nart = "DR.NO. " + digits + " TO " + alltrim(pty_);
    for (const line_row& l : lines_) {
      codes_.insert(alltrim(l.icode));
      // Trimmed codes as keys let differently padded spellings of an item net against each other.
      // This happens even when no stock rows are kept.
      moves_[alltrim(l.icode)] += l.qty;
      if (!keeps_stock_) continue;
      stock_.push_back(ledger::known(*mr_, {{"mrt_num", value(number_)},
                                            {"mrt_date", value(date_)},
                                            {"mrt_type", value("PR")},
                                            {"mrt_ref", value(base::padl(digits, 10, '0'))},
                                            {"mrt_vr", value(vr_)},
                                            {"mrt_io", value("O")},
                                            {"mrt_acode", value(party_)},
                                            {"mrt_icode", value(l.icode)},
                                            {"mrt_qty", value(l.qty)},
                                            {"mrt_rate", value(l.rate)},
                                            {"mrt_idesc", value(l.idesc)},
                                            {"mrt_unit", value(l.unit)},
                                            {"mrt_amt", value(l.amt)},
                                            {"mrt_nart", value(nart)}}));
      ledger::check_fits(*mr_, "mr_trn", stock_.back(), not_saved);
    }
  }

  changes leg_cols(const leg& l) const {
    const std::string digits = std::to_string(num_);
    // find_stored() looks legs up by vou_supp, vou_type, vou_abc and vou_bno, so these values must
    // be written just as it searches for them.
    changes c = {{"vou_acode", value(l.acode)}, {"vou_dc", value(l.dc)},
                 {"vou_amt", value(l.amt)},     {"vou_desc", value(l.desc)},
                 {"vou_abc", value(vr_)},       {"vou_bno", value(digits)},
                 {"vou_ref", value(digits)},    {"vou_tct", value(cash_ ? "C" : "T")},
                 {"vou_supp", value(party_)},   {"vou_tpt", value(r_.info.tpt)},
                 {"vou_grno", value(r_.info.grno)}};
    c = ledger::known(*vou_, c);
    ledger::check_fits(*vou_, "vou_trn", c, not_saved);
    return c;
  }

  void write() {
    const bool adds = mode_ != 3;
    ledger::document d;
    d.undone = return_undone;
    d.undone_later = return_undone_later;
    d.check_accounts = false;  // check_voucher() has named the source of every leg's account
    ledger::table_writes head{"prmst"}, lines{"prdata"}, stock{"mr_trn"}, legs{"vou_trn"},
        heads{"vou_mst"};
    if (old_head_) head.removes.push_back(old_head_);
    lines.removes = old_lines_;
    stock.removes = old_stock_;
    legs.removes = old_legs_;
    heads.removes = old_mst_;
    // Quantities that cancel out and codes not in the item table move nothing; a code is widened
    // to four characters for the lookup, 7 to 0007.
    if (items_)
      for (const auto& [code, dq] : moves_)
        if (!dq.is_zero() &&
            ledger::row_of_code(*items_, "item_code", base::padl(alltrim(code), 4, '0')))
          d.item_moves[code] += ledger::stock_move("PR", "", false, dq);
    if (adds) {
      head.appends.push_back(head_);
      // The mark that the return is complete comes last.
      head.last.emplace_back(0, changes{{"im_ok", value("Y")}});
      lines.copied = static_cast<uint32_t>(lines_.size());
      lines.copy = [this](area& pd) {
        gst::save_lines(*tmp_, pd, line_keys_, table::condition([](const area& a) {
          return !a.number("id_qty").is_zero();
        }));
      };
      stock.appends = stock_;
      ledger::voucher v;
      v.key = {date_, "PR", number_};
      v.running_totals = false;
      for (const leg& l : legs_) {
        v.legs.push_back(leg_cols(l));
        accounts_.insert(l.acode);
      }
      d.vouchers.push_back(std::move(v));
    }
    // The header goes first because the row written for it is read from the front below.
    d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
                std::move(heads)};
    d.accounts = accounts_;
    if (keeps_stock_) d.items = codes_;
    posting_->post(d);
    if (adds) {
      pr_->go(d.tables.front().written.front());
      r_.header["IM_NUM"] = value(decimal(num_));
    } else if (old_head_ && old_head_ <= pr_->reccount()) {
      pr_->go(old_head_);
    }
  }

  struct line_row {
    std::string icode, idesc, unit;
    decimal qty, rate, amt;
  };

  table::session& s_;
  runtime::context& ctx_;
  return_save& r_;
  table::filesystem& fs_;
  int mode_;
  std::string vr_, sltype_, party_, pty_;
  // num_ is the debit note's number, number_ its voucher's.
  long long num_ = 0, number_ = 0;
  bool keeps_stock_ = false, cash_ = false;
  base::date date_;
  area *pr_ = nullptr, *pd_ = nullptr, *mr_ = nullptr, *vou_ = nullptr, *mst_ = nullptr,
       *items_ = nullptr, *tmp_ = nullptr;
  ledger::posting* posting_ = nullptr;
  std::vector<line_row> lines_;
  std::vector<leg> legs_;
  uint32_t old_head_ = 0;
  std::vector<uint32_t> old_lines_, old_stock_, old_legs_, old_mst_;
  // Item code -> the quantity returned: the goods go out, as the stock rows say, so
  // that a rollback's recount of the stock rows gives the same totals.
  std::map<std::string, decimal> moves_;
  std::set<std::string> accounts_, codes_;
  changes head_, line_keys_;
  std::vector<changes> stock_;
};

}  // namespace

bool own_return(const table::area& pr) {
  // Reads the current row without moving; a table without these columns gives false.
  if (pr.eof() || pr.deleted() || pr.column("im_vr") < 0) return false;
  const std::string t = pr.column("im_sltype") < 0 ? "" : pr.text("im_sltype", trimmed::right);
  return pr.text("im_vr", trimmed::right) == "D" && (t == "PST" || t == "PIS" || t == "TPD");
}

long long next_return_number(table::area& pr) {
  table::order& o = ledger::tag_of(pr, "imvrnum");
  const table::tag_store& t = o.entries();
  const size_t len = static_cast<size_t>(o.key_len());
  const uint32_t rows = pr.reccount();
  const uint32_t here = pr.eof() ? 0 : pr.recno();
  long long best = 0;
  // The last live row of each kind letter, kind by kind.
  for (auto e = t.first(); e;) {
    const std::string kind = e->key.substr(0, 1);
    // Filler bytes of 0xFF sort after the kind's keys, so the search starts at its end and walks
    // back. Later keys of a kind hold higher numbers, so the first live row ends the walk, and the
    // jump past `top` reaches the next kind. Kinds ending at 41 and 57 give 58; an empty table
    // gives 1.
    const std::string top = kind + std::string(len > 1 ? len - 1 : 0, '\xff');
    for (auto x = t.before({top, std::numeric_limits<uint32_t>::max()});
         x && x->key.substr(0, 1) == kind; x = t.before(*x)) {
      if (x->recno > rows) continue;
      pr.go(x->recno);
      if (pr.deleted()) continue;
      best = std::max(best, pr.number("im_num").to_ll());
      break;
    }
    e = t.after({top, std::numeric_limits<uint32_t>::max()});
  }
  if (here && here <= pr.reccount()) pr.go(here);
  return best + 1;
}

void prpost2(table::session& s, runtime::context& ctx, return_save& r, table::filesystem& fs) {
  posting(s, ctx, r, fs).run();
}

}  // namespace vemo::vat::purchases
