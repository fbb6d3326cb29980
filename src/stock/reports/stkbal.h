#pragma once
// The stock balance listing "STKBAL.PRN", written by the stock list and the
// stock summary as they walk, through the text report frame, without printer
// codes: 80 columns and the item code.
//   heading (before the first item, after each break; from page 2 a form feed
//   first): the company centred in 40 with "Page # " and the page in 4 ending at
//   column 75; "Stock Balance List As On : " and the date centred in 80; with a
//   selective group "Group : " and its name centred in 80; under methods 2 to 4
//   the method's line, centred; a blank line; a rule, the column heads, a rule.
//   The line count is 9 after a heading.
//   item: "| " serial(5) " | " name, a blank and the rate (2 decimals) in 41 " |"
//   balance(12,3) or "** N i L **" "|" value(12,2) or blanks " |" code;
//   a blank ruled line after the 5th item line and then every 6th;
//   past line 56 after an item: rule, "Total C/F : ", "Contd.Next Page ", the
//   heading and "Total B/F : "; after each group walked once an item is listed:
//   rule, "Total : " with the run's value, "End of Report ----".
#include <filesystem>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "platform/report_text.h"

namespace vemo::stock::reports {

struct stkbal_heading {
  std::string company;  // org_name
  base::date as_on;
  std::string group;  // the selective group's name, blank for all groups
  int method = 1;
  bool feed_at_end = true;  // org_ptr not "L"
};

class stkbal {
 public:
  explicit stkbal(stkbal_heading h) : h_(std::move(h)) {}

  // With a selective group, before the first item of the run.
  void item(const std::string& group_name, const std::string& name, const base::decimal& rate,
            const base::decimal& balance, const base::decimal& value, const std::string& code);
  // After each group walked.
  void group_done();
  // The file's bytes with the closing form feed.
  const std::string& finish();
  std::filesystem::path save();

  static std::filesystem::path path();

 private:
  void heading();
  void total_line(const char* caption);

  stkbal_heading h_;
  platform::text_report r_;
  int serial_ = 0;
  bool finished_ = false;
  base::decimal total_;
};

}  // namespace vemo::stock::reports
