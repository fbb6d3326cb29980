/*
 * Keeps a fixed list of GST account heads and creates, for the ticked ones, the missing accounts
 * and tax rows, along with standard sale types. run_gstupdt takes the posting hold, settles an
 * account code for each ticked head, derives the tax rows from those codes and writes everything
 * as one document at the end. set_charge_accounts works in the same order to fill blank round-off
 * and freight accounts in the sale types. Both match accounts by trimmed name and number new ones
 * on from the first free code, so the hold must come before those reads.
 */
#include "setup/gstupdt.h"

#include <map>
#include <optional>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/account_code.h"
#include "ledger/document.h"
#include "setup/categories.h"
#include "setup/lookups.h"
#include "table/value.h"

namespace vemo::setup {

namespace {

using base::decimal;
using table::area;
using table::value;

// One account head as text constants; proposals() turns each into an editable row.
struct head {
  const char* name;
  // Selects the account group through nature_of and decides whether a tax row is made: GR and SR
  // give sale rows, GP gives purchase rows, the others give an account only.
  const char* type;
  // The full GST rate, even where the caption shows half of it: "SGST OUTPUT 1.5%" carries 3, so
  // that tax_head can find it from the rate of a 3% sale.
  const char* rate;
  const char* sc;
  const char* gs;
  // R for registered, U for unregistered, blank where the distinction does not apply. On a taxed
  // purchase head, U leaves the tax row without rates.
  const char* ru;
};

// The order matters: it gives the serial numbers and the order in which new account codes are
// handed out. The captions are also the keys by which existing accounts are found, so changing
// one, even its inner spacing, makes the next run create a second account beside the old one.
constexpr head heads[] = {
    {"SALE GST T/FREE REGD. (WITHIN STATE)", "GR", "0", "S", "G", "R"},
    {"SALE GST T/FREE UN-REGD. (WITHIN STATE)", "GR", "0", "S", "G", "U"},
    {"SALE GST 5% REGD.(WITHIN STATE)", "GR", "5", "S", "G", "R"},
    {"SALE GST 5% UN-REGD.(WITHIN STATE)", "GR", "5", "S", "G", "U"},
    {"SALE GST 12% REGD.(WITHIN STATE)", "GR", "12", "S", "G", "R"},
    {"SALE GST 12% UN-REGD.(WITHIN STATE)", "GR", "12", "S", "G", "U"},
    {"SALE GST 18% REGD.(WITHIN STATE)", "GR", "18", "S", "G", "R"},
    {"SALE GST 18% UN-REGD.(WITHIN STATE)", "GR", "18", "S", "G", "U"},
    {"SALE GST 28% REGD.(WITHIN STATE)", "GR", "28", "S", "G", "R"},
    {"SALE GST 28% UN-REGD.(WITHIN STATE)", "GR", "28", "S", "G", "U"},
    {"SALE GST 40% REGD.(WITHIN STATE)", "GR", "40", "S", "G", "R"},
    {"SALE GST 40% UN-REGD.(WITHIN STATE)", "GR", "40", "S", "G", "U"},
    {"SALE GST 40% REGD.(CENTRAL)", "GR", "40", "C", "G", "R"},
    {"SALE GST 40% UN-REGD.(CENTRAL)", "GR", "40", "C", "G", "U"},
    {"PURCHASE GST 40% (WITHIN STATE)", "GP", "40", "S", "G", "R"},
    {"PURCHASE GST 40% (CENTRAL)", "GP", "40", "C", "G", "R"},
    {"SGST OUTPUT 40%", "OV", "40", "S", "", ""},
    {"CGST OUTPUT 40%", "OV", "40", "C", "", ""},
    {"IGST OUTPUT 40%", "OV", "40", "I", "", ""},
    {"SGST INPUT 40%", "IV", "40", "S", "", ""},
    {"CGST INPUT 40%", "IV", "40", "C", "", ""},
    {"IGST INPUT 40%", "IV", "40", "I", "", ""},
    {"SALE GST T/FREE REGD.(CENTRAL)", "GR", "0", "C", "G", "R"},
    {"SALE GST T/FREE UN-REGD.(CENTRAL)", "GR", "0", "C", "G", "U"},
    {"SALE GST 5% REGD.(CENTRAL)", "GR", "5", "C", "G", "R"},
    {"SALE GST 5% UN-REGD.(CENTRAL)", "GR", "5", "C", "G", "U"},
    {"SALE GST 12% REGD.(CENTRAL)", "GR", "12", "C", "G", "R"},
    {"SALE GST 12% UN-REGD.(CENTRAL)", "GR", "12", "C", "G", "U"},
    {"SALE GST 18% REGD.(CENTRAL)", "GR", "18", "C", "G", "R"},
    {"SALE GST 18% UN-REGD.(CENTRAL)", "GR", "18", "C", "G", "U"},
    {"SALE GST 28% REGD.(CENTRAL)", "GR", "28", "C", "G", "R"},
    {"SALE GST 28% UN-REGD.(CENTRAL)", "GR", "28", "C", "G", "U"},
    {"SERVICE T/FREE REGD. (WITHIN STATE)", "SR", "0", "S", "S", "R"},
    {"SERVICE T/FREE UN-REGD. (WITHIN STATE)", "SR", "0", "S", "S", "U"},
    {"SERVICE GST 5% REGD.(WITHIN STATE)", "SR", "5", "S", "S", "R"},
    {"SERVICE GST 5% UN-REGD.(WITHIN STATE)", "SR", "5", "S", "S", "U"},
    {"SERVICE GST 12% REGD.(WITHIN STATE)", "SR", "12", "S", "S", "R"},
    {"SERVICE GST 12% UN-REGD.(WITHIN STATE)", "SR", "12", "S", "S", "U"},
    {"SERVICE GST 18% REGD.(WITHIN STATE)", "SR", "18", "S", "S", "R"},
    {"SERVICE GST 18% UN-REGD.(WITHIN STATE)", "SR", "18", "S", "S", "U"},
    {"SERVICE GST 28% REGD.(WITHIN STATE)", "SR", "28", "S", "S", "R"},
    {"SERVICE GST 28% UN-REGD.(WITHIN STATE)", "SR", "28", "S", "S", "U"},
    {"SERVICE T/FREE REGD.(CENTRAL)", "SR", "0", "C", "S", "R"},
    {"SERVICE T/FREE UN-REGD.(CENTRAL)", "SR", "0", "C", "S", "U"},
    {"SERVICE GST 5% REGD.(CENTRAL)", "SR", "5", "C", "S", "R"},
    {"SERVICE GST 5% UN-REGD.(CENTRAL)", "SR", "5", "C", "S", "U"},
    {"SERVICE GST 12% REGD.(CENTRAL)", "SR", "12", "C", "S", "R"},
    {"SERVICE GST 12% UN-REGD.(CENTRAL)", "SR", "12", "C", "S", "U"},
    {"SERVICE GST 18% REGD.(CENTRAL)", "SR", "18", "C", "S", "R"},
    {"SERVICE GST 18% UN-REGD.(CENTRAL)", "SR", "18", "C", "S", "U"},
    {"SERVICE GST 28% REGD.(CENTRAL)", "SR", "28", "C", "S", "R"},
    {"SERVICE GST 28% UN-REGD.(CENTRAL)", "SR", "28", "C", "S", "U"},
    {"PURCHASE T/FREE REGD. (WITHIN STATE)", "GP", "0", "S", "G", "R"},
    {"PURCHASE UN-REGD. (WITHIN STATE)", "GP", "0", "S", "G", "U"},
    {"PURCHASE GST 5% REGD.(WITHIN STATE)", "GP", "5", "S", "G", "R"},
    {"PURCHASE GST 5% UN-REGD.(WITHIN STATE)", "GP", "5", "S", "G", "U"},
    {"PURCHASE GST 12% (WITHIN STATE)", "GP", "12", "S", "G", "R"},
    {"PURCHASE GST 12% UN-REGD. (WITHIN STATE)", "GP", "12", "S", "G", "U"},
    {"PURCHASE GST 18% (WITHIN STATE)", "GP", "18", "S", "G", "R"},
    {"PURCHASE GST 18% UN-REGD.(WITHIN STATE)", "GP", "18", "S", "G", "U"},
    {"PURCHASE GST 28% (WITHIN STATE)", "GP", "28", "S", "G", "R"},
    {"PURCHASE GST 28% UN-REGD.(WITHIN STATE)", "GP", "28", "S", "G", "U"},
    {"PURCHASE GST T/FREE REGD.(CENTRAL)", "GP", "0", "C", "G", "R"},
    {"PURCHASE GST T/FREE UN-REGD.(CENTRAL)", "GP", "0", "C", "G", "U"},
    {"PURCHASE GST 5% (CENTRAL)", "GP", "5", "C", "G", "R"},
    {"PURCHASE GST 5% UN-REGD.(CENTRAL)", "GP", "5", "C", "G", "U"},
    {"PURCHASE GST 12% (CENTRAL)", "GP", "12", "C", "G", "R"},
    {"PURCHASE GST 12% UN-REGD.(CENTRAL)", "GP", "12", "C", "G", "U"},
    {"PURCHASE GST 18% (CENTRAL)", "GP", "18", "C", "G", "R"},
    {"PURCHASE GST 18% UN-REGD.(CENTRAL)", "GP", "18", "C", "G", "U"},
    {"PURCHASE GST 28% (CENTRAL)", "GP", "28", "C", "G", "R"},
    {"PURCHASE GST 28% UN-REGD. (CENTRAL)", "GP", "28", "C", "G", "U"},
    {"SEVICE CHARGES REGD. 12% (WITHIN STATE)", "SP", "12", "S", "S", "R"},
    {"SEVICE CHARGES UN-REGD. (WITHIN STATE)", "SP", "12", "S", "S", "U"},
    {"SERVICE CHARGES 18% (CENTRAL)", "SP", "18", "C", "S", "R"},
    {"SERVICE CHARGES UN-REGD. (CENTRAL)", "SP", "18", "C", "S", "U"},
    {"PURCHASE IMPORT 12%", "PI", "12", "I", "G", ""},
    {"PURCHASE IMPORT 18%", "PI", "18", "I", "G", ""},
    {"SGST OUTPUT 5%", "OV", "5", "S", "", ""},
    {"SGST OUTPUT 12%", "OV", "12", "S", "", ""},
    {"SGST OUTPUT 18%", "OV", "18", "S", "", ""},
    {"SGST OUTPUT 28%", "OV", "28", "S", "", ""},
    {"CGST OUTPUT 5%", "OV", "5", "C", "", ""},
    {"CGST OUTPUT 12%", "OV", "12", "C", "", ""},
    {"CGST OUTPUT 18%", "OV", "18", "C", "", ""},
    {"CGST OUTPUT 28%", "OV", "28", "C", "", ""},
    {"IGST OUTPUT 5%", "OV", "5", "I", "", ""},
    {"IGST OUTPUT 12%", "OV", "12", "I", "", ""},
    {"IGST OUTPUT 18%", "OV", "18", "I", "", ""},
    {"IGST OUTPUT 28%", "OV", "28", "I", "", ""},
    {"SGST INPUT 5%", "IV", "5", "S", "", ""},
    {"SGST INPUT 12%", "IV", "12", "S", "", ""},
    {"SGST INPUT 18%", "IV", "18", "S", "", ""},
    {"SGST INPUT 28%", "IV", "28", "S", "", ""},
    {"CGST INPUT 5%", "IV", "5", "C", "", ""},
    {"CGST INPUT 12%", "IV", "12", "C", "", ""},
    {"CGST INPUT 18%", "IV", "18", "C", "", ""},
    {"CGST INPUT 28%", "IV", "28", "C", "", ""},
    {"IGST INPUT 5%", "IV", "5", "I", "", ""},
    {"IGST INPUT 12%", "IV", "12", "I", "", ""},
    {"IGST INPUT 18%", "IV", "18", "I", "", ""},
    {"IGST INPUT 28%", "IV", "28", "I", "", ""},
    {"SGST OUTPUT 5% RCM", "OR", "5", "S", "", ""},
    {"SGST OUTPUT 12% RCM", "OR", "12", "S", "", ""},
    {"SGST OUTPUT 18% RCM", "OR", "18", "S", "", ""},
    {"SGST OUTPUT 28% RCM", "OR", "28", "S", "", ""},
    {"CGST OUTPUT 5% RCM", "OR", "5", "C", "", ""},
    {"CGST OUTPUT 12% RCM", "OR", "12", "C", "", ""},
    {"CGST OUTPUT 18% RCM", "OR", "18", "C", "", ""},
    {"CGST OUTPUT 28% RCM", "OR", "28", "C", "", ""},
    {"IGST OUTPUT 5% RCM", "OR", "5", "I", "", ""},
    {"IGST OUTPUT 12% RCM", "OR", "12", "I", "", ""},
    {"IGST OUTPUT 18% RCM", "OR", "18", "I", "", ""},
    {"IGST OUTPUT 28% RCM", "OR", "28", "I", "", ""},
    {"ADDL CESS OUTPUT", "OV", "0", "A", "", ""},
    {"ADDL CESS INPUT", "IV", "0", "A", "", ""},
    {"REVERSE CHARGE RECOVERABLE", "RP", "0", "R", "", ""},
    {"SALE GST 0.25% REGD.(WITHIN STATE)", "GR", "0.25", "S", "G", "R"},
    {"SALE GST 0.25% UN-REGD.(WITHIN STATE)", "GR", "0.25", "S", "G", "U"},
    {"SALE GST 0.25% REGD.(CENTRAL)", "GR", "0.25", "C", "G", "R"},
    {"SALE GST 0.25% UN-REGD.(CENTRAL)", "GR", "0.25", "C", "G", "U"},
    {"SGST OUTPUT 0.125%", "OV", "0.25", "S", "", ""},
    {"CGST OUTPUT 0.125%", "OV", "0.25", "C", "", ""},
    {"IGST OUTPUT 0.25%", "OV", "0.25", "I", "", ""},
    {"PURCHASE GST 0.25% REGD.(WITHIN STATE)", "GP", "0.25", "S", "G", "R"},
    {"PURCHASE GST 0.25% UN-REGD.(WITHIN STATE)", "GP", "0.25", "S", "G", "U"},
    {"PURCHASE GST 0.25% (CENTRAL)", "GP", "0.25", "C", "G", "R"},
    {"PURCHASE GST 0.25% UN-REGD.(CENTRAL)", "GP", "0.25", "C", "G", "U"},
    {"SGST INPUT 0.125%", "IV", "0.25", "S", "", ""},
    {"CGST INPUT 0.125%", "IV", "0.25", "C", "", ""},
    {"IGST INPUT 0.25%", "IV", "0.25", "I", "", ""},
    {"SALE GST 3% REGD.(WITHIN STATE)", "GR", "3", "S", "G", "R"},
    {"SALE GST 3% UN-REGD.(WITHIN STATE)", "GR", "3", "S", "G", "U"},
    {"SALE GST 3% REGD.(CENTRAL)", "GR", "3", "C", "G", "R"},
    {"SALE GST 3% UN-REGD.(CENTRAL)", "GR", "3", "C", "G", "U"},
    {"SGST OUTPUT 1.5%", "OV", "3", "S", "", ""},
    {"CGST OUTPUT 1.5%", "OV", "3", "C", "", ""},
    {"IGST OUTPUT 3%", "OV", "3", "I", "", ""},
    {"PURCHASE GST 3% REGD.(WITHIN STATE)", "GP", "3", "S", "G", "R"},
    {"PURCHASE GST 3% UN-REGD.(WITHIN STATE)", "GP", "3", "S", "G", "U"},
    {"PURCHASE GST 3% (CENTRAL)", "GP", "3", "C", "G", "R"},
    {"PURCHASE GST 3% UN-REGD.(CENTRAL)", "GP", "3", "C", "G", "U"},
    {"SGST INPUT 1.5%", "IV", "3", "S", "", ""},
    {"CGST INPUT 1.5%", "IV", "3", "C", "", ""},
    {"IGST INPUT 3%", "IV", "3", "I", "", ""},
    {"IGST OUTPUT 3% RCM", "OR", "3", "I", "", ""},
    {"SGST OUTPUT 1.5% RCM", "OR", "3", "S", "", ""},
    {"CGST OUTPUT 1.5% RCM", "OR", "3", "C", "", ""},
    {"IGST OUTPUT 0.25% RCM", "OR", "0.25", "I", "", ""},
    {"SGST OUTPUT 0.125% RCM", "OR", "0.25", "S", "", ""},
    {"CGST OUTPUT 0.125% RCM", "OR", "0.25", "C", "", ""},
};

// The account group fields written to a new account, chosen by the head's type.
struct nature {
  const char* type;
  const char* am_type;
  const char* am_natu;
  int am_sbar;
};

// Each type used in the heads has an entry here. Add one together with a new type, or its accounts
// fall into the first group.
constexpr nature natures[] = {
    {"GR", "1600", "Sales", 8},
    {"SR", "1302", "P & L A/c", 19},
    {"GP", "1500", "Purchases", 7},
    {"SP", "1302", "P & L A/c", 19},
    {"PI", "1500", "Purchases", 7},
    {"OV", "0606", "Output Vat", 12},
    {"OR", "0606", "Output Vat", 12},
    {"IV", "1007", "Vat Input", 16},
    {"RP", "0603", "Sundry Payables", 11},
};

const nature& nature_of(const std::string& type) {
  for (const nature& n : natures)
    if (type == n.type) return n;
  // An unknown type is treated as a goods sale, so the first entry must stay the sales one.
  return natures[0];
}

// A standard sale type that add_types creates when its code is missing.
struct sale_type_def {
  const char* code;
  const char* name;
  // G on the registered types and U on the unregistered ones.
  const char* inv_vr;
  const char* sc;
  const char* gs;
};

// Goods types are added before the service types, so when any of these are new, the last one added
// is the row from which the service types copy their charge columns.
constexpr sale_type_def goods_types[] = {
    {"GTX", "GOODS SALE IN STATE REGD.DEALER", "G", "S", "G"},
    {"GTU", "GOODS SALE IN STATE UN-REGD.DEALER", "U", "S", "G"},
    {"GTC", "GOODS SALE CENTRAL REGD.DEALER", "G", "C", "G"},
    {"GTN", "GOODS SALE CENTRAL UN-REGD.DEALER", "U", "C", "G"},
};
constexpr sale_type_def service_types[] = {
    {"STX", "SERVICE WITHIN STATE REGD.DEALER", "G", "S", "S"},
    {"STU", "SERVICE WITHIN STATE UN-REGD.DEALER", "U", "S", "S"},
    {"STC", "SERVICE CENTRAL REGD.DEALER", "G", "C", "S"},
    {"STN", "SERVICE CENTRAL UN-REGD.DEALER", "U", "C", "S"},
};

// The charge accounts and captions a new sale type copies from the source row.
constexpr const char* copied_columns[] = {"postage", "packing", "r_code",  "d_code",
                                          "ro_nm",   "fr_nm",   "po_nm",   "pk_nm",
                                          "ro_prn",  "foc_prn", "pck_prn", "post_prn"};

// Blank counts as not ticked, and a small y with spaces around it counts as ticked.
bool marked(const proposal& p) { return base::upper(base::alltrim(p.yn)) == "Y"; }

// A zero rate means tax free: such a row gets one of the "F" category codes and no rate columns.
bool taxable(const proposal& p) { return !p.tax.is_zero(); }

// Calls fn on every row not marked deleted, in stored order, ignoring the filter.
template <class F>
void every_row(area& a, F fn) {
  // The count is taken once, so rows appended by fn would not be visited. The walk moves the
  // area's current row and does not put it back.
  const uint32_t n = a.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    a.go(r);
    if (!a.deleted()) fn(a);
  }
}

// Only the columns the table has.
table::changes only_present(const area& a, const table::changes& c) {
  // Lets the callers list every column they know of; a table without one of them is still written,
  // minus that column.
  table::changes out;
  for (const auto& [name, v] : c)
    if (a.column(name) >= 0) out.emplace_back(name, v);
  return out;
}

area& open(table::session& s, const char* name) {
  // An area that is already open is used as it stands, with the caller's filter and position. The
  // session owns the area, so the reference must not outlive it there.
  if (area* a = s.find(name)) return *a;
  area& a = s.use(name);
  return a;
}

}  // namespace

// Builds a fresh list with no account codes; run_gstupdt fills those in.
std::vector<proposal> proposals() {
  std::vector<proposal> out;
  int sr = 0;
  for (const head& h : heads) {
    proposal p;
    p.sr = ++sr;
    p.aname = h.name;
    p.type = h.type;
    // The rates are kept as text so that 0.25 and the like are read as decimals and compare equal
    // in tax_head.
    p.tax = decimal::parse(h.rate);
    p.sc = h.sc;
    p.gs = h.gs;
    p.ru = h.ru;
    // A count of 0 leaves the mark blank, so the service heads SR and SP start unticked; all
    // others start with a single Y.
    p.yn.assign(p.type == "SR" || p.type == "SP" ? 0 : 1, 'Y');
    out.push_back(std::move(p));
  }
  return out;
}

// Clearing writes N where a fresh service head has a blank; marked() treats both as not ticked.
void mark_all(std::vector<proposal>& list, bool on) {
  for (proposal& p : list) p.yn.assign(1, on ? 'Y' : 'N');
}

namespace {

// Accounts by trimmed name (letter case counts); the first row of a name wins.
std::map<std::string, std::string> accounts_by_name(area& act) {
  std::map<std::string, std::string> by_name;
  every_row(act, [&](area& a) {
    // emplace does not overwrite, which is what makes the first row win. Rows marked deleted are
    // never seen, so their names count as free.
    by_name.emplace(base::alltrim(a.get("am_name").text()), base::rtrim(a.get("am_code").text()));
  });
  return by_name;
}

// The code before the first free one; new accounts are numbered on from it.
long code_before_free(area& act) {
  // If 0457 is the first free code this gives 456, and the caller's ++last then yields 457. With
  // no free code it gives 9999, which trips the caller's limit check before any number is used.
  std::optional<std::string> first_free = data::propose_code(act, "");
  return first_free ? data::code_value(*first_free) - 1 : 9999;
}

}  // namespace

// Changes the caller's list: ticked heads receive their account codes in actcode. The result holds
// the counts of what was planned and posted, and tells whether the codes ran out.
gstupdt_result run_gstupdt(table::session& s, std::vector<proposal>& list,
                           const gstupdt_options& opt, runtime::messages& msg,
                           table::filesystem& fs) {
  area& setup = open(s, "setup");
  area& act = open(s, "actmst");
  area& inv = open(s, "invsetup");
  area& vat = open(s, "vatsetup");
  gstupdt_result out;

  // The posting hold, then the account table's append lock for the new codes.
  ledger::posting post(s, fs);
  post.hold(act);

  // Names and the next code are read only after the hold. Read earlier, another user could add an
  // account in between and the same code would be given twice.
  std::map<std::string, std::string> by_name = accounts_by_name(act);
  long last = code_before_free(act);

  // Marked heads whose name no account has become new accounts, numbered on from
  // the first free code; a head whose name exists takes that account's code.
  struct new_account {
    std::string code;
    // Points into the caller's list, so the list must not grow or shrink until the accounts have
    // been written.
    const proposal* p;
  };
  std::vector<new_account> accounts;
  std::string rev_tax;
  for (proposal& p : list) {
    if (!marked(p)) continue;
    auto it = by_name.find(base::alltrim(p.aname));
    if (it != by_name.end()) {
      p.actcode = it->second;
      continue;
    }
    // Codes have four digits, so 9999 is the last. The accounts planned up to here are still
    // written, but the later heads have no code, and for that reason tax rows and sale types are
    // left out of this run.
    if (last >= 9999) {
      out.codes_exhausted = true;
      break;
    }
    // Padded to four digits, so 457 becomes 0457.
    p.actcode = base::padl(std::to_string(++last), 4, '0');
    // The new name is entered at once, so that a later head with the same name takes this code
    // instead of a second account, and tax_head can find it too.
    by_name.emplace(base::alltrim(p.aname), p.actcode);
    accounts.push_back({p.actcode, &p});
    // Set only when the account is new. If it already existed, the loop has moved on above and the
    // setup row is left alone.
    if (p.type == "RP") rev_tax = p.actcode;
  }

  // A tax head: the first head of the kind, rate and column; its code is the one
  // a run gave or found, else the existing account of that name, else blank.
  auto tax_head = [&](const char* kind, const decimal& rate, const char* sc) {
    // All heads are searched, ticked or not, because a ticked sale may need a tax head that the
    // user left unticked.
    for (const proposal& h : list)
      if (h.type == kind && h.tax == rate && h.sc == sc) {
        std::string code = h.actcode;
        if (code.empty()) {
          auto it = by_name.find(base::alltrim(h.aname));
          if (it != by_name.end()) code = it->second;
        }
        // The name is returned even when the code is blank, so the tax row then shows a name with
        // no account behind it.
        return std::pair<std::string, std::string>(code, h.aname);
      }
    // No head of this kind and rate: both code and name are blank.
    return std::pair<std::string, std::string>();
  };
  // The rates of a taxed row and their heads: SGST and CGST within the state, IGST
  // across it.
  auto add_rates = [&](table::changes& row, const char* kind, const decimal& rate, bool state) {
    if (state) {
      // The look-up uses the full rate and the row stores the half: 18 finds "SGST OUTPUT 18%" and
      // "CGST OUTPUT 18%" and stores 9 for each.
      auto sg = tax_head(kind, rate, "S"), cg = tax_head(kind, rate, "C");
      row.insert(row.end(), {{"v_sgstrt", value(half_rate(rate))},
                             {"v_cgstrt", value(half_rate(rate))},
                             {"v_sgstcd", value(sg.first)},
                             {"v_sgstnm", value(sg.second)},
                             {"v_cgstcd", value(cg.first)},
                             {"v_cgstnm", value(cg.second)}});
    } else {
      // IGST is not split, so 18 is both the rate looked up and the rate stored.
      auto ig = tax_head(kind, rate, "I");
      row.insert(row.end(), {{"v_igstrt", value(rate)},
                             {"v_igstcd", value(ig.first)},
                             {"v_igstnm", value(ig.second)}});
    }
  };

  // Sale tax rows (new by account code) and purchase tax rows (new by name) for the
  // marked heads; the codes and names already there are those the caller's filter shows.
  std::set<std::string> row_codes, row_names;
  vat.scan([&](area& a) {
    row_codes.insert(base::alltrim(a.get("ac_code").text()));
    row_names.insert(base::alltrim(a.get("ac_name").text()));
  });
  std::vector<table::changes> tax_rows;
  // Once the codes have run out some ticked heads have a blank account code, and no row may be
  // built from those.
  if (!out.codes_exhausted) {
    for (const proposal& p : list) {
      if (!marked(p) || (p.type != "GR" && p.type != "SR")) continue;
      // insert both tests and reserves the code, so two ticked heads that share one account give a
      // single row.
      if (!row_codes.insert(base::alltrim(p.actcode)).second) continue;
      // Anything other than R counts as unregistered, and anything other than S as central.
      const bool goods = p.gs == "G", state = p.sc == "S", regd = p.ru == "R";
      // The category code follows from the head: "SALE GST 5% UN-REGD.(CENTRAL)" is taxed, goods,
      // central and unregistered, hence GTN. Tax-free services do not distinguish registration, so
      // both kinds within the state become SFR.
      std::string code;
      if (!taxable(p))
        code = goods ? (state ? (regd ? "GFR" : "GFU") : (regd ? "GFC" : "GFN"))
                     : (state ? "SFR" : "SFC");
      else
        code = goods ? (state ? (regd ? "GTR" : "GTU") : (regd ? "GTC" : "GTN"))
                     : (state ? (regd ? "STR" : "STU") : (regd ? "STC" : "STN"));
      table::changes row = {{"ac_code", value(p.actcode)}, {"ac_name", value(p.aname)},
                            {"type", value("Sale")},       {"vatgst1", value("G")},
                            {"info", value("N")},          {"ro_vat", value("Y")},
                            {"group_code", value(code)}};
      // The stored category text goes in beside its code. If the list has no such code, the group
      // column is simply not set.
      for (const category& c : sale_categories())
        if (c.code == code) {
          row.emplace_back("group", value(std::string(c.stored)));
          break;
        }
      if (taxable(p)) {
        // Sales are linked to the output tax heads, purchases further down to the input ones.
        add_rates(row, "OV", p.tax, state);
      }
      tax_rows.push_back(std::move(row));
      ++out.sale_rows;
    }
    for (const proposal& p : list) {
      // SP and PI heads get their account above but no tax row here.
      if (!marked(p) || p.type != "GP") continue;
      // Tested by name where sales are tested by code; an existing row of that name blocks the new
      // one whatever its account code.
      if (!row_names.insert(base::alltrim(p.aname)).second) continue;
      const bool state = p.sc == "S", regd = p.ru == "R";
      // Purchases use the goods codes, so "PURCHASE GST 12% (CENTRAL)" becomes GTC.
      const std::string code = !taxable(p)
                                   ? (state ? (regd ? "GFR" : "GFU") : (regd ? "GFC" : "GFN"))
                                   : (state ? (regd ? "GTR" : "GTU") : (regd ? "GTC" : "GTN"));
      table::changes row = {{"ac_code", value(p.actcode)}, {"ac_name", value(p.aname)},
                            {"type", value("Purc")},       {"vatgst1", value("G")},
                            {"info", value("N")},          {"ro_vat", value("N")},
                            {"group_code", value(code)}};
      for (const category& c : purchase_categories())
        if (c.code == code) {
          row.emplace_back("group", value(std::string(c.stored)));
          break;
        }
      // A taxed purchase from an unregistered dealer still gets its row and category, but no rates
      // and no input tax heads.
      if (taxable(p) && regd) {
        add_rates(row, "IV", p.tax, state);
      }
      tax_rows.push_back(std::move(row));
      ++out.purchase_rows;
    }
  }

  // The standard sale types whose code is missing, of either family; each copies the
  // shared columns of the last existing type.
  std::set<std::string> type_codes;
  table::changes source;
  every_row(inv, [&](area& a) {
    type_codes.insert(base::rtrim(a.get("sl_code").text()));
    // Cleared for each row, so after the walk only the last row's values remain. With no sale
    // types in the table it stays empty and the new types go without these columns.
    source.clear();
    for (const char* c : copied_columns)
      if (a.column(c) >= 0) source.emplace_back(c, a.get(c));
  });
  std::vector<table::changes> sale_types;
  auto add_types = [&](const auto& defs) {
    for (const sale_type_def& d : defs) {
      // Codes already present are skipped, so a second run adds nothing here. A code whose row is
      // marked deleted counts as missing.
      if (!type_codes.insert(d.code).second) continue;
      table::changes row = {
          {"sl_code", value(d.code)}, {"sl_name", value(d.name)}, {"inv_vr", value(d.inv_vr)},
          {"sc", value(d.sc)},        {"gs", value(d.gs)},        {"vatgst", value("G")},
          {"round_tax", value("N")},  {"round_inv", value("Y")},  {"pack_tax", value("N")},
          {"b_copies", value(3)},     {"incl_tax", value("N")},   {"ot_info", value("Y")},
          {"pack_list", value("N")}};
      // The copied columns share no name with the fixed ones above, so no column is set twice.
      row.insert(row.end(), source.begin(), source.end());
      sale_types.push_back(std::move(row));
    }
    // The next group copies from the last row at that moment.
    if (!sale_types.empty()) {
      // The last planned row also holds its fixed columns, such as sl_code; the name test drops
      // them and keeps the charge columns alone.
      source.clear();
      for (const auto& [n, v] : sale_types.back())
        for (const char* c : copied_columns)
          if (n == c) source.emplace_back(n, v);
    }
  };
  if (!out.codes_exhausted) {
    if (opt.goods_types) add_types(goods_types);
    if (opt.service_types) add_types(service_types);
  }
  out.sale_types = static_cast<int>(sale_types.size());

  setup.go_top();
  // Decides between updating the current setup row and appending the first one.
  const bool setup_row = !setup.eof();
  // Without the column there is nothing to store. Clearing the code here also keeps the result
  // from reporting that it was set.
  if (!rev_tax.empty() && setup.column("rev_tax") < 0) rev_tax.clear();
  // Nothing is planned, so no document is posted; the user still hears when the codes have run
  // out.
  if (accounts.empty() && tax_rows.empty() && sale_types.empty() && rev_tax.empty()) {
    if (out.codes_exhausted) msg.alert(gstupdt_codes_out, "");
    return out;
  }

  // Plan, then write.
  ledger::document d;
  // Each table's writes are gathered apart and posted together, so up to here the tables have only
  // been read.
  ledger::table_writes acts{"actmst"}, vats{"vatsetup"}, types{"invsetup"}, st{"setup"};
  for (const new_account& n : accounts) {
    // Type and name come through the pointer into the caller's list, the code from the plan.
    const nature& k = nature_of(n.p->type);
    table::changes c = {
        {"am_code", value(n.code)},    {"am_name", value(base::rtrim(n.p->aname))},
        {"am_type", value(k.am_type)}, {"am_natu", value(k.am_natu)},
        {"am_sbar", value(k.am_sbar)}, {"am_ptynew", value(data::search_key(n.p->aname))}};
    acts.appends.push_back(only_present(act, c));
  }
  for (const auto& row : tax_rows) vats.appends.push_back(only_present(vat, row));
  for (const auto& row : sale_types) types.appends.push_back(only_present(inv, row));
  // Filled only when this run created the reverse charge account and the setup table can hold its
  // code.
  if (!rev_tax.empty()) {
    if (setup_row)
      st.updates.emplace_back(setup.recno(), table::changes{{"rev_tax", value(rev_tax)}});
    else
      st.appends.push_back({{"rev_tax", value(rev_tax)}});
  }
  d.tables = {std::move(acts), std::move(vats), std::move(types), std::move(st)};
  // The document carries account and setup rows only, with no amounts and no goods, so these steps
  // are turned off.
  d.balances = false;
  d.stock = false;
  d.check_accounts = false;
  d.undone = gstupdt_undone;
  d.undone_later = gstupdt_undone_later;
  post.post(d);
  // Reached only after the post has returned; if it throws, the caller gets no counts.
  out.accounts = static_cast<int>(accounts.size());
  out.rev_tax = !rev_tax.empty();
  if (out.codes_exhausted) msg.alert(gstupdt_codes_out, "");
  return out;
}

namespace {

// Ties one charge to its three columns in a sale type and to the account that serves it.
struct charge_account {
  const char* code_column;
  const char* name_column;
  const char* caption_column;
  // Both the key for finding an existing account and the name given to a new one. Letter case
  // counts, so an account called "Round Off" is not taken for "ROUND OFF".
  const char* name;
  const char* caption;
};
constexpr charge_account charge_accounts[] = {
    {"r_code", "ro_nm", "ro_prn", "ROUND OFF", "Round Off"},
    {"d_code", "fr_nm", "foc_prn", "FREIGHT", "Freight"}};

// A missing column reads the same as a blank one. Callers that must tell them apart test the
// column first.
std::string text_in(const area& a, const char* column) {
  return a.column(column) < 0 ? std::string() : base::alltrim(a.get(column).text());
}

// Only a capital G counts; other sale types are neither counted nor changed below.
bool gst_type(const area& a) { return text_in(a, "vatgst") == "G"; }

}  // namespace

// Tells how many sale types set_charge_accounts would have to fill; it only reads and takes no
// hold.
int sale_types_without_charge_accounts(table::session& s) {
  area& inv = open(s, "invsetup");
  int n = 0;
  every_row(inv, [&](area& a) {
    if (!gst_type(a)) return;
    // Leaves at the first blank charge, so a type that lacks both round-off and freight accounts
    // is counted once. Charges whose column the table lacks are passed over.
    for (const charge_account& c : charge_accounts)
      if (a.column(c.code_column) >= 0 && text_in(a, c.code_column).empty()) return void(++n);
  });
  return n;
}

// Fills only blanks: a sale type that already has an account for a charge keeps it. Accounts are
// created only if some sale type needs them.
charge_accounts_result set_charge_accounts(table::session& s, table::filesystem& fs) {
  area& act = open(s, "actmst");
  area& inv = open(s, "invsetup");
  charge_accounts_result out;
  ledger::posting post(s, fs);
  post.hold(act);

  std::map<std::string, std::string> by_name = accounts_by_name(act);
  ledger::table_writes acts{"actmst"}, types{"invsetup"};
  // Borrows the group of the service heads for both charge accounts.
  const nature& k = nature_of("SR");  // P & L A/c
  long last = code_before_free(act);
  // Remembers each answer, so ten sale types without a freight account lead to one new account and
  // not ten.
  std::map<std::string, std::string> code_of;  // by the account's name
  auto account = [&](const char* name) -> std::string {
    if (auto it = code_of.find(name); it != code_of.end()) return it->second;
    std::string code;
    if (auto it = by_name.find(name); it != by_name.end()) {
      code = it->second;
    } else {
      // Stops the whole run, unlike run_gstupdt, which keeps what it has. Nothing has been written
      // yet, since the post comes last.
      if (last >= 9999) throw base::failure(gstupdt_codes_out);
      code = base::padl(std::to_string(++last), 4, '0');
      // Planned only; the row reaches the table together with the sale types that refer to it.
      acts.appends.push_back(only_present(
          act, {{"am_code", value(code)}, {"am_name", value(name)}, {"am_type", value(k.am_type)},
                {"am_natu", value(k.am_natu)}, {"am_sbar", value(k.am_sbar)},
                {"am_ptynew", value(data::search_key(name))}}));
      ++out.accounts;
    }
    return code_of[name] = code;
  };
  every_row(inv, [&](area& a) {
    if (!gst_type(a)) return;
    table::changes c;
    for (const charge_account& ch : charge_accounts) {
      // This test comes before account(), so a charge that is absent or already filled never
      // causes an account to be created.
      if (a.column(ch.code_column) < 0 || !text_in(a, ch.code_column).empty()) continue;
      c.emplace_back(ch.code_column, value(account(ch.name)));
      c.emplace_back(ch.name_column, value(ch.name));
      // A caption the user has already entered is kept. If the caption column is missing it reads
      // as blank and is added here, then dropped by only_present.
      if (text_in(a, ch.caption_column).empty()) c.emplace_back(ch.caption_column, value(ch.caption));
    }
    c = only_present(a, c);
    if (c.empty()) return;
    // Kept by record number, because the walk moves on before the update is written.
    types.updates.emplace_back(a.recno(), std::move(c));
    ++out.sale_types;
  });
  // An account is planned only along with a sale type that uses it, so no updates means no
  // accounts either and there is nothing to post.
  if (types.updates.empty()) return out;
  ledger::document d;
  // Accounts and the sale types naming their codes go into one document, the accounts listed
  // first.
  d.tables = {std::move(acts), std::move(types)};
  d.balances = false;
  d.stock = false;
  d.check_accounts = false;
  d.undone = gstupdt_undone;
  d.undone_later = gstupdt_undone_later;
  post.post(d);
  return out;
}

}  // namespace vemo::setup
