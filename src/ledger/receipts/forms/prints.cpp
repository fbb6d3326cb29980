/*
 * Prints and lists receipt and payment entries, sending them to a printer, the screen, a PDF, a
 * workbook or a WhatsApp message. The list dialogs check their boxes, have the row functions fill
 * a cursor, run it through a report layout and hand the document to one of the receipt_outputs
 * callbacks. The pending list goes another way, as a text file that is printed or shown in a
 * detail form. The dialogs share the session's tables, which have a current row, so code that
 * reads a row depends on the call that last moved it.
 */
#include "ledger/receipts/forms/prints.h"

#include <QUrl>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/receipts/names.h"
#include "ledger/receipts/pending.h"
#include "ledger/rows.h"
#include "output/notices/whatsapp.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_advsetup.h"
#include "ui_pendbtb.h"
#include "ui_reclist.h"
#include "ui_reclist2.h"
#include "ui_recprn.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using table::value;

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
std::string text_of(const QLineEdit* e) { return base::upper(e->text().trimmed().toStdString()); }
// Text that is not a whole number gives 0, so an empty box and 12a both reach the checks as 0.
long long number_of(const QLineEdit* e) { return e->text().trimmed().toLongLong(); }
// Missing or unreadable text becomes the empty date, which is passed on to the refusal rules
// instead of being stopped here.
base::date date_of(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
// The box is the validator's parent, so Qt deletes the validator together with the box.
void date_field(QLineEdit* e) {
  e->setValidator(new platform::field_entry(platform::field_kind::date, e));
}
// Upper bound for the dates a list may ask for: org_end, or org_tdt when org_end is empty.
base::date year_end(const runtime::context& ctx) {
  return ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
}
// Starting value of the second date box, with today used when org_tdt is empty. It only fills the
// box; the bound used in checking is year_end.
base::date list_to(const runtime::context& ctx) {
  return ctx.year.org_tdt.empty() ? base::date::today() : ctx.year.org_tdt;
}

}  // namespace

// The show callback keeps a reference to the services, so they must outlive the returned outputs.
// The other three hold no state.
receipt_outputs platform_outputs(platform::services& sv) {
  receipt_outputs out;
  out.print = [](const platform::report_document& d) { platform::print_report(d, false); };
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  out.pdf = [](const platform::report_document& d, const std::string& path) {
    platform::write_report_pdf(d, path);
  };
  out.show = [&sv](const std::string& path) {
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString());
  };
  return out;
}

// Runs a stored layout over the cursor from its first row and leaves the cursor back at the top
// for the caller. The filters and variables must be ready beforehand, since the document is
// finished on return. A layout that cannot be found throws base::failure before the cursor is
// moved.
platform::report_document run_layout(const std::string& name, const std::string& variant,
                                     table::area& cursor,
                                     const std::map<std::string, table::value>& vars) {
  const auto file = platform::find_layout(platform::layout_folder(), name, variant);
  if (!file) throw base::failure("Report layout " + name + " is not found");
  platform::report_input in;
  cursor.go_top();
  in.cursor = &cursor;
  in.variables = vars;
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  cursor.go_top();
  return doc;
}

// Turns a backslash path into one for the host and makes its parent folders. A folder that cannot
// be made raises nothing here, because the error code is ignored; the path is returned all the
// same and the trouble is left to whoever writes the file.
std::string export_path(const std::string& windows_path) {
  const std::filesystem::path p = base::to_host(windows_path);
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return p.string();
}

// Sends the entries numbered from..to of one kind to the output chosen by psf, finishing the
// copies of one entry before going to the next. A reversed range or a copy count of 0 or less ends
// quietly with no output.
void run_recprn(platform::form& caller, platform::services& sv, const receipt_outputs& out,
                recprn_request q) {
  // Screen and WhatsApp output go out once per entry. This comes before the check on copies, so an
  // empty copies box still gives a preview, while for the printer or PDF it gives nothing.
  if (q.psf == 2 || q.psf == 4) q.copies = 1;
  if (q.from > q.to || q.copies <= 0) return;
  table::session& s = sv.session;
  // Tested once before the loop, so a missing token gives one message and not one for each entry
  // in the range.
  if (q.psf == 4 && output::notices::read_whatsapp(s, sv.cred).token.empty()) {
    caller.msg().box(output::notices::not_enabled, {}, runtime::buttons::ok);
    return;
  }
  table::area& m = rec_mst(s);
  // The range is a list of record numbers, and from_row reads the current row, so the cursor must
  // be moved before the entry is taken.
  for (uint32_t at : range_rows(m, q.kind, q.from, q.to)) {
    m.go(at);
    const receipt r = from_row(m);
    const receipt_print p = print_of(s, r);
    // Builds the document afresh at each call: three printed copies run the layout three times. It
    // is a lambda so that the WhatsApp case can leave the work until a path is known.
    auto doc = [&] {
      auto vars = print_variables(p);
      vars["ORG_NAME"] = value(caller.ctx().company.org_name);
      return run_layout("recprn", "recprn1", print_driver(s), vars);
    };
    for (int copy = 0; copy < q.copies; ++copy) {
      switch (q.psf) {
        case 1:
          out.print(doc());
          break;
        case 2:
          out.preview(doc(), preview_title);
          break;
        case 3: {
          // The copy number plays no part in the path, which is built from the kind and the
          // entry's own number.
          const std::string path = export_path(receipt_pdf(q.kind, r.no));
          out.pdf(doc(), path);
          out.show(path);
          break;
        }
        default:
          // Case 4 arrives here, as does a psf outside 1 to 3. The callback borrows doc, and
          // through it this entry's data, by reference, so it may be called only while this pass
          // of the loop is still running.
          caller.prog().forms().open(
              output::names::whatsapp, &caller,
              {r.party, whatsapp_prefix(r), [&](const std::string& path) { out.pdf(doc(), path); }});
      }
    }
  }
}

// --- recprn

recprn_form::recprn_form(platform::program& prog, platform::services& sv, receipt_outputs out,
                         const std::string& kind, long long no, QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), kind_(kind),
      ui_(std::make_unique<Ui::recprn>()) {
  // The dialog starts on the single entry it was opened for, with both ends of the range set to
  // its number.
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.from->setText(QString::number(no));
  u.to->setText(QString::number(no));
  u.copies->setText("1");
  u.whatsapp->setEnabled(prog.forms().has(output::names::whatsapp));
  on_click(u.print, [this] { press(1); });
  on_click(u.screen, [this] { press(2); });
  on_click(u.pdf, [this] { press(3); });
  on_click(u.whatsapp, [this] { press(4); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

// Defined here because the header only forward declares the Ui class, and unique_ptr needs the
// complete type to delete it. The same holds for the other dialogs' destructors.
recprn_form::~recprn_form() = default;

// Turns the boxes into a request for run_recprn, which does the range and copy checks. For
// WhatsApp the copies box is set to 1 as well, so that the screen agrees with what is sent.
void recprn_form::press(int psf) {
  auto& u = *ui_;
  if (psf == 4) u.copies->setText("1");
  run_recprn(*this, sv_, out_,
             {kind_, number_of(u.from), number_of(u.to), static_cast<int>(number_of(u.copies)),
              psf});
}

// --- advsetup

advsetup::advsetup(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::advsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.ac1);
  platform::upper_as_typed(u.ac2);
  const auto [a1, a2] = deduction_accounts(sv_.session);
  u.ac1->setText(q(a1));
  u.ac2->setText(q(a2));
  u.name1->setText(q(account_of(sv_.session, a1).name));
  u.name2->setText(q(account_of(sv_.session, a2).name));
  field(u.ac1, {.valid = [this](Qt::Key) { return code_left(1); }, .skip_valid_on_escape = true});
  field(u.ac2, {.valid = [this](Qt::Key) { return code_left(2); }, .skip_valid_on_escape = true});
  on_click(u.save_exit, [this] { save_exit(); });
}

advsetup::~advsetup() = default;

// Accepts an empty box, which clears the name, or a four-character code that is found. Other text
// opens the account picker, so 12 goes there even if account_of finds it. Returning false refuses
// the entry, as happens when the picker is not available.
bool advsetup::code_left(int which) {
  auto& u = *ui_;
  QLineEdit* code = which == 1 ? u.ac1 : u.ac2;
  QLineEdit* name = which == 1 ? u.name1 : u.name2;
  const std::string t = text_of(code);
  if (t.empty()) {
    name->clear();
    return true;
  }
  const payer_account a = account_of(sv_.session, t);
  if (a.found && t.size() == 4) {
    name->setText(q(a.name));
    return true;
  }
  if (!prog().forms().has(names::actlst)) return false;
  // The picker returns nothing directly: the choice is the row on which actmst stands afterwards.
  // End of file or a deleted row means no account was taken, and the boxes stay as they were.
  table::area& act = open_table(sv_.session, "actmst", table::disk());
  prog().forms().open(names::actlst, this, t);
  if (act.eof() || act.deleted()) return false;
  code->setText(q(alltrim(act.text("am_code"))));
  name->setText(q(act.text("am_name")));
  return true;
}

void advsetup::save_exit() {
  store_deduction_accounts(sv_.session, text_of(ui_->ac1), text_of(ui_->ac2));
  close();
}

// --- reclist

reclist::reclist(platform::program& prog, platform::services& sv, receipt_outputs out,
                 QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::reclist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.type);
  u.type->setText("R");
  date_field(u.fdt);
  date_field(u.tdt);
  u.fdt->setText(q(ctx().year.org_fdt.dmy()));
  u.tdt->setText(q(list_to(ctx()).dmy()));
  u.from->setText("0");
  u.to->setText("0");
  field(u.type, {.valid = [this](Qt::Key) { return type_left(); }, .skip_valid_on_escape = true});
  field(u.fdt, {.valid = [this](Qt::Key) { return date_left(false); },
                .skip_valid_on_escape = true});
  field(u.tdt, {.valid = [this](Qt::Key) { return date_left(true); },
                .skip_valid_on_escape = true});
  field(u.from, {.valid = [this](Qt::Key) { return number_left(false); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return number_left(true); },
               .skip_valid_on_escape = true});
  // Switching between exclusive buttons toggles two of them, so choose may run twice for one
  // click. It works from the buttons' present state, which makes the repeat harmless.
  for (QRadioButton* b : {u.by_date, u.by_number, u.by_manual})
    on(b, &QRadioButton::toggled, [this](bool) { choose(); });
  on_click(u.screen, [this] { screen(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
  choose();
}

reclist::~reclist() = default;

// The number and manual choices share the from and to boxes, so by_date alone decides which pair
// is open.
void reclist::choose() {
  auto& u = *ui_;
  const bool dates = u.by_date->isChecked();
  u.fdt->setEnabled(dates);
  u.tdt->setEnabled(dates);
  u.from->setEnabled(!dates);
  u.to->setEnabled(!dates);
}

// The refusal functions return the message to show, and an empty string means the value is
// accepted. The other field rules here follow the same pattern.
bool reclist::type_left() {
  const std::string why = list_type_refusal(text_of(ui_->type));
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// Checks one date against the year, and on the second box also the order of the two. The range
// check waits for the second box, so the first can be moved past the old end date while a new
// period is being typed.
bool reclist::date_left(bool last) {
  auto& u = *ui_;
  std::string why = list_date_refusal(date_of(last ? u.tdt : u.fdt), ctx().year.org_fdt,
                                      year_end(ctx()));
  if (why.empty() && last) why = list_range_refusal(date_of(u.fdt), date_of(u.tdt));
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// Leaving the first box only asks for a start other than 0; leaving the second judges both numbers
// together.
bool reclist::number_left(bool last) {
  auto& u = *ui_;
  std::string why;
  if (!last && number_of(u.from) == 0) why = enter_start;
  if (last) why = list_numbers_refusal(number_of(u.from), number_of(u.to));
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// The field rules are run again because the boxes may hold values that were never checked, such as
// the defaults or text left with Escape. The first refusal shows its message and stops the list.
void reclist::screen() {
  auto& u = *ui_;
  if (!type_left()) return;
  list_request r;
  r.kind = text_of(u.type);
  r.by = u.by_date->isChecked() ? list_by::date
         : u.by_number->isChecked() ? list_by::number
                                     : list_by::manual;
  if (r.by == list_by::date) {
    if (!date_left(false) || !date_left(true)) return;
  } else if (!number_left(true)) {
    return;
  }
  // Both pairs are filled in whatever the choice; r.by tells which one applies. FDT and TDT
  // therefore reach the layout even when the list is by number.
  r.fdt = date_of(u.fdt);
  r.tdt = date_of(u.tdt);
  r.from = number_of(u.from);
  r.to = number_of(u.to);
  table::area& tmp = list_cursor(sv_.session);
  fill_list(sv_.session, tmp, r);
  out_.preview(run_layout("reclist", "", tmp,
                          {{"FDT", value(r.fdt)},
                           {"TDT", value(r.tdt)},
                           {"TYPE", value(r.kind)},
                           {"ORG_NAME", value(ctx().company.org_name)}}),
               preview_title);
}

// --- reclist2

reclist2::reclist2(platform::program& prog, platform::services& sv, receipt_outputs out,
                   QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::reclist2>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  date_field(u.fdt);
  date_field(u.tdt);
  u.fdt->setText(q(ctx().year.org_fdt.dmy()));
  u.tdt->setText(q(list_to(ctx()).dmy()));
  field(u.fdt, {.valid = [this](Qt::Key) { return date_left(false); },
                .skip_valid_on_escape = true});
  field(u.tdt, {.valid = [this](Qt::Key) { return date_left(true); },
                .skip_valid_on_escape = true});
  on_click(u.preview, [this] { preview(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

reclist2::~reclist2() = default;

bool reclist2::date_left(bool last) {
  auto& u = *ui_;
  std::string why = list_date_refusal(date_of(last ? u.tdt : u.fdt), ctx().year.org_fdt,
                                      year_end(ctx()));
  if (why.empty() && last) why = list_range_refusal(date_of(u.fdt), date_of(u.tdt));
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// The rows are filled once, then go to a workbook, a PDF or the screen. The workbook is tested
// first, so it wins if both boxes are ticked.
void reclist2::preview() {
  auto& u = *ui_;
  if (!date_left(false) || !date_left(true)) return;
  const base::date fdt = date_of(u.fdt), tdt = date_of(u.tdt);
  table::area& tmp = fill_two_sided(sv_.session, fdt, tdt);
  // The workbook is written straight from the cursor, so this way out needs no report layout.
  if (u.to_xls->isChecked()) {
    const std::string path = export_path("\\xlsfile\\reclist2.xlsx");
    platform::write_cursor_xlsx(tmp, path, "reclist2");
    out_.show(path);
    return;
  }
  const platform::report_document doc =
      run_layout("reclist2", "", tmp,
                 {{"FDT", value(fdt)}, {"TDT", value(tdt)},
                  {"ORG_NAME", value(ctx().company.org_name)}});
  if (u.to_pdf->isChecked()) {
    const std::string path = export_path("\\xlsfile\\reclist2.Pdf");
    out_.pdf(doc, path);
    out_.show(path);
    return;
  }
  out_.preview(doc, preview_title);
}

// --- pendbtb

pendbtb::pendbtb(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::pendbtb>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  date_field(u.ason);
  platform::upper_as_typed(u.montot);
  u.ason->setText(q(ason_default(ctx()).dmy()));
  u.montot->setText("N");
  field(u.ason, {.valid = [this](Qt::Key) { return ason_left(); }, .skip_valid_on_escape = true});
  field(u.montot,
        {.valid = [this](Qt::Key) { return montot_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run('S'); });
  on_click(u.print, [this] { run('P'); });
  on_click(u.all, [this] { all_party(); });
  on_click(u.selective, [this] { selective(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

pendbtb::~pendbtb() = default;

bool pendbtb::ason_left() {
  const std::string why = ason_refusal(date_of(ui_->ason), ctx());
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

bool pendbtb::montot_left() {
  const std::string why = montot_refusal(text_of(ui_->montot));
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// Drops an earlier choice of party, so that run passes an empty account code.
void pendbtb::all_party() {
  actcd_.clear();
  actnm_.clear();
}

// Puts actmst in name order at its first row before the picker opens, then reads the choice from
// the row where the table is left. Giving up in the picker keeps the party chosen before.
void pendbtb::selective() {
  if (!prog().forms().has(names::actlst)) return;
  table::area& act = open_table(sv_.session, "actmst", table::disk());
  data::set_order(act, "act_name");
  act.go_top();
  prog().forms().open(names::actlst, this, std::string());
  if (act.eof() || act.deleted()) return;
  actcd_ = alltrim(act.text("am_code"));
  actnm_ = alltrim(act.text("am_name"));
}

// One text file serves both outputs: P sends it on as it is, while S loads it into a cursor for
// the detail form. Both fields are checked first, as a button can be pressed on values not yet
// tested.
void pendbtb::run(char output) {
  if (!ason_left() || !montot_left()) return;
  table::session& s = sv_.session;
  const pending_options o{actcd_, text_of(ui_->montot) == "Y", date_of(ui_->ason), output == 'S'};
  const auto file = pending_file(s, ctx(), o);
  if (output == 'P') {
    books::send(prog(), sv_, file, 'P', this);
    return;
  }
  // The detail view works on a cursor with a single 90-character column, which refill loads from
  // the file.
  table::structure l;
  l.add("narr", 'C', 90);
  table::area& cb = s.create_cursor("cb", l);
  books::refill(cb, file);
  if (prog().forms().has(names::showdet)) {
    // The call to showdet passes 12 and not the cursor, so cb is made the current area before the
    // form opens.
    s.select("cb");
    prog().forms().open(names::showdet, this, 12);
  }
}

}  // namespace vemo::ledger::receipts
