#pragma once
// The company master's rules: the globals of the add and modify modes, the check
// of the folder name, and the save into table company (program folder).
//
// The company's folder is made from the typed name, so the name must be a plain
// folder name on every platform: no "." or "..", no path separator, drive colon
// or other character Windows refuses, no trailing dot or blank, and none of the
// device names Windows reserves (base::reserved_device_name).
#include <array>
#include <string>
#include <string_view>

#include "platform/credentials.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::startup {

// The twenty-two fields of the company form, in its order.
struct company_fields {
  std::string org_name, org_add1, org_add2, org_add3, org_state, org_pin, org_ph1, org_ph2, org_ph3,
      org_place, org_distt, org_tin, org_auth, org_status, org_range, org_pan, org_tan, org_sertax,
      org_code, org_stk, org_gstin;
  // The e-filing password as typed; empty keeps the stored one.
  std::string org_efpswd;
};

// Program `company`, as the mode says: "A" blanks every company
// global (a new company's org_pvt "N" and org_prn "PRN"); "M" copies the current
// row of `company` into them.
void company_globals(runtime::context& ctx, table::area& company, char mode);
// Copies the current row of `company` into the company globals.
void load_company(runtime::context& ctx, const table::area& company);
// The fields of the form from the globals (the password never: it stays stored).
company_fields fields_from(const runtime::context& ctx);
// The member of `f` for the company column `name` (case-insensitive); nullptr for a
// column the form has no field for.
std::string* company_field(company_fields& f, std::string_view name);

// Why a typed folder name cannot be a company's folder; empty when it can.
// "Enter Company Directory Name", "This Company Directory Already Exist", or the
// reason the name is no valid folder name.
std::string folder_refusal(table::area& company, std::string_view typed);
std::string invalid_folder_name(std::string_view name);

// "Inventory Control Y or N" unless the stock switch is "Y", "N" or blank.
std::string stock_refusal(std::string_view typed);

// Save: checks (the message that refuses, nothing written), makes the folder and
// appends the row in add mode, writes the globals, then org_cc "0001", then the
// fields, upper case where the form turns them so. The password is stored
// protected. Returns the refusal, empty when saved.
std::string save_company(table::session& s, const runtime::context& ctx, const company_fields& f,
                         char mode, const platform::credentials& cred);

// Stores protected every e-filing password that an earlier program left in clear,
// first widening org_efpswd to hold the protected form. Returns the rows changed.
int protect_clear_passwords(table::session& s, const platform::credentials& cred);

}  // namespace vemo::startup
