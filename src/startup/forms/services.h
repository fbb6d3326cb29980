#pragma once
// What the start-up forms work on besides the program: the session of the
// program folder, the installation's credential protection and the password
// settings. One per running program.
#include <QString>
#include <string>
#include <string_view>

#include "platform/credentials.h"
#include "startup/users/users.h"
#include "table/session.h"

namespace vemo::platform {
class program;
}

namespace vemo::startup {

struct services {
  table::session& session;
  const platform::credentials& cred;
  password_settings passwords;
};

// Registers start, company (the program, with the mode "A" or "M"), compinfo,
// fin_year, admin, chgpass and newpass.
void register_forms(platform::program& prog, services& sv);

// Table text (Windows-1252 bytes) for display, and typed text for a table.
// stored() throws table_error naming a character the table cannot hold.
QString shown(std::string_view bytes);
std::string stored(const QString& text);

}  // namespace vemo::startup
