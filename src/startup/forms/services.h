#pragma once
// What the start-up forms work on besides the program: the session of the
// program folder, the installation's credential protection, the password
// settings and the installation's settings. One per running program.
#include <QString>
#include <string>
#include <string_view>

#include "platform/credentials.h"
#include "platform/forms/table_text.h"
#include "platform/services.h"
#include "startup/users/users.h"
#include "table/session.h"

namespace vemo::startup {

struct services {
  table::session& session;
  const platform::credentials& cred;
  password_settings passwords;
  platform::settings ini;
};

// The start-up forms' text: that of the program folder's tables and of the
// company globals read from them, in the program's code page (table_text.h).
inline QString shown(std::string_view bytes) {
  return platform::shown(bytes, platform::program_codepage());
}
inline std::string stored(const QString& text) {
  return platform::stored(text, platform::program_codepage());
}

}  // namespace vemo::startup
