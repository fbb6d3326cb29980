#pragma once
// The provider settings of the installation and the company's API account in
// `printset` (copies for the e-way forms in `setup2`), with their secrets
// protected at rest: the API password and the token are stored through the
// credential layer and read back in clear only to build a request. A value found
// in clear (stored before protection) is read as it is and stored protected at
// the next save.
#include <string>

#include "edocs/einvoice/provider.h"
#include "platform/credentials.h"
#include "platform/services.h"
#include "table/session.h"

namespace vemo::edocs {

// [einvoice] endpoint, asp_id and asp_password (protected or clear) of vemo.ini.
provider_account provider_settings(const platform::settings& ini,
                                   const platform::credentials& cred);

// The account of the one `printset` row, secrets revealed; `gstin` is the company's.
api_account read_account(table::session& s, const platform::credentials& cred,
                         const std::string& gstin);

// Which rows a save writes: `printset` alone, or `setup2` too (`pass_eway` takes
// the password cut to 20 characters, `tkn_eway` the token, `tkn_exp` the expiry).
enum class save_scope { printset, printset_and_setup2 };
// Writes the account, each value trimmed; throws base::failure, writing nothing,
// when a value does not fit its column.
void save_account(table::session& s, const platform::credentials& cred, const api_account& a,
                  save_scope scope);

// The e-way account of `setup2`: user and token (revealed).
struct eway_login {
  std::string user, token;
};
eway_login read_eway_login(table::session& s, const platform::credentials& cred);

}  // namespace vemo::edocs
