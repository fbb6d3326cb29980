#pragma once
// The sale posting behind gstpost1, open to the other sale bills that store their
// rows the same way (billmst, billdata, mr_trn, the "SL" voucher, challan marks)
// through the one document posting: a kind of sale derives from it and words the
// steps marked virtual (its header values, consignee, legs) its own way. Internal
// to the sale postings; callers use gstpost1 or their own posting's header.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "base/text.h"
#include "data/settings.h"
#include "gst/sales/bill.h"
#include "gst/sales/gstpost1.h"
#include "gst/sales/post_rows.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::detail {

using base::alltrim;
using base::decimal;
using table::area;
using table::changes;

// One voucher of the sale: the sale voucher or a further one.
struct out_voucher {
  std::vector<changes> legs;
  bool header = true;    // ticket purchase of net 0 has none
  bool follows = false;  // the claim: the sale's number + 1 without looking again
  long long no = 0;
};

// The tables and words of the document a kind of sale stores: the sale bill's
// unless a derived posting says otherwise (a sale return: srmst, srdata, "SR",
// goods coming in; the lines' quantities move the running totals as
// ledger::stock_move counts their type).
struct sale_doc {
  const char* head = "billmst";
  const char* lines = "billdata";
  const char* type = "SL";   // the voucher's and the stock rows' type
  const char* io = "O";      // mrt_io of the stock rows
  bool challan_bill = true;  // a challan mark also names the document (inv_no, inv_dt, inv_vr)
  const char* audit = "Sale";
};

// A leg whose account is missing refuses the save with `source` named.
struct pending_leg {
  changes row;
  std::string source;
};

// What a stored bill gives when it is posted again (the repost): the legs of its
// vouchers, not numbered, and its stock rows (mrt_num left to the caller).
struct rebuilt_bill {
  std::vector<out_voucher> vouchers;
  std::vector<changes> stock;
  std::set<std::string> accounts;
  std::vector<std::string> missing;  // legs without an account, by their source
};

class sale_posting {
 public:
  sale_posting(table::session& s, runtime::context& ctx, sale_bill& bill, table::area* lines,
               const post_hooks& hooks, table::filesystem& fs)
      : s_(s), ctx_(ctx), bill_(bill), hooks_(hooks), fs_(fs), mode_(bill.addmod), given_(lines) {}

  virtual ~sale_posting() = default;
  sale_posting(const sale_posting&) = delete;
  sale_posting& operator=(const sale_posting&) = delete;

  void run();
  // The rows of the stored bill in the header record (billmst's columns as they
  // stand) with its stored `lines`, built as run() builds them, nothing written
  // and no number drawn. Throws base::failure when its sale type is missing.
  rebuilt_bill rebuild(std::vector<table::row> lines);

 protected:
  // --- settings and rows
  std::string ps(std::string_view col) {
    auto it = pset_.find(std::string(col));
    if (it == pset_.end())
      it = pset_.emplace(std::string(col), data::setting(s_, "printset", col)).first;
    return it->second;
  }
  std::string st(std::string_view col) const { return post::text(sale_type_, col); }
  decimal stn(std::string_view col) const { return post::number(sale_type_, col); }
  std::string ht(std::string_view col) const { return post::text(h_, col); }
  decimal hn(std::string_view col) const { return post::number(h_, col); }
  base::date hd(std::string_view col) const { return post::day(h_, col); }
  table::row row_at(area& a, uint32_t r, bool memo = false) {
    a.go(r);
    return a.scatter(memo);
  }

  void open_tables();
  void find_sale_type();
  void find_stored();
  void take_back();
  // The steps a kind of sale words its own way.
  // The net amount the totals form left (add and modify).
  virtual decimal entered_net() const { return bill_.totals.netamt; }
  virtual void header_values();
  virtual void consignee_and_party(changes& head);
  // Whether the consignee columns take the typed consignee (else the party's master).
  virtual bool consignee_typed(const table::row& party) const {
    return post::text(party, "AM_MS") == "D" || kind_ == "P" || st("inv_vr") == "O";
  }
  virtual std::string printed_number(const changes& head);
  // Whether the stored bill's lines come off the item totals when it is taken out.
  virtual bool stored_moved_stock() const { return true; }
  virtual void sale_legs();
  void bill_level_legs();
  void per_rate_legs();
  void charge_legs();
  void party_legs();
  virtual void further_vouchers();
  void line_rows();
  void numbers();
  void check_all();
  void write();
  void closing();

  // --- legs
  changes base_leg(const std::string& tct) const;
  void leg(out_voucher& v, const std::string& acode, const std::string& dc, const decimal& amt,
           const std::string& desc, const std::string& source, const changes& more = {},
           std::string tct = {});
  virtual std::string word() const { return cash_memo() ? "CM NO. " : "BILL NO. "; }
  virtual std::string key_text() const { return kind_ + alltrim(series_) + std::to_string(num_); }
  bool cash_memo() const { return ht("IM_BC") == "C"; }
  virtual bool export_bill() const { return kind_ == "P" || st("inv_vr") == "O"; }
  std::string tail(const decimal& x) const {
    return " " + ht("IM_CURR") + " " + post::num_text(x, 12, 2) + " @ Rs. " +
           post::num_text(hn("IM_CURRS"), 10, 2);
  }
  std::string plain() const { return word() + (printed_.empty() ? key_text() : printed_); }
  std::string key_form() const { return word() + key_text(); }
  std::string export_on(const decimal& x) const {
    if (!export_bill()) return plain();
    if (printed_.empty()) return key_form() + tail(x);
    return word() + printed_ + tail(base::abs(hn("IM_GRS_EXP")));
  }
  std::string igst_export_on(const decimal& x) const {
    if (printed_.empty() || !export_bill()) return export_on(x);
    return word() + printed_ + ht("IM_CURR") + " " +
           post::num_text(base::abs(hn("IM_GRS_EXP")), 12, 2) + " @ Rs. " +
           post::num_text(hn("IM_CURRS"), 10, 2);
  }
  std::optional<table::row> tax_row(std::string_view type, std::string_view category,
                                    const decimal* sg, const decimal* cg, const decimal* ig);
  std::optional<table::row> charge_row(const decimal& rate);
  uint32_t item_row(const std::string& code);
  // A column of the item at row ir (not 0).
  std::string item_text(uint32_t ir, std::string_view col) {
    items_->go(ir);
    return post::text(*items_, col);
  }
  decimal item_number(uint32_t ir, std::string_view col) {
    items_->go(ir);
    return post::number(*items_, col);
  }
  uint32_t challan_row(const decimal& n);

  long long highest_bill();
  long long next_voucher(base::date d);

  table::session& s_;
  runtime::context& ctx_;
  sale_bill& bill_;
  const post_hooks& hooks_;
  table::filesystem& fs_;
  int mode_;
  sale_doc doc_;
  table::area* given_;  // the bill's lines as the caller hands them

  area* bm_ = nullptr;
  area* bd_ = nullptr;
  area* mr_ = nullptr;
  area* vou_ = nullptr;
  area* mst_ = nullptr;
  area* act_ = nullptr;
  area* items_ = nullptr;
  area* chl_ = nullptr;
  ledger::posting* posting_ = nullptr;  // the posting hold while the bill is saved

  std::string kind_, series_;
  long long num_ = 0;      // the number the bill is saved under
  long long old_num_ = 0;  // the stored bill's number
  table::row h_;           // the header record, then the values posted
  table::row sale_type_;
  std::vector<table::row> lines_;
  std::string printed_;
  bool keeps_stock_ = false;
  bool single_user_ = true;
  // Set by a kind of sale that words these rules otherwise.
  std::string zero_net_refusal_;  // a new or changed bill of net 0: refused with it, else skipped
  bool delete_needs_right_ = false;  // a delete without the delete right is refused
  bool stock_networked_ = false;     // updtstk runs in a network installation too
  bool stock_rows_stay_ = false;     // a delete leaves the stock rows and the item totals
  ledger::totals_later* totals_later_ = nullptr;  // balances and stock updated at a run's end
  bool writes_stock_ = true;  // the lines write stock rows and move the item totals
  bool unstocked_rows_ = false;  // lines of an item shown without stock get rows too
  bool audited_ = true;       // an add or change writes the audit row
  bool chl_pick_ = false;
  std::map<std::string, std::string> pset_;
  std::map<std::string, uint32_t> item_rows_;  // item code -> its row, as first found

  // The stored bill.
  uint32_t old_head_ = 0;
  uint32_t head_row_ = 0;  // the saved bill's header row
  decimal oldnet_;
  std::string oldpty_;
  std::vector<uint32_t> old_lines_, old_stock_, old_legs_, old_mst_;
  std::set<uint32_t> old_leg_set_;

  // What the posting writes.
  changes head_;
  area* tmpbill_ = nullptr;
  int line_count_ = 0;  // lines that move goods
  changes line_keys_;   // the bill's columns over each line row
  std::vector<changes> new_stock_;
  std::vector<out_voucher> vouchers_;
  std::vector<std::string> missing_;  // legs without an account
  std::map<std::string, decimal> item_delta_;
  std::map<uint32_t, changes> chl_marks_;
  std::map<uint32_t, changes> line_marks_;  // cancel: id_cancel
  changes party_changes_;
  std::optional<ledger::audit_entry> audit_;
  std::set<std::string> accounts_, items_list_;
  std::string mesg_;
  decimal margin_total_;
  base::date vdate_;
};

}  // namespace vemo::gst::detail
