/*
 * Keeps the party and job type masters as two small subclasses of the record screen, which differ
 * mainly in the key: a party's code is generated, a type's code is typed. Each supplies the steps
 * that depend on its table, such as filling, proposing, picking, storing and refusing a delete.
 * The required text is checked when its box is left and again on storing. The two pickers are free
 * functions because other mill dialogs use them too; they hand back a row number and leave it to
 * the caller to go there.
 */
#include "trades/mill/forms/masters.h"

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/table_text.h"
#include "trades/mill/tables.h"
#include "ui_jobmst.h"
#include "ui_jobsetup.h"

namespace vemo::trades::mill {

using k = platform::field_kind;

namespace {

constexpr const char* name_message = "Enter Party Name";
constexpr const char* desc_message = "Enter Type Description";

// The binder gathers a row while the store functions take changes, so the same column and value
// pairs are copied across.
table::changes changes_of(const table::row& r) { return table::changes(r.begin(), r.end()); }

}  // namespace

// The order is the caller's business and must be set before the call: the party screen sets name
// order, the list dialogs set code order. No value comes back when nothing is chosen.
std::optional<uint32_t> pick_party(platform::form& f, table::area& job_mst) {
  return pop_up(f, job_mst, "Job Master", [](table::area& a) {
    return a.text("job_name", table::trimmed::right) + " | " +
           a.text("job_town", table::trimmed::right);
  });
}

std::optional<uint32_t> pick_type(platform::form& f, table::area& jobsetup) {
  return pop_up(f, jobsetup, "Job Master", [](table::area& a) {
    // The code keeps its padding, so the separators line up below each other for codes of
    // different lengths.
    return a.text("job_type", table::trimmed::none) + " | " +
           a.text("job_desc", table::trimmed::right);
  });
}

// --- jobmst

jobmst::jobmst(platform::program& prog, table::session& s, QWidget* parent)
    : record_screen(prog, s, data::open(s, "job_mst"), parent),
      ui_(std::make_unique<Ui::jobmst>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  // The code box is viewing-only: `propose()` writes it and the user cannot edit it.
  fields_ = platform::binder({{u.code, "job_code", k::upper, platform::viewing},
                              {u.name, "job_name", k::upper},
                              {u.add1, "job_add1", k::upper},
                              {u.add2, "job_add2", k::upper},
                              {u.town, "job_town", k::upper},
                              {u.phone, "job_ph", k::upper},
                              {u.person, "job_person", k::upper}});
  wire({u.add, u.modify, u.remove, u.next, u.prior, u.exit, u.save, u.cancel});
  field(u.name,
        {.valid = [this](Qt::Key key) { return name_left(key); }, .skip_valid_on_escape = true});
  a_.clear_filter();
  a_.set_order("");
  open_on_first();
}

jobmst::~jobmst() = default;

// A blank name holds the cursor while adding or modifying; in viewing the check passes, so a
// record without a name can still be left.
bool jobmst::name_left(Qt::Key) {
  if (mode() == platform::viewing || !box_text(ui_->name).empty()) return true;
  msg().box(name_message, "", runtime::buttons::ok);
  return false;
}

void jobmst::fill() { fields_.fill(a_); }

void jobmst::propose() {
  const long long n = next_party_number(a_);
  a_.go_bottom();
  // When the codes have run out nothing is proposed: the message names the highest code and the
  // screen goes back to the row held in `before_add_`. A number equal to the limit is still given
  // out.
  if (n > last_party_code) {
    msg().box("Party code can be at most " + party_code(last_party_code), "", runtime::buttons::ok);
    show_row(before_add_);
    return;
  }
  ui_->code->setText(QString::fromStdString(party_code(n)));
}

std::optional<uint32_t> jobmst::pick() {
  data::set_order(a_, "jobname");
  return pick_party(*this, a_);
}

stored jobmst::store() {
  // Checked again because Save can be reached without leaving the name box by a key. The returned
  // message is empty since the check has already shown its own.
  if (!name_left(no_key)) return {0, 0, false, ""};
  table::row r;
  fields_.gather(r, platform::codepage_of(a_));
  // Row 0 adds a party, any other row is changed. The code is passed from its box, with trailing
  // blanks removed.
  return store_party(a_, mode() == platform::adding ? 0 : shown(),
                     base::rtrim(ui_->code->text().toStdString()), changes_of(r));
}

// A returned text refuses the delete and an empty result allows it. The code is read from the
// current row, so the table must stand on the party to be deleted.
std::optional<std::string> jobmst::delete_refusal() {
  if (party_in_use(s_, a_.text("job_code"))) return std::string(in_use_message);
  return {};
}

QWidget* jobmst::first_field(platform::edit_mode) const { return ui_->name; }

// --- jobsetup

jobsetup::jobsetup(platform::program& prog, table::session& s, QWidget* parent)
    : record_screen(prog, s, data::open(s, "jobsetup"), parent),
      ui_(std::make_unique<Ui::jobsetup>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  fields_ = platform::binder({{u.type, "job_type", k::upper},
                              {u.desc, "job_desc", k::upper},
                              {u.rice, "rice_rt", k::number},
                              {u.bran, "rice_brrt", k::number},
                              {u.foose, "foos_rt", k::number},
                              {u.husk, "husk_rt", k::number},
                              {u.dry, "dry_rt", k::number}});
  wire({u.add, u.modify, u.remove, u.next, u.prior, u.exit, u.save, u.cancel});
  field(u.desc,
        {.valid = [this](Qt::Key key) { return desc_left(key); }, .skip_valid_on_escape = true});
  a_.clear_filter();
  a_.set_order("");
  open_on_first();
}

jobsetup::~jobsetup() = default;

bool jobsetup::desc_left(Qt::Key) {
  if (mode() == platform::viewing || !box_text(ui_->desc).empty()) return true;
  msg().box(desc_message, "", runtime::buttons::ok);
  return false;
}

void jobsetup::fill() { fields_.fill(a_); }

// Nothing is generated for a type: its code, description and shares all come from the user.
void jobsetup::propose() {}

std::optional<uint32_t> jobsetup::pick() { return pick_type(*this, a_); }

stored jobsetup::store() {
  // As with the party's name, a blank description stops the save with an empty message, because
  // the user has been told already.
  if (!desc_left(no_key)) return {0, 0, false, ""};
  table::row r;
  fields_.gather(r, platform::codepage_of(a_));
  return store_type(a_, mode() == platform::adding ? 0 : shown(), changes_of(r));
}

std::optional<std::string> jobsetup::delete_refusal() {
  if (type_in_use(s_, a_.text("job_type", table::trimmed::right)))
    return std::string(in_use_message);
  return {};
}

// Cancelling an Add returns to the row held from before it, and cancelling a Modify stays on the
// record that was being changed.
uint32_t jobsetup::after_cancel() const {
  return mode() == platform::adding ? before_add_ : shown();
}

QWidget* jobsetup::first_field(platform::edit_mode) const { return ui_->type; }

}  // namespace vemo::trades::mill
