#include "edocs/einvoice/provider.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "edocs/einvoice/json_text.h"
#include "edocs/einvoice/reply.h"

namespace vemo::edocs {

namespace {

using json = nlohmann::json;
using namespace reply;
using query_list = std::vector<std::pair<std::string, std::string>>;

bool status_one(const json* root) {
  const json* s = member(root, "Status");
  return s && ((s->is_string() && s->get<std::string>() == "1") ||
               (s->is_number_integer() && s->get<long long>() == 1));
}

}  // namespace

std::string irn_cancel_body(const std::string& irn, const std::string& reason) {
  return "{\r\n\"Irn\":" + json_quote(base::alltrim(irn)) +
         ",\r\n\"CnlRsn\":" + json_quote(reason) + ",\r\n" + "\"CnlRem\":\"Wrong entry\"\r\n}";
}

std::string eway_cancel_body(const std::string& ewb_digits) {
  return "{\r\n\"ewbNo\":" + ewb_digits + ",\r\n\"cancelRsnCode\":2,\r\n" +
         "\"cancelRmrk\":\"Cancelled the order\"\r\n}";
}

std::string leading_digits(const std::string& text) {
  std::string t = base::alltrim(text);
  size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  return t.substr(0, n);
}

std::string eway_irn_body(const eway_irn_input& in, doc_kind kind) {
  std::string dist = base::alltrim(in.distance);
  if (dist.empty() ||
      !std::all_of(dist.begin(), dist.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw base::failure("Only Numeric ");
  dist = std::to_string(std::stol(dist));
  json_text j;
  j.open_object().str("Irn", base::alltrim(in.irn)).raw("Distance", dist);
  if (kind == doc_kind::note) {
    j.str("VehType", "R");
    std::string gst = base::alltrim(in.tpt_gstin), veh = base::alltrim(in.vehicle);
    if (!gst.empty()) j.str("TransId", gst).str("TransName", base::alltrim(in.tpt_name));
    if (!veh.empty()) j.str("VehNo", veh).str("TransMode", std::to_string(in.mode));
    j.close_object();
    return j.out();
  }
  j.str("TransMode", std::to_string(in.mode));
  std::string gst = base::alltrim(in.tpt_gstin);
  if (!gst.empty()) {
    j.str("TransId", gst).str("TransName", base::alltrim(in.tpt_name));
    if (base::alltrim(in.grno).empty())
      j.null("TransDocNo");
    else
      j.str("TransDocNo", base::alltrim(in.grno));
    if (!in.grdt.empty()) j.str("TransDocDt", in.grdt.dmy());
  }
  j.str("VehNo", base::alltrim(in.vehicle)).str("VehType", "R").close_object();
  return j.out();
}

std::string api_body(const std::string& document) {
  // The manual-upload shape is the object in an array of one element.
  const size_t open = document.find_first_not_of(" \t\r\n");
  const size_t close = document.find_last_not_of(" \t\r\n");
  if (open == std::string::npos || document[open] != '[' || document[close] != ']') return document;
  const auto parsed = nlohmann::json::parse(document, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array() || parsed.size() != 1 || !parsed[0].is_object())
    return document;
  const size_t from = document.find_first_not_of(" \t\r\n", open + 1);
  const size_t to = document.find_last_not_of(" \t\r\n", close - 1);
  return document.substr(from, to - from + 1);
}

std::vector<std::string> reply_lines(const std::string& reply) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= reply.size()) {
    size_t end = reply.find('\n', at);
    std::string l = reply.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l.substr(0, 200));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

provider::provider(provider_account account, http_sender send)
    : acc_(std::move(account)), send_(std::move(send)) {}

std::string provider::url(const std::string& path, const query_list& query) const {
  std::string u = acc_.endpoint;
  while (!u.empty() && u.back() == '/') u.pop_back();
  u += path;
  char sep = '?';
  for (const auto& [k, v] : query) {
    u += sep + platform::percent_encode(k) + "=" + platform::percent_encode(v);
    sep = '&';
  }
  return u;
}

std::string provider::call(const std::string& method, const std::string& path,
                           const query_list& query, const std::string& body) const {
  if (base::alltrim(acc_.endpoint).empty() || base::alltrim(acc_.asp_id).empty())
    throw base::failure(
        "The e-invoice provider's address and account are not set for this installation "
        "(vemo.ini, section [einvoice])");
  platform::http_request q;
  q.method = method;
  q.url = url(path, query);
  q.headers = {{"Content-Type", "application/json"}};
  q.body = body;
  platform::http_reply r = send_(q);
  if (!r.ok) throw base::failure("The e-invoice provider could not be reached: " + r.error);
  return r.body;
}

token_result provider::token(const api_account& a) const {
  token_result t;
  t.reply = call("GET", "/eivital/dec/v1.04/auth",
                 {{"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", a.gstin},
                  {"user_name", "API_" + a.user},
                  {"eInvPwd", a.password}},
                 {});
  if (auto root = parse(t.reply)) {
    auto data = nested(member(&*root, "Data"));
    if (data) {
      t.token = text_of(member(&*data, "AuthToken"));
      t.expiry = text_of(member(&*data, "TokenExpiry"));
      t.got = !t.token.empty();
    }
  }
  return t;
}

irn_result provider::generate(const api_account& a, const std::string& body, bool with_eway) const {
  irn_result g;
  g.reply = call("POST", "/eicore/dec/v1.03/Invoice",
                 {{"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", a.gstin},
                  {"AuthToken", a.token},
                  {"user_name", "API_" + a.user},
                  {"QrCodeSize", "250"}},
                 body);
  auto root = parse(g.reply);
  if (!root) return g;
  if (status_one(&*root)) {
    g.status_one = true;
    auto data = nested(member(&*root, "Data"));
    if (!data) return g;
    std::string irn = text_of(member(&*data, "Irn"));
    if (irn.size() != 64) return g;
    g.success = true;
    g.irn = irn;
    g.ack = digits_of(member(&*data, "AckNo"));
    if (with_eway) g.ewb = digits_of(member(&*data, "EwbNo"));
    return g;
  }
  // A document uploaded before: the IRN issued then, under InfoDtls.
  auto info = nested(member(&*root, "InfoDtls"));
  if (!info) return g;
  std::vector<json> list =
      info->is_array() ? info->get<std::vector<json>>() : std::vector<json>{*info};
  for (const json& i : list) {
    auto desc = nested(member(&i, "Desc"));
    if (!desc) continue;
    std::string irn = text_of(member(&*desc, "Irn"));
    if (irn.size() == 64) {
      g.duplicate = true;
      g.irn = irn;
      g.ack = digits_of(member(&*desc, "AckNo"));
      return g;
    }
  }
  return g;
}

cancel_result provider::cancel_irn(const api_account& a, const std::string& body) const {
  cancel_result c;
  c.reply = call("POST", "/eicore/dec/v1.03/Invoice/Cancel",
                 {{"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"fortally", "1"},
                  {"Gstin", a.gstin},
                  {"AuthToken", a.token},
                  {"user_name", "API_" + a.user}},
                 body);
  if (auto root = parse(c.reply)) {
    const json* d = member(&*root, "CancelDate");
    if (!d) {
      auto data = nested(member(&*root, "Data"));
      if (data) d = member(&*data, "CancelDate"), c.date = text_of(d);
    } else {
      c.date = text_of(d);
    }
    c.success = !c.date.empty();
  }
  return c;
}

cancel_result provider::cancel_eway(const api_account& a, const std::string& body) const {
  cancel_result c;
  c.reply = call("POST", "/v1.03/dec/ewayapi",
                 {{"action", "CANEWB"},
                  {"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", a.gstin},
                  {"AuthToken", a.token},
                  {"user_name", "API_" + a.user}},
                 body);
  if (auto root = parse(c.reply)) {
    c.date = text_of(member(&*root, "cancelDate"));
    c.success = !c.date.empty();
  }
  return c;
}

eway_result provider::eway_by_irn(const api_account& a, const std::string& body) const {
  eway_result e;
  e.reply = call("POST", "/eicore/dec/v1.03/ewaybill",
                 {{"aspid", acc_.asp_id},
                  {"password", acc_.asp_password},
                  {"Gstin", a.gstin},
                  {"AuthToken", a.token},
                  {"user_name", "API_" + a.user}},
                 body);
  auto root = parse(e.reply);
  if (!root || !status_one(&*root)) return e;
  auto data = nested(member(&*root, "Data"));
  if (!data) return e;
  e.ewb = digits_of(member(&*data, "EwbNo"));
  e.success = !e.ewb.empty();
  return e;
}

std::string provider::get_eway(const std::string& gstin, const std::string& eway_user,
                               const std::string& eway_token, const std::string& ewb) const {
  return call("GET", "/v1.03/dec/ewayapi",
              {{"action", "GetEwayBill"},
               {"aspid", acc_.asp_id},
               {"password", acc_.asp_password},
               {"gstin", gstin},
               {"username", eway_user},
               {"AuthToken", eway_token},
               {"ewbNo", ewb}},
              {});
}

std::string provider::print_eway(const std::string& gstin, bool detail,
                                 const std::string& got) const {
  return call("POST", detail ? "/aspapi/v1.0/printdetailewb" : "/aspapi/v1.0/printewb",
              {{"aspid", acc_.asp_id}, {"password", acc_.asp_password}, {"gstin", gstin}}, got);
}

}  // namespace vemo::edocs
