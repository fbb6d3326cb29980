/*
 * Prints one stock entry from two sources: variables prepared from the account and agent tables,
 * and lines held in the shared cursor `tmpstk`. Leaving the number box fills that cursor. Preview,
 * PDF and printer output all go through document(), which lays out whatever rows the cursor then
 * holds, so a number has to pass num_left() before its lines can appear.
 */
#include "stock/entry/forms/printin.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "stock/entry/inlist.h"
#include "ui_printin.h"

namespace vemo::stock {

using base::alltrim;
using table::value;

namespace {

// A column the table lacks reads as empty text, so callers need not know which columns are there.
std::string text_of(table::area& a, std::string_view col) {
  return a.column(col) >= 0 ? alltrim(a.get(col).text()) : std::string();
}

}  // namespace

// The account's name replaces `shown_name` only when the account is found. The labels stay even
// with nothing behind them: without an account PGSTIN is just "GSTIN: ".
print_vars party_vars(table::session& s, const std::string& party, const std::string& shown_name,
                      const std::string& agent) {
  std::string name = shown_name, ad1, ad2, town, state, gstin, adhaar, pan, agtnm;
  if (table::area* act = ledger::open_table_if_exists(s, "actmst", table::disk());
      act && !party.empty())
    if (const uint32_t r = ledger::row_of_code(*act, "act_code", party)) {
      act->go(r);
      name = text_of(*act, "am_name");
      ad1 = text_of(*act, "am_add1");
      ad2 = alltrim(text_of(*act, "am_add2") + " " + text_of(*act, "am_add3"));
      town = text_of(*act, "am_town");
      state = text_of(*act, "am_state");
      gstin = text_of(*act, "am_gstin");
      adhaar = text_of(*act, "am_adhaar");
      pan = text_of(*act, "am_pan");
    }
  if (table::area* agt = ledger::open_table_if_exists(s, "agtmst", table::disk());
      agt && !agent.empty())
    if (const uint32_t r = ledger::row_of_code(*agt, "agt_code", agent)) {
      agt->go(r);
      agtnm = text_of(*agt, "agt_name");
    }
  return {{"PTYNM", value(name)},
          {"PTYAD1", value(ad1)},
          {"PTYAD2", value(ad2)},
          {"PTYTOWN", value(town)},
          {"PTYSTATE", value(state)},
          {"PGSTIN", value("GSTIN: " + gstin)},
          {"PADHAAR", value("Adhaar No: " + adhaar)},
          {"PPAN", value("PAN : " + pan)},
          {"AGTNM", value(agtnm)}};
}

// `result` is the caller's variable and has to outlive the form. It is written at once when
// `stkin` stands on a record, so a caller chooses the number offered by moving that table first.
printin::printin(platform::program& prog, table::session& s, print_vars vars, long& result,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      vars_(std::move(vars)),
      result_(result),
      ui_(std::make_unique<Ui::printin>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::area& hd = data::open(s_, "stkin");
  if (!hd.eof() && !hd.bof()) {
    result_ = static_cast<long>(hd.get("stk_num").number().to_ll());
    u.num->setText(QString::number(result_));
  }
  field(u.num, {.valid = [this](Qt::Key k) { return num_left(k); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

printin::~printin() = default;

// toLong() gives 0 for text that is no number, so an empty box is refused like an unknown entry.
// front() needs no check, because fill_print() returns true only after finding a header under the
// same key.
bool printin::num_left(Qt::Key) {
  const long n = ui_->num->text().trimmed().toLong();
  table::area& tmp = s_.select("tmpstk");
  if (n <= 0 || !entry::fill_print(s_, tmp, n)) {
    msg().alert(entry::number_not_found);
    return false;
  }
  table::area& hd = data::open(s_, "stkin");
  hd.go(ledger::rows_with_prefix(hd, "stknum", base::padl(std::to_string(n), 6)).front());
  result_ = n;
  return true;
}

platform::report_document printin::document() {
  table::area& tmp = s_.select("tmpstk");
  // Must come before run_report(), which reads the cursor as it stands.
  entry::split_amounts(tmp);
  const auto file = platform::find_layout(platform::layout_folder(), "stkin", "stkin1");
  if (!file) throw base::failure("Report layout stkin is not found");
  platform::report_input in;
  tmp.go_top();
  in.cursor = &tmp;
  in.variables = vars_;
  in.codepage = platform::codepage_of(data::open(s_, "stkin"));
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  tmp.go_top();
  return doc;
}

// One document serves both outputs, so the PDF holds the same entry as the preview.
void printin::screen() {
  const platform::report_document doc = document();
  if (ui_->chkpdf->isChecked()) {
    const std::filesystem::path out = base::to_host("\\xlsfile\\stkinout.pdf");
    std::filesystem::create_directories(out.parent_path());
    platform::write_report_pdf(doc, out.string());
  }
  platform::preview_report(doc, "Printing", this);
}

void printin::print() { platform::print_report(document(), ui_->chkprn->isChecked(), this); }

}  // namespace vemo::stock
