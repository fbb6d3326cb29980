/*
 * Builds the text of a bill register and saves it as a report file. register_writer reads the
 * setup rows, collects the vouchers that touch a selected account into a map, settles a party for
 * each, and prints them in map order while the totals build up. The legs are read through one
 * shared vou_trn area whose current record moves with each go, so values wanted from a leg are
 * taken before another leg is visited. pbrep and sbrep differ just in the kind they pass on.
 */
#include "vat/registers/vat_register.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::vat {

namespace {

using base::decimal;

// The account types that can stand as a voucher's party. Both bill() and voucher_party() depend on
// this test, so a type added here changes who is named as well as which legs make up the bill
// amount.
bool party_nature(const std::string& t) { return t == "1002" || t == "1004" || t == "0602"; }

struct setup_row {
  std::string type, group_code, ac_code, vat_code, sur_ac;
  decimal vat_rate;
};

// A voucher of the work list: date, type, number; and its party.
struct voucher_key {
  base::date day;
  std::string type;
  long no = 0;
  // Compares day, then type, then number, in order of declaration. This is also the printing order
  // of the register, since work_ is a map keyed on it.
  auto operator<=>(const voucher_key&) const = default;
};

struct codes {
  std::string normal, boldon, boldoff, doubon, douboff, elite, cond;
};
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}
codes codes_for(int psf) {
  // Anything but the printer gets empty strings, so heading() can join the codes in without a test
  // and the screen text carries no control bytes.
  if (psf != 2) return {};
  return {bytes({27, 80, 18}), bytes({27, 69}), bytes({27, 70}), bytes({14}),
          bytes({20}),         bytes({27, 77}), bytes({15})};
}

std::string centred(const std::string& s, size_t w) {
  if (s.size() >= w) return s.substr(0, w);
  // An odd blank goes to the right: 5 characters in 40 leave 35, of which 17 go before and 18
  // after.
  const size_t left = (w - s.size()) / 2;
  return std::string(left, ' ') + s + std::string(w - s.size() - left, ' ');
}
std::string fit(const std::string& s, size_t w) {
  return s.size() >= w ? s.substr(0, w) : s + std::string(w - s.size(), ' ');
}
std::string amount(const decimal& x, int w, bool blank_zero) {
  if (blank_zero && x.is_zero()) return std::string(static_cast<size_t>(w), ' ');
  const std::string t = x.str(2);
  // Text too long for the column becomes asterisks instead of being cut, so the columns stay
  // aligned and no shortened figure can pass for the real one.
  return static_cast<int>(t.size()) > w ? std::string(static_cast<size_t>(w), '*')
                                        : base::padl(t, w);
}
std::string filled_left(const std::string& s, size_t w) {
  return s.size() >= w ? s.substr(0, w) : std::string(w - s.size(), '-') + s;
}

// The heads are pairs of an upper and a lower line. Their column order has to agree with the
// places given by rate_place() for vat_heads and by other_place() for other_heads.
struct kind_text {
  const char* title;
  const char* cash;
  const char* type;
  const char* stem;
  std::array<const char*, 2> vat_heads, other_heads;
};

const kind_text purchase_text{
    "Purchase Register From : ",
    "CASH PURCHASE ",
    "Purc",
    "Pur_Reg",
    {"!---< BIll No.>---! Party Name                   ! Bill Amt.  ! Pur 4.00 % !  Vat 4%    ! "
     "Pur 12.50% !  Vat 12.50%! Pur 5.00%  !  Vat 5%    !  Surcharge  !",
     "!    Dated        ! TIN          TOWN            ! Rs.     p. ! Rs.     p. ! Rs.     p. ! "
     "Rs.     p. ! Rs.     p. ! Rs.     p. ! Rs.     p. !     10%     !"},
    {"!---< BIll No.>---! Party Name                   ! Bill Amt.  ! Tax Free   ! Exempted   ! "
     "Interstate !    Import  !  H-form    !  Branc.Trf !  Un.Reg     !",
     "!    Dated        ! TIN          TOWN            ! Rs.     p. ! Rs.     p. ! Rs.     p. ! "
     "Rs.     p. ! Rs.     p. ! Rs.     p. ! Rs.     p. !  Rs.     P. !"}};

const kind_text sale_text{
    "Sale Register From : ",
    "CASH SALE ",
    "Sale",
    "Sal_Reg",
    {"!---< BIll No.>---! Party Name                   ! Bill Amt.  ! Sal 4.00 % !  Vat 4%    ! "
     "Sal 12.50% !  Vat 12.50%! Sal 5.00%  !  Vat 5%    !  Surcharge  !",
     "!    Dated        ! TIN          TOWN            ! Rs.     p. ! Rs.     p. ! Rs.     p. ! "
     "Rs.     p. ! Rs.     p. ! Rs.     p. ! Rs.     p. !     10%     !"},
    {"!---< BIll No.>---! Party Name                   ! Bill Amt.  ! Tax Free   ! Exempted   ! "
     "Interstate !   Export   !  Branc.Trf !  Others    !             !",
     "!    Dated        ! TIN          TOWN            ! Rs.     p. ! Rs.     p. ! Rs.     p. ! "
     "Rs.     p. ! Rs.     p. ! Rs.     p. ! Rs.     p. !             !"}};

// The place (0 to 6) of a category in the other register; -1 for none.
int other_place(register_kind k, const std::string& g) {
  static const std::map<std::string, int> purchase = {
      {"PSF", 0}, {"PSE", 1}, {"POF", 2}, {"POT", 2}, {"PIF", 3},
      {"PIT", 3}, {"PHF", 4}, {"PCS", 5}, {"PCU", 6}};
  static const std::map<std::string, int> sale = {
      {"STF", 0}, {"STE", 1}, {"EXR", 1}, {"SIS", 2}, {"SHF", 2}, {"SHO", 2},
      {"SEE", 2}, {"SET", 3}, {"SEF", 3}, {"SCS", 4}, {"SCC", 4}};
  const auto& m = k == register_kind::purchase ? purchase : sale;
  if (auto it = m.find(g); it != m.end()) return it->second;
  // Sale codes missing from the map, an empty one included, land under "Others"; the three named
  // here get no column. A purchase code missing from its map gets -1.
  if (k == register_kind::sale && g != "NOT" && g != "STX" && g != "SCT") return 5;  // "Others"
  return -1;
}
// The place returned is that of the goods amount, and its tax goes one place to the right: 4% uses
// 0 and 1, 12.5% uses 2 and 3, 5% uses 4 and 5, which leaves 6 for the surcharge. Another rate
// gives -1, and its legs go to no rate column.
int rate_place(const decimal& rate) {
  if (rate == decimal::parse("4")) return 0;
  if (rate == decimal::parse("12.5")) return 2;
  if (rate == decimal::parse("5")) return 4;
  return -1;
}

// The values of vo part the codes between them, except that a sale leaves "NOT" out of both; for a
// purchase that code has no special meaning.
bool selected(register_kind k, int vo, const std::string& g) {
  if (k == register_kind::purchase) {
    const bool vat = g == "PST" || g == "PCP";
    return vo == 1 ? vat : !vat;
  }
  const bool vat = g == "STX" || g == "SCT";
  return vo == 1 ? vat : !vat && g != "NOT";
}

struct account_row {
  std::string name, type, tin, town;
};

// Holds ctx and q by reference, so both must outlive it. It gathers state as it goes (work_,
// total_, out_), so one object serves one write().
class register_writer {
 public:
  register_writer(table::session& s, const runtime::context& ctx, const register_request& q,
                  register_kind k, table::filesystem& fs)
      : ctx_(ctx),
        q_(q),
        k_(k),
        t_(k == register_kind::purchase ? purchase_text : sale_text),
        c_(codes_for(q.psf)),
        vou_(ledger::open_table(s, "vou_trn", fs)),
        act_(ledger::open_table(s, "actmst", fs)),
        setup_(ledger::open_table(s, "vatsetup", fs)) {}

  std::string write() {
    read_setup();
    select_vouchers();
    // A voucher whose listed leg has no vou_supp gets its party from the legs. If that finds none
    // either, the party stays empty and bill() goes by each leg's own account.
    for (auto& [key, party] : work_)
      if (party.empty()) party = party_of(key);
    for (const auto& [key, party] : work_) {
      if (key.day < q_.fdt || key.day > q_.tdt) continue;
      bill(key, party);
    }
    // Each printed bill has a positive amount, so a zero total means that nothing was printed, and
    // the text stays empty without heading or footer.
    if (total_[0] > decimal()) {
      out_.line(rule());
      out_.line(total_line("Total : ", false));
      out_.line("!" + filled_left("End of Report ------", 153) + "!");
    }
    ledger::tag_of(vou_, "vtdtypno");
    vou_.set_order("vtdtypno");
    return out_.bytes();
  }

 private:
  bool purchase() const { return k_ == register_kind::purchase; }
  // The side of the party's legs: credit in a purchase, debit in a sale.
  bool party_side(const std::string& dc) const { return dc == (purchase() ? "C" : "D"); }

  void read_setup() {
    setup_.set_order("");
    setup_.scan([&](table::area& r) {
      setup_row x;
      x.type = r.text("type");
      x.group_code = base::upper(r.text("group_code"));
      x.ac_code = r.text("ac_code");
      x.vat_code = r.text("vat_code");
      x.sur_ac = r.text("sur_ac");
      x.vat_rate = r.number("vat_rate");
      rows_.push_back(std::move(x));
    });
    by_ac_ = by_vat_ = rows_;
    // Stable sorting keeps the scan order among rows with the same code, so the first match in
    // bill() is the earliest such vatsetup row.
    std::stable_sort(by_ac_.begin(), by_ac_.end(),
                     [](const setup_row& a, const setup_row& b) { return a.ac_code < b.ac_code; });
    std::stable_sort(by_vat_.begin(), by_vat_.end(), [](const setup_row& a, const setup_row& b) {
      return a.vat_code < b.vat_code;
    });
    for (const setup_row& r : rows_)
      if (!r.sur_ac.empty()) surcharge_.insert(r.sur_ac);
  }

  void select_vouchers() {
    std::set<std::string> done;
    for (const setup_row& r : rows_) {
      if (r.type != t_.type || !selected(k_, q_.vo, r.group_code) || r.ac_code.empty()) continue;
      if (!done.insert(r.ac_code).second) continue;
      for (uint32_t n : ledger::rows_with_prefix(vou_, "acdtn", base::padr(r.ac_code, 4))) {
        vou_.go(n);
        // The lookup matches by a prefix of the index key, so the code is compared in full before
        // the leg counts.
        if (vou_.text("vou_acode") != r.ac_code) continue;
        const std::string dc = base::upper(vou_.text("vou_dc"));
        if (dc != (purchase() ? "D" : "C")) continue;
        const base::date d = vou_.day("vou_date");
        if (d < q_.fdt || d > q_.tdt) continue;
        const voucher_key key{d, vou_.text("vou_type"), static_cast<long>(vou_.number("vou_no").to_ll())};
        // emplace keeps an existing entry, so with several listed legs in a voucher the vou_supp
        // of the first one met stands, even if it is empty.
        work_.emplace(key, vou_.text("vou_supp"));
      }
    }
  }

  // The prefix is built from fixed widths: the type is padded to two places and the number
  // right-aligned in six, so number 42 becomes four blanks and "42". voucher_party() builds the
  // same key and has to change together with this.
  std::vector<uint32_t> legs_of(const voucher_key& key) {
    return ledger::rows_with_prefix(vou_, "vtdtypno",
                                    key.day.ymd() + base::padr(key.type, 2) +
                                        base::padl(std::to_string(key.no), 6));
  }

  // Misses are cached as well as hits, so an unknown code is looked up once. The pointer stays
  // valid as long as the writer, because map nodes do not move and a stored entry is not replaced.
  const account_row* account(const std::string& code) {
    if (auto it = accounts_.find(code); it != accounts_.end())
      return it->second ? &*it->second : nullptr;
    std::optional<account_row> a;
    if (!code.empty())
      if (const uint32_t r = ledger::row_of_code(act_, "act_code", code); r != 0) {
        act_.go(r);
        a = account_row{act_.text("am_name"), act_.text("am_type"), act_.text("am_tin"),
                        act_.text("am_town")};
      }
    return (accounts_[code] = a) ? &*accounts_[code] : nullptr;
  }

  std::string party_of(const voucher_key& key) {
    return voucher_party(vou_, ctx_.company.org_cc, key.day, key.type, key.no, k_,
                         [this](const std::string& code) {
                           const account_row* a = account(code);
                           return a ? a->type : std::string();
                         });
  }

  // One pass splits the legs: those on the party's side make up the bill amount, those on setup
  // accounts fill the columns. A 4% sale with a party debit of 1,040.00, a sale credit of 1,000.00
  // and a VAT credit of 40.00 gives amt 1,040.00, place[0] 1,000.00 and place[1] 40.00.
  void bill(const voucher_key& key, const std::string& party) {
    std::string text, name, tin_town, vkey;
    base::date day;
    decimal amt;
    std::array<decimal, 7> place{};
    std::string tin;
    for (uint32_t n : legs_of(key)) {
      vou_.go(n);
      const std::string code = vou_.text("vou_acode");
      const decimal a = vou_.number("vou_amt");
      if (party_side(base::upper(vou_.text("vou_dc")))) {
        // When the party is known, its type decides for each party-side leg, whatever account that
        // leg posts to; two such legs of 1,000.00 and 50.00 give a bill amount of 1,050.00.
        if (const account_row* p = account(party.empty() ? code : party)) {
          if (party_nature(p->type)) {
            name = p->name;
            tin = p->tin;
            tin_town = fit(base::alltrim(p->tin), 11) + "-" + p->town;
            amt += a;
          }
          // A cash bill replaces the account's name but keeps its TIN and town.
          if (p->type == "1002") name = t_.cash;
        }
        text = vou_.text("vou_desc");
        day = vou_.day("vou_date");
      }
      auto first = [&](const std::vector<setup_row>& v, std::string setup_row::*col) {
        for (const setup_row& r : v)
          if (r.*col == code) return &r;
        return static_cast<const setup_row*>(nullptr);
      };
      const std::string key_text = base::padl(std::to_string(vou_.number("vou_no").to_ll()), 6) +
                                   vou_.day("vou_date").ymd() + fit(vou_.text("vou_type"), 2);
      if (q_.vo == 1) {
        if (const setup_row* r = first(by_ac_, &setup_row::ac_code)) {
          vkey = key_text;
          if (const int p = rate_place(r->vat_rate); p >= 0) place[static_cast<size_t>(p)] += a;
        }
        if (const setup_row* r = first(by_vat_, &setup_row::vat_code))
          if (const int p = rate_place(r->vat_rate); p >= 0)
            place[static_cast<size_t>(p + 1)] += a;
        if (surcharge_.count(code)) place[6] += a;
      } else if (const setup_row* r = first(by_ac_, &setup_row::ac_code)) {
        vkey = key_text;
        if (const int p = other_place(k_, r->group_code); p >= 0)
          place[static_cast<size_t>(p)] += a;
      }
    }
    if (!(amt > decimal())) return;
    if (!purchase()) {
      // A party counts as a dealer when its TIN is not blank.
      const bool dealer = !base::alltrim(tin).empty();
      if ((q_.dlb == 1 && !dealer) || (q_.dlb == 2 && dealer)) return;
    }
    // Has to come before this bill is added to total_, so that the carried forward line covers the
    // bills already printed and not this one.
    page_break();
    std::string l1 = "!" + fit(text, 17) + "!" + fit(name, 30) + "!" + amount(amt, 12, false);
    for (size_t i = 0; i < 6; ++i) l1 += "!" + amount(place[i], 12, true);
    l1 += "!  " + amount(place[6], 10, true) + " !";
    out_.line(q_.psf == 1 ? l1 + vkey : l1);
    std::string l2 = "!    " + day.dmy() + "   !" + fit(tin_town, 30);
    for (int i = 0; i < 7; ++i) l2 += "!" + std::string(12, ' ');
    l2 += "!  " + std::string(10, ' ') + " !";
    out_.line(l2);
    out_.count(2);
    total_[0] += amt;
    // total_ is shifted by one against place: slot 0 is the bill amount, so place[6] ends up in
    // total_[7], which total_line() prints in the narrower last column.
    for (size_t i = 0; i < 7; ++i) total_[i + 1] += place[i];
  }

  std::string rule() const { return "!" + std::string(153, '-') + "!"; }

  std::string total_line(const std::string& label, bool right) const {
    std::string l = "! " + std::string(15, ' ') + " !" +
                    (right ? base::padl(label, 30) : fit(label, 30)) + "!" +
                    amount(total_[0], 12, false);
    for (size_t i = 1; i <= 6; ++i) l += "!" + amount(total_[i], 12, true);
    return l + "!  " + amount(total_[7], 10, true) + " !";
  }

  // The first heading waits for the first bill, so an empty register has none. With eight heading
  // lines and two per bill, 8 + 2 x 26 = 60 is the first count above 58, and the break comes
  // before the 27th bill.
  void page_break() {
    if (out_.page() == 0) {
      heading();
      return;
    }
    if (!out_.above(58)) return;
    out_.line(rule());
    out_.line(total_line("Total C/F ", true));
    out_.line("!" + filled_left("Contd. Next Page  ------", 153) + "!");
    heading();
    out_.line(total_line("Total B/F ", true));
  }

  void heading() {
    if (out_.page() >= 1) out_.form_feed();
    const int pg = out_.new_page(false);
    out_.line(c_.normal + c_.boldon + c_.doubon + centred(base::alltrim(ctx_.company.org_name), 40) +
              c_.boldoff + c_.douboff + c_.normal);
    out_.line(base::padl("Page # " + base::padl(std::to_string(pg), 4), 75));
    out_.line(centred(std::string(t_.title) + q_.fdt.dmy() + " To : " + q_.tdt.dmy(), 80));
    out_.line(c_.elite + c_.cond);
    out_.line(rule());
    const auto& heads = q_.vo == 1 ? t_.vat_heads : t_.other_heads;
    out_.line(heads[0]);
    out_.line(heads[1]);
    out_.line(rule());
    // Matches the eight lines written above, so a heading line added or dropped changes this
    // number. The brought forward line that may follow is not counted.
    out_.set_lines(8);
  }

  const runtime::context& ctx_;
  const register_request& q_;
  register_kind k_;
  const kind_text& t_;
  codes c_;
  table::area &vou_, &act_, &setup_;
  std::vector<setup_row> rows_, by_ac_, by_vat_;
  std::set<std::string> surcharge_;
  std::map<voucher_key, std::string> work_;
  std::map<std::string, std::optional<account_row>> accounts_;
  std::array<decimal, 8> total_{};
  platform::text_report out_;
};

std::string write_file(table::session& s, const runtime::context& ctx, const register_request& q,
                       register_kind k, table::filesystem& fs) {
  const std::string text = register_text(s, ctx, q, k, fs);
  const std::string file =
      platform::report_path(k == register_kind::purchase ? "Pur_Reg" : "Sal_Reg",
                            base::alltrim(ctx.company.org_prn))
          .string();
  platform::text_report out;
  out.put(text);
  out.save(file);
  return file;
}

}  // namespace

std::string voucher_party(table::area& vou, const std::string& org_cc, base::date day,
                          const std::string& type, long no, register_kind kind,
                          const std::function<std::string(const std::string&)>& nature_of) {
  const std::string side = kind == register_kind::purchase ? "C" : "D";
  std::string party;
  for (uint32_t n : ledger::rows_with_prefix(vou, "vtdtypno",
                                             day.ymd() + base::padr(type, 2) +
                                                 base::padl(std::to_string(no), 6))) {
    vou.go(n);
    if (base::upper(vou.text("vou_dc")) != side) continue;
    const std::string code = vou.text("vou_acode"), supp = vou.text("vou_supp");
    if (!party_nature(nature_of(code))) continue;
    // On the cash account vou_supp is taken as it is, so an empty one there replaces a party found
    // on an earlier leg.
    party = code == base::alltrim(org_cc) ? supp : code;
  }
  return party;
}

std::string register_text(table::session& s, const runtime::context& ctx,
                          const register_request& q, register_kind kind, table::filesystem& fs) {
  return register_writer(s, ctx, q, kind, fs).write();
}

std::string pbrep(table::session& s, const runtime::context& ctx, const register_request& q,
                  table::filesystem& fs) {
  return write_file(s, ctx, q, register_kind::purchase, fs);
}

std::string sbrep(table::session& s, const runtime::context& ctx, const register_request& q,
                  table::filesystem& fs) {
  return write_file(s, ctx, q, register_kind::sale, fs);
}

}  // namespace vemo::vat
