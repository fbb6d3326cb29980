#pragma once
// The run-time context: company, year, user and the public variables that
// forms and routines pass to each other. One context per running program; a
// form receives the one it works on. Members are plain values in named groups,
// each member named as the global it stands for (`ctx.year.org_path`); text is
// kept as stored (padded to the column width). Later modules add the members
// they need to the group where they are used.
#include "runtime/billing.h"
#include "runtime/company.h"
#include "runtime/doc.h"
#include "runtime/output.h"
#include "runtime/report.h"
#include "runtime/status.h"
#include "runtime/upkeep.h"
#include "runtime/user.h"
#include "runtime/vat_return.h"
#include "runtime/year.h"

namespace vemo::runtime {

struct context {
  company_vars company;  // filled when a company is chosen
  year_vars year;        // filled when a year is chosen
  user_vars user;        // filled at login
  doc_vars doc;          // passed between forms
  output_vars output;    // report output
  report_vars report;    // report options
  status_vars status;    // the accounting main form's status panel
  billing_vars billing;  // the billing menu and the quick menu
  upkeep_vars upkeep;    // the upkeep tools
  vat_return_vars vat;   // the quarterly VAT return
};

}  // namespace vemo::runtime
