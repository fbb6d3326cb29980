/*
 * Carries an option form from its period boxes to its output and, where asked, over two years. The
 * period is checked as a box is left and once more when it is taken into the context. Selections
 * live in the open tables, so the pick helpers put a table in order, open its list form and leave
 * the outcome in the marks or in the current record. The ticked outputs share one sender. The year
 * pass closes the tables and changes the session's path, so an area taken before a switch must be
 * opened again after it.
 */
#include "salesreports/frame/forms/option_part.h"

#include <QLabel>

#include "base/text.h"
#include "common/line_notes.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "salesreports/frame/last_year.h"

namespace vemo::salesreports::frame {

using table::value;

void show_period(platform::form& f, defaults v, QLineEdit* from, QLineEdit* to) {
  const period p = default_period(v, f.ctx().year, base::date::today());
  // Each validator has its box as Qt parent, so it is freed together with the box.
  for (QLineEdit* e : {from, to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(from, p.from);
  output::show_date(to, p.to);
}

namespace {

// Turns the outcome of a check into the answer a field wants: no message passes, a warning is
// shown and passes, a blocking message is shown and refuses.
bool told(platform::form& f, const std::optional<date_message>& m) {
  if (!m) return true;
  f.msg().box(m->text, "", runtime::buttons::ok);
  return !m->blocking;
}
// An entry that does not read as a date becomes the empty date, which the checks then judge.
base::date typed(QLineEdit* e) {
  const auto d = output::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

bool from_left(platform::form& f, checks v, QLineEdit* from, const wording& w) {
  return told(f, check_from(v, typed(from), f.ctx().year, w));
}

bool to_left(platform::form& f, checks v, QLineEdit* from, QLineEdit* to, const wording& w) {
  return told(f, check_to(v, typed(from), typed(to), f.ctx().year, w));
}

void period_fields(platform::form& f, checks v, QLineEdit* from, QLineEdit* to) {
  // The callbacks hold the form by reference and the boxes by pointer, so these must live as long
  // as the fields can be left.
  f.field(from, {.valid = [&f, v, from](Qt::Key) { return from_left(f, v, from); },
                 .skip_valid_on_escape = true});
  f.field(to, {.valid = [&f, v, from, to](Qt::Key) { return to_left(f, v, from, to); },
               .skip_valid_on_escape = true});
}

bool take_period(platform::form& f, checks v, QLineEdit* from, QLineEdit* to) {
  // Checked again because Escape can leave a box unchecked. Once the first check refuses, the
  // second is not run, so the user sees one refusal at a time.
  if (!from_left(f, v, from) || !to_left(f, v, from, to)) return false;
  runtime::report_vars& r = f.ctx().report;
  r.dt = *output::typed_date(from);
  r.dt1 = *output::typed_date(to);
  return true;
}

void mark_groups(platform::form& f, table::session& s) {
  mark_groups(f, s, "Select Group With Press    ALT+T \n");
}

void mark_groups(platform::form& f, table::session& s, const char* message) {
  table::area& g = data::open(s, "grp_mst");
  // A filter still set would hide groups from the scan and leave their old marks in place.
  g.clear_filter();
  if (g.column("grp_yn") >= 0)
    g.scan([](table::area& r) {
      // A row that is already blank is not written.
      if (!base::alltrim(r.get("grp_yn").text()).empty()) r.replace("grp_yn", value(""));
    });
  data::set_order(g, "group_name");
  g.go_top();
  if (message) f.msg().box(message, "", runtime::buttons::ok);
  if (f.prog().forms().has(common::names::grplist))
    f.prog().forms().open(common::names::grplist, &f, std::string());
}

void mark_items(platform::form& f, table::session& s) {
  table::area& it = data::open(s, "items");
  data::set_order(it, "item_desc");
  it.go_top();
  f.msg().box("Select Item With Press    ALT+T ", "", runtime::buttons::ok);
  if (f.prog().forms().has(common::names::itemlst))
    f.prog().forms().open(common::names::itemlst, &f, std::string());
}

void mark_items(platform::form& f, table::session& s, const char* message, bool blank) {
  table::area& it = data::open(s, "items");
  if (blank && it.column("it_sel") >= 0) {
    // Cleared before the scan so that items hidden by an earlier filter lose their marks too.
    it.clear_filter();
    it.scan([](table::area& r) {
      if (!base::alltrim(r.get("it_sel").text()).empty()) r.replace("it_sel", value(""));
    });
  }
  data::set_order(it, "item_desc");
  it.go_top();
  if (message) f.msg().box(message, "", runtime::buttons::ok);
  if (f.prog().forms().has(common::names::itemlst))
    f.prog().forms().open(common::names::itemlst, &f, std::string());
  // A filter still set here would hide items from later reads of the table.
  it.clear_filter();
}

void mark_parties(platform::form& f, table::session& s) {
  table::area& a = data::open(s, "actmst");
  data::set_order(a, "act_name");
  a.go_top();
  if (f.prog().forms().has(common::names::actlst))
    f.prog().forms().open(common::names::actlst, &f, std::string());
}

void mark_popup(platform::form& f, const QString& title, table::area& a,
                const std::function<QString(table::area&)>& shown, bool mark_last) {
  // `rows` and `texts` grow together, so a line's position in the list leads to its record number.
  // If the order gives records 7, 3, 9, the line at position 1 stands for record 3.
  std::vector<uint32_t> rows;
  std::vector<platform::choice> texts;
  auto line = [&](table::area& r) {
    return shown(r) + " | " + QString::fromStdString(base::alltrim(r.get("sel").text()));
  };
  a.scan([&](table::area& r) {
    rows.push_back(r.recno());
    texts.push_back({line(r)});
  });
  if (rows.empty()) return;
  platform::choice_list list(f.prog(), title, texts, 0, &f);
  list.bind(QKeyCombination(Qt::Key_Space), [&] {
    const int at = list.highlighted();
    // With no line highlighted the position is negative and Space does nothing.
    if (at < 0 || at >= static_cast<int>(rows.size())) return;
    // The scan has moved the area on, so the record is found again before its mark is toggled. The
    // line is then rebuilt from the record to show the new mark.
    a.go(rows[static_cast<size_t>(at)]);
    common::selbar(a);
    list.list()->item(at)->setText(line(a));
  });
  // Enter marks the row it was pressed on as well; Esc keeps the marks as they stand.
  const std::optional<uint32_t> last = platform::taken(list.choose(), rows);
  // Sets the mark instead of toggling it, so a row already marked with Space stays marked when
  // Enter is pressed on it.
  if (mark_last && last) {
    a.go(*last);
    a.replace("sel", value("Y"));
  }
}

std::optional<std::string> pick_value(platform::form& f, const QString& title,
                                      const std::vector<std::string>& values,
                                      table::area& source) {
  if (values.empty()) return std::nullopt;
  std::vector<platform::choice> texts;
  // The padding is for the display; the result is taken from `values`, where the entry is not
  // padded.
  for (const std::string& v : values) texts.push_back({platform::shown(base::padr(v, 30), source)});
  platform::choice_list list(f.prog(), title, texts, 0, &f);
  return platform::taken(list.choose(), values);
}

std::optional<picked> pick_party(platform::form& f, table::session& s) {
  table::area& a = data::open(s, "actmst");
  data::set_order(a, "act_name");
  a.go_top();
  if (!f.prog().forms().has(common::names::actlst)) return std::nullopt;
  f.prog().forms().open(common::names::actlst, &f, std::string());
  // The choice is read from the record the list leaves the area on, and end of file counts as no
  // choice.
  if (a.eof()) return std::nullopt;
  return picked{base::alltrim(a.text("am_code")), base::alltrim(a.text("am_name"))};
}

std::optional<picked> pick_agent(platform::form& f, table::session& s) {
  table::area& a = data::open(s, "agtmst");
  data::set_order(a, "agt_name");
  a.go_top();
  if (!f.prog().forms().has(common::names::agtlst)) return std::nullopt;
  f.prog().forms().open(common::names::agtlst, &f,
                        common::search_args{"agt_name+' | '+agt_code", ""});
  if (a.eof()) return std::nullopt;
  return picked{base::alltrim(a.text("agt_code")), base::alltrim(a.text("agt_name"))};
}

namespace {

// The two file outputs are tested separately, so with both boxes ticked the same cursor is sent
// twice; the preview returns before them.
void send_with(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
               const output::report_outputs& out, const output::report_target& what,
               const std::map<std::string, table::value>& more) {
  if (!pdf->isChecked() && !xls->isChecked()) {
    output::send_report(output::report_to::preview, cursor, f.ctx(), out, what, more);
    return;
  }
  if (pdf->isChecked())
    output::send_report(output::report_to::pdf, cursor, f.ctx(), out, what, more);
  if (xls->isChecked())
    output::send_report(output::report_to::workbook, cursor, f.ctx(), out, what, more);
}

}  // namespace

void send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what) {
  send_with(f, pdf, xls, cursor, out, what, {});
}

bool ticked_allowed(platform::form& f, QCheckBox* pdf, QCheckBox* xls, both_ticked both) {
  // One case is refused: both boxes ticked under the rule `refused`. The refusal comes before
  // anything is sent, so a form can also ask this before it builds its cursor.
  if (both != both_ticked::refused || !pdf->isChecked() || !xls->isChecked()) return true;
  f.msg().box(only_one_choice, "", runtime::buttons::ok);
  return false;
}

bool send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what,
                 both_ticked both) {
  if (!ticked_allowed(f, pdf, xls, both)) return false;
  send_ticked(f, pdf, xls, cursor, out, what);
  return true;
}

bool send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what,
                 both_ticked both, const std::map<std::string, table::value>& more) {
  if (!ticked_allowed(f, pdf, xls, both)) return false;
  send_with(f, pdf, xls, cursor, out, what, more);
  return true;
}

namespace {

// The folders "A" and "B" give "A;B", and an empty path gives an empty string. This is the form in
// which the path is later handed back to set_path.
std::string joined(const std::vector<std::string>& path) {
  std::string out;
  for (const std::string& p : path) out += (out.empty() ? "" : ";") + p;
  return out;
}

}  // namespace

// Must be made while the open year's folder is on the path, because that path is what the later
// ways back restore.
year_pass::year_pass(platform::form& f, table::session& s)
    : f_(f), s_(s), home_(joined(s.path())) {}

// Closes the tables and restores the path, but unlike to_this_year does not carry the marks over.
year_pass::~year_pass() {
  if (!on_last_) return;
  s_.close_all();
  s_.set_path(home_);
}

// The tables are closed first, since open ones would still belong to the old folder. `m` must be
// read before the call, because the masters it came from are closed here; put_marks then works on
// those of the new folder.
void year_pass::switch_to(const std::string& folder, bool last, const marks& m) {
  s_.close_all();
  s_.set_path(folder);
  on_last_ = last;
  put_marks(s_, m);
}

bool year_pass::to_last_year(const std::function<void()>& open) {
  const std::string last = last_year(f_.ctx(), s_);
  // Tested before anything is closed, so a refusal leaves the tables and the path as they were.
  if (last.empty()) {
    f_.msg().box(last_year_missing, "", runtime::buttons::ok);
    return false;
  }
  // The marks are read as an argument, so they come from the year still open, before the switch
  // closes it.
  switch_to(last, true, read_marks(s_));
  if (open) open();
  return true;
}

void year_pass::to_this_year(const std::function<void()>& open) {
  switch_to(home_, false, read_marks(s_));
  if (open) open();
}

// `pass` runs twice, each time after the tables were closed, so it must open what it needs itself
// and keep no area from the first run.
bool year_pass::both(const std::function<void()>& pass) {
  const std::string last = last_year(f_.ctx(), s_);
  if (last.empty()) {
    f_.msg().box(last_year_missing, "", runtime::buttons::ok);
    return false;
  }
  // Read once: a pass may blank the marks it used (the group-wise passes do).
  const marks m = read_marks(s_);
  // Returns to the open year when the block ends, also when the pass throws. It is made before the
  // switch, so a switch that fails halfway is undone as well.
  struct back {
    year_pass& y;
    const marks& m;
    ~back() { y.switch_to(y.home_, false, m); }
  };
  {
    back restore{*this, m};
    switch_to(last, true, m);
    pass();
  }
  // Runs after the block has put the home path and the marks in `m` back.
  pass();
  return true;
}

bool two_years(platform::form& f, table::session& s, const std::function<void()>& pass) {
  // The temporary lives until `both` has returned; by then the home path is back and its
  // destructor has nothing to do.
  return year_pass(f, s).both(pass);
}

QPushButton* plain_button(const char* caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  // Qt makes push buttons in a dialog auto-default, which lets Enter press them.
  b->setAutoDefault(false);
  return b;
}

void period_row(QGridLayout* g, QWidget* parent, QLineEdit*& from, QLineEdit*& to) {
  // Sets the caller's own pointers, so this must run before the boxes are given to show_period or
  // period_fields. `parent` owns the boxes.
  from = new QLineEdit(parent);
  to = new QLineEdit(parent);
  from->setMaxLength(10);
  to->setMaxLength(10);
  g->addWidget(new QLabel("From", parent), 0, 0);
  g->addWidget(from, 0, 1);
  g->addWidget(new QLabel("To", parent), 0, 2);
  g->addWidget(to, 0, 3);
}

}  // namespace vemo::salesreports::frame
