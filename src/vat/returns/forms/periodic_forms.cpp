/*
 * Runs the entry forms of VAT-16, VAT-20 and VAT-21, which collect what a return needs and then
 * open the return program by its registered name. VAT-16 ties its boxes to one month's columns of
 * a vat15 quarter row, and VAT-20 holds a period and a set of annual figures; both check, store
 * and then run, so the figures are kept even if the program cannot start. VAT-21 has nothing to
 * enter and only passes on the output choice. The forms hand their choices to the programs through
 * the shared context, which must be filled before the program is opened.
 */
#include "vat/returns/forms/periodic_forms.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/names.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_vat16.h"
#include "ui_vat20.h"
#include "ui_vat21.h"
#include "vat/names.h"
#include "vat/returns/info.h"
#include "vat/returns/periodic.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

namespace {

// Runs a return program by name with the output choice `psf`; on the screen, the
// lines it left in vattmp1 are shown by `display` at `font`. False (after the
// message) when the program is not registered.
bool run_program(platform::form& f, table::session& s, const platform::name<>& program,
                 const char* title, int psf, int font) {
  runtime::context& c = f.ctx();
  // Set before the program is opened, so the program finds the output choice in the context.
  c.vat.psf = psf;
  if (!f.prog().forms().has(program)) {
    // The message can say the figures are saved because both callers store them before calling
    // here.
    f.msg().box(std::string(title) + " return program not installed; figures saved", {},
                runtime::buttons::ok);
    return false;
  }
  f.prog().forms().open(program, &f);
  // The lines are shown only for screen output. The font is put in the context and vattmp1 made
  // the current area before display opens.
  if (psf == 1 && font != 0 && s.used("vattmp1") && f.prog().forms().has(output::names::display)) {
    c.output.fnt = font;
    s.select("vattmp1");
    f.prog().forms().open(output::names::display, &f);
  }
  return true;
}

}  // namespace

// --- VAT-16

vat16::vat16(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vat16>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.month->setValidator(new platform::field_entry(platform::field_kind::number, u.month));
  platform::upper_as_typed(u.lck);
  u.lck->setText("N");
  u.month->setText(QString::number(proposed_month(base::date::today())));
  // The month is checked on leaving the box and read again on entering it. Escape skips the check,
  // so a bad month does not hold the user in the form.
  field(u.month, {.valid = [this](Qt::Key) { return choose_month(); },
                  .when =
                      [this] {
                        choose_month();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print_button, [this] { print(); });
  on_click(u.cancel, [this] { close(); });
  set_cancel(u.cancel);
  // Ties and fills the boxes for the proposed month before the user sees the form.
  run([this] { choose_month(); });
  u.month->setFocus();
}

vat16::~vat16() = default;

// Moves the form to the typed month. A refused month returns early, so row_, month_, quarter_ and
// the boxes all stay on the month accepted before; they change together or not at all.
bool vat16::choose_month() {
  auto& u = *ui_;
  bool read = false;
  const int month = u.month->text().trimmed().toInt(&read);
  // Text that is not a number goes in as month 0.
  const auto place = month_of(ctx().year.org_fy, read ? month : 0);
  if (!place) {
    msg().box(month_refusal, {}, runtime::buttons::ok);
    return false;
  }
  find_or_append_quarter(s_, place->quarter);
  table::area& vat15 = data::open(s_, "vat15");
  // Takes the record that find_or_append_quarter left current, so nothing may move vat15 between
  // the two calls. Zero means there is no row.
  row_ = vat15.eof() ? 0 : vat15.recno();
  month_ = month;
  quarter_ = place->quarter;
  using k = platform::field_kind;
  const month_columns c = columns_of(place->place);
  // The same boxes serve every month; only the columns behind them change. The fill that follows
  // replaces whatever the boxes held with the month's stored values.
  boxes_ = platform::binder({{u.itc_bf, c.itc_bf, k::number},
                             {u.itc_non, c.itc_non, k::number},
                             {u.vat_no, c.vat->number, k::text},
                             {u.vat_date, c.vat->date, k::date},
                             {u.vat_bank, c.vat->bank, k::upper},
                             {u.vat_branch, c.vat->branch, k::upper},
                             {u.vat_amount, c.vat->amount, k::number},
                             {u.mc_no, c.mc->number, k::text},
                             {u.mc_date, c.mc->date, k::date},
                             {u.mc_bank, c.mc->bank, k::upper},
                             {u.mc_branch, c.mc->branch, k::upper},
                             {u.mc_amount, c.mc->amount, k::number}});
  boxes_.fill(vat15);
  boxes_.enable(platform::adding);
  u.month_label->setText(QString::fromStdString(place->label));
  ctx().vat.month = month;
  ctx().vat.mon = place->label;
  return true;
}

void vat16::store() {
  // month_ is 0 until a month has been accepted, and the boxes have no columns before that.
  if (month_ == 0 && !choose_month()) throw base::failure(month_refusal);
  table::area& vat15 = data::open(s_, "vat15");
  table::row values;
  boxes_.gather(values, platform::codepage_of(vat15));
  table::changes c;
  for (const auto& [col, v] : values) c.emplace_back(col, v);
  // The returned record number is kept, so the next store goes to the row just written.
  row_ = store_quarter_info(s_, row_, quarter_, c);
}

void vat16::run_return(int psf) {
  // A month typed and not yet left is the month stored.
  if (ui_->month->text().trimmed().toInt() != month_ && !choose_month()) return;
  // Storing comes after the month check, so the figures go to the month shown, and before the run,
  // so they are kept if the program is not installed.
  store();
  auto& v = ctx().vat;
  v.lck = base::upper(ui_->lck->text().trimmed().toStdString());
  ctx().output.fnt = 11;
  run_program(*this, s_, names::vat16, "VAT-16", psf, 11);
}

void vat16::screen() { run_return(1); }
void vat16::print() { run_return(2); }

// --- VAT-20

vat20::vat20(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vat20>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  for (QLineEdit* e : {u.from_date, u.to_date})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  platform::upper_as_typed(u.asret);
  const runtime::context& c = prog.ctx();
  output::show_date(u.from_date, c.year.org_fdt);
  output::show_date(u.to_date, c.year.org_end);
  u.asret->setText("Y");
  const std::vector<base::decimal> stored = stored_annual(s_);
  // Box i shows stored figure i; figure_box fixes that order.
  for (size_t i = 0; i < stored.size(); ++i) {
    QLineEdit* box = figure_box(i);
    box->setValidator(new platform::field_entry(platform::field_kind::number, box));
    box->setText(QString::fromStdString(stored[i].str(2)));
  }
  // Must follow the loop: this box is also one of the stored figures, and the first quarter's
  // credit replaces the value put there.
  u.ritcbf->setText(QString::fromStdString(first_quarter_itc(s_).str(2)));
  field(u.from_date, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to_date, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  field(u.asret, {.valid = [this](Qt::Key) { return lock_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print_button, [this] { print(); });
  on_click(u.exit_button, [this] { close(); });
  set_cancel(u.exit_button);
  u.from_date->setFocus();
}

vat20::~vat20() = default;

// The order here is the order in which the figures are read, stored and copied to the context. It
// has to agree with annual_figures() and with the pointer list in store_and_run; an index past the
// eighth throws.
QLineEdit* vat20::figure_box(size_t i) const {
  auto& u = *ui_;
  const std::array<QLineEdit*, 8> boxes = {u.itcbf, u.ritcbf, u.otcbf, u.lnovat,
                                           u.novat, u.notpur, u.claim, u.stkvat};
  return boxes.at(i);
}

namespace {

// An empty refusal means the entry is accepted; any other text is shown and stops the caller.
bool refused(platform::form& f, const std::string& refusal) {
  if (refusal.empty()) return false;
  f.msg().box(refusal, {}, runtime::buttons::ok);
  return true;
}

// A box without a readable date gives a blank date, which the refusal checks then judge.
base::date date_in(QLineEdit* box) { return output::typed_date(box).value_or(base::date()); }

}  // namespace

bool vat20::from_left() { return !refused(*this, from_refusal(ctx(), date_in(ui_->from_date))); }

bool vat20::to_left() {
  return !refused(*this, to_refusal(ctx(), date_in(ui_->from_date), date_in(ui_->to_date)));
}

bool vat20::lock_left() {
  return !refused(*this, switch_refusal(ui_->asret->text().toStdString(),
                                        "Show as per Return from Lock data   Enter Y or N"));
}

void vat20::store_and_run(int psf) {
  // The checks are repeated because Escape can leave a box unchecked. They stop at the first
  // refusal, so only one message appears and nothing is stored.
  if (!from_left() || !to_left() || !lock_left()) return;
  std::vector<base::decimal> figures;
  for (size_t i = 0; i < annual_figures().size(); ++i)
    figures.push_back(base::decimal::parse(figure_box(i)->text().trimmed().toStdString()));
  runtime::vat_return_vars& v = ctx().vat;
  v.fdt = date_in(ui_->from_date);
  v.tdt = date_in(ui_->to_date);
  v.asret = base::upper(ui_->asret->text().trimmed().toStdString());
  // Same order as figure_box: figure 0 goes to itcbf, figure 7 to stkvat. A new figure needs a box
  // there and a pointer here.
  base::decimal* into[] = {&v.itcbf, &v.ritcbf, &v.otcbf, &v.lnovat,
                           &v.novat, &v.notpur, &v.claim, &v.stkvat};
  for (size_t i = 0; i < figures.size(); ++i) *into[i] = figures[i];
  // Cleared on each run, so values from an earlier run do not carry into this one.
  v.it_ro = v.ot_ro = base::decimal();
  store_annual(s_, figures);
  ctx().output.fnt = 15;
  run_program(*this, s_, names::vat20, "VAT-20", psf, 15);
}

void vat20::screen() { store_and_run(1); }
void vat20::print() { store_and_run(2); }

// --- VAT-21

vat21::vat21(platform::program& prog, table::session&, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::vat21>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  on_click(u.screen, [this] { run_return(1); });
  on_click(u.print_button, [this] { run_return(2); });
  on_click(u.exit_button, [this] { close(); });
  set_cancel(u.exit_button);
  u.screen->setFocus();
}

vat21::~vat21() = default;

// Opens the program directly and not through run_program: there are no figures to report as saved,
// and this form does not open display afterwards.
void vat21::run_return(int psf) {
  ctx().vat.psf = psf;
  if (!prog().forms().has(names::vat21tot)) {
    msg().box("VAT-21 return program not installed", {}, runtime::buttons::ok);
    return;
  }
  prog().forms().open(names::vat21tot, this);
}

}  // namespace vemo::vat
