#pragma once
// Users, their passwords and rights in the table sysinfo.ini (alias sysinfo) of the
// program folder: finding a user, the login, and the operations of the user forms.
//
// id_pass holds an Argon2id hash (platform/credentials.h). Rows written by the
// earlier program hold a scramble instead: the password padded with code-zero
// characters to 20, each character moved up by a fixed offset. The offset is a
// setting of the installation; with it such a row is checked and carried over to
// a hash at its next successful login. A row that can be checked neither way
// needs a new password from the administrator.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/credentials.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::startup {

// The rights columns of a user row in the order of the rights boxes.
const std::vector<std::string>& rights_columns();

// The clock and the wait of the login's pacing; empty members take the system
// clock and a sleep of the calling thread.
struct login_clock {
  std::function<std::chrono::system_clock::time_point()> now;
  std::function<void(std::chrono::milliseconds)> sleep;
};

struct password_settings {
  std::optional<int> scramble_offset;  // of rows written by the earlier program
  platform::hash_cost cost = platform::hash_cost::interactive;
  login_clock clock;
  // The installation's key: the login's pacing keeps names only as keyed hashes.
  const platform::credentials* cred = nullptr;
};

// Login pacing. The failed logins of each typed name (trimmed, upper case; known
// or not, so the pacing tells nothing about which names exist) are counted in the
// file login_pacing_file of the program folder, so a restart does not start them
// again. An attempt for a name with n failures waits until login_wait(n) has passed
// since its last failure; a good login clears the name's count.
// The file keeps one fixed-size record per name: its count, the time of its last
// failure and the name as a keyed hash under the installation key, never the name
// itself. It is private to its owner (0600; on Windows the folder's ACL stands).
// An attempt holds its name's lock in the file from the look at the count to the
// count of the outcome, so attempts at one name, in any process, run one after
// the other and each waits its own wait. A name's count is never dropped for other
// names' failures while its wait holds, nor ever for a name of the user table. A
// file of the earlier form (names in clear) is carried over.
inline constexpr const char* login_pacing_file = "logins.dat";
// 0 for no failure, then one second doubling with each failure, at most an hour.
std::chrono::milliseconds login_wait(int failures);
// The failures counted for `name` in the program folder.
int failed_logins(const std::filesystem::path& program_folder, std::string_view name,
                  const platform::credentials& cred);

// Positions sysinfo on the first row whose id_name, without surrounding blanks
// and in upper case, equals `typed` treated alike. False (at eof) when none.
bool find_user(table::area& sysinfo, std::string_view typed);

enum class password_check { matches, differs, unreadable };
// Checks `typed` against the current row's stored password.
password_check check_password(const table::area& sysinfo, std::string_view typed,
                              const password_settings& set);

enum class login_result { ok, unknown_user, wrong_password, needs_reset };
// The login: waits as the pacing says, finds the user, checks the password (an
// unknown name checks it against a dummy hash of the same cost, so both answers take
// the same time), counts a failure or clears the count, carries a scrambled row over
// to a hash, and on success leaves user_name (as stored) and the rights in ctx.
login_result login(table::session& s, runtime::context& ctx, std::string_view name,
                   std::string_view password, const password_settings& set);

// Widens id_pass of an earlier program's sysinfo.ini to hold a hash (the login
// does it first). Throws table_error when another user has the table open.
void widen_password_column(table::session& s);

// Writes the current row's password in its stored form. Every writer of a stored
// password throws table_error when id_pass is too narrow for it.
void store_password(table::area& sysinfo, std::string_view password, const password_settings& set);

// --- the new-user form (newpass)
// The message for a typed name ("Enter User Name", "This User Name Already Exist"),
// empty when the name may be used.
std::string new_user_refusal(table::area& sysinfo, std::string_view typed);
// Appends the user: id_name the typed name without surrounding blanks, the stored
// password, every right blank.
void create_user(table::area& sysinfo, std::string_view name, std::string_view password,
                 const password_settings& set);

// --- the change form (chgpass), on the row found for its user
// Whether the old password may be skipped: only the administrator, only for a row
// whose password can be checked neither way.
bool needs_reset(const table::area& sysinfo, const password_settings& set);
// Rewrites id_name (typed name without surrounding blanks) and the password.
void change_password(table::area& sysinfo, std::string_view name, std::string_view password,
                     const password_settings& set);
// The current row's rights by column name, as stored.
std::map<std::string, std::string> rights_of(const table::area& sysinfo);
// Writes the rights boxes as typed (blank included) into their columns.
void change_rights(table::area& sysinfo, const std::map<std::string, std::string>& rights);

// The earlier program's scramble of a password (20 characters), for carrying over.
std::string scramble(std::string_view password, int offset);

}  // namespace vemo::startup
