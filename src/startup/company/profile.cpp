/*
 * Looks up the open company's row in table company by its code, then either renders that row as
 * text for an archive or settles it against an archived profile. Both ways start with the same
 * lookup, because the data calls work on the row the area stands on. After each write the context
 * is reloaded from the row, so globals and table agree.
 */
#include "startup/company/profile.h"

#include "base/text.h"
#include "data/open.h"
#include "startup/company/company.h"

namespace vemo::startup {

namespace {

// Leaves the area on the row found; "ab " and "AB" count as the same code.
bool at_company(table::area& company, const std::string& code) {
  const std::string want = base::upper(base::alltrim(code));
  return company.locate([&](const table::area& a) {
    return base::upper(base::alltrim(a.get("org_code").text())) == want;
  });
}

std::string shown(const data::company_profile& p, const char* col) {
  auto it = p.find(col);
  return it == p.end() ? std::string() : base::alltrim(it->second);
}

}  // namespace

std::string company_profile_text(table::session& s, const runtime::context& ctx) {
  table::area& company = data::open(s, "company");
  if (!at_company(company, ctx.company.org_code)) return {};
  return data::profile_text(company);
}

profile_outcome take_profile(table::session& s, runtime::context& ctx,
                             const std::optional<data::company_profile>& p, runtime::messages& m) {
  if (!p) return profile_outcome::none;
  table::area& company = data::open(s, "company");
  if (!at_company(company, ctx.company.org_code)) {
    company.append({{"org_code", table::value(ctx.company.org_code)}});
    data::apply_profile(company, *p);
    load_company(ctx, company);
    return profile_outcome::added;
  }
  if (data::profile_changes(company, *p).empty()) return profile_outcome::same;
  std::string about = shown(*p, "org_name");
  if (const std::string gstin = shown(*p, "org_gstin"); !gstin.empty())
    about += ", GSTIN " + gstin;
  // Declining leaves both row and context untouched.
  if (!m.ask("The backup holds the company profile of " + about +
             ", which differs from this company's. Take the profile of the backup?"))
    return profile_outcome::kept;
  data::apply_profile(company, *p);
  load_company(ctx, company);
  return profile_outcome::taken;
}

}  // namespace vemo::startup
