#pragma once
// What every sales report's option form shares: the period boxes checked by
// the frame's tables (a blocking message keeps the focus, a warning lets it
// go), the All/Selective picks over the pick lists of common/ (marks in the
// masters: grp_yn blanked by the form before the group list, it_sel by the
// item list itself; one-row picks of a party and an agent), the tick-box
// outputs (the preview when neither is ticked, else each ticked file, PDF
// first) through the one output road, and the previous-year pass.
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "salesreports/frame/last_year.h"
#include "salesreports/frame/period.h"
#include "table/session.h"

namespace vemo::salesreports::frame {

// Fills the boxes with the period of variant `v`.
void show_period(platform::form& f, defaults v, QLineEdit* from, QLineEdit* to);
// The check of a box left: false keeps the focus there.
bool from_left(platform::form& f, checks v, QLineEdit* from, const wording& w = {});
bool to_left(platform::form& f, checks v, QLineEdit* from, QLineEdit* to, const wording& w = {});
// Both boxes checked when left (leaving by Escape checks nothing).
void period_fields(platform::form& f, checks v, QLineEdit* from, QLineEdit* to);
// Both checks again, then the period into ctx.report (dt, dt1); false when refused.
bool take_period(platform::form& f, checks v, QLineEdit* from, QLineEdit* to);

// "Selective" groups: grp_yn of every group blanked, the groups by name, the
// group list for Alt+T marks.
void mark_groups(platform::form& f, table::session& s);
// As mark_groups, telling `message` first (none when null).
void mark_groups(platform::form& f, table::session& s, const char* message);
// "Selective" items: the items by name, the item list (which blanks it_sel).
void mark_items(platform::form& f, table::session& s);
// As mark_items, telling `message` first (none when null); with `blank`, the
// form blanks it_sel of every item itself before; the filter of `items` is
// cleared when the list closes.
void mark_items(platform::form& f, table::session& s, const char* message, bool blank);
// "Selective" parties: the accounts by name, the account list (which blanks
// `select`) for Alt+T (Alt+A all) marks.
void mark_parties(platform::form& f, table::session& s);

// The multi-row popup over the rows of `a` in its order: each row shown by
// `shown`, then " | " and its mark `sel`; Space toggles the highlighted row's
// mark (selbar), Enter or Esc closes. With `mark_last`, the row Enter was
// pressed on is marked "Y" as well. The title says "(For Multi-Select Press
// Space)" or the report's own words.
void mark_popup(platform::form& f, const QString& title, table::area& a,
                const std::function<QString(table::area&)>& shown, bool mark_last);

// A one-row popup of `values` (the distinct entries of a pick-list cursor,
// bytes of the table `source`), each padded to 30 characters: the one taken by
// Enter; nullopt on Esc or without entries.
std::optional<std::string> pick_value(platform::form& f, const QString& title,
                                      const std::vector<std::string>& values,
                                      table::area& source);
// A one-row pick: the chosen account's (agent's) code and name.
struct picked {
  std::string code, name;
};
std::optional<picked> pick_party(platform::form& f, table::session& s);
std::optional<picked> pick_agent(platform::form& f, table::session& s);

// The tick-box outputs of the cursor.
void send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what);

// Both boxes ticked: both files, PDF first (most forms), or the refusal
// "choose Only One Choice Either PDF or Excel ", sending nothing.
enum class both_ticked { both_files, refused };
inline constexpr const char* only_one_choice = "choose Only One Choice Either PDF or Excel ";
// Whether a run with these boxes may go on (false after the refusal).
bool ticked_allowed(platform::form& f, QCheckBox* pdf, QCheckBox* xls, both_ticked both);
// As send_ticked, by the form's rule for both boxes; false when refused.
bool send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what,
                 both_ticked both);
// As above, with the report's own variables `more` for the layout.
bool send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what,
                 both_ticked both, const std::map<std::string, table::value>& more);

// The previous-year pass of a report form, one for every form. It keeps the
// open year's path of the session (as it was when made) and one selection: the
// marks of the groups, items and parties the user made, whichever year's
// masters were open then, go along to the other year's masters at every switch
// and before every pass.
class year_pass {
 public:
  year_pass(platform::form& f, table::session& s);
  // The open year's folder back on the path when the previous year's is on it.
  ~year_pass();
  year_pass(const year_pass&) = delete;
  year_pass& operator=(const year_pass&) = delete;
  // Every table closed and the previous year's folder on the path, the marks
  // carried over; `open` then opens the form's tables. False, with "Last Year
  // Not Found...", changing nothing, when the previous year has no sale lines.
  bool to_last_year(const std::function<void()>& open);
  // Back to the open year's folder, the marks carried over, then `open`.
  void to_this_year(const std::function<void()>& open);
  // `pass` over the previous year's tables, then over the open year's, which
  // stay open, each year marked with the one selection; false (as above) when
  // the previous year is missing.
  bool both(const std::function<void()>& pass);
  // Whether the previous year's folder is on the path.
  bool on_last_year() const { return on_last_; }
  const std::string& home() const { return home_; }

 private:
  void switch_to(const std::string& folder, bool last, const marks& m);
  platform::form& f_;
  table::session& s_;
  std::string home_;
  bool on_last_ = false;
};

// A year_pass of the moment: `pass` over both years, from the open year's path.
bool two_years(platform::form& f, table::session& s, const std::function<void()>& pass);

// A push button of a report form that Enter in a box does not press.
QPushButton* plain_button(const char* caption, QWidget* parent);
// The "From" and "To" date boxes (10 characters) on the first row of `g`.
void period_row(QGridLayout* g, QWidget* parent, QLineEdit*& from, QLineEdit*& to);

}  // namespace vemo::salesreports::frame
