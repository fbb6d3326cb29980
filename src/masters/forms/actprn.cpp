/*
 * Collects a selection of accounts and turns it into a printed list, a PDF or a workbook. Clicks
 * on the option pairs go to option(), which keeps the choices in sel_; selection() adds the two
 * check boxes when an output is asked for. The preview, PDF and list exports start from
 * document(), built from the account table and that selection, while the party export fills a
 * template workbook instead. The account table belongs to the session, so done() takes the filter
 * off it before the form ends.
 */
#include "masters/forms/actprn.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "masters/agents.h"
#include "masters/forms/nature.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_actprn.h"

namespace vemo::masters {

using base::padl;
using base::padr;

namespace {

table::area& accounts(table::session& s) {
  table::area& a = data::open(s, "actmst");
  data::set_order(a, "act_name");
  return a;
}

// Compares names in upper case, so "master.xlsx" and "Master.XLSX" both match. With the error code
// given, a folder that cannot be opened yields no entries, and the result is an empty path.
std::filesystem::path template_file() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(base::program_folder(), ec))
    if (base::upper(e.path().filename().string()) == "MASTER.XLSX") return e.path();
  return {};
}

// Creates the target folder as well, so that callers can write at once; a folder that cannot be
// made throws.
std::filesystem::path host_file(const char* name) {
  const std::filesystem::path out = base::to_host(name);
  std::filesystem::create_directories(out.parent_path());
  return out;
}

}  // namespace

actprn::actprn(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), act_(accounts(s)), ui_(std::make_unique<Ui::actprn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (int r = nature; r <= agent; ++r) {
    // Each pair needs its own group; radio buttons under one parent would otherwise exclude each
    // other across the rows.
    auto* pair = new QButtonGroup(this);
    QRadioButton* all = all_of(row(r));
    auto* sel = qobject_cast<QRadioButton*>(u.layout->itemAtPosition(r + 1, 2)
                                                ? u.layout->itemAtPosition(r + 1, 2)->widget()
                                                : nullptr);
    pair->addButton(all);
    pair->addButton(sel);
    all->setChecked(true);
    caption_of(row(r))->clear();
    on_click(all, [this, r] { option(row(r), false); });
    on_click(sel, [this, r] { option(row(r), true); });
  }
  u.party->setVisible(!template_file().empty());
  on_click(u.preview, [this] { preview(); });
  on_click(u.xls, [this] { export_xls(); });
  on_click(u.pdf, [this] { export_pdf(); });
  on_click(u.party, [this] { party_export(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.nat_all->setFocus();
}

actprn::~actprn() = default;

QRadioButton* actprn::all_of(row r) const {
  return qobject_cast<QRadioButton*>(ui_->layout->itemAtPosition(r + 1, 1)->widget());
}

QLabel* actprn::caption_of(row r) const {
  return qobject_cast<QLabel*>(ui_->layout->itemAtPosition(r + 1, 3)->widget());
}

// Reads the two boxes afresh on each call, which is why sel_ is mutable. The result refers to the
// member itself, so later clicks and calls change what the caller sees.
const account_selection& actprn::selection() const {
  sel_.gst_only = ui_->gstonly->isChecked();
  sel_.bank_only = ui_->bankonly->isChecked();
  return sel_;
}

// Returns the index of the chosen line, or nothing if none was taken. Callers use it on their own
// list, so lines must keep that list's order.
std::optional<int> actprn::pop_up(const QString& title, const std::vector<std::string>& lines) {
  std::vector<platform::choice> c;
  for (const std::string& l : lines) c.push_back({platform::shown(l, act_)});
  platform::choice_list list(prog(), title, c, 0, this);
  return list.choose();
}

// "All" resets the value, so that row no longer holds a choice. "Selective" stores a value only
// when the pop-up returns one; otherwise the earlier value and caption stay.
void actprn::option(row r, bool selective) {
  QLabel* cap = caption_of(r);
  if (!selective) {
    cap->clear();
    switch (r) {
      case nature:
        sel_.nature.reset();
        cap->setText("All Accounts");
        cap->show();
        return;
      case group:
        sel_.group.reset();
        break;
      case beat:
        sel_.beat.reset();
        break;
      case tour:
        sel_.tour.reset();
        break;
      case city:
        sel_.town.reset();
        break;
      case state:
        sel_.state.reset();
        break;
      case agent:
        sel_.agent_code.reset();
        break;
    }
    cap->hide();
    return;
  }
  auto values = [this](const char* col) { return distinct_values(act_, col); };
  switch (r) {
    case nature:
      if (auto n = choose_nature(prog(), sel_.nature.value_or(""), this)) {
        sel_.nature = std::string(n->code);
        // The length is passed along, so the name need not end in a null character.
        cap->setText(QString::fromUtf8(n->name.data(), static_cast<int>(n->name.size())));
      }
      break;
    case group: {
      const auto v = values("am_grp");
      std::vector<std::string> l;
      // Padded for the list only; the value stored below is the unpadded one from v.
      for (const auto& g : v) l.push_back(padr(g, 30));
      if (auto at = pop_up("List of Sub Group ", l)) {
        sel_.group = v[*at];
        cap->setText(platform::shown(v[*at], act_));
      }
      break;
    }
    case beat:
    case tour: {
      const auto v = values(r == beat ? "am_beat" : "am_tour");
      if (auto at = pop_up(r == beat ? "List of Beat " : "List of Tour Day ", v)) {
        // Beat and tour day are stored as numbers although the list holds text: "12" is stored as
        // 12 and shown right-aligned in ten places after its label. Text that does not start with
        // a number makes stol throw.
        const long n = std::stol(v[*at]);
        (r == beat ? sel_.beat : sel_.tour) = n;
        cap->setText(
            QString::fromStdString((r == beat ? "BEAT NO. " : "Tour Day ") + padl(v[*at], 10)));
      }
      break;
    }
    case city:
    case state: {
      const auto v = values(r == city ? "am_town" : "am_state");
      if (auto at = pop_up(r == city ? "List of Town " : "List of State ", v)) {
        (r == city ? sel_.town : sel_.state) = v[*at];
        cap->setText(platform::shown((r == city ? "City " : "state ") + v[*at], act_));
      }
      break;
    }
    case agent: {
      // One agent list supplies both the lines and the result, so the index leads to the code that
      // is stored and the name that is shown.
      const auto all = agents_by_name(s_);
      std::vector<std::string> l;
      for (const auto& a : all) l.push_back(padr(a.name, 30));
      if (auto at = pop_up("List of Agent ", l)) {
        sel_.agent_code = all[*at].code;
        cap->setText(platform::shown("Agent: " + base::alltrim(all[*at].name), act_));
      }
      break;
    }
  }
  cap->show();
}

platform::report_document actprn::document() {
  return account_report(act_, selection(), platform::layout_folder());
}

void actprn::preview() {
  const platform::report_document doc = document();
  if (ui_->printer->isChecked())
    platform::print_report(doc, true, this);
  else
    platform::preview_report(doc, selection().layout(), this);
}

// The PDF is written before the preview opens, so the file exists whatever the user does there.
void actprn::export_pdf() {
  const platform::report_document doc = document();
  platform::write_report_pdf(doc, host_file(actmaster_pdf).string());
  platform::preview_report(doc, selection().layout(), this);
}

// Copies the rows into a temporary cursor with only the wanted columns and writes that as a
// workbook. The scan tests no selection itself: it takes the account table as document() leaves
// it, so document() must come first.
void actprn::export_xls() {
  const platform::report_document doc = document();
  // The columns the layout prints, in its order.
  table::structure st;
  std::vector<const char*> cols = {"am_sr", "am_code", "am_name"};
  if (selection().bank_only)
    cols.insert(cols.end(), {"am_banknm", "am_bad1", "am_bad2", "am_bad3"});
  else
    cols.insert(cols.end(), {"am_town", "am_ph_no", "am_gstin"});
  // Must precede the layout lookup below, where a column number of -1 would become a huge index. A
  // table without am_gstin, for example, gives five columns in place of six.
  std::erase_if(cols, [this](const char* c) { return act_.column(c) < 0; });
  for (const char* c : cols) {
    const table::field& f = act_.layout()[static_cast<size_t>(act_.column(c))];
    st.add(c, f.type, f.len, f.dec);
  }
  table::area& out = s_.create_cursor("tmpactprn", st);
  act_.scan([&](table::area& a) {
    table::changes row;
    for (const char* c : cols) row.push_back({c, a.get(c)});
    out.append(row);
  });
  out.go_top();
  // The cursor's text was copied unchanged from the account table, so that table's code page
  // applies.
  platform::write_cursor_xlsx(out, host_file(actmaster_xlsx).string(), "Sheet1",
                              platform::codepage_of(act_));
  s_.close("tmpactprn");
  act_.go_top();
  platform::preview_report(doc, selection().layout(), this);
}

void actprn::party_export() {
  const std::filesystem::path from = template_file();
  // The button's visibility was settled when the form was built; the template may have gone since.
  if (from.empty()) return;
  // The copy replaces an older one; it is written filled.
  const std::filesystem::path to = host_file(party_xlsx);
  std::filesystem::remove(to);
  msg().notice("Please Export to actxls");
  platform::workbook_template book(from.string());
  // Only the two boxes are passed on, not the row choices kept in sel_.
  fill_party_export(act_, ui_->gstonly->isChecked(), ui_->bankonly->isChecked(), book);
  book.save_as(to.string());
  // Takes any filter off the account table before the file is opened.
  act_.clear_filter();
  const bool opened =
      open_file
          ? open_file(to.string())
          : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(to.string())));
  if (!opened) msg().box(to.string() + " cannot be opened", "", runtime::buttons::ok);
}

// Accept and reject both end here, so the filter is removed however the form is closed.
void actprn::done(int r) {
  act_.clear_filter();
  form::done(r);
}

}  // namespace vemo::masters
