#pragma once
// Sending mail: SMTP through libcurl with the mail's parts as MIME, and
// `yahoomail`, which picks the server by the sender's domain and tells the user
// of the outcome.
//
// A server is "host" or "host:port" (port 465 by default) and is always reached
// with implicit TLS and checked certificates; the loopback address alone
// (127.0.0.1, ::1, localhost), as the tests' local server uses, goes without TLS.
// Passwords are handed to libcurl only and never logged or shown.
#include <string>
#include <vector>

#include "platform/services.h"
#include "runtime/mail_fields.h"
#include "runtime/messages.h"

namespace vemo::output {

struct mail {
  std::string from, password;
  std::string to;  // one address, or several joined by commas
  std::string subject, text;
  std::string attachments;  // paths joined by commas; empty for none
};

// What the composer `sendmail` opens with.
using runtime::mail_fields;

struct mail_result {
  bool ok = false;
  std::string error;  // what went wrong (no credentials in it)
};

// The items of a comma-separated list, trimmed, empty ones dropped.
std::vector<std::string> split_list(const std::string& list);

// Sends `m` through `server`. `ca_file`, when not empty, is the certificate
// authority trusted in place of the system's (a test authority).
mail_result send_mail(const std::string& server, const mail& m, const std::string& ca_file = {});

// The mail settings of the installation, section [mail] of vemo.ini: the servers
// `gmail` (gmail.com, googlemail.com), `yahoo` (yahoo.com, yahoo.co.in, yahoo.in,
// ymail.com, rocketmail.com), `rediff` (rediffmail.com) and `default` for any
// other domain, `ca_file`, and the default sender `sender` with its protected
// `password` (credentials layer). Nothing is built in.
struct mail_settings {
  std::string gmail = "smtp.gmail.com";
  std::string yahoo = "smtp.mail.yahoo.com";
  std::string rediff = "smtp.rediffmail.com";
  std::string fallback;  // `default`
  std::string ca_file;
  std::string sender;
  std::string password;  // as stored: protected
  static mail_settings from(const platform::settings& ini);
};

// The server of a sender by the domain after its "@" (case-insensitive); empty
// when the domain has no server of its own and no default is set.
std::string server_for(const std::string& sender, const mail_settings& s);

// `yahoomail`: sends, and for kind 2 (a suggestion) and 3 (the composer) tells
// the user; kind 4 (automatic mail of a posting) shows nothing, and is skipped
// when there is no recipient. Returns whether the mail went.
bool yahoomail(runtime::messages& msg, const mail_settings& s, const std::string& sender,
               const std::string& password, const std::string& to, const std::string& subject,
               const std::string& text, const std::string& attachments, int kind);

}  // namespace vemo::output
