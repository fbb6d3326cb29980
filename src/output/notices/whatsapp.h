#pragma once
// WhatsApp sending without windows: the settings in `stamp`, the file names, the
// copy into the folder a cloud drive keeps in step, the PDF layout of the older
// sale bills and the gateway request.
//
// A document reaches WhatsApp as a share link: its PDF is written to the export
// folder \xlsfile\ and copied into `what_local`; the user pastes the file's link
// from the web folder into the form, which sends link, message and footer.
#include <functional>
#include <optional>
#include <string>

#include "output/notices/gateway.h"
#include "platform/credentials.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::output::notices {

// The WhatsApp columns of `stamp`, trimmed; the token in clear.
struct whatsapp_settings {
  std::string token, local, path, mobile, footer;
};
// Read from `stamp` (opened when needed); all empty when it lacks the columns.
// Throws platform::credential_error when a protected token does not open.
whatsapp_settings read_whatsapp(table::session& s, const platform::credentials& cred);
// Writes the five values (the token protected) into the row of `stamp`.
void write_whatsapp(table::session& s, const platform::credentials& cred,
                    const whatsapp_settings& w);

// The party's name as a file name part: trimmed, without blanks, slashes,
// backslashes and the characters no file name may hold.
std::string party_part(const std::string& name);
// A mobile number as its digits and other signs, blanks and hyphens removed.
std::string clean_mobile(const std::string& mobile);

// What a sender hands to the routine `whatsapp`: the party's code, the file
// name's start ("INV-" + kind + series + number) and the writer of the PDF.
struct whatsapp_job {
  std::string party;
  std::string prefix;
  std::function<void(const std::string& path)> write_pdf;
};

// What the form `whatsapp` opens with.
struct whatsapp_target {
  std::string tomob;  // the party's mobile, trimmed
  std::string flnm;   // the PDF's file name, no folder
};

inline constexpr const char* not_enabled =
    "Whatsapp Not Enanbled ,For Enabled Contact VEMOPLUS office";

// The sending protocol up to the form: refuses without a token (no PDF), finds
// the party, writes the PDF as <flnm> into \xlsfile\ and copies it into
// `what_local`, replacing a file of that name. nullopt, after telling the user, when the token
// or the local folder is missing or the copy fails.
std::optional<whatsapp_target> prepare_whatsapp(table::session& s, runtime::messages& msg,
                                                const platform::credentials& cred,
                                                const whatsapp_job& job);

// The layout of an older sale bill by its kind and print style; nullopt for a
// style outside the table.
std::optional<std::string> whatest_layout(const std::string& kind, const std::string& prnstyle);
// The copy note that the older layouts print, with its own double quotes.
std::string copy_note(const std::string& kind, int copy);

// What the older sale print form hands to `whatest`: the party, the file name's
// start, the kind, its first copy and the writer of one layout's PDF with the
// copy caption (`prncopy`) and note (`flag`).
struct whatest_job {
  std::string party;
  std::string prefix;
  std::string kind;
  int scopy = 1;
  std::function<void(const std::string& layout, const std::string& prncopy, const std::string& flag,
                     const std::string& path)>
      write_pdf;
};
// `whatest` up to the form: the layout by `prnstyle` of printset, the caption of
// the first copy, then as prepare_whatsapp. A style outside the table gives a
// message and no PDF.
std::optional<whatsapp_target> prepare_whatest(table::session& s, runtime::messages& msg,
                                               const platform::credentials& cred,
                                               const whatest_job& job);

// The gateway's query: key, mob ("91" + mobile), msg (link, two blanks, message,
// a blank, footer), each trimmed.
query whatsapp_query(const std::string& token, const std::string& mobile, const std::string& link,
                     const std::string& message, const std::string& footer);
inline constexpr const char* whatsapp_path = "/api/whatsapp/send";

}  // namespace vemo::output::notices
