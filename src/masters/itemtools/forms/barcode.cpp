/*
 * Drives the dialog in which sticker rows are typed into the `barstk` cursor and printed as
 * bar-code labels or as a sticker sheet. Leaving a code cell looks the item up and fills the row
 * with the rate picked by the radio buttons. The print actions turn codes into PNG files through
 * `bars_of`, hand their paths to a report layout as variables, and run it over a one-row cursor,
 * since the label data does not come from that cursor. Most steps rely on `barstk` standing on the
 * right record, so they select it and position it first.
 */
#include "masters/itemtools/forms/barcode.h"

#include <QImage>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/forms/ptyrate.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_barcode.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::value;

barcode::barcode(platform::program& prog, table::session& s, label_printer print, QWidget* parent)
    : form(prog, parent), s_(s), print_(std::move(print)), ui_(std::make_unique<Ui::barcode>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Opened before `barstk` is selected, so that `barstk` is the current area afterwards.
  data::open_if_exists(s_, "printset");
  // The cursor is not created here; the caller has to have it ready with its sticker columns.
  table::area& bar = s_.select("barstk");
  bar.go_top();
  auto* rows = new party_lines(bar, this);
  // `code_left` casts this pointer back to `party_lines`, so the object must stay of that type.
  rows_ = rows;
  rows_->allow_edits(msg());
  rows_->set_trim(platform::area_rows::trim::both);
  auto upper = [](int, const QString&, Qt::Key) { return true; };
  // The column order matters: the code cell is addressed as column 1 here and in the later calls
  // that set the current cell.
  u.list->bind(rows_, {{"SN", "srno", false, 4, {}},
                       {"Code", "icode", true, 6,
                        [this](int row, const QString& t, Qt::Key k) {
                          // Escape leaves the cell without storing the code or looking up an item.
                          if (k != Qt::Key_Escape) code_left(row, t);
                          return true;
                        }},
                       {"Item Name", "iname", false, 30, {}},
                       {"Detail2 /Model", "model", true, 15, upper},
                       {"Size/Detail", "isize", true, 15, upper},
                       {"Weight", "wgt", true, 8, {}},
                       {"Qty", "iqty", true, 8, upper},
                       {"Rows/ Sticker", "irow", true, 6, {}},
                       {"MRP", "mrp2", true, 9, {}},
                       {"RATE", "imrp", true, 9, [this](int row, const QString&, Qt::Key k) {
                          // Enter in the last column goes on to the code cell of the next row. The
                          // zero timer delays the move until control is back in the event loop,
                          // after this handler has returned. On the last row, for instance row 2
                          // of 3 counted from 0, a blank record is added first and the model
                          // reloaded so that row 3 exists.
                          if (k == Qt::Key_Return || k == Qt::Key_Enter)
                            QTimer::singleShot(0, this, [this, row] {
                              table::area& b = s_.select("barstk");
                              if (row + 1 >= rows_->row_total()) {
                                b.append_blank();
                                rows_->reload();
                              }
                              ui_->list->setCurrentIndex(rows_->index(row + 1, 1));
                            });
                          return true;
                        }}});
  for (QRadioButton* r : {u.optmrp, u.optrate1, u.optrate2, u.optrate3, u.optrate4})
    on_click(r, [this] {
      // The choice is remembered in `printset` when that table is open, has the column and holds a
      // row. Otherwise it still applies while the dialog is open, because the buttons themselves
      // are read.
      if (table::area* p = s_.find("printset");
          p && p->column("bar_rate") >= 0 && p->reccount() > 0) {
        p->go_top();
        p->replace("bar_rate", value(decimal(rate_choice())));
      }
    });
  on_click(u.printer, [this] { label_print(); });
  on_click(u.advance, [this] { advance_print(); });
  on_click(u.sheet, [this] { sticker_sheet_print(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  bind(QKeyCombination(Qt::Key_F1), [this] { copy(); });
  bind(QKeyCombination(Qt::Key_F2), [this] { paste(); });
  bind(QKeyCombination(Qt::Key_F9), [this] { clear(); });
  if (rows_->row_total() > 0) u.list->setCurrentIndex(rows_->index(0, 1));
  u.list->setFocus();
}

barcode::~barcode() = default;

// Gives 1 for the MRP button and 2 to 5 for the four rate buttons; with none checked it gives 2,
// the first rate.
int barcode::rate_choice() const {
  const QRadioButton* on[] = {ui_->optmrp, ui_->optrate1, ui_->optrate2, ui_->optrate3,
                              ui_->optrate4};
  for (int i = 0; i < 5; ++i)
    if (on[i]->isChecked()) return i + 1;
  return 2;
}

void barcode::code_left(int row, const QString& typed) {
  if (!rows_->go(row)) return;
  table::area& bar = s_.select("barstk");
  // The cell keeps at most four characters of the trimmed code, while the lookup and the item list
  // get the whole typed text.
  const std::string t = platform::stored(typed.toUpper(), bar);
  // The typed code first, as the cell would store it.
  bar.replace("icode", value(base::alltrim(t).substr(0, 4)));
  auto* lines = static_cast<party_lines*>(rows_);
  lines->written = true;
  const lookup l = sticker_code_left(s_, t);
  if (l == lookup::none) return;
  if (l == lookup::not_found) {
    // An unknown code opens the item list with the typed text. The filter on `items` is then
    // cleared, so that the fill below is not limited by one.
    prog().forms().open(common::names::itemlst, this, base::alltrim(t));
    data::open(s_, "items").clear_filter();
  }
  // The row is set again because the lookup or the item list may have moved the record, and the
  // item's data goes into the current one.
  rows_->go(row);
  take_sticker_item(s_, rate_choice());
}

// At either end of the list the cell stays where it is, but the refresh still runs, so a changed
// last row is shown.
void barcode::current_row_moved(int by) {
  const int row = ui_->list->currentIndex().row() + by;
  if (row >= 0 && row < rows_->row_total())
    ui_->list->setCurrentIndex(rows_->index(row, ui_->list->currentIndex().column()));
  rows_->refresh();
}

void barcode::copy() {
  if (!rows_->go(ui_->list->currentIndex().row())) return;
  // The copy is kept after a paste, so one row can be pasted into several others.
  copied_ = copy_row(s_.select("barstk"));
}

void barcode::paste() {
  // Nothing happens until a row has been copied.
  if (!copied_ || !rows_->go(ui_->list->currentIndex().row())) return;
  paste_row(s_.select("barstk"), *copied_);
  current_row_moved(1);
}

void barcode::clear() {
  if (!rows_->go(ui_->list->currentIndex().row())) return;
  clear_row(s_.select("barstk"));
  current_row_moved(1);
}

// An empty code or an unusable folder gives an empty path, which the callers pass on to the report
// as it is.
std::string barcode::bars_of(const std::string& code) {
  const std::string c = base::alltrim(code);
  if (c.empty() || !bars_.isValid()) return {};
  const std::string path =
      (std::filesystem::path(bars_.path().toStdString()) / (c + ".png")).string();
  // The picture depends on the code alone, so a file already drawn for the same code is used
  // again.
  if (std::filesystem::exists(path)) return path;
  const bar_picture p = code128(c);
  // Four pixels a module, with a quiet zone of ten modules each side.
  constexpr int px = 4, quiet = 10 * px;
  // The width adds both quiet zones: 68 modules make 68 x 4 + 2 x 40 = 352 pixels.
  QImage img(p.width * px + 2 * quiet, p.height * px, QImage::Format_Grayscale8);
  img.fill(255);
  // Integer division leads from a pixel back to its module, so x = 7 reads module 1. `dark` is
  // stored row by row, `p.width` entries to a row, and the quiet zone shifts the drawing, not the
  // lookup.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < p.width * px; ++x)
      if (p.dark[static_cast<size_t>(y / px) * static_cast<size_t>(p.width) +
                 static_cast<size_t>(x / px)])
        img.setPixel(x + quiet, y, qRgb(0, 0, 0));
  img.save(QString::fromStdString(path), "PNG");
  return path;
}

// Separator lines go between the choices, so the real ones stand at even positions: three lines
// fill positions 0, 2 and 4, and position 4 returns 2. Closing the list gives -1, which callers
// treat as cancel.
int barcode::menu(const std::vector<QString>& lines) {
  std::vector<platform::choice> c;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) c.push_back({QString(15, '-'), 0, false});
    c.push_back({lines[i]});
  }
  platform::choice_list list(prog(), "", c, 0, this);
  const auto at = list.choose();
  if (!at || *at % 2 != 0) return -1;
  return *at / 2;
}

platform::report_document barcode::run(const char* layout, table::area& cursor,
                                       std::map<std::string, table::value> vars) {
  const std::string folder = platform::layout_folder();
  auto file = platform::find_layout(folder, layout);
  // A missing layout ends the print with an exception that names the layout and the folder
  // searched.
  if (!file) throw base::failure(std::string("Layout ") + layout + " not found in " + folder);
  const platform::report_layout l = platform::report_layout::load(*file);
  platform::report_input in;
  in.cursor = &cursor;
  in.variables = std::move(vars);
  cursor.go_top();
  return platform::run_report(l, in);
}

void barcode::print_label(const platform::report_document& doc) {
  // A printer function given to the constructor takes the finished report in place of the
  // platform's own printing.
  if (print_)
    print_(doc);
  else
    platform::print_report(doc, false, this);
}

// A layout of ours, or its replacement when the layout folder holds one.
static const char* chosen(const char* replacement, const char* ours) {
  return platform::find_layout(platform::layout_folder(), replacement) ? replacement : ours;
}

void barcode::label_print() {
  int style = 0;
  // `bartype` is tested both as text and as a number, so either kind of column can switch the
  // style menu on.
  if (data::setting(s_, "printset", "bartype") == "2" ||
      (s_.find("printset") && number_of(*s_.find("printset"), "bartype") == decimal(2))) {
    style = menu({"  Bar-code-1", "  Bar-Code-2"});
    if (style < 0) return;
  }
  // Style 0 also applies when no menu was offered. A replacement layout is looked for in that
  // style alone.
  const char* layout = style == 0 ? chosen("itbar1", "itbar") : "itbar1A";
  table::area& bar = s_.select("barstk");
  table::area& tmpbar = s_.find("tmpbar")
                            ? *s_.find("tmpbar")
                            : s_.create_cursor("tmpbar", data::layout({{"abc", 'C', 1}}));
  // The cursor needs one row for the report to run over; the bar-code file arrives as a variable.
  if (tmpbar.reccount() == 0) tmpbar.append_blank();
  // Rows are visited by record number, so deleted ones have to be skipped by hand.
  for (uint32_t r = 1; r <= bar.reccount(); ++r) {
    bar.go(r);
    if (bar.deleted() || !sticker_prints(bar)) continue;
    const int runs = label_runs(number_of(bar, "irow"));
    const std::string file = bars_of(text_of(bar, "icode"));
    for (int i = 0; i < runs; ++i) {
      // The record is set again before every copy, so each run starts on this row even if the one
      // before moved it.
      bar.go(r);
      print_label(run(layout, tmpbar, {{"BARFILE", value(file)}}));
    }
  }
  s_.select("barstk");
}

void barcode::advance_print() {
  const int style = menu({"  Bar-code-1x2", "  Bar-Code-1x4"});
  if (style < 0) return;
  const int across = style == 0 ? 2 : 4;
  const char* layout = across == 2 ? chosen("itbar4", "itbar3") : chosen("itbar6", "itbar5");
  table::area& labels = build_barstk2(s_, across);
  table::area& tmpbar = s_.find("tmpbar")
                            ? *s_.find("tmpbar")
                            : s_.create_cursor("tmpbar", data::layout({{"abc", 'C', 1}}));
  if (tmpbar.reccount() == 0) tmpbar.append_blank();
  for (uint32_t r = 1; r <= labels.reccount(); ++r) {
    labels.go(r);
    std::map<std::string, value> vars;
    // All four variables are set even with two labels across: a column the cursor lacks reads as
    // empty text, which gives an empty path. The first column is `icode`, without a number.
    for (int k = 1; k <= 4; ++k)
      vars["BARFILE" + std::to_string(k)] =
          value(bars_of(text_of(labels, k == 1 ? "icode" : "icode" + std::to_string(k))));
    print_label(run(layout, tmpbar, vars));
  }
  s_.select("barstk");
}

void barcode::sticker_sheet_print() {
  table::area& bar = s_.select("barstk");
  const std::vector<std::string> ad = sticker_sheet(bar);
  std::map<std::string, value> vars;
  for (size_t i = 0; i < ad.size(); ++i) vars["AD_" + std::to_string(i + 1)] = value(ad[i]);
  // The sheet has 13 stickers of seven texts, with the code second in each group: BAR_1 comes from
  // `ad[1]`, BAR_2 from `ad[8]` and BAR_13 from `ad[85]`. `sticker_sheet` must therefore return at
  // least 86 entries.
  for (size_t k = 0; k < 13; ++k)
    vars["BAR_" + std::to_string(k + 1)] = value(bars_of(ad[7 * k + 1]));
  vars["PSF"] = value("V");
  vars["COP"] = value(decimal(1));
  const int how = menu({"  Print Preview", "  PDF", "  PDF With Printer choice"});
  if (how < 0) return;
  table::area& tmpabc = s_.create_cursor("tmpabc", data::layout({{"abc", 'C', 1}}));
  tmpabc.append_blank();
  const platform::report_document doc = run(chosen("stkprn3", "stkprn2"), tmpabc, vars);
  s_.select("barstk");
  // The PDF choice writes the file and then goes on to the preview as well; the third choice
  // prints instead of previewing. The folder is created first, as it may not exist yet.
  if (how == 1) {
    const std::filesystem::path pdf = base::to_host(sticker_pdf);
    std::filesystem::create_directories(pdf.parent_path());
    platform::write_report_pdf(doc, pdf.string());
  }
  if (how == 2)
    platform::print_report(doc, true, this);
  else
    platform::preview_report(doc, "Bar Code Sticker Printing", this, false);
}

}  // namespace vemo::masters::itemtools
