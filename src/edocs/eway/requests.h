#pragma once
// The e-way bill provider requests of a sale invoice: token, generate and cancel
// on the e-way account of `setup2`, and the bill's e-way files. The host is the
// installation setting [eway] ewb_api_host; the provider account is the
// e-invoice one ([einvoice] asp_id, asp_password). No built-in values. Replies
// are read in memory; the bill's e-way folder keeps the request body, the
// generate reply (ewayno.JSON) and the cancel body (caneway.JSON).
#include <filesystem>
#include <string>
#include <vector>

#include "edocs/einvoice/provider.h"
#include "edocs/eway/document.h"
#include "platform/credentials.h"
#include "platform/services.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::edocs {

// The e-way account of `setup2` (clear values).
struct eway_account {
  std::string user, password, token, expiry;
};
eway_account read_eway_account(table::session& s, const platform::credentials& cred);
// Stores the four values trimmed (password and token protected); a value that
// does not fit its column is refused with base::failure and nothing is written.
void save_eway_account(table::session& s, const platform::credentials& cred, const eway_account& a);

// The host and the provider account (the e-invoice one).
provider_account eway_settings(const platform::settings& ini, const platform::credentials& cred);

// The cancel body: CR LF between its lines, one blank after the colons of the
// reason and the remark.
std::string eway_api_cancel_body(const std::string& ewb_digits);

class eway_provider {
 public:
  explicit eway_provider(provider_account host, http_sender send = &platform::send);
  token_result token(const std::string& gstin, const eway_account& a) const;
  // Success: a parsed reply without "error" whose ewayBillNo is all digits.
  eway_result generate(const std::string& gstin, const eway_account& a,
                       const std::string& body) const;
  cancel_result cancel(const std::string& gstin, const eway_account& a,
                       const std::string& body) const;
  // The cancel of challans and notes: POST "/eicore/dec/v1.03/CANWEB", no action key.
  cancel_result cancel_web(const std::string& gstin, const eway_account& a,
                           const std::string& body) const;
  std::string url(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& query) const;

 private:
  std::string call(const std::string& method, const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& query,
                   const std::string& body, bool json_header) const;
  provider_account acc_;
  http_sender send_;
};

// --- over the bill current in billmst

// Writes the variant's file (E-WayBill_JSON.JSON or Ewayapi.JSON) in the bill's
// e-way folder; the path written.
std::filesystem::path write_eway_file(table::session& s, const runtime::context& ctx,
                                      const eway_source& src, eway_variant v,
                                      std::vector<std::string>* notices = nullptr);

struct eway_generated {
  bool stored = false;
  std::string shown;  // the number right-aligned in 15 characters, as `im_eway` holds it
  std::vector<std::string> listed;
};
eway_generated generate_eway(table::session& s, const runtime::context& ctx, const eway_provider& p,
                             const eway_account& a);

struct eway_cancelled {
  bool cancelled = false;
  std::string mark;
  std::vector<std::string> listed;
};
// Throws base::failure "E-way Not Generated.... Hence Can't Cancelled" when the
// box holds no leading digits.
eway_cancelled cancel_eway(table::session& s, const runtime::context& ctx, const eway_provider& p,
                           const eway_account& a, const std::string& eway_box);

// The token of the e-way account: "Token is Valid" when the same comes back
// (nothing stored), else the new token stored with its expiry six hours from
// `now` ("dd/mm/yyyy hh:mm:ss"). A reply without a token is listed.
struct eway_token {
  bool same = false, saved = false;
  eway_account account;
  std::vector<std::string> listed;
};
eway_token renew_eway_token(table::session& s, const platform::credentials& cred,
                            const std::string& gstin, const eway_provider& p,
                            const eway_account& typed, long long now_unix_seconds);

}  // namespace vemo::edocs
