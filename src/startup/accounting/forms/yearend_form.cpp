/*
 * Collects the choices for carrying balances into the next year and hands them to the data layer
 * as one options record. The constructor proposes both folders and attaches the field checks; the
 * agree step reads the form, runs the transfer and acts on its outcome. When the next year or the
 * figures are missing, a message is shown and the form stays open for another try. Otherwise the
 * list of unmatched items is displayed if there is one, and the form closes.
 */
#include "startup/accounting/forms/yearend_form.h"

#include <filesystem>

#include "base/text.h"
#include "data/upkeep/yearend.h"
#include "startup/accounting/forms/upkeep.h"
#include "startup/names.h"
#include "ui_yearend.h"

namespace vemo::startup {

namespace {

// The program folder without its drive, written with backslashes and ending with one.
std::string without_drive(const std::string& folder) {
  // Example: "C:/vemo/prog" on Windows becomes "\vemo\prog\". A folder that is just the root stays
  // a single "\", because the last character is tested before another is added.
  std::string s(1, '\\');  // appended, not "\\" + ...: a false -Wrestrict of GCC 12 at -O3
  s += std::filesystem::path(folder).relative_path().generic_string();
  for (char& c : s)
    if (c == '/') c = '\\';
  if (s.back() != '\\') s += '\\';
  return s;
}

}  // namespace

yearend_form::yearend_form(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::year_end>()) {
  ui_->setupUi(this);
  setModal(true);
  const auto& c = ctx();
  ui_->current->setText(platform::shown_path(without_drive(sv_.session.program_folder()) +
                                             base::alltrim(c.year.org_path)));
  // The year is read from the first four characters: "2023-2024" gives 2023, so the proposed
  // folder ends in "2024\".
  int first =
      static_cast<int>(base::decimal::val(base::padr(c.year.org_fy, 4).substr(0, 4)).to_ll());
  ui_->next->setText(platform::shown_path(base::alltrim(c.company.org_code) + "\\" +
                                          std::to_string(first + 1) + "\\"));
  // A text of blanks only counts as empty and is refused.
  field(ui_->next, {[this](Qt::Key) {
                      if (!ui_->next->text().trimmed().isEmpty()) return true;
                      msg().box("Next Year Path Can Not Be Empty", "", runtime::buttons::ok);
                      return false;
                    },
                    {},
                    true});
  field(ui_->create, {[this](Qt::Key) {
                        // The answer is written back trimmed and in capitals, so " y" is shown and
                        // accepted as "Y".
                        QString t = ui_->create->text().trimmed().toUpper();
                        ui_->create->setText(t);
                        if (t.isEmpty()) {
                          msg().alert("Create new Account of Not Found Y or N");
                          return false;
                        }
                        if (t != "Y" && t != "N") {
                          msg().alert("Enter Y or N");
                          return false;
                        }
                        return true;
                      },
                      {},
                      false});
  // The signal comes only on a change, so the starting visibility is the one laid out in the .ui
  // file.
  connect(ui_->item, &QRadioButton::toggled, this, [this](bool on) { ui_->how->setVisible(!on); });
  on_click(ui_->agree, [this] { agree(); });
  on_click(ui_->exit, [this] { close(); });
  set_cancel(ui_->exit);
}

yearend_form::~yearend_form() = default;

void yearend_form::agree() {
  const auto& c = ctx();
  data::year_end_options o;
  // Turns the displayed Unicode text back into program code page bytes, which the data layer works
  // with.
  o.current_folder = platform::stored(ui_->current->text(), platform::program_codepage());
  o.next_folder = platform::stored(ui_->next->text(), platform::program_codepage());
  o.party = ui_->party->isChecked();
  o.per_balance_sheet = ui_->sheet->isChecked();
  // Read afresh from the field; anything other than Y, a blank included, means that no accounts
  // are created.
  o.create = ui_->create->text().trimmed().toUpper() == "Y";
  o.year_end = data::year_end_date(c.year.org_fy);
  o.list_path = sv_.session.program_folder() + "/actnew.txt";
  auto r = data::year_end(sv_.session, o, platform::message_line(prog()));
  // The progress line must be gone before one of the boxes below appears.
  msg().wait_done();
  if (r.outcome == data::year_end_outcome::next_year_missing) {
    msg().box(data::next_year_missing_message, "", runtime::buttons::ok);
    return;
  }
  if (r.outcome == data::year_end_outcome::figures_missing) {
    msg().box(data::figures_missing_message, "", runtime::buttons::ok, runtime::icon::warning);
    return;
  }
  // The list is shown before the form closes, as the form is passed as its caller.
  if (r.show_list && prog().forms().has(names::cbdisplay))
    prog().forms().open(names::cbdisplay, this);
  close();
}

}  // namespace vemo::startup
