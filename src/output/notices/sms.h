#pragma once
// SMS notices without windows: the gateway account and switches in `setup`, the
// text of a sale bill ("S"), a purchase ("P") or a bag return ("B") from the row
// the caller left, its recipients, and the gateway request.
#include <optional>
#include <string>

#include "base/decimal.h"
#include "output/notices/gateway.h"
#include "platform/credentials.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::output::notices {

// The columns of `setup` that `smsetup` keeps, trimmed; the password in clear.
struct sms_settings {
  std::string user, password, sender;
  std::string note;    // smsrem
  std::string others;  // smsoth, as typed
  bool autosms = false, transport = false, balance = false, agent = false;
};
// Read from `setup` (opened when needed); empty when it lacks the columns.
sms_settings read_sms(table::session& s, const platform::credentials& cred);
// Writes every value back (the password protected).
void write_sms(table::session& s, const platform::credentials& cred, const sms_settings& v);

// What the form `sendsms` opens with.
struct sms_draft {
  std::string mobile, template_id, text;
};

inline constexpr const char* cash_refused = "Cash In Hand Code No Need Send Sms ";

// The SMS of `kind` for the row the caller left (S billmst, P purmst, N prmst, B
// bagretn); empty for "R". nullopt, after the message, for the cash party of a
// bill, purchase or note.
std::optional<sms_draft> compose_sms(table::session& s, runtime::messages& msg,
                                     const platform::credentials& cred, const std::string& kind);

// The party's ledger balance of the year: opening balance plus its debits minus
// its credits in vou_trn (debit positive).
base::decimal party_balance(table::session& s, const std::string& code);

// The gateway's query: username, password, sender, sendto ("91" + mobile),
// templateID, message, each trimmed.
query sms_query(const sms_settings& account, const std::string& mobile,
                const std::string& template_id, const std::string& message);
inline constexpr const char* sms_path = "/api/swsend.asp";

}  // namespace vemo::output::notices
