#pragma once
// `barcode` "Bar Code Sticker Printing": the caller's sticker list `barstk`
// (with `tmpbar`) edited in a grid, each row's item looked up when its code
// is left (stickers.h), and printed: on the label printer one label per run
// (`itbar`, or `itbar1` when the layout folder holds it; style 2 `itbar1A`),
// two or four across (`itbar3` or `itbar4`, `itbar5` or `itbar6`), or as the
// sheet of thirteen stickers (`stkprn2`, or `stkprn3`) to preview, PDF
// "\xlsfile\Sticker.pdf" or a printer chosen in the dialog. Each label run
// and the sheet carry the Code 128 pictures of the item codes: `BARFILE`
// (`BARFILE1` to `BARFILE4` across) and `BAR_1` to `BAR_13`; the sheet's
// array `ad` as the variables `AD_1` to `AD_91`.
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "masters/itemtools/stickers.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class barcode;
}

namespace vemo::masters::itemtools {

inline constexpr const char* sticker_pdf = "\\xlsfile\\Sticker.pdf";

class barcode : public platform::form {
  Q_OBJECT

 public:
  // One label run to the label printer; empty: the default printer, no dialog.
  using label_printer = std::function<void(const platform::report_document&)>;

  barcode(platform::program& prog, table::session& s, label_printer print = {},
          QWidget* parent = nullptr);
  ~barcode() override;

  void code_left(int row, const QString& typed);
  void label_print();
  void advance_print();
  void sticker_sheet_print();
  void copy();
  void paste();
  void clear();
  int rate_choice() const;

  platform::area_rows& rows() { return *rows_; }
  Ui::barcode& ui() { return *ui_; }

 private:
  // The picture file of the bars of `code` (made once per form).
  std::string bars_of(const std::string& code);
  // A menu of `lines` with lines of dashes between; the line taken (0 based), or -1.
  int menu(const std::vector<QString>& lines);
  platform::report_document run(const char* layout, table::area& cursor,
                                std::map<std::string, table::value> vars);
  void print_label(const platform::report_document& doc);
  void current_row_moved(int by);

  table::session& s_;
  label_printer print_;
  std::unique_ptr<Ui::barcode> ui_;
  platform::area_rows* rows_ = nullptr;
  std::optional<sticker_copy> copied_;
  QTemporaryDir bars_;
};

}  // namespace vemo::masters::itemtools
