#pragma once
// What the start-up forms work on besides the program: the session of the
// program folder, the installation's credential protection, the password
// settings and the installation's settings. One per running program.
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

}  // namespace vemo::startup
