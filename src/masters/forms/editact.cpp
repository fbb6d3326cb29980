/*
 * Edits one account row by hand-filled fields: the constructor copies the row `actmst` stands on
 * into the form, each leave method checks or completes its field, and save writes the fields back.
 * Three values of the account's nature live in members rather than in the fields, once as stored
 * and once as now chosen. The leave methods may move the table, so save trusts only `code_` to
 * find the row again. The GSTIN lookup passes its question and its answers through the document
 * context, not through arguments.
 */
#include "masters/forms/editact.h"

#include <QPushButton>
#include <set>

#include "base/text.h"
#include "data/account_code.h"
#include "masters/account.h"
#include "masters/forms/nature.h"
#include "masters/gstin.h"
#include "masters/names.h"
#include "masters/natures.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_editact.h"

namespace vemo::masters {

using base::alltrim;
using base::upper;
using table::value;

namespace {

// The state list is shown in this order, and the index that pick returns is used directly on this
// vector. Entries can be added or moved as long as the rows are still built from the same vector.
const std::vector<const char*> states = {"Andaman and Nicobar Island",
                                         "Arunachal Pradesh",
                                         "Andhra Pradesh",
                                         "Assam",
                                         "Bihar",
                                         "Chandigarh",
                                         "Chhattisgarh",
                                         "Delhi",
                                         "Daman and Diu",
                                         "Dadra and Nagar Haveli",
                                         "Gujarat",
                                         "Goa",
                                         "Haryana",
                                         "Himachal Pradesh",
                                         "Jammu & Kashmir",
                                         "Jharkhand",
                                         "Karnataka",
                                         "Kerala",
                                         "Lakshadweep",
                                         "Manipur",
                                         "Mizoram",
                                         "Meghalaya",
                                         "Madhya Pradesh",
                                         "Maharashtra",
                                         "Nagaland",
                                         "Orissa",
                                         "Punjab",
                                         "Pondicherry",
                                         "Rajasthan",
                                         "Sikkim",
                                         "Tamil Nadu",
                                         "Tripura",
                                         "Telangana",
                                         "Uttarakhand",
                                         "Uttar Pradesh",
                                         "West Bengal",
                                         "Outside India"};

// Offered only while the state field contains PUNJAB; the index rule of `states` holds here too.
const std::vector<const char*> districts = {
    "Amritsar",        "Barnala",   "Bhatinda",   "Faridkot",  "Fazilka",    "Firozpur",
    "Fatehgarh Sahib", "Gurdaspur", "Hoshiarpur", "Jalandhar", "Kapurthala", "Ludhiana",
    "Mansa",           "Moga",      "Muktsar",    "Patiala",   "Pathankot",  "Rupnagar",
    "SAS Nagar",       "SBS Nagar", "Sangrur",    "Tarn Taran"};

// The trimmed text as UTF-8, for tests and comparisons. What goes into the table takes another
// path: save converts the field's text to the code page of the table.
std::string typed(const QLineEdit* e) { return alltrim(e->text().toStdString()); }

// Gives list columns an equal width by filling up and then cutting. At width 15, "Dadra and Nagar
// Haveli" becomes "Dadra and Nagar" and "Goa" gets twelve blanks.
QString padded(const std::string& s, size_t width) {
  return QString::fromStdString(base::padr(s, width).substr(0, width));
}

// Compares without regard to case, so "goa" matches "Goa". An empty text matches no entry, which
// is why an empty state or district brings up the list.
bool in_list(const std::vector<const char*>& list, const std::string& v) {
  for (const char* e : list)
    if (upper(e) == upper(v)) return true;
  return false;
}

}  // namespace

// Expects `actmst` to be on the account to change, since that row supplies both the fields and the
// code that save looks for. At end of file nothing is loaded.
editact::editact(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), act_(s.select("actmst")), ui_(std::make_unique<Ui::editact>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // State, district and email are not in this list, so they keep the case typed. The tests on the
  // state therefore raise it to upper case themselves.
  for (QLineEdit* e : {u.amname, u.short1, u.add1, u.add2, u.add3, u.town, u.phone, u.mobile, u.tin,
                       u.pan, u.adhaar, u.gstin, u.opdc})
    platform::upper_as_typed(e);
  u.check->hide();
  // Drops the answers of an earlier lookup before this account can use them.
  ctx().doc.gstin = runtime::gstin_vars{};
  if (!act_.eof()) {
    // A column the table lacks gives an empty field, so the form also opens on tables with fewer
    // columns.
    auto text = [this](const char* c) {
      return act_.column(c) >= 0 ? platform::shown(base::rtrim(act_.get(c).text()), act_)
                                 : QString();
    };
    // Trimmed on the right only, exactly as save trims the codes it compares with this one. Both
    // sides must be trimmed alike or the row is not found.
    code_ = base::rtrim(act_.get("am_code").text());
    // The `stored_` values stay as they were at opening; `type_`, `natu_` and `sbar_` follow the
    // user's choice and are what save writes.
    stored_type_ = type_ = alltrim(act_.get("am_type").text());
    stored_natu_ = natu_ = alltrim(act_.get("am_natu").text());
    if (act_.column("am_sbar") >= 0)
      stored_sbar_ = sbar_ = static_cast<int>(act_.get("am_sbar").number().to_ll());
    const std::vector<std::pair<QLineEdit*, const char*>> fields = {
        {u.amname, "am_name"},   {u.short1, "am_bank"},   {u.natu, "am_natu"},
        {u.add1, "am_add1"},     {u.add2, "am_add2"},     {u.add3, "am_add3"},
        {u.town, "am_town"},     {u.state, "am_state"},   {u.dist, "am_dist"},
        {u.phone, "am_ph_no"},   {u.mobile, "am_mobile"}, {u.email, "am_email"},
        {u.pin, "am_pin"},       {u.tin, "am_tin"},       {u.pan, "am_pan"},
        {u.adhaar, "am_adhaar"}, {u.gstin, "am_gstin"},   {u.opdc, "am_dc"}};
    for (auto [e, c] : fields) e->setText(text(c));
    // The amount is shown without its sign, as the side stands in its own field: -500 appears as
    // 500. Save puts sign and amount together again with signed_amount.
    if (act_.column("am_obal") >= 0)
      u.op->setText(QString::fromStdString(base::abs(act_.get("am_obal").number()).str()));
    if (act_.column("am_crlimit") >= 0)
      u.crlimit->setText(QString::fromStdString(act_.get("am_crlimit").number().str()));
  }
  // Only the name, GSTIN and side rules can return false. The others use the comma operator to run
  // their method and then return true, so they correct or warn but never refuse.
  field(u.amname, {.valid = [this](Qt::Key k) { return name_left(k); }});
  field(u.short1, {.valid = [this](Qt::Key) { return short_left(), true; }});
  field(u.town, {.valid = [this](Qt::Key) { return town_left(), true; }});
  field(u.state, {.valid = [this](Qt::Key k) { return state_left(k), true; }});
  field(u.dist, {.valid = [this](Qt::Key) { return dist_left(), true; }});
  field(u.tin, {.valid = [this](Qt::Key) { return tin_left(), true; }});
  field(u.gstin, {.valid = [this](Qt::Key) { return gstin_left(); }});
  field(u.op, {.valid = [this](Qt::Key) { return op_left(), true; }});
  field(u.opdc, {.valid = [this](Qt::Key) { return opdc_left(); }});
  on_click(u.getgstin, [this] { get_gstin(); });
  // get_gstin opens this form without testing for it, so the button is live only when the form is
  // registered.
  u.getgstin->setEnabled(prog.forms().has(names::getgstin));
  on_click(u.save, [this] { save(); });
  set_cancel(u.save);
}

editact::~editact() = default;

// Opens with the first row highlighted and returns an index into `rows`, or nothing when the list
// is left without a choice. Callers use that index on the vector they built the rows from.
std::optional<int> editact::pick(const QString& title, const std::vector<QString>& rows) {
  std::vector<platform::choice> choices;
  for (const QString& r : rows) choices.push_back({r});
  platform::choice_list list(prog(), title, std::move(choices), 0, this);
  return list.choose();
}

// Looks at the type the account had at opening. A nature chosen in this dialog changes `type_` but
// not this answer.
bool editact::stored_party() const { return stored_type_ == "1004" || stored_type_ == "0602"; }

// Esc passes even with an empty name, so that leaving the field this way is not held up. Save
// tests the name again for that case.
bool editact::name_left(Qt::Key k) {
  if (k == Qt::Key_Escape || !typed(ui_->amname).empty()) return true;
  msg().alert("Please Enter Account Name ");
  return false;
}

// Goes back to the stored nature before asking, so leaving the list without a choice also undoes a
// nature picked earlier in this dialog.
void editact::short_left() {
  type_ = stored_type_;
  natu_ = stored_natu_;
  sbar_ = stored_sbar_;
  if (std::optional<nature> n = choose_nature(prog(), stored_type_, this)) {
    type_ = std::string(n->code);
    natu_ = std::string(n->name);
    sbar_ = n->bar;
  }
  ui_->natu->setText(QString::fromStdString(natu_));
}

// Offers the towns already used by other accounts that contain the typed text. With JAIPUR and
// NAGPUR on file, PUR lists both, while JAIPUR matches exactly and brings up no list. The
// comparison minds case.
void editact::town_left() {
  const std::string town = typed(ui_->town);
  if (town.empty()) return;
  // The set drops repeated pairs and sorts by town, then state, so the list needs no sorting of
  // its own.
  std::set<std::pair<std::string, std::string>> pairs;
  // The loop below runs to the end of the table, so the position is noted first.
  const bool at_end = act_.eof();
  const auto rec = act_.recno();
  for (act_.go_top(); !act_.eof(); act_.skip(1))
    pairs.insert({alltrim(act_.get("am_town").text()), alltrim(act_.get("am_state").text())});
  // End of file has no record to go to; it is reached again by stepping past the last row. In an
  // empty table go_bottom already ends there, so the step is left out.
  if (at_end) {
    act_.go_bottom();
    if (!act_.eof()) act_.skip(1);
  } else {
    act_.go(rec);
  }
  std::vector<std::pair<std::string, std::string>> listed;
  // One exact match ends the method at once, and the towns collected so far are dropped with it.
  for (const auto& p : pairs) {
    if (p.first == town) return;
    if (p.first.find(town) != std::string::npos) listed.push_back(p);
  }
  if (pairs.empty()) return;
  std::vector<QString> rows;
  // The state is there to tell towns of the same name apart. Only the town goes into its field;
  // the state field is not touched.
  for (const auto& p : listed) rows.push_back(padded(p.first, 30) + " | " + padded(p.second, 15));
  if (std::optional<int> i = pick("List of City and State (if Not In List Press Escape)", rows))
    if (!listed[static_cast<size_t>(*i)].first.empty())
      ui_->town->setText(platform::shown(listed[static_cast<size_t>(*i)].first, act_));
}

// Only Enter brings up the list, and only for an account opened as type 1004 or 0602. Leaving the
// list without a choice keeps the text as typed, so a state outside the list is possible.
void editact::state_left(Qt::Key k) {
  if ((k != Qt::Key_Return && k != Qt::Key_Enter) || !stored_party()) return;
  if (in_list(states, typed(ui_->state))) return;
  std::vector<QString> rows;
  for (const char* st : states) rows.push_back(padded(st, 30));
  if (std::optional<int> i = pick("List of  State (if Not In List Press Escape)", rows))
    ui_->state->setText(states[static_cast<size_t>(*i)]);
}

// Searches the state text for PUNJAB instead of comparing the whole, so extra words around it do
// not matter. Unlike state_left it asks on any key.
void editact::dist_left() {
  if (!stored_party() || upper(typed(ui_->state)).find("PUNJAB") == std::string::npos) return;
  if (in_list(districts, typed(ui_->dist))) return;
  std::vector<QString> rows;
  for (const char* d : districts) rows.push_back(padded(d, 30));
  if (std::optional<int> i =
          pick("List of District of Punjab (if Not In List Press Escape) ", rows))
    ui_->dist->setText(districts[static_cast<size_t>(*i)]);
}

// Several tests may each write the same label, and the last one that applies wins, so their order
// is their rank. None of them stops the user from leaving the field.
void editact::tin_left() {
  const std::string t = typed(ui_->tin);
  const std::string org = alltrim(ctx().company.org_tin);
  auto label = [this](const char* text) {
    ui_->check->setText(text);
    ui_->check->show();
  };
  // The length is tested only when the first two characters equal those of the company's own
  // number.
  if (!t.empty() && t.substr(0, 2) == org.substr(0, 2)) {
    if (t.size() != 11)
      label(" [INVALID ]");
    else
      ui_->check->hide();
    // Comes after the length test and overrides it: 03119 is first marked invalid for its five
    // characters, then marked TOT because the fifth is 9.
    if (t.size() >= 5 && t[4] == '9') label(" [TOT NO.]");
  }
  // Must read the state before it is replaced from the TIN further down; afterwards it would no
  // longer be the state the user entered.
  if (!t.empty() && upper(typed(ui_->state)) == "PUNJAB" && !t.starts_with("03"))
    label("(NOT PB.TIN)");
  // Runs through all eleven characters without stopping, so two letters in the number give two
  // alerts.
  if (t.size() == 11)
    for (char c : t)
      if (c < '0' || c > '9') {
        msg().alert(std::string("This Tin Num Contains Invalid Charactor i.e. ") + c);
        label("(INVALID TIN)");
      }
  // A number that is not empty replaces whatever state was entered.
  if (!t.empty()) ui_->state->setText(QString::fromStdString(tin_state(t)));
  if (t.starts_with("03") && !punjab_tin_right(t))
    msg().alert("This Tin No. May be Wrong Please Verify if ok Then ignore");
}

// Refuses only the company's own number. A wrong length is reported, yet the state is still set
// and the field may be left; an empty field passes untouched.
bool editact::gstin_left() {
  const std::string g = typed(ui_->gstin);
  if (g.empty()) return true;
  if (g == alltrim(ctx().company.org_gstin)) {
    msg().alert("You Are Entering Own Company gstin No.");
    return false;
  }
  if (g.size() != 15) msg().alert("Invalid GSTIN ");
  ui_->state->setText(QString::fromStdString(tin_state(g)));
  return true;
}

void editact::get_gstin() {
  const std::string g = typed(ui_->gstin);
  if (g.empty()) {
    msg().alert("GST NO. Empty");
    return;
  }
  // A reference into the context, so the values read after the form closes are those the lookup
  // wrote there.
  runtime::gstin_vars& v = ctx().doc.gstin;
  // Cleared before opening, so that a true left by an earlier lookup cannot be taken for a fresh
  // answer.
  v.copymas = false;
  v.gstno = g;
  prog().forms().open(names::getgstin, this);
  if (!v.copymas) return;
  // Name, address and town are raised to upper case here; state, pin and district go in as they
  // came.
  auto up = [](const std::string& s) { return QString::fromStdString(upper(s)); };
  ui_->amname->setText(up(v.tname));
  ui_->add1->setText(up(v.tadd1));
  ui_->add2->setText(up(v.tadd2));
  ui_->add3->setText(up(v.tadd3));
  ui_->town->setText(up(v.ttown));
  ui_->state->setText(QString::fromStdString(v.tstate));
  ui_->pin->setText(QString::fromStdString(v.tpin));
  ui_->dist->setText(QString::fromStdString(v.tdist));
}

// An amount of zero has no side, so a D or C left over is removed.
void editact::op_left() {
  if (base::decimal::val(typed(ui_->op)).is_zero()) ui_->opdc->clear();
}

// The side is required only with an amount other than zero. Small letters pass, as the text is
// raised before the test, and save raises it again.
bool editact::opdc_left() {
  if (base::decimal::val(typed(ui_->op)).is_zero()) {
    ui_->opdc->clear();
    return true;
  }
  const std::string side = upper(typed(ui_->opdc));
  if (side == "D" || side == "C") return true;
  msg().alert("Enter D- Dr or  C-Cr");
  return false;
}

// Returns false, with the dialog still open, when the name or the nature is empty. All other
// values are written as they stand, so the field rules above only advise on them.
bool editact::save() {
  auto& u = *ui_;
  if (typed(u.amname).empty()) {
    msg().alert("Enter Account Name");
    u.amname->setFocus();
    return false;
  }
  if (typed(u.natu).empty()) {
    msg().alert("Enter Account Balance Sheet Nature");
    return false;
  }
  bool found = false;
  // Starts from the top because town_left or an opened form may have moved the table. The loop
  // stops with the table on the matching row, which replace then changes.
  for (act_.go_top(); !act_.eof(); act_.skip(1))
    if (base::rtrim(act_.get("am_code").text()) == code_) {
      found = true;
      break;
    }
  if (found) {
    const base::codepage cp = platform::codepage_of(act_);
    table::changes c;
    // Skips columns the table lacks, the counterpart of the column test at opening.
    auto put = [&](const char* col, const value& v) {
      if (act_.column(col) >= 0) c.emplace_back(col, v);
    };
    auto text = [&](const char* col, const QLineEdit* e) {
      put(col, value(platform::stored(e->text(), cp)));
    };
    const std::string name = platform::stored(u.amname->text(), cp);
    text("am_name", u.amname);
    put("am_natu", value(natu_));
    text("am_add1", u.add1);
    text("am_add2", u.add2);
    text("am_add3", u.add3);
    text("am_town", u.town);
    text("am_state", u.state);
    text("am_tin", u.tin);
    text("am_bank", u.short1);
    text("am_ph_no", u.phone);
    text("am_mobile", u.mobile);
    text("am_dist", u.dist);
    text("am_email", u.email);
    text("am_pan", u.pan);
    text("am_pin", u.pin);
    text("am_adhaar", u.adhaar);
    text("am_gstin", u.gstin);
    put("am_sbar", value(base::decimal(sbar_)));
    put("am_type", value(type_));
    // Read once for both the sign of the balance and `am_dc`, so the two cannot disagree.
    const std::string side = upper(typed(u.opdc));
    put("am_obal", value(signed_amount(base::decimal::val(typed(u.op)), side)));
    put("am_dc", value(side));
    put("am_crlimit", value(base::decimal::val(typed(u.crlimit))));
    // The name's search key, so a renamed party is found by its new name.
    put("am_ptynew", value(data::search_key(name)));
    act_.replace(c);
    write_audit(s_, ctx(), code_, base::rtrim(name), false);
    // Makes `actmst` the selected table again, whatever write_audit selected.
    s_.select("actmst");
  }
  accept();
  return true;
}

}  // namespace vemo::masters
