/*
 * Talks to the e-way bill provider for a sale invoice and keeps the account it needs in setup2. An
 * eway_provider turns each request into a URL with a query, sends it and reduces the reply to a
 * result; the free functions around it read and write the tables and the bill's folder. The token
 * comes first, since generate and cancel send the one held in the account. The request body must
 * be written by write_eway_file before generate_eway reads it. Replies that are not a success are
 * returned as listed lines, while a failed connection or missing settings throw.
 */
#include "edocs/eway/requests.h"

#include <ctime>

#include "base/failure.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/reply.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using query_list = std::vector<std::pair<std::string, std::string>>;

// Works on the row the area already stands on and goes to the top only from the end of the table.
// A second end after that means the table is empty, so callers can count on a current row.
table::area& setup2(table::session& s) {
  table::area& a = s.find("setup2") ? *s.find("setup2") : s.use("setup2");
  if (a.eof()) a.go_top();
  if (a.eof()) throw base::failure("The table setup2 holds no row");
  return a;
}

// Lines are cut at 150 characters; a shorter or empty line passes through whole, as substr from 0
// is valid on it.
std::vector<std::string> listed(const std::string& reply) {
  std::vector<std::string> out = reply_lines(reply);
  for (auto& l : out) l = l.substr(0, 150);
  return out;
}

}  // namespace

// Only the password and the token are held protected; the user and the expiry are read as they
// stand.
eway_account read_eway_account(table::session& s, const platform::credentials& cred) {
  table::area& a = setup2(s);
  return {column_text(a, "user_eway"), cred.reveal(column_text(a, "pass_eway")),
          cred.reveal(column_text(a, "tkn_eway")), column_text(a, "tkn_exp")};
}

void save_eway_account(table::session& s, const platform::credentials& cred,
                       const eway_account& in) {
  table::area& a = setup2(s);
  table::changes ch;
  // Collects a change without writing it. A column the table lacks is skipped silently, and the
  // length tested is that of the value as stored, so for the password and token it is the
  // protected text that must fit.
  auto put = [&](const char* col, const std::string& v) {
    int i = a.column(col);
    if (i < 0) return;
    if (static_cast<int>(v.size()) > a.layout()[size_t(i)].len)
      throw base::failure(std::string("The value for ") + col + " is too long for its column");
    ch.emplace_back(col, table::value(v));
  };
  // This limit is on the typed password, before protection changes its length.
  if (alltrim(in.password).size() > 20)
    throw base::failure("The API password holds more than 20 characters");
  put("user_eway", alltrim(in.user));
  put("pass_eway", cred.protect(alltrim(in.password)));
  put("tkn_eway", cred.protect(alltrim(in.token)));
  put("tkn_exp", alltrim(in.expiry));
  // One replace after all the checks, so a value refused above leaves the row untouched.
  a.replace(ch);
}

provider_account eway_settings(const platform::settings& ini, const platform::credentials& cred) {
  return {alltrim(ini.text("eway/ewb_api_host")), alltrim(ini.text("einvoice/asp_id")),
          cred.reveal(alltrim(ini.text("einvoice/asp_password")))};
}

std::string eway_api_cancel_body(const std::string& ewb_digits) {
  return "{\r\n\"ewbNo\":" + ewb_digits + ",\r\n\"cancelRsnCode\": 2,\r\n" +
         "\"cancelRmrk\": \"Cancelled the order\"\r\n}";
}

eway_provider::eway_provider(provider_account host, http_sender send)
    : acc_(std::move(host)), send_(std::move(send)) {}

// Trailing slashes of the host are dropped because the paths begin with one: "host/" and
// "/v1.03/dec/auth" give "host/v1.03/dec/auth". Values are trimmed and percent-encoded, keys are
// added as given, and the first pair follows "?", the later ones "&".
std::string eway_provider::url(const std::string& path, const query_list& query) const {
  std::string u = acc_.endpoint;
  while (!u.empty() && u.back() == '/') u.pop_back();
  u += path;
  char sep = '?';
  for (const auto& [k, v] : query) {
    u += sep + k + "=" + platform::percent_encode(alltrim(v));
    sep = '&';
  }
  return u;
}

std::string eway_provider::call(const std::string& method, const std::string& path,
                                const query_list& query, const std::string& body,
                                bool json_header) const {
  // Tested before anything is sent, so an installation without settings gets a message naming them
  // and not a connection error.
  if (alltrim(acc_.endpoint).empty() || alltrim(acc_.asp_id).empty())
    throw base::failure(
        "The e-way provider's address and account are not set for this installation "
        "(vemo.ini, [eway] ewb_api_host and [einvoice] asp_id)");
  platform::http_request q;
  q.method = method;
  q.url = url(path, query);
  if (json_header) q.headers = {{"Content-Type", "application/json"}};
  q.body = body;
  platform::http_reply r = send_(q);
  if (!r.ok) throw base::failure("The e-way provider could not be reached: " + r.error);
  return r.body;
}

// Success rests on a nonempty "authtoken" alone. A reply that does not parse or lacks it leaves
// `got` false, with the raw text kept for the caller to list.
token_result eway_provider::token(const std::string& gstin, const eway_account& a) const {
  token_result t;
  t.reply = call("GET", "/v1.03/dec/auth",
                 {{"action", "ACCESSTOKEN"},
                  {"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"gstin", gstin},
                  {"username", a.user},
                  {"ewbpwd", a.password}},
                 {}, false);
  if (auto root = reply::parse(t.reply)) {
    t.token = reply::text_of(reply::member(&*root, "authtoken"));
    t.got = !t.token.empty();
  }
  return t;
}

eway_result eway_provider::generate(const std::string& gstin, const eway_account& a,
                                    const std::string& body) const {
  eway_result e;
  e.reply = call("POST", "/v1.03/dec/ewayapi",
                 {{"action", "GENEWAYBILL"},
                  {"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", gstin},
                  {"username", a.user},
                  {"authtoken", a.token}},
                 body, true);
  // Searches the raw text before parsing, so the lowercase word anywhere in the reply, in a key or
  // in a value, makes it a refusal even if a number is present.
  if (e.reply.find("error") != std::string::npos) return e;
  auto root = reply::parse(e.reply);
  if (!root) return e;
  e.ewb = reply::digits_of(reply::member(&*root, "ewayBillNo"));
  e.success = !e.ewb.empty();
  return e;
}

// The provider's "cancelDate" is the sign of success, and cancel_eway puts the same text into the
// mark it stores.
cancel_result eway_provider::cancel(const std::string& gstin, const eway_account& a,
                                    const std::string& body) const {
  cancel_result c;
  c.reply = call("POST", "/v1.03/dec/ewayapi",
                 {{"action", "CANEWB"},
                  {"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", gstin},
                  {"AuthToken", a.token},
                  {"user_name", a.user}},
                 body, true);
  if (auto root = reply::parse(c.reply)) {
    c.date = reply::text_of(reply::member(&*root, "cancelDate"));
    c.success = !c.date.empty();
  }
  return c;
}

// Judges the reply by the same rule as cancel, so callers can treat both results alike.
cancel_result eway_provider::cancel_web(const std::string& gstin, const eway_account& a,
                                        const std::string& body) const {
  cancel_result c;
  c.reply = call("POST", "/eicore/dec/v1.03/CANWEB",
                 {{"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", gstin},
                  {"AuthToken", a.token},
                  {"user_name", a.user}},
                 body, true);
  if (auto root = reply::parse(c.reply)) {
    c.date = reply::text_of(reply::member(&*root, "cancelDate"));
    c.success = !c.date.empty();
  }
  return c;
}

// The text is built in full before the file is touched. The name for the request body must stay
// the one generate_eway reads.
std::filesystem::path write_eway_file(table::session& s, const runtime::context& ctx,
                                      const eway_source& src, eway_variant v,
                                      std::vector<std::string>* notices) {
  std::string text = eway_json(src, v, notices);
  auto file =
      eway_folder(s, ctx) / (v == eway_variant::upload ? "E-WayBill_JSON.JSON" : "Ewayapi.JSON");
  write_whole(file, text);
  return file;
}

eway_generated generate_eway(table::session& s, const runtime::context& ctx, const eway_provider& p,
                             const eway_account& a) {
  eway_generated g;
  auto folder = eway_folder(s, ctx);
  std::string body = read_whole(folder / "Ewayapi.JSON");
  eway_result r = p.generate(alltrim(ctx.company.org_gstin), a, body);
  // A refusal returns before the bill or the folder is changed.
  if (!r.success) {
    g.listed = listed(r.reply);
    return g;
  }
  g.shown = base::padl(r.ewb, 15);
  store_bill(s, {{"im_eway", g.shown}});
  write_whole(folder / "ewayno.JSON", r.reply);
  g.stored = true;
  return g;
}

eway_cancelled cancel_eway(table::session& s, const runtime::context& ctx, const eway_provider& p,
                           const eway_account& a, const std::string& eway_box) {
  std::string number = leading_digits(eway_box);
  if (number.empty()) throw base::failure("E-way Not Generated.... Hence Can't Cancelled");
  eway_cancelled c;
  auto folder = eway_folder(s, ctx);
  std::string body = eway_api_cancel_body(number);
  // Written before the request goes out, so the body sent can be looked up even when the provider
  // refuses it.
  write_whole(folder / "caneway.JSON", body);
  cancel_result r = p.cancel(alltrim(ctx.company.org_gstin), a, body);
  if (r.success) {
    // The mark keeps the number in front and is cut to 35 characters: a 12-digit number and "
    // Cancel " take 20, which leaves 15 for the date.
    c.mark = (alltrim(eway_box) + " Cancel " + r.date).substr(0, 35);
    store_bill(s, {{"im_eway", c.mark}});
    c.cancelled = true;
  }
  c.listed = listed(r.reply);
  return c;
}

eway_token renew_eway_token(table::session& s, const platform::credentials& cred,
                            const std::string& gstin, const eway_provider& p,
                            const eway_account& typed, long long now) {
  eway_token t;
  // Starting from the typed values means the caller gets a filled account back on every path,
  // changed only when a new token arrives.
  t.account = typed;
  token_result r = p.token(alltrim(gstin), typed);
  if (!r.got) {
    t.listed = listed(r.reply);
    return t;
  }
  // The provider handed back the token already held, so its expiry must not be pushed forward.
  if (r.token == alltrim(typed.token)) {
    t.same = true;
    return t;
  }
  // The expiry is reckoned here, not read from the reply, and written in local time: a renewal at
  // 20:00:00 gives 02:00:00 of the next day.
  std::time_t at = static_cast<std::time_t>(now + 6 * 3600);
  std::tm tm{};
  localtime_r(&at, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
  t.account.token = r.token;
  t.account.expiry = buf;
  // Saves the whole account, so the user and password typed for this request are stored together
  // with the token they obtained.
  save_eway_account(s, cred, t.account);
  t.saved = true;
  return t;
}

}  // namespace vemo::edocs
