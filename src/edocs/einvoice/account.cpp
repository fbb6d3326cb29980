/*
 * Reads the API account, the e-way login and the provider settings into plain structs, and writes
 * the account back. Secrets pass through the credential layer in both directions: reveal on
 * reading, protect before storing. save_account collects its changes through fit for both tables
 * before it replaces a row in either.
 */
#include "edocs/einvoice/account.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/settings.h"

namespace vemo::edocs {

namespace {

using table::value;

// Keeps an already open table on its current row and goes to the top only from the end of the
// table. An empty table throws, so callers can read the row unchecked.
table::area& one_row(table::session& s, const char* table) {
  table::area& a = s.find(table) ? *s.find(table) : s.use(table);
  if (a.eof()) a.go_top();
  if (a.eof()) throw base::failure(std::string("The table ") + table + " holds no row");
  return a;
}

// A column's value checked against its width (0: the column is missing).
void fit(table::area& a, const char* name, const std::string& v, table::changes& out) {
  int i = a.column(name);
  if (i < 0) return;
  if (static_cast<int>(v.size()) > a.layout()[size_t(i)].len)
    throw base::failure(std::string("The value for ") + name + " is too long for its column");
  out.emplace_back(name, value(v));
}

}  // namespace

provider_account provider_settings(const platform::settings& ini,
                                   const platform::credentials& cred) {
  provider_account p;
  p.endpoint = ini.text("einvoice/endpoint");
  p.asp_id = ini.text("einvoice/asp_id");
  p.asp_password = cred.reveal(ini.text("einvoice/asp_password"));
  return p;
}

api_account read_account(table::session& s, const platform::credentials& cred,
                         const std::string& gstin) {
  table::area& p = one_row(s, "printset");
  api_account a;
  a.gstin = base::alltrim(gstin);
  a.user = p.text("einv_apiu");
  a.password = cred.reveal(p.text("einv_apip"));
  a.token = cred.reveal(p.text("einv_auth"));
  a.expiry = p.text("einv_exp");
  return a;
}

void save_account(table::session& s, const platform::credentials& cred, const api_account& in,
                  save_scope scope) {
  std::string user = base::alltrim(in.user), pass = base::alltrim(in.password),
              token = base::alltrim(in.token), exp = base::alltrim(in.expiry);
  table::area& p = one_row(s, "printset");
  table::changes pc;
  // The width check sees the protected text, since that is what the column has to hold.
  fit(p, "einv_auth", cred.protect(token), pc);
  fit(p, "einv_apiu", user, pc);
  fit(p, "einv_apip", cred.protect(pass), pc);
  fit(p, "einv_exp", exp, pc);
  table::changes sc;
  table::area* s2 = nullptr;
  if (scope == save_scope::printset_and_setup2) {
    s2 = &one_row(s, "setup2");
    fit(*s2, "pass_eway", cred.protect(pass.substr(0, 20)), sc);
    fit(*s2, "tkn_eway", cred.protect(token), sc);
    fit(*s2, "tkn_exp", exp, sc);
  }
  // Nothing is replaced until every fit call has passed, so a value too wide for setup2 leaves
  // printset unchanged as well.
  p.replace(pc);
  if (s2) s2->replace(sc);
}

eway_login read_eway_login(table::session& s, const platform::credentials& cred) {
  table::area& a = one_row(s, "setup2");
  return {a.text("user_eway"), cred.reveal(a.text("tkn_eway"))};
}

}  // namespace vemo::edocs
