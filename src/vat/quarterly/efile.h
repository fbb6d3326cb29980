#pragma once
// The VAT-15 e-file workbook: a copy of the state's template filled with the
// quarter Get Data computed (the dealer, CST-1, the annexures' rows, the
// worksheets and the payments), the checks against the books warned of. The
// workbook is filled directly through the template filler; it computes its own
// formulas when it opens. No widgets.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/workbook_fill.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"
#include "vat/quarterly/record.h"

namespace vemo::vat::quarterly {

// What the e-file page gives.
struct efile_details {
  std::string mobile, email, pin, pan;
  std::string add1, add2, add3;  // as shown (read only)
};

// The first check of the page that fails: its message and the box to go to
// ("mobile", "email", "pin", "pan"; "" stays where it is).
struct efile_refusal {
  std::string message, field;
};
std::optional<efile_refusal> efile_check(const efile_details& d);

// The quarter row's columns the workbook reads (0 or empty for a missing one).
struct efile_quarter {
  decimal job_amt, job_itc, job_rev, job_amt1, job_rev1, pnotvat, pr_itc, itc_bf, otx_bf;
  std::array<decimal, 9> amount{};                   // amount1 to amount9
  std::array<std::string, 3> chall_no, bank, br_code;  // months 1, 2, 3 (columns 1, 3, 5)
  std::array<date, 3> paid_on;                         // date1, date3, date5
  std::array<std::string, 3> chqbnk;                   // chqbnk, chqbnk1, chqbnk2
};
efile_quarter read_efile_quarter(table::session& s, int q);

// A tax deducted by a contractee: a voucher line on the account of a vatsetup
// row of group "CTD" within the period.
struct tds_line {
  std::string name, pan, tin;  // of the deducting party; empty when not found
  decimal tdson, amt;
  date deposited;
  std::string bkc, bk;  // VAT-28 serial number and date, as stored
};
std::vector<tds_line> contractee_tds_lines(table::session& s, date from, date to);

struct efile_input {
  const return_record* r = nullptr;
  efile_quarter q;
  std::vector<tds_line> tds;
  efile_details d;
  std::string org_tin, org_name, org_fy, org_add1, org_add2, org_add3, org_ph2, org_distt;
  std::string emobile;  // setup's
  bool petropump = false, lub_revse = false;
  std::string payment_sheet = "VAT-15";  // the sheet of the payment section
};

// The figures of the run, as written.
struct efile_sums {
  decimal syssale, syspur, sysent, sysexp, syscst, sysout, sysin, tdsamt;
};

// Fills `t` (a fresh copy of the template): status texts and warnings through `msg`.
efile_sums fill_efile(platform::workbook_template& t, const efile_input& in, runtime::messages& msg);

// The template: evatform\VAT-15.xlsm under the program folder, found whatever the
// case of its names; when missing, base::failure "VAT-15.xlsm not found in
// evatform" with the folder's path and which file to put there.
std::filesystem::path efile_template();

// \E-FILE\<org_name>\<org_fy>\Q<n>\ on the host, the names trimmed and a folder
// name's forbidden characters replaced by "_".
std::filesystem::path efile_folder(std::string_view org_name, std::string_view org_fy, int quarter);

// The E-FILE root (\E-FILE\), made when missing; false when it cannot be made.
bool make_efile_root();

// The copy to write (VAT-15.xlsm in the quarter's folder, the folder made):
// base::failure with the message when the folder cannot be made or the copy is
// held open by a spreadsheet program. Nothing else is written.
std::filesystem::path prepare_efile_copy(const std::filesystem::path& folder);

// The template and the copy of a quarter, checked: base::failure with the
// message when the template is missing, the folder cannot be made or the copy
// is held open. Nothing but the folder is written.
struct efile_files {
  std::filesystem::path tpl, copy;
};
efile_files efile_files_for(std::string_view org_name, std::string_view org_fy, int quarter);

// The input of a return: the company's and year's globals, setup's switches and
// mobile, the quarter row and the contractees' TDS, with the page's details.
efile_input efile_input_for(table::session& s, const runtime::context& ctx, const return_record& r,
                            const efile_details& d);

// Fills a fresh copy of the template and writes it; std::runtime_error naming
// what failed (a damaged template, a sheet or box it lacks, the write).
efile_sums write_efile(const efile_files& f, const efile_input& in, runtime::messages& msg);

// The quarter text of the index sheet ("1st Qtr (Apr-Jun)" ...).
std::string quarter_text(int q);

}  // namespace vemo::vat::quarterly
