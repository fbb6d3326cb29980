#pragma once
// The GST service provider's requests for sale bills: token, IRN, cancels, the
// e-way bill through the IRN, and the e-way get and print.
//
// Every request is the endpoint, the request's path, "?" and its query keys in
// their order, each value percent-encoded. The endpoint and the provider account
// are installation settings with no built-in values; the query carries passwords,
// so a URL is never shown or logged. A POST carries Content-Type application/json.
// Replies are parsed as JSON with member names matched ignoring case. A failure
// before a reply (no connection, time-out, an error status) throws base::failure
// with the reason; nothing is stored then.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "edocs/einvoice/document.h"
#include "platform/http.h"

namespace vemo::edocs {

// The software's account with the provider (clear values, from the settings).
struct provider_account {
  std::string endpoint;  // https://...
  std::string asp_id, asp_password;
};

// The company's API account and the e-invoice token (clear values).
struct api_account {
  std::string gstin;
  std::string user;  // as typed, without "API_"
  std::string password, token, expiry;
};

using http_sender = std::function<platform::http_reply(const platform::http_request&)>;

// The e-way bill through the IRN: the e-invoice form's boxes.
struct eway_irn_input {
  std::string irn, distance, tpt_gstin, tpt_name, grno, vehicle;
  int mode = 1;
  base::date grdt;
};

// Bodies, byte for byte.
// The IRN cancel: reason "2" for a bill, "1" for a note; "Wrong entry".
std::string irn_cancel_body(const std::string& irn, const std::string& reason = "2");
std::string eway_cancel_body(const std::string& ewb_digits);  // reason 2
// A note's body: Irn, Distance, VehType, then TransId and TransName with a
// transporter GSTIN, VehNo and TransMode with a vehicle; no transport document.
std::string eway_irn_body(const eway_irn_input& in, doc_kind kind = doc_kind::bill);
// The leading digits of an e-way box ("331000012345 Cancel: ..." -> "331000012345").
std::string leading_digits(const std::string& text);

struct token_result {
  bool got = false;  // the reply's Data holds AuthToken
  std::string token, expiry;
  std::string reply;
};

struct irn_result {
  bool success = false;       // Status 1 with an IRN of 64 characters
  bool duplicate = false;     // the IRN issued before, from InfoDtls
  bool status_one = false;    // Status 1, with or without an IRN of 64 characters
  std::string irn, ack, ewb;  // ack and ewb as digits
  std::string reply;
};

struct cancel_result {
  bool success = false;
  std::string date;  // the provider's cancel date, trimmed
  std::string reply;
};

struct eway_result {
  bool success = false;
  std::string ewb;  // digits
  std::string reply;
};

class provider {
 public:
  explicit provider(provider_account account, http_sender send = &platform::send);

  token_result token(const api_account& a) const;
  irn_result generate(const api_account& a, const std::string& body, bool with_eway) const;
  cancel_result cancel_irn(const api_account& a, const std::string& body) const;
  cancel_result cancel_eway(const api_account& a, const std::string& body) const;
  eway_result eway_by_irn(const api_account& a, const std::string& body) const;
  // The e-way bill as the provider holds it (the e-way account of setup2) and its
  // print (normal or detailed) from that reply: the reply's bytes.
  std::string get_eway(const std::string& gstin, const std::string& eway_user,
                       const std::string& eway_token, const std::string& ewb) const;
  std::string print_eway(const std::string& gstin, bool detail, const std::string& got) const;

  // The URL of a request (for tests; never shown).
  std::string url(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& query) const;

 private:
  std::string call(const std::string& method, const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& query,
                   const std::string& body) const;
  provider_account acc_;
  http_sender send_;
};

// The lines of a reply as the message list holds them: one per line of its text,
// each cut to 200 characters.
std::vector<std::string> reply_lines(const std::string& reply);

// The body the generate request sends for a document file: the object itself,
// byte for byte, also when the file holds the manual-upload shape (the object
// in an array of one element).
std::string api_body(const std::string& document);

}  // namespace vemo::edocs
