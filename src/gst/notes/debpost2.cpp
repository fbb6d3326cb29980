#include "gst/notes/debpost2.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/debit_lines.h"
#include "gst/notes/posting_rows.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::alltrim;
using base::decimal;
using base::round;
using table::area;
using table::changes;
using table::value;

using namespace posting_rows;

constexpr const char* not_saved = "The note was not saved: ";

bool has_quantity(const area& c) {
  return c.column("id_qty") >= 0 && !c.number("id_qty").is_zero();
}

// A GST purchase row of vatsetup.
struct tax_row {
  std::string group, ac, sgstcd, cgstcd, igstcd, agstcd, extcd;
  decimal sgrt, cgrt, igrt;
};

// Where a rate row's tax goes: the setup row sought and how the tax is split.
struct tax_plan {
  std::string group;
  bool by_sgst = true;  // sought by its SGST % (R / 2), else by IGST % (R)
  bool local = true;    // SGST + CGST, else IGST
  bool whole = false;   // SGST to whole rupees (PCS)
};
std::optional<tax_plan> plan_of(const std::string& type, bool zero, bool reverse) {
  auto local = [](const char* g) { return tax_plan{g, true, true, false}; };
  auto central = [](const char* g) { return tax_plan{g, false, false, false}; };
  if (type == "PSR") return local(zero ? "GFR" : "GTR");
  if (type == "PSU") return local(reverse ? "GTU" : "GFU");
  if (type == "PCS") return zero ? local("GFR") : tax_plan{"PCS", true, true, true};
  if (type == "PCC") return central(zero ? "GFC" : "PCC");
  if (type == "PIM") return central("PIM");
  if (type == "PCR") return central(zero ? "GFC" : "GTC");
  if (type == "PCU") return central(reverse ? "GTU" : "GFN");
  if (type == "SSR") return local(zero ? "SFR" : "STR");
  if (type == "SSU") return local("STU");
  if (type == "SCR") return central(zero ? "SFC" : "STC");
  if (type == "SCU") return central(reverse ? "STN" : "SFN");
  return std::nullopt;
}
// The lookup rate of a plan: R / 2 or R; 0 for the groups of untaxed rows.
decimal plan_rate(const tax_plan& p, const std::string& type, const decimal& r, bool reverse) {
  const bool untaxed =
      (type == "PSU" || type == "PCU" || type == "SSU" || type == "SCU") && !reverse;
  if (untaxed || r.is_zero()) return decimal();
  return p.by_sgst ? r.div(decimal(2), 4) : r;
}

class debit_posting {
 public:
  debit_posting(table::session& s, runtime::context& ctx, purchase_note& n, area* lines,
                table::filesystem& fs)
      : s_(s), ctx_(ctx), n_(n), lines_(lines), fs_(fs), mode_(n.addmod) {}
  bool run();

 private:
  bool adds() const { return mode_ == 1 || mode_ == 2; }
  std::string ht(const char* col) const { return row_text(h_, col); }
  std::string word() const { return debit_word(kind_); }
  std::string reversing() const { return kind_ == "C" ? "D" : "C"; }
  std::string party_side() const { return kind_ == "C" ? "C" : "D"; }
  bool reverse() const { return ht("IM_REVERS") == "Y"; }

  void open_tables();
  void check_date(base::date d);
  void find_stored();
  void header_row();
  void read_setup();
  const tax_row* setup_row(const std::string& group, bool by_sgst, const decimal& rate) const;
  void leg(const std::string& acode, const std::string& dc, const decimal& amt,
           const std::string& source, const changes& more = {});
  void legs();
  void line_rows();
  void write();

  table::session& s_;
  runtime::context& ctx_;
  purchase_note& n_;
  area* lines_;
  table::filesystem& fs_;
  int mode_;

  area* pr_ = nullptr;
  area* pd_ = nullptr;
  area* mr_ = nullptr;
  area* vou_ = nullptr;
  area* mst_ = nullptr;
  area* act_ = nullptr;
  area* items_ = nullptr;
  ledger::posting* posting_ = nullptr;

  std::string kind_, type_;
  long long num_ = 0;
  base::date day_;
  table::row h_;
  std::vector<tax_row> setup_;

  // The stored note.
  uint32_t old_head_ = 0;
  table::row stored_;
  decimal oldnet_;
  std::string oldpty_;
  std::vector<uint32_t> old_lines_, old_stock_, old_legs_, old_mst_;
  std::set<uint32_t> old_leg_set_;
  base::date old_day_;
  long long old_no_ = 0;

  // What is written.
  changes head_;
  std::vector<changes> legs_, stock_;
  std::vector<std::string> missing_;
  std::map<std::string, ledger::item_move> item_moves_;
  std::set<std::string> accounts_, items_touched_;
  uint32_t line_count_ = 0;
  changes line_keys_;
};

void debit_posting::open_tables() {
  pr_ = &ledger::open_table(s_, "prmst", fs_);
  pd_ = &ledger::open_table(s_, "prdata", fs_);
  mr_ = &ledger::open_table(s_, "mr_trn", fs_);
  vou_ = &ledger::open_table(s_, "vou_trn", fs_);
  mst_ = &ledger::open_table(s_, "vou_mst", fs_);
  act_ = &ledger::open_table(s_, "actmst", fs_);
  items_ = ledger::open_table_if_exists(s_, "items", fs_);
}

void debit_posting::check_date(base::date d) {
  const base::date end = ctx_.year.org_end.empty() ? ctx_.year.org_tdt : ctx_.year.org_end;
  if (d.empty() || d < ctx_.year.org_fdt || d > end)
    throw base::failure(std::string(not_saved) + debit_out_of_year);
  if (debit_locked(s_, d)) throw base::failure(std::string(not_saved) + debit_lock);
}

void debit_posting::find_stored() {
  const uint32_t head = find_debit(s_, kind_, num_);
  if (!head)
    throw base::failure("The note " + kind_ + std::to_string(num_) +
                        " is not found; it was removed meanwhile.");
  old_head_ = head;
  pr_->go(old_head_);
  const std::string owner = text_of(*pr_, "im_ccode");
  old_lines_ = note_lines(*pd_, kind_, num_, &owner);
  posting_->check_shown("prmst", old_head_, n_.shown, {{*pd_, old_lines_}}, note_changed);
  pr_->go(old_head_);
  stored_ = pr_->scatter(true);
  oldnet_ = row_number(stored_, "IM_NET_AMT");
  oldpty_ = row_text(stored_, "IM_PTY");
  if (row_text(stored_, "IM_CANCEL") == "Y") throw base::failure(debit_cancelled);

  for (uint32_t r : old_lines_) {
    pd_->go(r);
    if (const std::string code = text_of(*pd_, "id_icode"); !code.empty())
      items_touched_.insert(code);
  }

  const std::string ref = base::padl(std::to_string(num_), 10, '0');
  const std::string skey = ledger::key_prefix(*mr_, "mrrfvrty",
                                              {{"mrt_ref", value(ref)},
                                               {"mrt_vr", value(kind_)},
                                               {"mrt_sr", value(" ")},
                                               {"mrt_type", value("DN")}});
  for (uint32_t r : ledger::rows_with_prefix(*mr_, "mrrfvrty", skey)) {
    mr_->go(r);
    if (text_of(*mr_, "mrt_ref") != ref || text_of(*mr_, "mrt_type") != "DN") continue;
    old_stock_.push_back(r);
    // Only a row that moved stock moved its item's totals: it is undone so.
    const std::string code = text_of(*mr_, "mrt_icode");
    if (items_ && ledger::row_of_code(*items_, "item_code", code)) {
      item_moves_[code] += ledger::stock_move("DN", kind_, text_of(*mr_, "mrt_io") == "I",
                                              -number_of(*mr_, "mrt_qty"));
    }
    if (!code.empty()) items_touched_.insert(code);
  }

  const std::string bno = std::to_string(num_);
  const std::string bkey = ledger::key_prefix(*vou_, "sbillno",
                                              {{"vou_type", value("DN")},
                                               {"vou_abc", value(kind_)},
                                               {"vou_sr", value(" ")},
                                               {"vou_bno", value(bno)}});
  for (uint32_t r : ledger::rows_with_prefix(*vou_, "sbillno", bkey)) {
    vou_->go(r);
    if (text_of(*vou_, "vou_bno") != bno || number_of(*vou_, "vou_pno").to_ll() != num_) continue;
    old_legs_.push_back(r);
    old_leg_set_.insert(r);
    accounts_.insert(text_of(*vou_, "vou_acode"));
    old_day_ = vou_->get("vou_date").day();
    old_no_ = vou_->number("vou_no").to_ll();
  }
  if (old_no_) {
    const std::string hkey = ledger::key_prefix(
        *mst_, "vmdtypno",
        {{"vm_date", value(old_day_)}, {"vm_type", value("DN")}, {"vm_no", value(old_no_)}});
    old_mst_ = ledger::rows_with_prefix(*mst_, "vmdtypno", hkey);
  }
}

void debit_posting::header_row() {
  const debit_totals& t = n_.totals;
  // A modify keeps the stored columns that no form carries.
  if (mode_ == 2)
    for (const auto& [c, v] : stored_) head_.emplace_back(base::lower(c), v);
  for (const auto& [c, v] : h_) ledger::put(head_, base::lower(c), v);
  const std::pair<const char*, value> from_totals[] = {
      {"im_vr", value(kind_)},
      {"im_num", value(num_)},
      {"im_date", value(day_)},
      {"im_pbdt", value(day_)},
      {"im_grs_amt", t.grsamt},
      {"im_txb_amt", t.txbamt},
      {"im_psgst", t.sgst},
      {"im_pcgst", t.cgst},
      {"im_pigst", t.igst},
      {"im_pagst", t.agst},
      {"im_extcess", t.extcess},
      {"im_packing", t.packing},
      {"im_postage", t.postage},
      {"im_frtamt", t.freight},
      {"im_discnet", t.discount},
      {"im_ro", t.roff},
      {"im_net_amt", t.netamt},
      {"im_tpt", value(t.tpt)},
      {"im_grno", value(t.grno)},
      {"im_grdt", value(t.grdt)},
      {"im_agcode", value(t.agcode)},
      {"im_agtcom", t.agtcom},
      {"im_note", value(t.note)},
      {"im_gstrt", t.gstrt},
      {"im_gstamt", t.gstamt},
      {"im_remarks", value(t.remarks)},
      {"im_tcsamt", t.tcsamt},
      {"im_itcdt", value(t.itcdt)},
      {"im_vehicle", value(t.vehicle)},
      {"im_supcd", value(t.supcd)},
      {"im_supnm", value(t.supnm)},
      {"im_tptgst", value(t.tptgst)},
      {"im_gs", value(type_.rfind("P", 0) == 0 ? "G" : "S")},
      {"im_cancel", value("")},
      {"im_reason", value("")},
      {"im_ok", value("")}};
  for (const auto& [c, v] : from_totals) ledger::put(head_, c, v);
  head_ = ledger::known(*pr_, head_);
  ledger::check_fits(*pr_, "prmst", head_, "The note was not saved");
}

void debit_posting::read_setup() {
  area* vs = ledger::open_table_if_exists(s_, "vatsetup", fs_);
  if (!vs) return;
  const uint32_t keep = vs->eof() ? 0 : vs->recno();
  vs->scan([&](area& a) {
    if (text_of(a, "type") != "Purc" || text_of(a, "vatgst1") != "G") return;
    setup_.push_back({text_of(a, "group_code"), text_of(a, "ac_code"), text_of(a, "v_sgstcd"),
                      text_of(a, "v_cgstcd"), text_of(a, "v_igstcd"), text_of(a, "v_agstcd"),
                      text_of(a, "ext_cescd"), number_of(a, "v_sgstrt"), number_of(a, "v_cgstrt"),
                      number_of(a, "v_igstrt")});
  });
  if (keep) vs->go(keep);
}

const tax_row* debit_posting::setup_row(const std::string& group, bool by_sgst,
                                        const decimal& rate) const {
  for (const tax_row& r : setup_)
    if ((group.empty() || r.group == group) && (by_sgst ? r.sgrt : r.igrt) == rate) return &r;
  return nullptr;
}

void debit_posting::leg(const std::string& acode, const std::string& dc, const decimal& amt,
                        const std::string& source, const changes& more) {
  if (amt.is_zero()) return;
  const debit_totals& t = n_.totals;
  const std::string bno = std::to_string(num_);
  std::string desc = word() + bno;
  if (!alltrim(t.note).empty()) desc += " " + alltrim(t.note);
  if (const std::string pcr = ht("IM_PCRNO"); !pcr.empty())
    desc += (kind_ == "C" ? " VIDE DR NO " : " VIDE CR NO ") + pcr;
  changes l = {{"vou_abc", value(kind_)},
               {"vou_sr", value(" ")},
               {"vou_bno", value(bno)},
               {"vou_ref", value(bno)},
               {"vou_pno", value(num_)},
               {"vou_acode", value(alltrim(acode))},
               {"vou_dc", value(dc)},
               {"vou_amt", value(amt)},
               {"vou_tct", value(ht("IM_BC") == "C" ? "C" : "T")},
               {"vou_supp", value(ht("IM_CCODE"))},
               {"vou_tpt", value(t.tpt)},
               {"vou_grno", value(t.grno)},
               {"vou_bdt", value(day_)},
               {"vou_itcdt", value(t.itcdt)},
               {"vou_drcrno", value(ht("IM_REFNO"))},
               {"vou_drcrdt", value(row_day(h_, "IM_REFDT"))},
               {"vou_pos", value(ht("IM_POS"))},
               {"vou_pcrno", value(ht("IM_PCRNO"))},
               {"vou_pcrdt", value(row_day(h_, "IM_PCRDT"))},
               {"vou_desc", value(desc)},
               {"vou_user", value(ctx_.user.user_name)},
               {"vou_sptag", value("")}};
  l.insert(l.end(), more.begin(), more.end());
  if (alltrim(acode).empty()) missing_.push_back(source);
  accounts_.insert(alltrim(acode));
  legs_.push_back(ledger::known(*vou_, l));
}

void debit_posting::legs() {
  const debit_totals& t = n_.totals;
  const std::string rev = reversing(), own = party_side();
  const bool rc = reverse();
  const std::string party = ht("IM_BC") == "C" ? alltrim(ctx_.company.org_cc) : ht("IM_CCODE");
  leg(party, own, t.netamt,
      ht("IM_BC") == "C" ? "the cash account of the company" : "the party of the note");

  // Posting heads: one row per head, in the order the lines first name them.
  std::vector<purchase::rate_row> rates = t.rates;
  if (row_text(h_, "OTH_COL") == "Y" && lines_) {
    rates.clear();
    const uint32_t keep = lines_->eof() ? 0 : lines_->recno();
    lines_->scan([&](area& a) {
      if (!has_quantity(a)) return;
      const std::string head = text_of(a, "id_pcolcd");
      auto it = std::find_if(rates.begin(), rates.end(),
                             [&](const purchase::rate_row& r) { return r.pcolcd == head; });
      if (it == rates.end()) {
        rates.push_back({decimal(), number_of(a, "id_ptax"), decimal(), head});
        it = rates.end() - 1;
      }
      it->sale += number_of(a, "id_amt");
      it->taxamt += number_of(a, "id_ptaxamt");
    });
    if (keep) lines_->go(keep);
  }
  decimal reverse_tax;
  const tax_row* last_row = nullptr;
  for (const purchase::rate_row& r : rates) {
    const std::optional<tax_plan> plan = plan_of(type_, r.tax.is_zero(), rc);
    if (!plan) continue;
    const decimal rate = plan_rate(*plan, type_, r.tax, rc);
    const tax_row* row = setup_row(plan->group, plan->by_sgst, rate);
    if (!row)
      throw base::failure(std::string(no_purchase_row) + "(group " + plan->group + " at " +
                          rate.normalized().str() + "%): the note was not saved.");
    last_row = row;
    const std::string src =
        "the GST purchase row " + plan->group + " at " + rate.normalized().str() + "%";
    const bool own_head = row_text(h_, "OTH_COL") == "Y";
    leg(own_head ? r.pcolcd : row->ac, rev, r.sale, own_head ? "the posting head of a line" : src);
    if (plan->local) {
      const decimal sgst = round(r.taxamt.div(decimal(2), 12), plan->whole ? 0 : 2);
      leg(row->sgstcd, rev, sgst, src + " (SGST)");
      leg(row->cgstcd, rev, r.taxamt - sgst, src + " (CGST)");
    } else {
      leg(row->igstcd, rev, r.taxamt, src + " (IGST)");
    }
    reverse_tax += r.taxamt;
  }
  if (!t.agst.is_zero()) {
    leg(last_row ? last_row->agstcd : std::string(), rev, t.agst,
        "the cess account of the GST purchase row");
    reverse_tax += t.agst;
  }
  if (!t.extcess.is_zero()) {
    std::string ext;
    for (const tax_row& x : setup_)
      if (x.sgrt + x.cgrt + x.igrt == decimal(28)) {
        ext = x.extcd;
        break;
      }
    leg(ext, rev, t.extcess, "the extra cess account of the GST purchase row at 28%");
    reverse_tax += t.extcess;
  }
  // Under reverse charge the taxes are the company's own: one leg on rev_tax.
  if (rc && !reverse_tax.is_zero())
    leg(data::setting(s_, "setup", "rev_tax"), own, reverse_tax,
        "the reverse-charge tax account (rev_tax of the setup)");
  auto acc = [&](const char* col) { return alltrim(data::setting(s_, "pursetup", col)); };
  auto by_sign = [&](const decimal& x, bool party_when_positive) {
    return (x > decimal()) == party_when_positive ? own : rev;
  };
  leg(acc("rebac"), by_sign(t.discount, true), base::abs(t.discount),
      "the discount account of the purchase setup");
  leg(acc("postac"), rev, t.postage, "the postage account of the purchase setup");
  leg(acc("pckac"), rev, t.packing, "the packing account of the purchase setup");
  leg(acc("tcs_ac"), rev, t.tcsamt, "the TCS account of the purchase setup");
  if (!t.freight.is_zero()) {
    leg(acc("focac"), by_sign(t.freight, false), base::abs(t.freight),
        "the freight account of the purchase setup",
        {{"vou_gstrt", value(t.gstrt)},
         {"vou_gstamt", value(t.gstamt)},
         {"vou_lc", value(type_ == "PSR" ? "S" : "C")}});
    if (!t.gstamt.is_zero()) {
      const std::string src =
          "the GST purchase row of freight at " + t.gstrt.normalized().str() + "%";
      const debit_group g = group_of(type_);
      if (g == debit_group::local || g == debit_group::local_unregd) {
        const tax_row* row = setup_row("", true, t.gstrt.div(decimal(2), 4));
        const decimal sgst = round(t.gstamt.div(decimal(2), 12), 0);
        leg(row ? row->sgstcd : "", rev, sgst, src + " (SGST)");
        leg(row ? row->cgstcd : "", rev, t.gstamt - sgst, src + " (CGST)");
      } else {
        const tax_row* row = setup_row("", false, t.gstrt);
        leg(row ? row->igstcd : "", rev, t.gstamt, src + " (IGST)");
      }
    }
  }
  leg(acc("roac"), by_sign(t.roff, false), base::abs(t.roff),
      "the round-off account of the purchase setup");
}

void debit_posting::line_rows() {
  if (!lines_) return;
  const std::string pty = ht("IM_PTY"), pcr = ht("IM_PCRNO");
  const std::string nart =
      word() + std::to_string(num_) + " TO " + pty + (pcr.empty() ? "" : " VIDE CR NO " + pcr);
  const uint32_t keep = lines_->eof() ? 0 : lines_->recno();
  for (uint32_t r = 1; r <= lines_->reccount(); ++r) {
    lines_->go(r);
    if (lines_->deleted() || !has_quantity(*lines_)) continue;
    ++line_count_;
    const std::string code = text_of(*lines_, "id_icode");
    uint32_t ir = 0;
    if (items_ && !code.empty()) ir = ledger::row_of_code(*items_, "item_code", code);
    if (ir) {
      items_->go(ir);
      if (text_of(*items_, "showstk") == "N") continue;
    }
    const decimal qty = number_of(*lines_, "id_qty"), rate = number_of(*lines_, "id_ptax");
    const bool split = !number_of(*lines_, "id_psgamt").is_zero();
    const decimal half = rate.div(decimal(2), 4);
    changes row = {{"mrt_ref", value(base::padl(std::to_string(num_), 10, '0'))},
                   {"mrt_vr", value(kind_)},
                   {"mrt_sr", value(" ")},
                   {"mrt_io", value(kind_ == "C" ? "I" : "O")},
                   {"mrt_acode", value(ht("IM_CCODE"))},
                   {"mrt_icode", value(code)},
                   {"mrt_qty", value(qty)},
                   {"mrt_rate", value(number_of(*lines_, "id_rate"))},
                   {"mrt_idesc", value(text_of(*lines_, "id_idesc"))},
                   {"mrt_hsn", value(text_of(*lines_, "id_hsn"))},
                   {"mrt_unit", value(text_of(*lines_, "id_unit"))},
                   {"mrt_amt", value(number_of(*lines_, "id_amt"))},
                   {"mrt_sgrt", value(split ? half : decimal())},
                   {"mrt_cgrt", value(split ? half : decimal())},
                   {"mrt_igrt", value(split ? decimal() : rate)},
                   {"mrt_sgamt", value(number_of(*lines_, "id_psgamt"))},
                   {"mrt_cgamt", value(number_of(*lines_, "id_pcgamt"))},
                   {"mrt_igamt", value(number_of(*lines_, "id_pigamt"))},
                   {"mrt_agrt", value(number_of(*lines_, "id_pagrt"))},
                   {"mrt_agamt", value(number_of(*lines_, "id_pagamt"))},
                   {"mrt_nart", value(nart)},
                   {"mrt_pno", value(num_)},
                   {"mrt_free", value(decimal())},
                   {"mrt_batch", value("")},
                   {"mrt_sptag", value("")}};
    stock_.push_back(ledger::known(*mr_, row));
    if (ir) {
      item_moves_[code] += ledger::stock_move("DN", kind_, kind_ == "C", qty);
    }
    if (!code.empty()) items_touched_.insert(code);
  }
  if (keep) lines_->go(keep);
  line_keys_ = ledger::known(*pd_, {{"id_num", value(num_)},
                                    {"id_vr", value(kind_)},
                                    {"id_date", value(day_)},
                                    {"id_ccode", value(ht("IM_CCODE"))},
                                    {"id_gs", value(type_.rfind("P", 0) == 0 ? "G" : "S")},
                                    {"id_cancel", value("")}});
  // Every line is checked against prdata before the first write.
  if (line_count_) {
    ledger::check_fits(*pd_, "prdata", line_keys_, "The note was not saved");
    const gst::shared_columns shared(*lines_, *pd_);
    try {
      for (uint32_t r = 1; r <= lines_->reccount(); ++r) {
        lines_->go(r);
        if (!lines_->deleted() && has_quantity(*lines_)) shared.values(*lines_, *pd_);
      }
    } catch (const table::table_error& e) {
      throw base::failure(std::string(not_saved) + e.what());
    }
    if (keep) lines_->go(keep);
  }
}

void debit_posting::write() {
  ledger::document d;
  d.undone = note_undone;
  d.undone_later = note_undone_later;

  ledger::table_writes head{"prmst"};
  if (mode_ == 2 || mode_ == 3) head.removes.push_back(old_head_);
  if (mode_ == 7) {
    changes c = {{"im_cancel", value("Y")}};
    if (h_.count("IM_REASON")) c.emplace_back("im_reason", value(ht("IM_REASON")));
    head.updates.emplace_back(old_head_, ledger::known(*pr_, c));
  }
  if (adds()) {
    head.appends.push_back(head_);
    // The mark that the note is in the books comes last.
    head.last.emplace_back(
        0, ledger::known(*pr_, {{"im_ok", value("Y")}, {"im_user", value(ctx_.user.user_name)}}));
  }
  ledger::table_writes lines{"prdata"};
  lines.removes = old_lines_;
  if (adds() && line_count_) {
    lines.copied = line_count_;
    lines.copy = [this](area& pd) {
      gst::save_lines(*lines_, pd, line_keys_, table::condition(has_quantity));
    };
  }
  ledger::table_writes stock{"mr_trn"};
  stock.removes = old_stock_;
  ledger::table_writes legs{"vou_trn"};
  legs.removes = old_legs_;
  ledger::table_writes heads{"vou_mst"};
  heads.removes = old_mst_;
  ledger::table_writes party{"actmst"};
  if (adds()) {
    ledger::voucher v;
    // A modify on the voucher's own date keeps its number.
    const long long no = mode_ == 2 && old_no_ && old_day_ == day_
                             ? old_no_
                             : posting_->next_voucher(day_, old_leg_set_);
    v.key = {day_, "DN", no};
    v.legs = legs_;
    v.stock = stock_;
    v.running_totals = false;
    d.vouchers.push_back(std::move(v));
    // The party's type, proposed by its next purchase-side document.
    if (act_->column("pltype") >= 0)
      if (const uint32_t pr = ledger::row_of_code(*act_, "act_code", ht("IM_CCODE")))
        party.updates.emplace_back(pr, changes{{"pltype", value(type_)}});
  }
  for (const auto& [code, m] : item_moves_)
    if (!m.add.is_zero() || !m.sale.is_zero()) d.item_moves[code] = m;
  d.tables = {std::move(head), std::move(lines), std::move(stock), std::move(legs),
              std::move(heads)};
  if (!party.updates.empty()) d.tables.push_back(std::move(party));
  if (adds()) accounts_.insert(ht("IM_CCODE"));
  accounts_.erase("");
  d.accounts = accounts_;
  d.items = items_touched_;
  if (adds())
    d.audit = ledger::audit_entry{kind_ == "C" ? "PR-CN" : "PR-DN",
                                  kind_ + std::to_string(num_),
                                  day_,
                                  mode_ == 1,
                                  ht("IM_PTY"),
                                  oldpty_,
                                  n_.totals.netamt,
                                  oldnet_,
                                  {}};
  posting_->post(d);
  if (adds())
    pr_->go(d.tables.front().written.front());
  else if (mode_ == 7)
    pr_->go(old_head_);
}

bool debit_posting::run() {
  if (mode_ != 1 && mode_ != 2 && mode_ != 3 && mode_ != 7)
    throw base::failure("Unknown save mode " + std::to_string(mode_) + ".");
  kind_ = n_.kind;
  if (kind_ != "D" && kind_ != "C") throw base::failure("Unknown note kind " + kind_ + ".");
  h_ = n_.header;
  num_ = row_number(h_, "IM_NUM").to_ll();
  day_ = row_day(h_, "IM_DATE");
  type_ = base::upper(ht("IM_SLTYPE"));
  if (adds() && n_.totals.netamt.is_zero()) throw base::failure(debit_zero_net);
  if (num_ <= 0) throw base::failure(std::string(not_saved) + "Enter Invoice No.");
  open_tables();
  if (adds()) {
    check_date(day_);
    if (!plan_of(type_, false, false))
      throw base::failure(std::string(not_saved) + "the purchase type " + type_ + " is not known.");
    read_setup();
  }
  std::optional<ledger::posting> posting(std::in_place, s_, ctx_, fs_);
  posting_ = &*posting;
  posting->hold(*pr_);
  if (mode_ != 1) {
    find_stored();
    if (!adds() && oldnet_.is_zero()) return false;
    check_date(row_day(stored_, "IM_DATE"));
  } else if (find_debit(s_, kind_, num_)) {
    throw base::failure(debit_number_taken);
  }
  if (adds()) {
    header_row();
    legs();
    line_rows();
    if (!missing_.empty())
      throw base::failure(std::string(not_saved) + "no account is set for " + missing_.front() +
                          ".");
  }
  write();
  posting.reset();
  posting_ = nullptr;
  if (adds()) {
    for (const auto& [c, v] : head_) n_.header[base::upper(c)] = v;
    n_.header["IM_OK"] = value("Y");
  }
  n_.shown = {};
  return true;
}

}  // namespace

std::optional<ledger::voucher_key> debit_voucher(table::session& s, const std::string& kind,
                                                 long long num) {
  area& vou = data::open(s, "vou_trn");
  const std::string bno = std::to_string(num);
  const std::string key = ledger::key_prefix(vou, "sbillno",
                                             {{"vou_type", value("DN")},
                                              {"vou_abc", value(kind)},
                                              {"vou_sr", value(" ")},
                                              {"vou_bno", value(bno)}});
  const uint32_t at = vou.eof() ? 0 : vou.recno();
  std::optional<ledger::voucher_key> out;
  for (uint32_t r : ledger::rows_with_prefix(vou, "sbillno", key)) {
    vou.go(r);
    if (text_of(vou, "vou_bno") != bno || number_of(vou, "vou_pno").to_ll() != num) continue;
    out = ledger::voucher_key{vou.get("vou_date").day(), "DN", vou.number("vou_no").to_ll()};
    break;
  }
  if (at) vou.go(at);
  return out;
}

bool debpost2(table::session& s, runtime::context& ctx, purchase_note& note, area* lines,
              table::filesystem& fs) {
  return debit_posting(s, ctx, note, lines, fs).run();
}

}  // namespace vemo::gst::notes
