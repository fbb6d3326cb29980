#pragma once
// The quarterly return `vat15` ("Quarterly VAT Return"): the quarter and its
// period, the switches, Get Data, and eight read-only pages over the return
// record Get Data leaves (VAT-15 with its worksheets, CST-1, VAT-23, VAT-24,
// VAT-18, VAT-19, goods in transit, and the dealer's filing details). Every grid
// takes focus in one column only; a VAT-23 or VAT-24 line whose tax is off its
// rate shows its amounts in red. The remarks `vatnote` and the split error list
// `commerr` are here too.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/credentials.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/page_frame.h"
#include "table/session.h"
#include "vat/quarterly/forms/prints.h"
#include "vat/quarterly/getdata.h"
#include "vat/quarterly/transfer.h"
#include "vat/quarterly/worksheet7.h"

namespace Ui {
class vat15;
class vatnote;
class commerr;
class fltsum;
class vatprn;
class vatpty;
}  // namespace Ui

class QLabel;
class QPushButton;

namespace vemo::vat::quarterly {

class vat15 : public platform::form {
  Q_OBJECT

 public:
  vat15(platform::program& prog, table::session& s, const platform::credentials& cred,
        QWidget* parent = nullptr);
  // Where the prints go; the platform's unless a test puts its own.
  void set_outputs(return_outputs out) { out_ = std::move(out); }
  QPushButton* print_button(int page) const { return print_buttons_.at(size_t(page)); }
  ~vat15() override;

  Ui::vat15& ui() const { return *ui_; }
  platform::page_frame* pages() const { return pages_; }
  // The grids of page p (0 to 7), in the page's order.
  const std::vector<platform::grid*>& grids(int p) const { return grids_.at(size_t(p)); }
  // The total boxes of page p, in the page's order.
  const std::vector<QLineEdit*>& totals(int p) const { return totals_.at(size_t(p)); }
  const std::vector<QLabel*>& summaries(int p) const { return summaries_.at(size_t(p)); }
  const return_record& record() const { return record_; }
  int quarter() const { return quarter_; }

  // Page 8's boxes.
  struct dealer_boxes {
    QLineEdit *name, *add1, *add2, *add3, *tin, *pin, *mobile, *email, *pan, *adhar, *password;
    QLabel* period;
  };
  const dealer_boxes& dealer() const { return dealer_; }

  void choose_quarter(int q);
  void get_data();
  void payment_information();
  void open_page(int p);
  void save_detail();
  void store_password();
  void return_note();
  // "Filter" of pages 3 to 6: the filter dialog, then the page's totals over the
  // lines that pass, its summary lines emptied.
  void filter(int page);
  // A page's print button: the print dialog, then the form as it answers.
  void print(int page);
  // "VAT-23 Party Wise" (page 2) and "VAT-24 Party Wise" (page 3): the party
  // selection, the print dialog, then the party-wise print.
  void party_wise(int page);
  QPushButton* party_button(int page) const { return party_buttons_.at(size_t(page - 2)); }

  // Where the e-file goes: `show` hands the filled workbook to the desktop's
  // spreadsheet program, `browse` opens an address; `site` is the e-filing site
  // ("" leaves the upload button off), `payment_sheet` the workbook's sheet of
  // the payment section.
  struct efile_outputs {
    std::function<void(const std::string& file)> show;
    std::function<void(const std::string& address)> browse;
    std::string site, payment_sheet = "VAT-15";
    std::string desktop;  // the folder of the E-FILE shortcut ("": none)
  };
  void set_efile(efile_outputs o);
  // The opening's E-FILE root, made when missing, and its shortcut
  // "E-FILE(Vat Return).LNK" in the desktop folder: made with the root, made
  // again later unless the desktop holds "e-file.LNK".
  void open_efile_root();
  // "Make E-file (Excel File)": the page's checks, then the quarter's workbook
  // filled into its E-FILE folder and shown.
  void make_efile();
  void upload();
  QPushButton* efile_button() const { return efile_button_; }
  QPushButton* upload_button() const { return upload_button_; }
  // The return's actions (vat15_actions.cpp). Enter on the focus cell of grid
  // `grid` of page `page`: the accounts, the quarter information, the party's
  // bills or the voucher behind the current line.
  void drill(int page, int grid);
  void challan();
  void lock_return();
  void post_voucher();
  void complete_set_print();
  void worksheet7();
  const std::vector<transfer_row>& tmptrf() const { return tmptrf_; }
  // A commodity box left: a name not in trade takes the pick list's commodity.
  bool goods_left(QLineEdit* box);

 private:
  void wire_actions();
  void build_pages();
  void show_record();
  void set_computed(bool on);
  void show_totals(int page);
  void set_period_boxes();
  bool from_left(Qt::Key by);
  bool to_left(Qt::Key by);
  void fill_dealer();
  // The password's protected form; none, with a message, when setup cannot hold it.
  std::optional<std::string> protected_password();
  void store_switch(const char* name, const char* column, bool on);

  table::session& s_;
  const platform::credentials& cred_;
  std::unique_ptr<Ui::vat15> ui_;
  platform::page_frame* pages_ = nullptr;
  std::array<std::vector<platform::grid*>, 8> grids_;
  std::array<std::vector<QLineEdit*>, 8> totals_;
  std::array<std::vector<QLabel*>, 8> summaries_;
  std::vector<std::unique_ptr<platform::row_model>> models_;
  dealer_boxes dealer_{};
  return_record record_;
  std::array<std::vector<size_t>, 4> shown_;  // the lines of VAT-23 to VAT-19 shown
  std::array<QPushButton*, 7> print_buttons_{};
  std::array<QPushButton*, 2> party_buttons_{};
  return_outputs out_ = platform_return_outputs();
  efile_outputs efile_;
  QPushButton* efile_button_ = nullptr;
  QPushButton* upload_button_ = nullptr;
  int quarter_ = 1;
  bool choosing_ = false;
  std::vector<transfer_row> tmptrf_;
  std::vector<stock_row> vatstk_;
};

// The remarks of the quarter's return: vat_note of vat15's current row. "Save&
// Exit" (also Esc) stores the box and closes.
class vatnote : public platform::form {
  Q_OBJECT

 public:
  vatnote(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatnote() override;
  Ui::vatnote& ui() const { return *ui_; }
  void save();

 private:
  table::session& s_;
  std::unique_ptr<Ui::vatnote> ui_;
  uint32_t row_ = 0;
};

// The vouchers whose commodity split disagrees with their legs; Enter opens the
// voucher; "Exit" (also Esc) closes.
class commerr : public platform::form {
  Q_OBJECT

 public:
  commerr(platform::program& prog, std::vector<split_error> errors, QWidget* parent = nullptr);
  ~commerr() override;
  Ui::commerr& ui() const { return *ui_; }
  platform::grid* list() const { return list_; }
  void open_voucher();

 private:
  std::unique_ptr<Ui::commerr> ui_;
  std::vector<split_error> errors_;
  platform::grid* list_ = nullptr;
  std::unique_ptr<platform::row_model> rows_;
};

// The filter of an annexure ("VAT Filter"): on opening it removes the list's
// filter; Party, Catgegory, Trade or Commodity (the last two on VAT-23 and VAT-24
// only) offers the field's values in a list whose highlighted entry is taken
// (also by Esc) and left as the list's filter; "Close" (also Esc) leaves none.
class fltsum : public platform::form {
  Q_OBJECT

 public:
  fltsum(platform::program& prog, return_record& r, const std::string& code,
         QWidget* parent = nullptr);
  ~fltsum() override;
  Ui::fltsum& ui() const { return *ui_; }
  void choose(filter_field f);

 private:
  std::unique_ptr<Ui::fltsum> ui_;
  return_record& r_;
  int list_;
};

// The print dialog ("VAT FORM PRINT") of a form code: "Print" answers "N" with
// the pages box (O, E or B), "Pre-View" "Y" with the PDF tick, "Close" and Esc
// "X".
class vatprn : public platform::form {
  Q_OBJECT

 public:
  vatprn(platform::program& prog, int btnval, QWidget* parent = nullptr);
  ~vatprn() override;
  Ui::vatprn& ui() const { return *ui_; }
  const print_answer& answer() const { return answer_; }
  void print();
  void preview();

 private:
  std::unique_ptr<Ui::vatprn> ui_;
  print_answer answer_;
};

// The party selection ("Selective Party"): "All" (also Esc) gives no party;
// "Selective" opens the account list over the debtors and creditors and gives
// the account it stands on; either takes the "Choose Printer" tick.
class vatpty : public platform::form {
  Q_OBJECT

 public:
  vatpty(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatpty() override;
  Ui::vatpty& ui() const { return *ui_; }
  const std::string& ptycode() const { return ptycode_; }
  int ptrchoice() const { return ptrchoice_; }
  void all();
  void selective();

 private:
  table::session& s_;
  std::unique_ptr<Ui::vatpty> ui_;
  std::string ptycode_;
  int ptrchoice_ = 0;
};

}  // namespace vemo::vat::quarterly
