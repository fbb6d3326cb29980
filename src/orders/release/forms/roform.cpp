/*
 * Runs the dialogs that enter, find and print release orders, which hand an order to each other
 * through the row `saleret` stands on. roform keeps the shown record in rec_ and its state in
 * mode_; a save, a cancel, a move or a delete ends in display, which rereads the row and returns
 * to viewing. rofind and roprint move saleret through seek_release, and display_current picks up
 * where they left it. Storing and deleting go to save_release and delete_release inside run, so a
 * failure leaves the form as it was.
 */
#include "orders/release/forms/roform.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "gst/side/forms/documents_forms.h"
#include "orders/names.h"
#include "orders/release/store.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_rofind.h"
#include "ui_roform.h"
#include "ui_roprint.h"

namespace vemo::orders::release {

using base::alltrim;
using table::value;

namespace {

// An empty box or a text that is no number gives 0 instead of an error.
long typed_number(const QLineEdit* e) {
  return static_cast<long>(platform::field_entry::number_of(e->text()).value_or(0).to_ll());
}

void number_box(QLineEdit* e) {
  auto* rules = new platform::field_entry(platform::field_kind::number, e);
  rules->set_width(5, 0);
  e->setValidator(rules);
}

// The filter is set again on each call, so the area shows kind "R" whatever was set on it before.
// Rows that are no release orders can still pass it, which is why a position taken from it is also
// tested with is_release.
table::area& saleret(table::session& s) {
  table::area& sr = data::open(s, "saleret");
  sr.set_filter([](const table::area& a) {
    return a.text("im_vr", table::trimmed::none) == release_kind;
  });
  return sr;
}

// Skipping from the last row makes eof() true, which display_current and roprint read as no
// current order.
void past_end(table::area& a) {
  a.go_bottom();
  if (!a.eof()) a.skip();
}

// saleret on release order `num`; past its end when there is none.
bool seek_release(table::session& s, long num) {
  // find_release puts saleret back where it stood, so the move has to come after it. A miss moves
  // saleret too: the earlier order is then no longer current.
  const uint32_t r = find_release(s, num);
  table::area& sr = saleret(s);
  if (r)
    sr.go(r);
  else
    past_end(sr);
  return r != 0;
}

}  // namespace

// --- roform

roform::roform(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::roform>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  ctx().doc.vr = release_kind;
  number_box(u.num);
  u.date->setValidator(new platform::field_entry(platform::field_kind::date, u.date));
  table::area& sr = saleret(s_);
  const auto cols = texts();
  // Box k belongs to column k of text_columns and takes its length limit from that column, so a
  // typed text is not longer than the field. A column saleret lacks has a negative index, and its
  // box keeps the default limit.
  for (size_t k = 0; k < cols.size(); ++k) {
    cols[k]->setValidator(new platform::field_entry(platform::field_kind::upper, cols[k]));
    const int c = sr.column(text_columns[k]);
    if (c >= 0) cols[k]->setMaxLength(static_cast<int>(sr.layout()[size_t(c)].len));
  }
  field(u.num, {.valid = [this](Qt::Key) { return num_left(); }, .skip_valid_on_escape = true});
  field(u.date, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  field(u.bank1, {.valid = [this](Qt::Key) { return required_left(ui_->bank1, enter_company); },
                  .skip_valid_on_escape = true});
  field(u.pty, {.valid = [this](Qt::Key) { return required_left(ui_->pty, enter_client); },
                .skip_valid_on_escape = true});
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.delete_, [this] { remove(); });
  on_click(u.find, [this] { find(); });
  on_click(u.print, [this] { print(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  // Exit also closes the tables of the session, while the Close buttons of rofind and roprint
  // leave them open for the form beneath.
  on_click(u.exit, [this] {
    s_.close_all();
    reject();
  });
  const auto rows = release_rows(s_);
  display(rows.empty() ? 0 : rows.back());
}

roform::~roform() = default;

// The order must match text_columns: the constructor, display and save pair both arrays by index,
// so swapping two boxes here would store each text in the other's column.
std::array<QLineEdit*, 12> roform::texts() const {
  auto& u = *ui_;
  return {u.bank1, u.bank2, u.cname, u.cadd1,   u.cadd2, u.ctown,
          u.pty,   u.ptyad1, u.farm1, u.farm2, u.farm3, u.remarks};
}

void roform::display(uint32_t rec) {
  auto& u = *ui_;
  table::area& sr = saleret(s_);
  // rec_ is set again only after is_release accepts the row, so a record that is no longer an
  // order shows as empty fields.
  rec_ = 0;
  if (rec) {
    sr.go(rec);
    if (is_release(s_, sr)) rec_ = rec;
  }
  const release_order o = read_order(sr, rec_);
  u.num->setText(rec_ ? QString::number(o.num) : QString());
  u.date->setText(o.date.empty() ? QString() : QString::fromStdString(o.date.dmy()));
  const auto cols = texts();
  for (size_t k = 0; k < cols.size(); ++k)
    cols[k]->setText(platform::shown(o.texts[k], sr));
  if (rec_) sr.go(rec_);
  // This comes last because it puts mode_ back to 0, which is what ends adding or editing after a
  // save or cancel.
  entry(0);
}

void roform::display_current() {
  table::area& sr = saleret(s_);
  // A search that found nothing has left saleret past its end, so the last order is shown then.
  if (!sr.eof() && !sr.bof() && is_release(s_, sr)) return display(sr.recno());
  const auto rows = release_rows(s_);
  display(rows.empty() ? 0 : rows.back());
}

void roform::entry(int mode) {
  auto& u = *ui_;
  mode_ = mode;
  const bool on = mode != 0;
  // The number is open while adding but fixed while editing, where save takes it from the stored
  // row.
  u.num->setEnabled(mode == 1);
  u.date->setEnabled(on);
  for (QLineEdit* e : texts()) e->setEnabled(on);
  for (QPushButton* b : {u.add, u.edit, u.next, u.prior, u.delete_, u.find, u.print, u.exit})
    b->setEnabled(!on);
  // Find and Print are set again after the loop because they also need their dialog to be
  // available.
  u.find->setEnabled(!on && prog().forms().has(names::rofind));
  u.print->setEnabled(!on && prog().forms().has(names::roprint));
  u.save->setEnabled(on);
  u.cancel->setEnabled(on);
  set_cancel(on ? u.cancel : u.exit);
  if (on)
    u.date->setFocus();
  else
    u.add->setFocus();
}

// Fills the boxes but stores nothing: the number is a proposal, and save_release draws another if
// it is taken by then. rec_ still holds the order shown before.
void roform::add() {
  if (mode_ != 0) return;
  auto& u = *ui_;
  u.num->setText(QString::number(next_number(saleret(s_))));
  const auto& y = ctx().year;
  base::date today = base::date::today();
  // Once the year is over its last day is proposed, since date_left would refuse today. An empty
  // org_end sets no limit.
  if (!y.org_end.empty() && y.org_end < today) today = y.org_end;
  u.date->setText(QString::fromStdString(today.dmy()));
  for (QLineEdit* e : texts()) e->clear();
  entry(1);
}

void roform::edit() {
  if (mode_ != 0) return;
  entry(2);
}

void roform::save() {
  if (mode_ == 0) return;
  auto& u = *ui_;
  // Editing with no order shown changes nothing.
  if (mode_ == 2 && rec_ == 0) return display(0);
  release_order o;
  o.num = mode_ == 1 ? typed_number(u.num) : read_order(saleret(s_), rec_).num;
  o.date = platform::typed_date(u.date).value_or(base::date());
  const auto cols = texts();
  table::area& sr = saleret(s_);
  uint32_t stored = 0;
  // When run gives false the typed texts and mode_ stay, so the user can try again. While adding,
  // 0 is passed because rec_ still names the earlier order, which would be overwritten.
  if (!run([&] {
        for (size_t k = 0; k < cols.size(); ++k) o.texts[k] = platform::stored(cols[k]->text(), sr);
        stored = save_release(s_, mode_ == 1 ? 0 : rec_, o);
      }))
    return;
  display(stored);
}

void roform::cancel() {
  if (mode_ == 0) return;
  // Cancel goes to the last order, even when an earlier one was being edited; rereading it drops
  // what was typed.
  const auto rows = release_rows(s_);
  display(rows.empty() ? 0 : rows.back());
}

void roform::next() {
  if (mode_ != 0) return;
  const auto rows = release_rows(s_);
  uint32_t to = rec_;
  // The rows ascend, so the first one above rec_ is the next order. With rows 3, 7 and 9, record 7
  // leads to 9, and 9 stays on 9.
  for (uint32_t r : rows)
    if (r > rec_) {
      to = r;
      break;
    }
  // With nothing shown the loop has picked the first order; this replaces it by the last.
  if (!rec_ && !rows.empty()) to = rows.back();
  display(to);
}

void roform::prior() {
  if (mode_ != 0) return;
  const auto rows = release_rows(s_);
  uint32_t to = rec_;
  // The loop keeps the last row below rec_: with rows 3, 7 and 9, record 9 leads to 7, and 3 stays
  // on 3.
  for (uint32_t r : rows)
    if (r < rec_) to = r;
  if (!rec_ && !rows.empty()) to = rows.back();
  display(to);
}

void roform::remove() {
  if (mode_ != 0 || rec_ == 0) return;
  if (msg().box("Want to Delete Entry ", "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  const uint32_t gone = rec_;
  if (!run([&] { delete_release(s_, gone); })) return;
  const auto rows = release_rows(s_);
  // Shows the nearest order before the deleted one, else the first left. With rows 3, 7 and 9,
  // deleting 7 shows 3, and deleting 3 shows 7.
  uint32_t to = rows.empty() ? 0 : rows.front();
  for (uint32_t r : rows)
    if (r < gone) to = r;
  display(to);
}

void roform::find() {
  if (mode_ != 0) return;
  // Puts saleret on the shown order first, so closing the dialog without a search comes back to
  // it.
  if (rec_) saleret(s_).go(rec_);
  prog().forms().open(names::rofind, this);
  display_current();
}

void roform::print() {
  if (mode_ != 0) return;
  // roprint proposes the number of the order saleret stands on, so the shown one is made current
  // first.
  if (rec_) saleret(s_).go(rec_);
  prog().forms().open(names::roprint, this);
  display_current();
}

bool roform::num_left() {
  if (mode_ != 1) return true;
  const long n = typed_number(ui_->num);
  if (n == 0) {
    msg().box(enter_number, "", runtime::buttons::ok);
    return false;
  }
  // number_taken counts all rows of the kind, also those this form does not show, so a number can
  // be refused that Find does not find.
  if (number_taken(saleret(s_), n)) {
    msg().box(number_exists, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool roform::date_left() {
  if (mode_ == 0) return true;
  const auto d = platform::typed_date(ui_->date);
  if (!d || d->empty()) {
    msg().box(enter_date, "", runtime::buttons::ok);
    return false;
  }
  const auto& y = ctx().year;
  // Both ends of the year are allowed days; an empty org_end leaves the year open at the end.
  if (*d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    msg().box(out_of_year, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool roform::required_left(QLineEdit* box, const char* message) {
  // A box holding nothing but blanks counts as empty.
  if (mode_ == 0 || !alltrim(box->text().toStdString()).empty()) return true;
  msg().box(message, "", runtime::buttons::ok);
  return false;
}

// --- rofind

rofind::rofind(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::rofind>()) {
  ui_->setupUi(this);
  setModal(true);
  number_box(ui_->num);
  ui_->num->setText("0");
  field(ui_->num, {.valid = [this](Qt::Key) { return num_left(); }, .skip_valid_on_escape = true});
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->num->setFocus();
}

rofind::~rofind() = default;

bool rofind::num_left() {
  if (!seek_release(s_, typed_number(ui_->num))) {
    msg().box(number_not_found, "", runtime::buttons::ok);
    return false;
  }
  // Closes with saleret on the order found, which display_current then shows.
  accept();
  return true;
}

// --- roprint

roprint::roprint(platform::program& prog, table::session& s, gst::print_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::roprint>()) {
  ui_->setupUi(this);
  setModal(true);
  number_box(ui_->num);
  if (s_.exists("printset")) data::open(s_, "printset");
  table::area& sr = saleret(s_);
  // Without a current release order the box starts at 0.
  const bool on = !sr.eof() && !sr.bof() && is_release(s_, sr);
  ui_->num->setText(on ? QString::fromStdString(sr.number("im_num").str(0)) : "0");
  field(ui_->num, {.valid = [this](Qt::Key) { return num_left(); }, .skip_valid_on_escape = true});
  on_click(ui_->screen, [this] { screen(); });
  on_click(ui_->print, [this] { print(); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->num->setFocus();
}

roprint::~roprint() = default;

bool roprint::num_left() {
  if (!seek_release(s_, typed_number(ui_->num))) {
    msg().box(number_not_found, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool roprint::run_on(std::function<void(const platform::report_document&)> out) {
  // The number is sought again here, so the print follows what is in the box now and saleret
  // stands on that order for scatter.
  if (!num_left()) return false;
  table::area& sr = saleret(s_);
  gst::side::layout_values vars;
  for (auto& [k, v] : sr.scatter(true)) vars[k] = v;
  gst::company_values(ctx(), vars);
  // The order's values reach the layout through vars; tmpro just gives it one blank row to run
  // over.
  table::area& tmpro = s_.create_cursor("tmpro", data::layout({data::column{"abc", 'C', 1}}));
  tmpro.append_blank();
  tmpro.go_top();
  // A layout named roprint1 is preferred when the layout folder has one.
  const std::string layout =
      platform::find_layout(platform::layout_folder(), "roprint1") ? "roprint1" : "roprint";
  out(gst::side::run_layout(ctx(), layout, "", tmpro, vars));
  saleret(s_);
  return true;
}

void roprint::screen() {
  run_on([this](const platform::report_document& doc) {
    // The PDF is written in addition to the preview. An output that was not supplied is skipped,
    // and the dialog stays open afterwards.
    if (ui_->pdf->isChecked()) {
      const auto path = base::to_host("\\xlsfile\\roprint.pdf");
      std::filesystem::create_directories(path.parent_path());
      if (out_.pdf) out_.pdf(doc, path.string());
    }
    if (out_.preview) out_.preview(doc, windowTitle().toStdString());
  });
}

void roprint::print() {
  // Closes the dialog after printing; an unknown number keeps it open.
  if (run_on([this](const platform::report_document& doc) {
        if (out_.print) out_.print(doc, false);
      }))
    accept();
}

}  // namespace vemo::orders::release
