/*
 * Holds the fixed category lists for sales and purchases, a GST and a VAT set, and hands them out
 * as spans. A caller shows a list, gets the row to start on from highlighted, and passes the row
 * picked from that same list to write_category, which fills the vatsetup record. sale_category
 * stands apart: it works out a sale code from the scope marks and the tax flag without reading the
 * lists. The lists are constants of static storage, so a span stays valid for the whole run.
 */
#include "setup/categories.h"

#include <array>

#include "base/text.h"

namespace vemo::setup {

namespace {

// The fourteen rows that open both GST lists. They are a macro because a braced initializer cannot
// take in the elements of another array. The expansion ends without a comma, so each use adds its
// own. Their codes are the ones sale_category gives for scopes "S" and "C", so a change of code
// has to be made in both places.
#define SHARED_CATEGORIES                                                                      \
  {"Goods T/Free Within State Regd.", "GFR", "Goods T/Free Within State Regd."},               \
      {"Goods T/Free Within State Un-Regd.", "GFU", "Goods T/Free Within State Un-Regd."},     \
      {"Goods T/Free Central Regd.", "GFC", "Goods T/Free Central Regd."},                     \
      {"Goods T/Free Central Un-Regd.", "GFN", "Goods T/Free Central Un-Regd."},               \
      {"Goods Taxable Within State Regd.", "GTR", "Goods Taxable Within State Regd."},         \
      {"Goods Taxable within State Un-Regd.", "GTU", "Goods Taxable within State Un-Regd."},   \
      {"Goods Taxable Central Regd.", "GTC", "Goods Taxable Central Regd."},                   \
      {"Goods Taxable Central Un-Regd.", "GTN", "Goods Taxable Central Un-Regd."},             \
      {"Service T/Free within State", "SFR", "Service T/Free within State"},                   \
      {"Service T/Free Central", "SFC", "Service T/Free Central"},                             \
      {"Service Taxable (Within State) Regd.", "STR", "Service Taxable (Within State) Regd."}, \
      {"Service Taxable (Within State) Un-Regd.", "STU",                                       \
       "Service Taxable (Within State) Un-Regd."},                                             \
      {"Service Taxable Central Regd.", "STC", "Service Taxable Central Regd."}, {             \
    "Service Taxable Central Un-Regd.", "STN", "Service Taxable Central Un-Regd."              \
  }

// The size is part of the type: 14 shared rows and 14 of its own. A row too many does not compile,
// but a row too few leaves an empty entry at the end of the list, so the count has to follow each
// change.
constexpr std::array<category, 28> sales = {{
    SHARED_CATEGORIES,
    {"Sale By Commision Agent", "SCA", "Sale By Commision Agent"},
    {"Goods Exempted Sale (State)", "GXM", "Goods Exempted Sale (State)"},
    {"Export Sale with pay IGST", "GXP", "Export Sale with Pay IGST"},
    {"Export Sale without pay IGST", "GXO", "Export Sale without Pay IGST"},
    {"Sale High Seas", "GHS", "Sale High Seas"},
    {"Expense with GST Output", "EXP", "Expense with GST Output"},
    {"NON GST SUPPLY Within State", "GNO", "NON GST SUPPLY Within State"},
    {"Exempted SUPPLY Within State", "GXM", "Exempted SUPPLY Within State"},
    {"NON GST SUPPLY Central", "GNC", "NON GST SUPPLY Central"},
    {"Exempted SUPPLY Central", "GXC", "Exempted SUPPLY Central"},
    {"SEZ Supply Without Pay", "SZO", "SEZ Supply Without Pay"},
    {"SEZ Supply With Pay", "SZP", "SEZ Supply With Pay"},
    {"Deemed Export", "DMD", "Deemed Export"},
    {"Not for Return", "NOT", "Not for Return"},
}};

// 14 shared rows and 10 of its own. A code has meaning only within its list: PCS and PCC are
// capital goods here but branch transfers in vat_purchases.
constexpr std::array<category, 24> purchases = {{
    SHARED_CATEGORIES,
    {"Capital Goods Within State Regd.", "PCS", "Capital Goods Within State Regd."},
    {"Capital Goods Central Regd.", "PCC", "Capital Goods Central Regd."},
    {"Import Purchase", "PIM", "Import Purchase"},
    {"SEZ Supplies With Payment", "SZP", "SEZ Supplies With Payment"},
    {"SEZ Supplies Without Payment", "SZO", "SEZ Supplies Without Payment"},
    {"Deemed Exports", "DEP", "Deemed Exports"},
    {"Exempted Purchase", "GEP", "Exempted Purchase"},
    {"Expenses WITH ITC", "EIT", "Expenses WITH ITC"},
    {"NON GST Goods", "GPN", "NON GST Goods"},
    {"Not for Return", "NOT", "Not for Return"},
}};

#undef SHARED_CATEGORIES

// The length follows from the rows here, so no count needs changing with them. Codes differ from
// the GST list even for the same text: "Sale High Seas" is HSS here and GHS there.
constexpr category vat_sales[] = {
    {"Tax Free (State)", "STF", "Tax Free (State)"},
    {"Exempted Sale (State)", "STE", "Exempted Sale (State)"},
    {"Taxable Sale (State)", "STX", "Taxable Sale (State)"},
    {"Export Sale Taxable", "SET", "Export Sale Taxable"},
    {"Export sale Taxfree", "SEF", "Export sale Taxfree"},
    {"Inter State Sales", "SIS", "Inter State Sales"},
    {"Consignment Sales", "SCS", "Consignment Sales"},
    {"Sale Consumer/TOT", "SCT", "Sale Consumer/TOT"},
    {"Sale Against Form-H", "SHF", "Sale Against Form-H"},
    {"Sale Against Form-H (OS)", "SHO", "Sale Against Form-H (OS)"},
    {"Sale Against Form E1/E2", "SEE", "Sale Against Form E1/E2"},
    {"Sale By Commision Agent", "SCA", "Sale By Commision Agent"},
    {"Contractor Sale A/c", "CSA", "Contractor Sale A/c"},
    {"Contractor Labour A/c", "CLB", "Contractor Labour A/c"},
    {"Contractor TDS Ded A/c", "CTD", "Contractor TDS Ded A/c"},
    {"Retail Exempted Sale", "EXR", "Retail Exempted Sale"},
    {"Consignment Sales Central", "SCC", "Consignment Sales Central"},
    {"JOB WORK", "JBS", "JOB WORK"},
    {"Sale High Seas", "HSS", "Sale High Seas"},
    {"Not for Return", "NOT", "Not for Return"},
};

// The texts are written to the records as they stand, double blanks included, so altering one
// makes later records differ from those already saved.
constexpr category vat_purchases[] = {
    {"Tax Free purchase (State)", "PSF", "Tax Free purchase (State)"},
    {"Exempted purchase (State)", "PSE", "Exempted purchase (State)"},
    {"Taxable  Purchase  (State)", "PST", "Taxable  Purchase  (State)"},
    {"Import Purchase Tax free", "PIF", "Import Purchase Tax free"},
    {"Import Purchase Taxable", "PIT", "Import Purchase Taxable"},
    {"Purchase Inter State Taxfree", "POF", "Purchase Inter State Taxfree"},
    {"Purchase Inter State Taxable", "POT", "Purchase Inter State Taxable"},
    {"Purchase Capital Goods", "PCP", "Purchase Capital Goods"},
    {"Purchase From UN-Regd.", "PCU", "Purchase From UN-Regd."},
    {"Purchase Againt H-Form", "PHF", "Purchase Againt H-Form"},
    {"Purchase Branch Trf.", "PCS", "Purchase Branch Trf."},
    {"Purchase Branch Trf. Central", "PCC", "Purchase Branch Trf. Central"},
    {"Purchase Not Eligible For ITC", "PNI", "Purchase Not Eligible For ITC"},
    {"Purchase U/s 19", "P19", "Purchase U/s 19"},
    {"JOB WORK", "JBP", "JOB WORK"},
    {"Not for Return", "NOT", "Not for Return"},
    {"Consignment Transfer", "PCT", "Consignment Transfer"},
};

}  // namespace

std::span<const category> vat_sale_categories() { return vat_sales; }
std::span<const category> vat_purchase_categories() { return vat_purchases; }

std::span<const category> sale_categories() { return sales; }
std::span<const category> purchase_categories() { return purchases; }

// Only blanks on the right of the code are ignored; case has to match. Where a code occurs twice,
// as GXM in the sales list, the first row is taken, index 15. A blank or unknown code gives 0, so
// the result alone does not tell a match on the first row from no match.
size_t highlighted(std::span<const category> list, std::string_view code) {
  const std::string c = base::rtrim(code);
  if (!c.empty())
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].code == c) return i;
  return 0;
}

// Both columns are set in either branch, so a code is not left beside the text of another
// category. No choice, or an index past the end of the list, blanks the two.
void write_category(table::area& vatsetup, std::span<const category> list,
                    std::optional<size_t> chosen) {
  if (chosen && *chosen < list.size())
    vatsetup.replace({{"group", table::value(std::string(list[*chosen].stored))},
                      {"group_code", table::value(std::string(list[*chosen].code))}});
  else
    vatsetup.replace({{"group", table::value("")}, {"group_code", table::value("")}});
}

std::string sale_category(const sale_scope& t, bool taxed) {
  const std::string sc = base::rtrim(t.sc), gs = base::rtrim(t.gs), vr = base::rtrim(t.inv_vr);
  // Scope "O" is settled before the other marks are checked, so gs, inv_vr and `taxed` play no
  // part in it. Only "Y" gives GXP; a blank igst_yn gives GXO.
  if (sc == "O") return base::rtrim(t.igst_yn) == "Y" ? "GXP" : "GXO";
  // Any other mark gives an empty code. inv_vr has to be "G" or "U" even for an untaxed service,
  // where it does not alter the result.
  if ((sc != "S" && sc != "C") || (gs != "G" && gs != "S") || (vr != "G" && vr != "U")) return {};
  const bool state = sc == "S", goods = gs == "G", regd = vr == "G";
  if (!taxed) {
    // Untaxed services are not split by registration: scope "C" with gs "S" gives SFC for both
    // values of inv_vr.
    if (!goods) return state ? "SFR" : "SFC";
    return state ? (regd ? "GFR" : "GFU") : (regd ? "GFC" : "GFN");
  }
  // The code is built up by letter: G or S for goods or service, T for taxed, then R or U within
  // the state and C or N outside it. Scope "S", goods and inv_vr "U" give GTU; scope "C", service
  // and inv_vr "G" give STC.
  if (goods) return state ? (regd ? "GTR" : "GTU") : (regd ? "GTC" : "GTN");
  return state ? (regd ? "STR" : "STU") : (regd ? "STC" : "STN");
}

}  // namespace vemo::setup
