// The account master's field checks: what leaving each field tests, fills and
// offers, and the fields the nature opens and closes.
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

#include "base/text.h"
#include "data/open.h"
#include "masters/forms/actadm.h"
#include "masters/gstin.h"
#include "masters/names.h"
#include "masters/natures.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_actadm.h"

namespace vemo::masters {

using base::alltrim;
using base::upper;
using table::value;

namespace {

// Added to a list's title where Esc is a valid answer: pick() then returns no index and the typed
// text stands.
constexpr const char* not_in_list = " (if Not In List Press Escape)";

std::string typed(const QLineEdit* e) { return alltrim(e->text().toStdString()); }

// The trimmed values of `column` of every row of a list cursor.
std::vector<std::string> list_of(table::session& s, const char* alias, const char* column) {
  // A table that isn't open gives an empty list rather than an error. The walk leaves that table
  // at its end, and its position is not put back.
  std::vector<std::string> out;
  table::area* found = s.find(alias);
  if (!found) return out;
  table::area& a = *found;
  for (a.go_top(); !a.eof(); a.skip(1)) out.push_back(alltrim(a.get(column).text()));
  return out;
}

// The index of `text` in `list`, by case or ignoring it; -1 when not there.
int index_in(const std::vector<std::string>& list, const std::string& text, bool ignore_case) {
  // The first match wins. Callers use the index to replace the typed text with the list's own
  // spelling.
  for (size_t i = 0; i < list.size(); ++i)
    if (ignore_case ? upper(list[i]) == upper(text) : list[i] == text) return static_cast<int>(i);
  return -1;
}

// The entry of the state list a typed name is, its letter case and blanks
// ignored ("MAHARASHTRA", "Tamilnadu"); -1 when none: a beginning or another
// spelling of a name is no match.
int state_entry(const std::vector<std::string>& list, const std::string& text) {
  auto key = [](const std::string& t) {
    std::string k;
    // The cast matters: std::toupper is undefined for negative values, which a plain char can hold
    // for letters outside ASCII.
    for (char c : t)
      if (c != ' ') k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
  };
  const std::string typed_key = key(text);
  // Without this, an empty box would match a blank entry in the list.
  if (typed_key.empty()) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (key(list[i]) == typed_key) return static_cast<int>(i);
  return -1;
}

// Pads and then cuts, so the result has exactly `width` characters and the columns of a list line
// up: "DELHI" at width 15 gets ten blanks, and a longer name loses its end.
QString padded(const std::string& s, size_t width) {
  return QString::fromStdString(base::padr(s, width).substr(0, width));
}

}  // namespace

// The index returned counts from zero into `rows`, so callers keep a vector in the same order to
// find the value behind the row chosen.
std::optional<int> actadm::pick(const QString& title, const std::vector<QString>& rows) {
  std::vector<platform::choice> choices;
  for (const QString& r : rows) choices.push_back({r});
  platform::choice_list list(prog(), title, std::move(choices), 0, this);
  return list.choose();
}

// Reads the working copy, so a nature just chosen in add mode already counts before the account is
// saved. The result is empty when no type is held.
std::string actadm::nature_code() const {
  auto t = work_.find("AM_TYPE");
  return t != work_.end() && t->second.type() == value::kind::text ? alltrim(t->second.text())
                                                                   : std::string();
}

// The state, district and country lists are offered only when this holds.
bool actadm::party() const {
  const std::string n = nature_code();
  return n == "1004" || n == "0602";
}

// Walks the whole table whatever its order, and stops at the first other account with the value.
// The form's own code is left out, so an account does not count as its own duplicate. `kept` is
// there because the walk moves `actmst`, whose position tells the form which account it is on.
std::optional<std::string> actadm::holder_of(const char* column, const std::string& v) const {
  const std::string want = alltrim(v);
  table::place_kept kept(act_);
  std::optional<std::string> found;
  const std::string own = alltrim(ui_->code1->text().toStdString());
  for (act_.go_top(); !act_.eof() && !found; act_.skip(1))
    if (alltrim(act_.get(column).text()) == want && alltrim(act_.get("am_code").text()) != own)
      found = platform::shown(alltrim(act_.get("am_name").text()), act_).toStdString();
  return found;
}

// A warning only: neither answer refuses the value. `words` should end in a blank, as the name
// follows directly.
void actadm::warn_holder(const char* column, const std::string& v, const char* words) {
  if (std::optional<std::string> who = holder_of(column, v))
    msg().box(words + *who, "", runtime::buttons::yes_no);
}

// No check is skipped on Esc by the form itself. Those that must let Esc through get the key and
// test it first; the others run on Esc as well. The lambdas ending in `true` fill or warn but do
// not hold the focus.
void actadm::wire_checks() {
  auto& u = *ui_;
  auto check = [this](QWidget* w, std::function<bool(Qt::Key)> f, bool skip_escape) {
    field(w, {.valid = std::move(f), .skip_valid_on_escape = skip_escape});
  };
  check(
      u.amname, [this](Qt::Key k) { return name_left(k); }, false);
  check(
      u.town, [this](Qt::Key) { return town_left(), true; }, false);
  check(
      u.state, [this](Qt::Key) { return state_left(), true; }, false);
  check(
      u.pan, [this](Qt::Key) { return pan_left(), true; }, false);
  check(
      u.op, [this](Qt::Key) { return op_left(), true; }, false);
  check(
      u.opdc, [this](Qt::Key) { return opdc_left(); }, false);
  check(
      u.amgrp, [this](Qt::Key) { return group_left(), true; }, false);
  check(
      u.dist, [this](Qt::Key) { return dist_left(), true; }, false);
  check(
      u.tin, [this](Qt::Key k) { return tin_left(k); }, false);
  check(
      u.country, [this](Qt::Key) { return country_left(), true; }, false);
  check(
      u.lsc, [this](Qt::Key) { return lsc_left(), true; }, false);
  check(
      u.adhaar, [this](Qt::Key) { return adhaar_left(), true; }, false);
  check(
      u.gstin, [this](Qt::Key k) { return gstin_left(k); }, false);
  check(
      u.rc, [this](Qt::Key k) { return rc_left(k); }, false);
  check(
      u.gstindt, [this](Qt::Key) { return gstindt_left(); }, false);
  check(
      u.tdsgstyn, [this](Qt::Key k) { return tdsgst_left(k); }, false);
  on_click(u.getgstin, [this] { get_gstin(); });
  u.getgstin->setEnabled(prog().forms().has(names::getgstin));
}

// Does two jobs: a name starting with "=" is taken as a GSTIN to look up, and in add mode accounts
// with similar names are listed. Only an empty name is refused.
bool actadm::name_left(Qt::Key k) {
  if (k == Qt::Key_Escape || mode_ == mode::view) return true;
  const std::string name = typed(ui_->amname);
  if (name.empty()) {
    msg().alert("Please Enter Account Name ");
    return false;
  }
  if (name.starts_with("=") && prog().forms().has(names::getgstin)) {
    // Takes the 15 characters after the "=" and ignores what follows them.
    const std::string asked = name.substr(1, 15);
    // On success lookup() has already replaced the "=" text with the real name. When nothing is
    // copied, the typed text stays in the box.
    if (lookup(asked)) {
      const runtime::gstin_vars& g = ctx().doc.gstin;
      ui_->sub->setText("M/S");
      ui_->gstin->setText(QString::fromStdString(asked));
      ui_->rc->setText(QString::fromStdString(upper(g.tgstrc)));
      if (mode_ == mode::add) set_nature("1004");
    }
  }
  if (mode_ != mode::add) return true;
  // The name box is read again because the look-up may have changed it. Up to three letters are
  // compared, so "RAM LAL" lists the accounts starting with "RAM"; a shorter name is compared at
  // its own length.
  const std::string head = upper(typed(ui_->amname)).substr(0, 3);
  std::vector<QString> rows;
  table::place_kept kept(act_);
  for (act_.go_top(); !act_.eof(); act_.skip(1)) {
    const std::string n = alltrim(act_.get("am_name").text());
    if (n.substr(0, head.size()) != head) continue;
    rows.push_back(padded(n, 30) + " | " + padded(alltrim(act_.get("am_town").text()), 15) + " | " +
                   QString::fromStdString(alltrim(act_.get("am_tin").text())));
  }
  // The list is for information: the row chosen is not used, and the name is accepted either way.
  if (!rows.empty()) pick("Duplcate Entry ", rows);
  return true;
}

// The shared `gstin` variables carry both the question and the answer. They are read straight
// after open(), so this relies on open() returning only when the look-up form is finished.
bool actadm::lookup(const std::string& gstin) {
  runtime::gstin_vars& g = ctx().doc.gstin;
  // Cleared first, so that a copy made in an earlier look-up isn't mistaken for an answer to this
  // one.
  g.copymas = false;
  g.gstno = alltrim(gstin);
  prog().forms().open(names::getgstin, this);
  if (!g.copymas) return false;
  auto up = [](const std::string& s) { return QString::fromStdString(upper(s)); };
  auto as_is = [](const std::string& s) { return QString::fromStdString(s); };
  ui_->amname->setText(up(g.tname));
  ui_->add1->setText(up(g.tadd1));
  ui_->add2->setText(up(g.tadd2));
  ui_->add3->setText(up(g.tadd3));
  ui_->town->setText(up(g.ttown));
  ui_->state->setText(as_is(g.tstate));
  ui_->pin->setText(as_is(g.tpin));
  ui_->dist->setText(as_is(g.tdist));
  return true;
}

void actadm::get_gstin() {
  const std::string g = typed(ui_->gstin);
  if (g.empty()) {
    msg().alert("GST NO. Empty");
    return;
  }
  // Only the address boxes and the dealer type are filled here; the title and the nature are
  // changed by the "=" look-up in name_left().
  if (lookup(g)) ui_->rc->setText(QString::fromStdString(upper(ctx().doc.gstin.tgstrc)));
}

void actadm::town_left() {
  if (mode_ == mode::view) return;
  const std::string town = typed(ui_->town);
  const std::string name = typed(ui_->amname);
  // Same name and town is tested only while adding, since in modify mode the account being edited
  // would find itself. It warns and does not refuse.
  if (mode_ == mode::add) {
    table::place_kept kept(act_);
    bool exists = false;
    for (act_.go_top(); !act_.eof() && !exists; act_.skip(1))
      exists = alltrim(act_.get("am_name").text()) == name &&
               alltrim(act_.get("am_town").text()) == town;
    if (exists) msg().alert("This Account Already Exis");
  }
  if (town.empty()) return;
  // The ordering lets a set drop repeats and sort by town, then state, then district. A town found
  // under two states therefore gives two rows.
  struct place {
    std::string town, state, dist;
    bool operator<(const place& o) const {
      return std::tie(town, state, dist) < std::tie(o.town, o.state, o.dist);
    }
  };
  std::set<place> places;
  bool exact = false;
  const bool has_dist = act_.column("am_dist") >= 0;
  table::place_kept kept(act_);
  for (act_.go_top(); !act_.eof(); act_.skip(1)) {
    const std::string t = alltrim(act_.get("am_town").text());
    if (t == town) exact = true;
    // Matches anywhere in the name, so "PUR" offers "JAIPUR".
    if (t.find(town) != std::string::npos)
      places.insert({t, alltrim(act_.get("am_state").text()),
                     has_dist ? alltrim(act_.get("am_dist").text()) : std::string()});
  }
  // A town that some account already holds in just this spelling is accepted without a list, even
  // when longer names contain it.
  if (exact || places.empty()) return;
  std::vector<place> listed(places.begin(), places.end());
  std::vector<QString> rows;
  for (const place& p : listed) rows.push_back(padded(p.town, 30) + " | " + padded(p.state, 15));
  // A choice fills town, state and district together, so the three agree; `listed` has the same
  // order as the rows shown.
  if (std::optional<int> i = pick(QString("List of City and State") + not_in_list, rows)) {
    const place& p = listed[static_cast<size_t>(*i)];
    ui_->town->setText(platform::shown(p.town, act_));
    ui_->state->setText(platform::shown(p.state, act_));
    ui_->dist->setText(platform::shown(p.dist, act_));
  }
}

// Brings the state to the spelling of the state list and then decides whether a country may be
// entered. With `dubai_` set the country box is opened at once and no list is used.
void actadm::state_left() {
  if (mode_ == mode::view) return;
  if (dubai_) return ui_->country->setReadOnly(false);
  if (!party()) return;
  const std::vector<std::string> states = list_of(s_, "state1", "state");
  if (const int at = state_entry(states, typed(ui_->state)); at >= 0) {
    ui_->state->setText(QString::fromStdString(states[static_cast<size_t>(at)]));
  } else {
    std::vector<QString> rows;
    for (const std::string& st : states) rows.push_back(padded(st, 30));
    if (std::optional<int> i = pick(QString("List of  State") + not_in_list, rows))
      ui_->state->setText(QString::fromStdString(states[static_cast<size_t>(*i)]));
  }
  // Read again because the match or the list may have replaced the text. The two names are
  // compared by exact case, which works for other typing only because a match was first rewritten
  // in the list's spelling.
  const std::string st = typed(ui_->state);
  if (st == "Outside India" || st == "Other Territory") {
    ui_->country->setReadOnly(false);
    ui_->lsc->setReadOnly(true);
  } else {
    // Any other state clears the country and station, so neither stays behind from an earlier
    // choice.
    ui_->country->clear();
    ui_->lsc->clear();
  }
}

void actadm::pan_left() {
  if (mode_ != mode::add) return;
  const std::string pan = typed(ui_->pan);
  // An empty number is not looked up, because it would match the first other account without one.
  if (!pan.empty()) warn_holder("am_pan", pan, "This PAN No. Already Assign To ");
}

void actadm::adhaar_left() {
  // The table may lack this column, and holder_of() reads it on every row, so that is tested
  // first.
  if (mode_ != mode::add || act_.column("am_adhaar") < 0) return;
  const std::string no = typed(ui_->adhaar);
  if (!no.empty()) warn_holder("am_adhaar", no, "This Adhaar No. Already Assign To ");
}

void actadm::op_left() {
  if (mode_ == mode::view) return;
  // A zero balance has no side, so the side box is emptied along with it.
  if (base::decimal::val(typed(ui_->op)).is_zero()) ui_->opdc->clear();
}

bool actadm::opdc_left() {
  if (mode_ == mode::view) return true;
  // The balance is tested before the side: with zero, whatever was typed as the side is cleared
  // and accepted, and only a balance other than zero requires D or C.
  if (base::decimal::val(typed(ui_->op)).is_zero()) {
    ui_->opdc->clear();
    return true;
  }
  const std::string side = upper(typed(ui_->opdc));
  if (side == "D" || side == "C") return true;
  msg().alert("Enter D- Dr or  C-Cr");
  return false;
}

void actadm::group_left() {
  // Only a lone "+" asks for the list; any other text is taken as the group's name without a test.
  if (mode_ == mode::view || typed(ui_->amgrp) != "+") return;
  std::vector<std::string> groups;
  if (data::open_if_exists(s_, "gp_mast")) {
    table::area& g = *s_.find("gp_mast");
    table::place_kept kept(g);
    for (g.go_top(); !g.eof(); g.skip(1))
      if (std::string n = alltrim(g.get("gp_name").text()); !n.empty()) groups.push_back(n);
    // Makes `actmst` the selected area again after work on the group table.
    s_.select("actmst");
  }
  std::sort(groups.begin(), groups.end());
  std::vector<QString> rows;
  // The rows are built after sorting, so a row's index is also the index of its group.
  for (const std::string& n : groups) rows.push_back(padded(n, 30));
  if (std::optional<int> i = pick("List of Group ", rows))
    ui_->amgrp->setText(QString::fromStdString(groups[static_cast<size_t>(*i)]));
}

void actadm::dist_left() {
  if (mode_ == mode::view || dubai_ || !party()) return;
  // The district list covers Punjab alone, so other states are left out. The name need only
  // contain "PUNJAB", in any letter case.
  if (upper(typed(ui_->state)).find("PUNJAB") == std::string::npos) return;
  const std::vector<std::string> districts = list_of(s_, "distt", "distnm");
  if (index_in(districts, typed(ui_->dist), true) >= 0) return;
  std::vector<QString> rows;
  for (const std::string& d : districts) rows.push_back(padded(d, 30));
  if (std::optional<int> i =
          pick("List of District of Punjab (if Not In List Press Escape) ", rows))
    ui_->dist->setText(QString::fromStdString(districts[static_cast<size_t>(*i)]));
}

// Most findings here only warn; just a short TRN or the company's own number keeps the focus.
bool actadm::tin_left(Qt::Key k) {
  if (k == Qt::Key_Escape || mode_ == mode::view) return true;
  const std::string tin = typed(ui_->tin);
  if (dubai_) {
    // An empty TRN passes, 14 characters are refused, and 15 or more pass.
    if (!tin.empty() && tin.size() < 15) {
      msg().alert("Enter 15 Digit TRN ");
      return false;
    }
    return true;
  }
  if (tin.empty()) return true;
  if (tin == alltrim(ctx().company.org_tin)) {
    msg().alert("You Are Entering Own Company Tin No.");
    return false;
  }
  const tin_findings f = check_tin(tin, alltrim(ctx().company.org_tin), typed(ui_->state));
  const bool same_state = tin.substr(0, 2) == alltrim(ctx().company.org_tin).substr(0, 2);
  // The first two characters stand for the state. When they equal the company's own, the link
  // follows `own_state`; otherwise it is left as it was, unless the next line shows it.
  if (same_state) ui_->verify->setVisible(f.own_state);
  if (f.not_punjab) ui_->verify->show();
  // Several accounts may hold either of these two values, so they give no duplicate warning.
  if (mode_ == mode::add && tin != "X" && tin != "03111111111")
    warn_holder("am_tin", tin, "This Tin No. Already Assign To ");
  // One alert for each character reported, after which the number is still accepted.
  for (char c : f.invalid) {
    msg().alert(std::string("This Tin Num Contains Invalid Charactor i.e. ") + c);
    ui_->verify->setText("(INVALID TIN)");
    ui_->verify->show();
  }
  // The number decides the state: whatever was typed in the state box is replaced.
  ui_->state->setText(QString::fromStdString(tin_state(tin)));
  if (tin.starts_with("03") && !punjab_tin_right(tin))
    msg().alert("This Tin No. is Wrong Please Verify it, if ok Then ignore");
  return true;
}

void actadm::country_left() {
  if (mode_ == mode::view || dubai_) return;
  const std::string typed_country = typed(ui_->country);
  if (typed_country.empty()) return;
  // For a debtor or creditor the country is brought to the list's spelling; for other natures it
  // stays as typed.
  if (party()) {
    const std::vector<std::string> countries = list_of(s_, "country", "cont_name");
    const int at = index_in(countries, typed_country, true);
    if (at >= 0) {
      ui_->country->setText(QString::fromStdString(countries[static_cast<size_t>(at)]));
    } else {
      std::vector<QString> rows;
      for (const std::string& c : countries) rows.push_back(padded(c, 30));
      if (std::optional<int> i = pick(QString("List of  Countries") + not_in_list, rows))
        ui_->country->setText(QString::fromStdString(countries[static_cast<size_t>(*i)]));
    }
  }
  // Taken after the list, so the test sees the name chosen. The station box opens only for these
  // six countries.
  const std::string country = upper(typed(ui_->country));
  static const std::set<std::string> land = {"NEPAL", "PAKISTAN", "BHUTAN",
                                             "CHINA", "MYANMAR",  "BANGLADESH"};
  if (!land.count(country)) return;
  ui_->lsc->setReadOnly(false);
  offer_stations(country);
}

// `country` must come in upper case, since the table's value is raised before the two are
// compared. Only stations of that country are offered, and none are found when `lsc` isn't open.
void actadm::offer_stations(const std::string& country) {
  std::vector<std::string> stations;
  if (table::area* found = s_.find("lsc")) {
    table::area& l = *found;
    for (l.go_top(); !l.eof(); l.skip(1))
      if (upper(alltrim(l.get("lsc_cnt").text())) == country)
        stations.push_back(alltrim(l.get("lsc_name").text()));
  }
  // A station typed exactly as listed is accepted with no list; another letter case brings the
  // list up.
  const int at = index_in(stations, typed(ui_->lsc), false);
  if (at >= 0) return ui_->lsc->setText(QString::fromStdString(stations[static_cast<size_t>(at)]));
  std::vector<QString> rows;
  for (const std::string& st : stations)
    rows.push_back(padded(st, 60) + " | " + padded(country, 30));
  if (std::optional<int> i = pick(QString("List of  Land of Countries") + not_in_list, rows))
    ui_->lsc->setText(QString::fromStdString(stations[static_cast<size_t>(*i)]));
}

void actadm::lsc_left() {
  if (mode_ == mode::view || dubai_ || !party()) return;
  const std::string country = upper(typed(ui_->country));
  // Offers the stations again as the station box is left, so that text not in the list can be
  // exchanged for an entry.
  if (!country.empty()) offer_stations(country);
}

// Refuses the company's own number and whatever check_gstin() rejects. An accepted number goes on
// to fill other boxes: the state is always replaced, while the PAN and dealer type are filled only
// when empty.
bool actadm::gstin_left(Qt::Key k) {
  if (k == Qt::Key_Escape || mode_ == mode::view || dubai_) return true;
  const std::string g = typed(ui_->gstin);
  if (g.empty()) {
    // The dealer type has no meaning without a number, and rc_left() clears it under the same
    // condition.
    ui_->rc->clear();
    return true;
  }
  if (g == alltrim(ctx().company.org_gstin)) {
    msg().alert("You Are Entering Own Company gstin No.");
    return false;
  }
  // The duplicate warning comes before the number's form is checked, so it can appear even for a
  // number that is then refused.
  if (mode_ == mode::add && g != "X")
    warn_holder("am_gstin", g, "This gstin No. Already Assign To ");
  const gstin_verdict v = check_gstin(g);
  if (!v.ok) {
    msg().alert(v.message);
    return false;
  }
  // The PAN is taken from the number only when the verdict has `check_tested` set, and a PAN
  // already typed is kept.
  if (v.check_tested && typed(ui_->pan).empty())
    ui_->pan->setText(QString::fromStdString(pan_of_gstin(g)));
  ui_->state->setText(QString::fromStdString(gstin_state(g)));
  if (typed(ui_->rc).empty()) ui_->rc->setText("R");
  return true;
}

bool actadm::rc_left(Qt::Key k) {
  if (k == Qt::Key_Escape || mode_ == mode::view) return true;
  if (typed(ui_->gstin).empty()) {
    ui_->rc->clear();
    return true;
  }
  const std::string rc = upper(typed(ui_->rc));
  // Blank is accepted too; letter case is ignored for the test.
  if (rc.empty() || rc == "R" || rc == "C" || rc == "S") return true;
  msg().alert("Enter R-Regular Dealer C-Composition Dealer   S-SEZ Company");
  return false;
}

bool actadm::gstindt_left() {
  if (mode_ == mode::view) return true;
  std::string t = typed(ui_->gstindt);
  // A box without a single digit counts as left empty, so date separators alone are not reported
  // as a wrong date.
  if (t.find_first_of("0123456789") == std::string::npos) return true;
  const std::optional<base::date> d = platform::typed_date(ui_->gstindt);
  // The limit itself is allowed: 30/06/2017 is refused and 01/07/2017 passes. An unreadable date
  // falls through to the next test.
  if (d && *d < base::date(2017, 7, 1)) {
    msg().alert("Registration Must be Greater Then or Equal to 01/07/2017");
    return false;
  }
  // An empty year end sets no upper limit; otherwise the year's last day is still accepted.
  if (!d || (!ctx().year.org_end.empty() && ctx().year.org_end < *d)) {
    msg().alert("Invalid Registration Date");
    return false;
  }
  return true;
}

bool actadm::tdsgst_left(Qt::Key k) {
  if (k == Qt::Key_Escape || mode_ == mode::view) return true;
  const std::string v = upper(typed(ui_->tdsgstyn));
  if (!v.empty() && v != "Y" && v != "N") {
    msg().alert("Enter Y or N or Blank");
    return false;
  }
  // Blank and "N" close the rate box. "Y" leaves it as it is, so whether it can be typed in
  // depends on what was set before.
  if (v != "Y") ui_->tdsgstrt->setReadOnly(true);
  return true;
}

// Sets every box of both groups each time, so going from a closed nature to an open one frees them
// again. "1600" closes both groups, "0606" only the contact group, and a code in neither set, such
// as "1004", opens all.
void actadm::open_by_nature(std::string_view code) {
  auto& u = *ui_;
  const std::vector<QLineEdit*> contact = {
      u.add1,  u.add2, u.add3,  u.cstno, u.town, u.state, u.pin,   u.phone, u.mobile,   u.email,
      u.faxno, u.tin,  u.gstin, u.amgrp, u.tour, u.disc,  u.disc2, u.dist,  u.tdsgstyn, u.tdsgstrt};
  const std::vector<QLineEdit*> tax = {u.pan,    u.adhaar, u.rc,   u.taxnatu, u.dedtax,
                                       u.tdsper, u.op,     u.opdc, u.intt,    u.deppf};
  static const std::set<std::string_view> closed_all = {"1600", "1500", "1301", "1302", "1303"};
  static const std::set<std::string_view> closed_contact = {"0606", "0603", "1400", "1002",
                                                            "1007", "0800", "0300", "1006"};
  const bool all = closed_all.count(code) > 0;
  // Natures that close everything count here as well, so a code need stand in only one of the two
  // sets.
  const bool some = all || closed_contact.count(code) > 0;
  for (QLineEdit* e : contact) e->setReadOnly(some);
  for (QLineEdit* e : tax) e->setReadOnly(all);
}

}  // namespace vemo::masters
